// The keyword settings' words. The fields hold them as texts, as the status line and the
// structure files show them; code names them only through these constants, so that a word
// mistyped does not compile.
#pragma once

namespace file_typ {
inline constexpr char kAnsi[] = "ANSI";  // at start-up, before a file type is chosen
inline constexpr char kOriginal[] = "ORIGINAL";
inline constexpr char kAscii[] = "ASCII";
inline constexpr char kEbcdic[] = "EBCDIC";
}  // namespace file_typ

namespace translate_mode {
inline constexpr char kNone[] = "NONE";
inline constexpr char kEbcToAsc[] = "EBCTOASC";
inline constexpr char kEbcToAns[] = "EBCTOANS";
inline constexpr char kAscToEbc[] = "ASCTOEBC";
inline constexpr char kAnsToEbc[] = "ANSTOEBC";
inline constexpr char kAnsToAsc[] = "ANSTOASC";
inline constexpr char kAscToAns[] = "ASCTOANS";
inline constexpr char kCustomer[] = "CUSTOMER";
}  // namespace translate_mode

namespace record_format {
inline constexpr char kFix[] = "FIX";
inline constexpr char kVariable[] = "VARIABLE";
}  // namespace record_format

namespace insert_mode {
inline constexpr char kNone[] = "NONE";
inline constexpr char kPrefix[] = "PREFIX";
inline constexpr char kSuffix[] = "SUFFIX";
}  // namespace insert_mode

// CrLfFlag: whether a fixed record carries its own line end.
namespace crlf_flag {
inline constexpr char kYes[] = "YES";
inline constexpr char kNo[] = "NO";
}  // namespace crlf_flag

// Records are variable when RecordFormat is "VARIABLE" or the Make_Fix option is on.
bool RecordsAreVariable();
