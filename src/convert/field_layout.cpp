#include "convert/field_layout.h"

#include <algorithm>
#include <cstdint>

#include "platform/byte_blocks.h"
#include "session/app_state.h"

namespace {

int FieldLength(const FieldLayout& layout, int field) {
  return field <= kMaxFields ? layout.lengths[field] : 0;
}

// False, naming the field, when its bytes are more than its length.
bool FieldFits(const FieldLayout& layout, int field, int bytes, int& faultyField) {
  if (bytes <= FieldLength(layout, field)) return true;
  faultyField = field;
  return false;
}

// Byte by byte: also for a text delimiter that is the field delimiter, or becomes one once it
// is a blank.
bool LayOutByByte(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  const int blank = static_cast<unsigned char>(layout.blank);
  int position = 0;
  int field = 1;
  int fieldBytes = 0;
  for (int i = 0; i < length; ++i) {
    int byte = static_cast<unsigned char>(record[i]);
    if (byte == layout.textDelimiter) byte = blank;
    if (byte == layout.fieldDelimiter) {
      if (!FieldFits(layout, field, fieldBytes, faultyField)) return false;
      position += FieldLength(layout, field) - fieldBytes;
      ++field;
      fieldBytes = 0;
      continue;
    }
    if (position < kRecordBufferSize) work[position] = static_cast<char>(byte);
    ++position;
    ++fieldBytes;
  }
  return true;
}

struct Blocks {
  __m128i field;
  __m128i text;
  __m128i blank;
  bool hasText;
};

Blocks BlocksOf(const FieldLayout& layout) {
  return {_mm_set1_epi8(static_cast<char>(layout.fieldDelimiter)),
          _mm_set1_epi8(static_cast<char>(layout.textDelimiter)),
          _mm_set1_epi8(layout.blank),
          layout.textDelimiter >= 0};
}

// The first `bytes` bytes of a block at `from`, at most 16, written as a block to `to`: the
// text delimiter made a blank, the lanes past them blank too (they lie in the field's padding
// or in fields written later).
void StoreBlock(const Blocks& blocks, const char* from, int bytes, char* to) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  __m128i keep = FirstLanes(bytes);
  if (blocks.hasText) keep = _mm_andnot_si128(_mm_cmpeq_epi8(v, blocks.text), keep);
  v = _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, blocks.blank));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
}

// One field's bytes block by block; near the end of the buffer byte by byte, as far as it
// reaches.
void CopyField(const FieldLayout& layout,
               const Blocks& blocks,
               const char* from,
               int bytes,
               char* to,
               int room) {
  if (bytes > room - kBlock) {
    for (int i = 0; i < bytes && i < room; ++i) {
      bool text = static_cast<unsigned char>(from[i]) == layout.textDelimiter;
      to[i] = text ? layout.blank : from[i];
    }
    return;
  }
  for (int k = 0; k < bytes; k += kBlock) {
    StoreBlock(blocks, from + k, std::min(bytes - k, kBlock), to + k);
  }
}

// The last field of fields of at most 16 bytes, from `from` to the record's `end`, which may
// run longer, at `to` within `work`: one store when it fits a block.
void StoreLastField(const FieldLayout& layout,
                    const Blocks& blocks,
                    const char* from,
                    const char* end,
                    char* to,
                    const char* work) {
  const auto bytes = static_cast<int>(end - from);
  if (bytes <= kBlock) {
    StoreBlock(blocks, from, bytes, to);
  } else {
    CopyField(layout, blocks, from, bytes, to, kRecordBufferSize - static_cast<int>(to - work));
  }
}

// The field delimiters found 64 bytes at a time. Reads up to 63 bytes past the record, which
// the caller keeps inside the record buffer.
bool LayOutInGroups(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  const Blocks blocks = BlocksOf(layout);
  int position = 0;
  int field = 1;
  int start = 0;
  for (int base = 0; base < length; base += kGroup) {
    uint64_t ends = MatchesInGroup(record + base, blocks.field) & FirstBits(length - base);
    for (; ends != 0; ends &= ends - 1) {
      int end = base + __builtin_ctzll(ends);
      int bytes = end - start;
      if (!FieldFits(layout, field, bytes, faultyField)) return false;
      int fieldLength = FieldLength(layout, field);
      // Most fields fit a block: one store, no loop.
      if (layout.shortFields || (fieldLength <= kBlock && position <= kRecordBufferSize - kBlock)) {
        StoreBlock(blocks, record + start, bytes, work + position);
      } else {
        CopyField(
            layout, blocks, record + start, bytes, work + position, kRecordBufferSize - position);
      }
      position += fieldLength;
      ++field;
      start = end + 1;
    }
  }
  CopyField(layout,
            blocks,
            record + start,
            length - start,
            work + position,
            kRecordBufferSize - position);
  return true;
}

// Fields of at most 16 bytes: the block a field starts with also shows where it ends, and is
// the one store of it. A field that the block does not end is looked for further, to be the
// last field or one too long. Reads up to 15 bytes past the record.
bool LayOutShortFields(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  const Blocks blocks = BlocksOf(layout);
  const char* from = record;
  const char* end = record + length;
  char* to = work;
  for (int field = 1;; ++field) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blocks.field)));
    int bytes = __builtin_ctz(ends | 1u << kBlock);
    if (bytes == kBlock && end - from > kBlock) {
      int at = FindByteInBlocks(record,
                                static_cast<int>(from - record) + kBlock,
                                length,
                                layout.fieldDelimiter,
                                kRecordBufferSize);
      bytes = at < 0 ? static_cast<int>(end - from) : at - static_cast<int>(from - record);
    }
    if (from + bytes >= end) {
      StoreLastField(layout, blocks, from, end, to, work);
      return true;
    }
    if (!FieldFits(layout, field, bytes, faultyField)) return false;
    StoreBlock(blocks, from, bytes, to);
    to += FieldLength(layout, field);
    from += bytes + 1;
  }
}

// A record of at most 64 bytes with fields of at most 16: one mask shows where every field
// ends, and each field but a long last one is one store. At most 64 delimiters: the field
// numbers stay within the lengths.
bool LayOutOneGroup(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  const Blocks blocks = BlocksOf(layout);
  uint64_t ends = MatchesInGroup(record, blocks.field) & FirstBits(length);
  const int16_t* fieldLength = layout.lengths + 1;
  const char* from = record;
  char* to = work;
  for (; ends != 0; ends &= ends - 1) {
    const char* end = record + __builtin_ctzll(ends);
    const auto bytes = static_cast<int>(end - from);
    if (bytes > *fieldLength) {
      faultyField = static_cast<int>(fieldLength - layout.lengths);
      return false;
    }
    StoreBlock(blocks, from, bytes, to);
    to += *fieldLength++;
    from = end + 1;
  }
  StoreLastField(layout, blocks, from, record + length, to, work);
  return true;
}

}  // namespace

FieldLayout MakeFieldLayout(int fieldDelimiter,
                            int textDelimiter,
                            char blank,
                            const int16_t* lengths) {
  FieldLayout layout{fieldDelimiter, textDelimiter, blank, lengths};
  int total = 0;
  bool fit = true;
  for (int field = 1; field <= kMaxFields; ++field) {
    fit = fit && lengths[field] >= 0 && lengths[field] <= kBlock;
    total += lengths[field];
  }
  layout.shortFields = fit && total <= kRecordBufferSize - kBlock;
  const bool textIsDelimiter =
      textDelimiter >= 0 &&
      (textDelimiter == fieldDelimiter || static_cast<unsigned char>(blank) == fieldDelimiter);
  layout.byByte = fieldDelimiter < 0 || textIsDelimiter;
  return layout;
}

bool LayOutDelimitedFields(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  if (layout.byByte || length + kGroup > kRecordBufferSize) {
    return LayOutByByte(layout, record, length, work, faultyField);
  }
  if (layout.shortFields) {
    return length <= kGroup ? LayOutOneGroup(layout, record, length, work, faultyField)
                            : LayOutShortFields(layout, record, length, work, faultyField);
  }
  return LayOutInGroups(layout, record, length, work, faultyField);
}
