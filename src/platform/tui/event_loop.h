// The message loop of the console window and the events it shares with the console waits.
#pragma once

#include "platform/tui/keys.h"

// Menus, the mouse wheel and scroll bar clicks, idle or while a command waits on the
// console; true when the event was one of them. A menu choice made while a command runs is
// refused with a beep.
bool HandleWindowEvent(const InputEvent& event);
