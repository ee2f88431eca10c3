// The services every part of Tessaro calls: console, dialogs, menu marks, help, directories,
// files, code pages and the fatal paths. Free functions only.
//
// Two kinds of definitions live behind this header:
// - shared ones (src/platform/*.cpp): the console model, files, directories, code pages,
//   run-time errors;
// - backend ones, marked [backend] below, defined once by src/platform/tui/ and once by
//   src/platform/replay/. Exactly one backend is linked into a program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Console: a 2000 x 30 buffer of Windows-1252 bytes with a cursor (console_model.h holds it).

constexpr int kConsoleColumns = 2000;
constexpr int kConsoleRows = 30;

// [backend] Creates and shows the window with the title; the buffer is blank, cursor top left.
void ConsoleInit(const std::string& title);
// [backend] Destroys the window and ends the program with status 0 at once.
[[noreturn]] void ConsoleDone();

void ConsoleClear();
void ConsoleGoto(int column, int row);       // from 1
void ConsoleSetCursor(int column, int row);  // from 0, clamped
int ConsoleRow();                            // from 1
int ConsoleColumn();                         // from 1

// The value right-aligned in at least `width` columns, blanks in front.
void ConsoleWrite(std::string_view text, int width = 0);
void ConsoleWrite(const char* text, int width = 0);  // zero-terminated
void ConsoleWrite(char c, int width = 0);
void ConsoleWrite(int value, int width = 0);
void ConsoleWrite(int64_t value, int width = 0);
void ConsoleWriteLine();

// [backend] The typed line, edited by the line-input rules, cut to maxLength characters.
std::string ConsoleReadLine(int maxLength);
// The first blank-separated word of a typed line as a 32-bit number; anything that is not a
// number reads as 0.
int32_t ConsoleReadInt();
// [backend] Waits for the next typed character, without echo (Esc gives 27).
int ConsoleReadKey();
// [backend] Keeps the window alive, then tells whether a typed character is waiting.
bool ConsoleKeyPressed();

// [backend] Called after console output changed cells; a backend may redraw, at a bounded rate.
void ConsoleChanged();
// [backend] The terminal bell, for BEL written to the console.
void ConsoleBell();

// ---------------------------------------------------------------------------------------------
// Dialogs, menu marks and help.

constexpr int MB_OK = 0x00;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// [backend] A modal box without owner; returns IDOK, IDYES or IDNO.
int MessageBox(const std::string& text, const std::string& caption, int style);
// [backend]
void MessageBeep(int type);

// An item of the menu resource "Tessaro", which start-up hands to the backend.
struct MenuEntry {
  enum Kind { Command, Popup, Separator };
  Kind kind;
  const char* text;  // with the & of its access letter
  int command = 0;
  bool checkedAtStart = false;
  std::span<const MenuEntry> children = {};
};

// Gives the backend the entries of the menu bar, left to right (GivenMenu, shared by the
// backends, hands them back). Start-up calls it first, before the window exists; the entries
// live as long as the program.
void SetMenu(std::span<const MenuEntry> bar);

using MenuHandle = int;
constexpr int MF_UNCHECKED = 0;
constexpr int MF_CHECKED = 8;
// [backend] Sets or clears the check mark of a menu item by command number.
void CheckMenuItem(MenuHandle menu, int command, int flags);

constexpr int HELP_INDEX = 3;
// [backend]
void WinHelp(const std::string& helpFile, int command, int data);

struct FileFilter {
  std::string description;
  std::string patterns;  // "*.dbf", "*.*", "*.dat;*.txt"
};

struct FileDialog {
  std::vector<FileFilter> filters;
  int filterIndex = 1;  // from 1
  bool hasCustomFilter = false;
  FileFilter customFilter{};
  std::string defaultExtension;  // without dot
  bool mustExist = true;
};

struct ChosenFile {
  std::string path;   // full path
  std::string title;  // name with extension, no directory
};

// [backend] On OK: true, `chosen` filled, and the working directory is the chosen file's
// folder. On Cancel: false, nothing changed.
bool ChooseFile(const FileDialog& dialog, ChosenFile& chosen);

// ---------------------------------------------------------------------------------------------
// The status line: one row outside the console that says what is open, how it is read, what
// is on and how far a long run has come. The core says what it holds; a backend without such
// a row ignores it, so that nothing it shows depends on it.

struct StatusLine {
  std::string text;  // Windows-1252
  int percent = -1;  // how far a long run has come, 0 to 100; -1 while none runs
};

// [backend] `source` is asked whenever the screen is drawn, which follows output at a bounded
// rate.
void SetStatusLineSource(StatusLine (*source)());

// ---------------------------------------------------------------------------------------------
// Directories and disk space.

std::string GetCurrentDir();
// The working directory when the program started (taken at its first call, which start-up
// makes).
const std::string& StartUpDir();
void SetCurrentDir(const std::string& path);  // a failure is ignored
bool FileExists(const std::string& name);     // an ordinary file, dot names included
int64_t FreeDiskSpace();                      // bytes free on the working directory's file system
std::string UserConfigDir();                  // $XDG_CONFIG_HOME/tessaro, else ~/.config/tessaro
void MakeFolders(const std::string& folder);  // with the folders above it; a failure is ignored
// `name` as an absolute path, lexically normal; `name` itself when that cannot be made.
std::string AbsolutePath(const std::string& name);
// The names of the entries of `folder`; none when it cannot be read.
std::vector<std::string> FolderEntryNames(const std::string& folder);
// share/tessaro of the installation the running program belongs to.
std::string InstalledDataDir();
// Where the .con tables and the help text are looked up, in order: the start-up directory,
// the user's folder, the installed data folder. So a folder's own tables win.
std::vector<std::string> DataFolders(const std::string& startDir);
// The path of `name` in the first data folder that holds it as an ordinary file; empty when
// none does.
std::string FindDataFile(const std::string& startDir, const std::string& name);

// ---------------------------------------------------------------------------------------------
// Files. Every operation is strict unless the caller passes IoMode::Tolerant: a strict
// failure ends the program with a run-time error; a tolerant one leaves its code for
// LastIoError (0 = success).

enum class IoMode { Strict, Tolerant };

// Error codes kept by tolerant operations.
constexpr int kIoNotFound = 1;
constexpr int kIoNotOpenForInput = 2;
constexpr int kIoNotOpenForOutput = 3;
constexpr int kIoFileNotOpen = 4;
constexpr int kIoSeekBeyondEof = 145;
constexpr int kIoUnexpectedEof = 153;
constexpr int kIoDiskWriteError = 240;
constexpr int kIoDirectoryFull = 241;
constexpr int kIoTooManyFiles = 243;
constexpr int kIoRunaway = 255;
constexpr int kIoOtherBase = 1000;  // kIoOtherBase + errno for everything else

// Returns the code of the last tolerant operation and clears it.
int LastIoError();

constexpr char kPrinterName[] = "LPT1";
constexpr int kCtrlZ = 26;

// The threads of an open file: one reads the blocks of a byte file that follow the one being
// read (read_ahead.h), one writes a text's full buffers while the next is filled
// (write_behind.h). Each exists from the first block it takes on until the file is closed.
class ReadAhead;
class WriteBehind;
struct ReadAheadEnd {
  void operator()(ReadAhead* ahead) const;
};
struct WriteBehindEnd {
  void operator()(WriteBehind* behind) const;
};
using ReadAheadThread = std::unique_ptr<ReadAhead, ReadAheadEnd>;
using WriteBehindThread = std::unique_ptr<WriteBehind, WriteBehindEnd>;

struct TextFile {
  int fd = -1;
  std::string name;
  bool writing = false;
  bool printer = false;    // "LPT1": a print job (printer.h)
  bool spooled = false;    // the job is collected here and goes to CUPS when the file closes
  int deviceErrno = 0;     // the printer cannot be reached: every write fails with this error
  bool atEnd = false;      // no more bytes to read
  bool unixLines = false;  // read: its lines end at LF, not at CR (IsUnixText)
  std::vector<char> buffer;
  size_t bufferPos = 0;
  size_t bufferLen = 0;
  int64_t bufferStart = 0;    // reading: where the buffer's bytes stand in the file
  bool writesBehind = false;  // writing an ordinary file: full buffers may go to `behind`
  WriteBehindThread behind;
};

// A Unix text: the first line end within the first 2000 bytes is a bare LF, without a CR
// before it. Every other text ends its lines at CR, and an LF on its own is data.
bool IsUnixText(const char* bytes, size_t count);

bool TextIsOpen(const TextFile& file);
// Opening decides the file's line ends once, from its first bytes (IsUnixText).
// Bytes written to the file that are not yet handed to the system.
size_t TextPendingBytes(const TextFile& file);
void TextOpenRead(TextFile& file, const std::string& name, IoMode mode = IoMode::Strict);
void TextCreate(TextFile& file, const std::string& name, IoMode mode = IoMode::Strict);
void TextClose(TextFile& file, IoMode mode = IoMode::Strict);
// One line, up to CR (skipped with one LF after it), or in a Unix text up to LF; Ctrl+Z ends
// the file; the rest of a longer line is skipped.
std::string TextReadLine(TextFile& file, size_t maxLength, IoMode mode = IoMode::Strict);
// The same into `buffer`, which has room for maxLength bytes and a zero byte after them; gives
// the number of bytes kept.
size_t TextReadLine(TextFile& file, char* buffer, size_t maxLength, IoMode mode = IoMode::Strict);
// Skips the line TextReadLine would read and returns the length that the line read into a
// buffer of maxLength characters has up to its first NUL, without copying it.
size_t TextMeasureLine(TextFile& file, size_t maxLength, IoMode mode = IoMode::Strict);
// How many lines of a text were counted, and the longest, as TextMeasureLine measures each.
struct LineCount {
  int64_t lines = 0;
  size_t longest = 0;
};
// Counts lines from the text's place on into `count`, many in one call; false, with nothing
// counted, at the end of the text.
bool TextCountLines(TextFile& file,
                    size_t maxLength,
                    LineCount& count,
                    IoMode mode = IoMode::Strict);
// The next byte; Ctrl+Z (26) at the end of the file.
int TextReadChar(TextFile& file, IoMode mode = IoMode::Strict);
bool TextEof(TextFile& file, IoMode mode = IoMode::Strict);
// How many bytes of a file open for reading have been taken; never fails.
int64_t TextReadPosition(const TextFile& file);
void TextWrite(TextFile& file, std::string_view text, int width = 0, IoMode mode = IoMode::Strict);
void TextWrite(TextFile& file, const char* text, int width = 0, IoMode mode = IoMode::Strict);
void TextWrite(TextFile& file, char c, int width = 0, IoMode mode = IoMode::Strict);
void TextWrite(TextFile& file, int value, int width = 0, IoMode mode = IoMode::Strict);
void TextWrite(TextFile& file, int64_t value, int width = 0, IoMode mode = IoMode::Strict);
void TextWriteLine(TextFile& file, IoMode mode = IoMode::Strict);
// Room for `count` bytes after those written, in the file's buffer, for the caller to fill and
// then write with TextWriteFilled, saving a copy; nullptr where the buffer cannot give it (a
// count as large as the buffer, a printer that cannot be reached), and the caller writes its
// bytes with TextWrite.
char* TextWriteRoom(TextFile& file, size_t count, IoMode mode = IoMode::Strict);
// Writes the first `count` bytes of the room, up to the count TextWriteRoom gave.
void TextWriteFilled(TextFile& file, size_t count);

struct ByteFile {
  int fd = -1;
  std::string name;
  int64_t position = 0;
  int64_t size = 0;
  std::vector<char> buffer;  // bytes of the file from bufferStart on
  int64_t bufferStart = 0;
  size_t bufferLen = 0;
  // The block next to the buffer's, the one read before it: a read that steps back into it
  // (a record read past the buffer's end, then the next one from within) reads nothing again.
  std::vector<char> other;
  int64_t otherStart = 0;
  size_t otherLen = 0;
  int64_t wholeReadEnd = -1;   // where the last read of the system ended when it got all it asked
  std::vector<char> stitched;  // a record across the buffer's end, for ByteReadRecords
  ReadAheadThread ahead;
};

bool ByteIsOpen(const ByteFile& file);
void ByteOpen(ByteFile& file, const std::string& name, IoMode mode = IoMode::Strict);
// Reads up to `count` bytes; fewer at the end of the file is no error.
int64_t ByteRead(ByteFile& file, void* buffer, int64_t count, IoMode mode = IoMode::Strict);
// Up to `count` records of `length` bytes from the position, without copying them: as many
// whole ones as follow there in the file's buffer, or the one across the buffer's end put
// together, or at the end of the file what there is of the last one (fewer than `length`
// bytes, maybe none). The bytes stay until the file is next read.
std::span<const char> ByteReadRecords(ByteFile& file,
                                      int64_t length,
                                      int64_t count,
                                      IoMode mode = IoMode::Strict);
void ByteSeek(ByteFile& file, int64_t position, IoMode mode = IoMode::Strict);
int64_t BytePos(ByteFile& file, IoMode mode = IoMode::Strict);
int64_t ByteSize(ByteFile& file, IoMode mode = IoMode::Strict);
void ByteClose(ByteFile& file, IoMode mode = IoMode::Strict);
// True when `name`, relative to the working directory, is the file open as `file` under any
// name (the same path, a link): the same device and inode.
bool IsFileOpenAs(const ByteFile& file, const std::string& name);
// The bytes the file `name` holds on disk; 0 when there is none.
int64_t FileSizeOnDisk(const std::string& name);

// ---------------------------------------------------------------------------------------------
// Character sets: Windows-1252 (ANSI) and the OEM code page (IBM437, or TESSARO_OEM).

// A translation table: the byte each byte becomes.
using ByteTable = std::array<unsigned char, 256>;
// Both convert a zero-terminated text in place.

void OemToAnsi(char* text);
// A file name, UTF-8 on disk, as the console, the printout and the files written for a person
// show it: Windows-1252, with "?" for each character the set lacks (or byte that is not
// UTF-8). The name that opens the file stays its own bytes.
std::string ShownName(std::string_view name);
void AnsiToOem(char* text);
unsigned char OemToAnsiByte(unsigned char byte);
unsigned char AnsiToOemByte(unsigned char byte);
// The iconv name of the OEM code page.
std::string OemCodePage();

// ---------------------------------------------------------------------------------------------
// Fatal paths.

// Shows "Run-time error N", the system's reason and the file, then ends with status 2.
[[noreturn]] void RunTimeError(int code, const std::string& reason, const std::string& file);
// While set, the run-time error message ends with the text `note` gives at that moment: what
// the failure leaves behind. An empty function clears it.
void SetRunTimeErrorNote(std::function<std::string()> note);
// [backend] Ends the program with `status`: the terminal is restored, `message` (if any) is
// written to standard error, the replay transcript gets its `exit N` line.
[[noreturn]] void ProgramExit(int status, const std::string& message = {});

// ---------------------------------------------------------------------------------------------
// The message loop.

constexpr uint16_t WM_COMMAND = 0x111;
using WindowHandle = int;
using WindowProc = int32_t (*)(WindowHandle, uint16_t, uint16_t, int32_t);

// [backend] The console's own handler: what it does with messages that are not commands.
int32_t ConsoleWindowProc(WindowHandle window, uint16_t message, uint16_t wParam, int32_t lParam);
// [backend] Delivers every message of the window to `handler` until the program ends.
[[noreturn]] void ConsoleMessageLoop(WindowProc handler);
