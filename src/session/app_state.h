// The one program-wide record. Every operation reads and changes its fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "session/copybook_layout.h"
#include "session/mode_words.h"

constexpr int kRecordBufferSize = 2000;
constexpr int kMaxFields = 128;

using RecordBuffer = std::array<char, kRecordBufferSize>;

// Field lengths indexed 1 to 128; entry 0 is unused.
using FieldLengthTable = std::array<int16_t, kMaxFields + 1>;

struct TranslationTables {
  ByteTable ebcToAns{};
  ByteTable ebcToAsc{};
  ByteTable ansToEbc{};
  ByteTable ascToEbc{};
  ByteTable customer{};
};

struct FieldDescriptor {
  std::string name;  // at most 10 characters
  char type = 0;
  uint8_t length = 0;
  uint8_t decimals = 0;
  uint16_t offset = 0;  // computed: 1 for the first field, then cumulative
};

struct DbaseTable {
  std::string fileName;
  ByteFile file;
  std::array<unsigned char, 32> header{};
  bool hasMemo = false;
  int32_t recordCount = 0;
  int16_t headerLength = 0;
  uint16_t recordLength = 0;  // the format's own limit: 65535
  int16_t fieldCount = 0;
  std::vector<FieldDescriptor> fields;
  std::vector<char> recordBuffer;
  // A record longer than rawRecord holds: its data as workRecord holds a shorter one, then a
  // NUL. Empty for the other tables.
  std::vector<char> longData;
};

struct AppState {
  // Keyword settings.
  std::string FileTyp = file_typ::kAnsi;
  std::string TranslateMode = translate_mode::kNone;
  std::string RecordFormat = record_format::kFix;
  std::string InsertMode = insert_mode::kNone;
  std::string CrLfFlag;
  std::string ebcdicCodePage = "IBM037";  // the code page of the EBCDIC tables in use
  // The open data file is a Unix text (IsUnixText): its line end is one LF, not CR LF.
  bool unixLines = false;

  // Window and menu.
  MenuHandle mainMenu = 0;
  WindowProc previousWindowProc = nullptr;

  // Directories and the chosen file.
  std::string startDir;
  std::string currentDir;
  std::string chosenPath;
  std::string chosenTitle;

  // Options.
  int16_t includeDeletedOption = 1;
  int16_t appendRunNoOption = 0;
  int32_t runningNumber = 0;
  int32_t splitRecords = 0;
  int16_t makeFixOption = 0;
  int16_t errorLogOption = 0;
  int16_t insertOption = 0;
  std::array<char, 256> insertText{};
  int16_t insertLength = 0;

  // Delimiters: texts of at most 3 characters; one space means "none".
  std::string recordDelimiter = "\n";
  std::string fieldDelimiter = " ";
  std::string textDelimiter = " ";
  // Their first characters in the display character set. No step reads them; they are kept
  // because the translation rules that set them are documented and pinned by the tests.
  char fieldDelimiterChar = 0;
  char textDelimiterChar = 0;

  // Open files and their flags.
  int16_t dbaseOpen = 0;
  DbaseTable dbaseTable;
  int16_t dataFileOpen = 0;
  ByteFile dataFileHandle;
  int16_t structureOpen = 0;
  // A loaded copybook is the open structure: structureOpen is 1 with it.
  int16_t copybookOpen = 0;
  Copybook copybook;
  TextFile sharedText;
  int16_t tableFileOpen = 0;
  TextFile tableFile;
  TextFile printerFile;

  // Figures of the file in view. Sizes, positions and counts are 64-bit.
  int32_t recLength = 0;
  int64_t recAmount = 0;
  int64_t dataFileSize = 0;
  int64_t nextPosition = 0;
  int64_t recNum = 1;
  int16_t recordsPerPage = 0;
  int64_t pagePosition = 0;
  int16_t netRecLength = 0;
  int32_t structRecLength = 0;
  int64_t structRecAmount = 0;
  int16_t fieldAmount = 0;
  FieldLengthTable fieldLengths{};
  int16_t sampleRecordLength = 0;

  // dBASE state.
  int16_t dbaseError = 0;
  bool dbaseOk = false;
  int32_t dbaseRecordCount = 0;
  int32_t dbaseRecordNumber = 0;
  std::array<std::string, kMaxFields + 1> dbaseFieldValues;  // indexed 1 to 128

  // Disk space.
  int64_t freeSpace = 0;
  int64_t neededSpace = 0;

  // Names.
  std::string dataFileName;
  std::string structureFileName;
  std::string baseName;
  std::string outputFileName;
  std::string structureOutputName;
  std::string sampleFileName;

  // Buffers and tables.
  RecordBuffer rawRecord{};
  RecordBuffer workRecord{};
  TranslationTables translationTables;
};

extern AppState app;
