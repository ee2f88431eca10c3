/*
 * Cuts a copybook's word list into entries at the periods and turns each data description into an
 * Entry. ReadEntries checks the level number, then gives the rest of the entry's words to an
 * EntryReader, whose Read takes the name and calls ReadClause until no word is left. The clause
 * readers start with their keyword already taken and leave the cursor behind the words they used.
 * The first word that does not fit stops the whole run, and its refusal travels up as false with
 * the text in the shared `error`.
 */
#include "copybook/entries.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace {

// The largest value five digits can hold; ReadOccurs also lets Number read at most five, so the
// two limits belong together.
constexpr int kMaxOccurs = 99999;

std::string Upper(const std::string& text) {
  std::string upper = text;
  // toupper is undefined for a negative char, so bytes above 127 need the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool IsOneOf(const std::string& word, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* item) { return word == item; });
}

// A whole number of at most `maxDigits` digits, or -1.
int Number(const std::string& word, size_t maxDigits) {
  // The length limit also keeps `value` from overflowing, as the callers allow only 2 or 5 digits.
  if (word.empty() || word.size() > maxDigits) return -1;
  int value = 0;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Expects the word in upper case. COMP-1 and COMP-2 give nothing here, which is how they end up
// refused in ReadClause.
std::optional<Usage> UsageOf(const std::string& word) {
  if (IsOneOf(word, {"DISPLAY"})) return Usage::Display;
  if (IsOneOf(word,
              {"COMP",
               "COMP-4",
               "COMP-5",
               "BINARY",
               "COMPUTATIONAL",
               "COMPUTATIONAL-4",
               "COMPUTATIONAL-5"})) {
    return Usage::Binary;
  }
  if (IsOneOf(word, {"COMP-3", "COMPUTATIONAL-3", "PACKED-DECIMAL"})) return Usage::Packed;
  return std::nullopt;
}

// The words that open a clause; a VALUE clause or a key list runs until one of them.
bool OpensClause(const std::string& word) {
  // A usage word counts because it may stand without USAGE in front. The list also holds words
  // ReadClause refuses, such as SYNC and COMP-1: without them a skipped VALUE clause would swallow
  // them and the entry would be accepted with a wrong layout.
  return UsageOf(word) ||
         IsOneOf(word,
                 {"PIC",       "PICTURE",  "USAGE",           "SIGN",           "LEADING",
                  "TRAILING",  "OCCURS",   "REDEFINES",       "VALUE",          "VALUES",
                  "JUSTIFIED", "JUST",     "BLANK",           "SYNC",           "SYNCHRONIZED",
                  "GLOBAL",    "EXTERNAL", "INDEXED",         "ASCENDING",      "DESCENDING",
                  "COMP-1",    "COMP-2",   "COMPUTATIONAL-1", "COMPUTATIONAL-2"});
}

// The words of one entry, up to its period (or the end of the copybook).
struct EntryWords {
  // Held by reference, so the word list must outlive the reader. `next` and `end` are indexes into
  // it, and `end` itself is not part of the entry.
  const std::vector<Word>& words;
  size_t next;
  size_t end;

  bool Done() const { return next >= end; }
  // Neither Peek nor Take checks the end; callers ask Done first or have already matched a word
  // with PeekUpper.
  const Word& Peek() const { return words[next]; }
  // The empty string at the end equals no keyword, so comparisons need no separate Done check.
  std::string PeekUpper() const { return Done() ? std::string() : Upper(Peek().text); }
  const Word& Take() { return words[next++]; }
  void Skip(const char* optional) {
    if (PeekUpper() == optional) ++next;
  }
};

struct EntryReader {
  EntryWords in;
  Entry& entry;
  std::string& error;

  bool Refuse(const Word& word) {
    error = CannotRead(word.line, word.text);
    return false;
  }
  // The word a clause needs is missing: the refusal names the clause's word.
  bool RefuseAt(const Word& clause) { return Refuse(in.Done() ? clause : in.Peek()); }

  bool ReadPicture(const Word& clause) {
    in.Skip("IS");
    if (in.Done()) return Refuse(clause);
    const Word& word = in.Take();
    entry.picture = ParsePicture(word.text);
    entry.pictureWord = word.text;
    return entry.picture ? true : Refuse(word);
  }

  bool ReadUsage(const Word& word) {
    std::optional<Usage> usage = UsageOf(Upper(word.text));
    if (!usage) return Refuse(word);
    entry.usage = usage;
    entry.usageWord = Upper(word.text);
    return true;
  }

  // Reached from SIGN IS LEADING as well as from a bare LEADING or TRAILING, with `place` already
  // in upper case.
  bool ReadSign(const std::string& place) {
    bool leading = place == "LEADING";
    if (in.PeekUpper() == "SEPARATE") {
      in.Take();
      in.Skip("CHARACTER");
      entry.sign = leading ? SignPlace::LeadingSeparate : SignPlace::TrailingSeparate;
    } else {
      entry.sign = leading ? SignPlace::Leading : SignPlace::Trailing;
    }
    return true;
  }

  bool ReadOccurs(const Word& clause) {
    if (in.Done()) return Refuse(clause);
    const Word& count = in.Take();
    entry.occurs = Number(count.text, 5);
    // Number gives -1 for a word that is no number, so the lower bound catches that as well as
    // OCCURS 0. An accepted count is therefore at least 1, and 0 in an Entry keeps meaning that
    // there is no OCCURS clause.
    if (entry.occurs < 1 || entry.occurs > kMaxOccurs) return Refuse(count);
    if (in.PeekUpper() == "TO") {
      // A table of variable size: only its DEPENDING ON says how many there are.
      const Word& to = in.Take();
      // Looks ahead only to pick the word the refusal names: OCCURS 1 TO 10 DEPENDING ON N names
      // DEPENDING, OCCURS 1 TO 10 PIC X names TO.
      while (!in.Done() && in.PeekUpper() != "DEPENDING" && !OpensClause(in.PeekUpper())) {
        in.Take();
      }
      return Refuse(in.PeekUpper() == "DEPENDING" ? in.Peek() : to);
    }
    in.Skip("TIMES");
    if (in.PeekUpper() == "DEPENDING") return Refuse(in.Peek());
    return true;
  }

  // Keys and index names describe how a program searches the table, not its bytes.
  void SkipToNextClause() {
    while (!in.Done() && !OpensClause(in.PeekUpper())) in.Take();
  }

  // Takes at least one word on each call, which is what lets the loop in Read come to an end.
  bool ReadClause() {
    const Word& word = in.Take();
    std::string upper = Upper(word.text);
    if (upper == "PIC" || upper == "PICTURE") return ReadPicture(word);
    if (upper == "USAGE") {
      in.Skip("IS");
      if (in.Done()) return Refuse(word);
      return ReadUsage(in.Take());
    }
    if (UsageOf(upper)) return ReadUsage(word);
    if (upper == "SIGN") {
      in.Skip("IS");
      std::string place = in.PeekUpper();
      if (place != "LEADING" && place != "TRAILING") return RefuseAt(word);
      return ReadSign(Upper(in.Take().text));
    }
    if (upper == "LEADING" || upper == "TRAILING") return ReadSign(upper);
    if (upper == "OCCURS") return ReadOccurs(word);
    if (upper == "REDEFINES") {
      if (in.Done()) return Refuse(word);
      entry.redefines = Upper(in.Take().text);
      return true;
    }
    if (IsOneOf(upper, {"VALUE", "VALUES", "INDEXED", "ASCENDING", "DESCENDING"})) {
      SkipToNextClause();
      return true;
    }
    if (upper == "JUSTIFIED" || upper == "JUST") {
      in.Skip("RIGHT");
      return true;
    }
    if (upper == "BLANK") {
      in.Skip("WHEN");
      std::string zero = in.PeekUpper();
      if (zero != "ZERO" && zero != "ZEROS" && zero != "ZEROES") return RefuseAt(word);
      in.Take();
      return true;
    }
    if (upper == "GLOBAL" || upper == "EXTERNAL") return true;
    // SYNCHRONIZED moves binary fields to word boundaries, COMP-1 and COMP-2 are floating
    // point: neither is read.
    return Refuse(word);
  }

  bool Read(int level) {
    entry.level = level;
    std::string first = in.PeekUpper();
    // An entry such as 05 PIC X(3) goes straight to its clauses; the opening word must stay
    // untaken so that ReadClause finds it.
    if (!in.Done() && !OpensClause(first)) {
      entry.name = first;
      in.Take();
    } else {
      entry.name = "FILLER";
    }
    while (!in.Done()) {
      if (!ReadClause()) return false;
    }
    return true;
  }
};

// Compiler directions a copybook may hold between its entries.
bool IsListingDirective(const std::string& word) {
  return IsOneOf(word, {"EJECT", "SKIP1", "SKIP2", "SKIP3"});
}

}  // namespace

std::string CannotRead(int line, const std::string& word) {
  return "Copybook line " + std::to_string(line) + ": cannot read " + word + "!";
}

// Entries read before a refusal stay in `entries`, so a caller must not use the list after false.
bool ReadEntries(const std::vector<Word>& words, std::vector<Entry>& entries, std::string& error) {
  size_t i = 0;
  while (i < words.size()) {
    // Only this one word is skipped, since a directive such as EJECT can stand without a period
    // and the next word may already be a level number.
    if (words[i].period || IsListingDirective(Upper(words[i].text))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < words.size() && !words[end].period) ++end;
    const Word& levelWord = words[i];
    int level = Number(levelWord.text, 2);
    bool dataLevel = level >= 1 && level <= 49;
    // Levels 66, 77 and 88 pass this check but are then skipped up to their period without a look
    // at their words, so nothing inside them is refused.
    if (!dataLevel && level != 66 && level != 77 && level != 88) {
      error = CannotRead(levelWord.line, levelWord.text);
      return false;
    }
    if (dataLevel) {
      Entry entry;
      entry.line = levelWord.line;
      EntryReader reader{{words, i + 1, end}, entry, error};
      if (!reader.Read(level)) return false;
      entries.push_back(entry);
    }
    // Steps over the period. When the last entry has none, `end` is the size of the list and the
    // loop simply ends.
    i = end + 1;
  }
  return true;
}
