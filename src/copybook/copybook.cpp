/*
 * Turns copybook text into a flat list of fields with byte offsets, plus the record length.
 * ParseCopybook nests the entries into a tree by level number, Builder sizes that tree from the
 * leaves up and refuses what it cannot lay out, and Emitter walks it from the top to place every
 * occurrence. Sizing has to succeed first, because Emitter uses the sizes and the redefined
 * siblings without checking them again.
 */
#include "copybook/copybook.h"

#include <vector>

#include "copybook/entries.h"
#include "copybook/source_text.h"

namespace {

constexpr int kMaxBinaryDigits = 18;
constexpr int kMaxDecimalDigits = 31;

// Children are indexes into Builder::nodes, which stay valid while that vector grows. The entry
// pointer refers to the vector of entries in ParseCopybook, which must not change while nodes are
// in use.
struct Node {
  const Entry* entry = nullptr;
  std::vector<int> children;
  int64_t size = 0;  // of one occurrence
};

struct Builder {
  std::vector<Node> nodes;
  std::string& error;

  int Count(const Node& node) const { return node.entry->occurs > 0 ? node.entry->occurs : 1; }

  // Returning false lets a check set the error and leave in one statement.
  bool Fail(std::string text) {
    error = std::move(text);
    return false;
  }

  bool TooLong(const Entry& entry) {
    return Fail("Copybook line " + std::to_string(entry.line) + ": " + entry.name +
                " longer than " + std::to_string(kMaxCopybookRecord) + " bytes!");
  }

  // The bytes of an elementary item with its effective usage and sign.
  bool ElementaryLength(const Entry& entry,
                        Usage usage,
                        std::optional<SignPlace> sign,
                        int64_t& length) {
    if (!entry.picture) {
      return Fail("Copybook line " + std::to_string(entry.line) + ": no PICTURE for " + entry.name +
                  "!");
    }
    const Picture& picture = *entry.picture;
    if (!picture.numeric) {
      if (usage != Usage::Display) return Fail(CannotRead(entry.line, entry.usageWord));
      // Only a SIGN written on the item itself is refused; one inherited from a group is ignored
      // by items it does not fit.
      if (entry.sign) return Fail(CannotRead(entry.line, "SIGN"));
      length = picture.characters;
      return true;
    }
    if (entry.sign && (!picture.isSigned || usage != Usage::Display)) {
      return Fail(CannotRead(entry.line, "SIGN"));
    }
    int maxDigits = usage == Usage::Binary ? kMaxBinaryDigits : kMaxDecimalDigits;
    if (picture.digits > maxDigits) return Fail(CannotRead(entry.line, entry.pictureWord));
    if (usage == Usage::Packed) {
      // Two digits share a byte and the sign takes half of one: 4 and 5 digits both need 3 bytes.
      length = picture.digits / 2 + 1;
    } else if (usage == Usage::Binary) {
      // Up to 4 digits take 2 bytes, 5 to 9 take 4, and 10 to 18 take 8.
      length = picture.digits <= 4 ? 2 : picture.digits <= 9 ? 4 : 8;
    } else {
      // A separate sign has a byte of its own, so 5 digits take 6 bytes; otherwise the length is
      // just the digits.
      bool separate = picture.isSigned && sign &&
                      (*sign == SignPlace::LeadingSeparate || *sign == SignPlace::TrailingSeparate);
      length = picture.digits + (separate ? 1 : 0);
    }
    return true;
  }

  // Sizes every item; a group's usage and sign pass to the items under it.
  bool Size(int index, Usage usage, std::optional<SignPlace> sign) {
    Node& node = nodes[index];
    const Entry& entry = *node.entry;
    if (entry.usage) usage = *entry.usage;
    if (entry.sign) sign = entry.sign;
    if (node.children.empty()) {
      if (!ElementaryLength(entry, usage, sign, node.size)) return false;
    } else {
      if (entry.picture) return Fail(CannotRead(entry.line, entry.pictureWord));
      for (size_t i = 0; i < node.children.size(); ++i) {
        int child = node.children[i];
        if (!Size(child, usage, sign)) return false;
        // A redefining item shares bytes already counted, so it adds nothing to its group; it is
        // still sized, and its target must exist.
        if (!nodes[child].entry->redefines.empty()) {
          if (!FindRedefined(node.children, i)) return false;
        } else {
          node.size += nodes[child].size * Count(nodes[child]);
        }
        if (node.size > kMaxCopybookRecord) return TooLong(*nodes[child].entry);
      }
    }
    if (node.size * Count(node) > kMaxCopybookRecord) return TooLong(entry);
    return true;
  }

  // The sibling before `at` that the item at `at` redefines, or -1.
  int Redefined(const std::vector<int>& siblings, size_t at) const {
    const std::string& name = nodes[siblings[at]].entry->redefines;
    // Searching backwards picks the nearest earlier sibling when several have the same name.
    for (size_t i = at; i-- > 0;) {
      if (nodes[siblings[i]].entry->name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // Run while sizing so that Emitter can use the result of Redefined as an index without meeting
  // -1.
  bool FindRedefined(const std::vector<int>& siblings, size_t at) {
    if (Redefined(siblings, at) >= 0) return true;
    const Entry& entry = *nodes[siblings[at]].entry;
    return Fail(CannotRead(entry.line, "REDEFINES " + entry.redefines));
  }
};

struct Emitter {
  const Builder& builder;
  std::vector<CopybookField>& fields;

  // Passed by value, so what a group sets reaches the items below it but not its siblings.
  struct Inherited {
    Usage usage = Usage::Display;
    std::optional<SignPlace> sign;
  };

  void Elementary(const Entry& entry,
                  Inherited inherited,
                  int offset,
                  const std::string& suffix,
                  bool redefining,
                  int64_t length) {
    CopybookField field;
    field.filler = entry.name == "FILLER";
    // A FILLER keeps its bare name in every occurrence, so names in the list can repeat.
    field.name = field.filler ? entry.name : entry.name + suffix;
    field.line = entry.line;
    field.offset = offset;
    field.length = static_cast<int>(length);
    field.redefining = redefining;
    const Picture& picture = *entry.picture;
    field.numeric = picture.numeric;
    if (picture.numeric) {
      field.usage = inherited.usage;
      field.isSigned = picture.isSigned;
      field.digits = picture.digits;
      field.scale = picture.scale;
      if (picture.isSigned && inherited.sign) field.sign = *inherited.sign;
    }
    fields.push_back(field);
  }

  // Emits the item at `offset`, every occurrence; its siblings' offsets follow from `size`.
  void Item(
      int index, Inherited inherited, int offset, const std::string& suffix, bool redefining) {
    const Node& node = builder.nodes[index];
    const Entry& entry = *node.entry;
    if (entry.usage) inherited.usage = *entry.usage;
    if (entry.sign) inherited.sign = entry.sign;
    int count = builder.Count(node);
    for (int k = 1; k <= count; ++k) {
      // Suffixes add up through nested tables: the third occurrence of AMOUNT within the second of
      // its group becomes AMOUNT_2_3. OCCURS 1 still gives "_1".
      std::string itemSuffix = entry.occurs > 0 ? suffix + "_" + std::to_string(k) : suffix;
      // With 10 bytes at offset 4, the third occurrence starts at 4 + 10 * 2 = 24.
      int start = offset + static_cast<int>(node.size) * (k - 1);
      if (node.children.empty()) {
        Elementary(entry, inherited, start, itemSuffix, redefining, node.size);
      } else {
        Children(node.children, inherited, start, itemSuffix, redefining);
      }
    }
  }

  void Children(const std::vector<int>& children,
                Inherited inherited,
                int offset,
                const std::string& suffix,
                bool redefining) {
    std::vector<int> starts(children.size());
    int cursor = offset;
    for (size_t i = 0; i < children.size(); ++i) {
      const Node& child = builder.nodes[children[i]];
      if (!child.entry->redefines.empty()) {
        // The item goes back to the start of its target and leaves the cursor alone: for A of 4
        // bytes, B redefining A, then C, the starts are 0, 0 and 4. Everything below B is marked
        // as redefining too.
        starts[i] = starts[builder.Redefined(children, i)];
        Item(children[i], inherited, starts[i], suffix, true);
      } else {
        starts[i] = cursor;
        Item(children[i], inherited, cursor, suffix, redefining);
        cursor += static_cast<int>(child.size) * builder.Count(child);
      }
    }
  }
};

}  // namespace

bool ParseCopybook(const std::string& text, Copybook& copybook, std::string& error) {
  std::vector<Entry> entries;
  if (!ReadEntries(CopybookWords(text), entries, error)) return false;
  if (entries.empty()) {
    error = "Copybook holds no field!";
    return false;
  }
  Builder builder{{}, error};
  std::vector<int> top;
  std::vector<int> open;  // the items an entry of a higher level number belongs to
  for (const Entry& entry : entries) {
    while (!open.empty() && builder.nodes[open.back()].entry->level >= entry.level) open.pop_back();
    int index = static_cast<int>(builder.nodes.size());
    builder.nodes.push_back({&entry, {}, 0});
    if (open.empty()) {
      top.push_back(index);
    } else {
      builder.nodes[open.back()].children.push_back(index);
    }
    open.push_back(index);
  }
  // Records of level 01 are alternatives: the first is the layout, later ones redefine it. A
  // copybook of lower levels is one record of its items.
  bool records = entries.front().level == 1;
  Node record;
  if (records) {
    // Later records are not children of the whole record, so they are sized here; their lengths do
    // not enter the record length.
    for (size_t i = 1; i < top.size(); ++i) {
      if (!builder.Size(top[i], Usage::Display, std::nullopt)) return false;
    }
    record.children = {top.front()};
  } else {
    record.children = top;
  }
  // A made-up group above the top items lets Size and Item treat the whole record like any other
  // group. It must outlive the builder's use of its address.
  Entry whole;
  whole.name = "record";
  record.entry = &whole;
  int recordIndex = static_cast<int>(builder.nodes.size());
  builder.nodes.push_back(record);
  if (!builder.Size(recordIndex, Usage::Display, std::nullopt)) return false;
  Copybook result;
  Emitter emitter{builder, result.fields};
  emitter.Item(recordIndex, {}, 0, "", false);
  if (records) {
    // Alternative records start at offset 0 again and are marked as redefining, after the fields
    // of the first.
    for (size_t i = 1; i < top.size(); ++i) emitter.Item(top[i], {}, 0, "", true);
  }
  result.recordLength = static_cast<int>(builder.nodes[recordIndex].size);
  // Assigned only at the end, so a copybook that fails to parse leaves the caller's result as it
  // was.
  copybook = std::move(result);
  return true;
}
