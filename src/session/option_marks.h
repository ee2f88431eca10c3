// The options the menu shows with a check mark. Each function sets an option's state and its
// marks together, the marks always in the same order.
#pragma once

#include "session/menu_table.h"

// `item` (kOriginal, kAscii or kEbcdic) marked, then the others unmarked; FileTyp its word.
void SetFileTyp(Command item);
// kFixRecLength or kVariableRecLength: RecordFormat its word; the Fix mark is set first.
void SetRecordFormat(Command item);
// `item`, kNoTranslate to kCustomer, marked, then the others unmarked; TranslateMode its word.
void SetTranslateMode(Command item);
// kPrefix or kSuffix. On: InsertMode its word, `item` marked and the other unmarked. Off:
// `item` unmarked and no insert; the mode stays.
void SetInsert(Command item, bool on);
// No insert, no insert text and both marks off.
void ClearInsert();
void SetIncludeDeleted(bool on);
void SetAppendRunNo(bool on);
// Off, no split. On, the mark only: the count comes from the question that follows.
void SetSplitFile(bool on);
void SetMakeFix(bool on);
void SetErrorLog(bool on);
