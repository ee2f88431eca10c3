#include "convert/field_layout.h"

#include <emmintrin.h>

#include <algorithm>

#include "session/app_state.h"

namespace {

int FieldLength(const FieldLayout& layout, int field) {
  return field <= kMaxFields ? layout.lengths[field] : 0;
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
      if (fieldBytes > FieldLength(layout, field)) {
        faultyField = field;
        return false;
      }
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

constexpr int kBlock = 16;

struct Blocks {
  __m128i field;
  __m128i text;
  __m128i blank;
  bool hasText;
};

// One field's bytes in blocks of 16: the text delimiter made a blank, the bytes of a last
// block past the field's end blank too (they lie in padding or in fields written later).
// Near the end of the buffer byte by byte, as far as it reaches.
void CopyField(const FieldLayout& layout,
               const Blocks& blocks,
               const char* from,
               int bytes,
               char* to,
               int room) {
  if (bytes <= 0) return;
  if (bytes > room - kBlock) {
    for (int i = 0; i < bytes && i < room; ++i) {
      bool text = static_cast<unsigned char>(from[i]) == layout.textDelimiter;
      to[i] = text ? layout.blank : from[i];
    }
    return;
  }
  const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int k = 0; k < bytes; k += kBlock) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    const int left = std::min(bytes - k, kBlock);
    __m128i blankHere = _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(left)));
    blankHere = _mm_xor_si128(blankHere, _mm_set1_epi8(-1));
    if (blocks.hasText) blankHere = _mm_or_si128(blankHere, _mm_cmpeq_epi8(v, blocks.text));
    v = _mm_or_si128(_mm_and_si128(blankHere, blocks.blank), _mm_andnot_si128(blankHere, v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), v);
  }
}

// The field delimiters found 16 bytes at a time. Reads up to 15 bytes past the record, which
// the caller keeps inside the record buffer.
bool LayOutInBlocks(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  const Blocks blocks{_mm_set1_epi8(static_cast<char>(layout.fieldDelimiter)),
                      _mm_set1_epi8(static_cast<char>(layout.textDelimiter)),
                      _mm_set1_epi8(layout.blank),
                      layout.textDelimiter >= 0};
  int position = 0;
  int field = 1;
  int start = 0;
  for (int base = 0; base < length; base += kBlock) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + base));
    unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blocks.field)));
    if (length - base < kBlock) ends &= (1u << (length - base)) - 1;
    for (; ends != 0; ends &= ends - 1) {
      int end = base + __builtin_ctz(ends);
      int bytes = end - start;
      if (bytes > FieldLength(layout, field)) {
        faultyField = field;
        return false;
      }
      CopyField(
          layout, blocks, record + start, bytes, work + position, kRecordBufferSize - position);
      position += FieldLength(layout, field);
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

}  // namespace

bool LayOutDelimitedFields(
    const FieldLayout& layout, const char* record, int length, char* work, int& faultyField) {
  const int blank = static_cast<unsigned char>(layout.blank);
  bool textIsDelimiter =
      layout.textDelimiter >= 0 &&
      (layout.textDelimiter == layout.fieldDelimiter || blank == layout.fieldDelimiter);
  if (layout.fieldDelimiter < 0 || textIsDelimiter || length + kBlock > kRecordBufferSize) {
    return LayOutByByte(layout, record, length, work, faultyField);
  }
  return LayOutInBlocks(layout, record, length, work, faultyField);
}
