// The window messages the terminal loop delivers besides WM_COMMAND; they pass through the
// installed handler to ConsoleWindowProc.
#pragma once

#include <cstdint>

constexpr uint16_t WM_SIZE = 0x0005;
constexpr uint16_t WM_CLOSE = 0x0010;
constexpr uint16_t WM_KEYDOWN = 0x0100;
constexpr uint16_t WM_HSCROLL = 0x0114;
constexpr uint16_t WM_VSCROLL = 0x0115;

// WM_KEYDOWN: the key in wParam; lParam is kShiftHeld when Shift was held.
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr int32_t kShiftHeld = 1;

// WM_HSCROLL and WM_VSCROLL: what the scroll bar asks for, in wParam. Left is up, right is
// down.
constexpr uint16_t SB_LINEUP = 0;
constexpr uint16_t SB_LINEDOWN = 1;
constexpr uint16_t SB_PAGEUP = 2;
constexpr uint16_t SB_PAGEDOWN = 3;
constexpr uint16_t SB_TOP = 6;
constexpr uint16_t SB_BOTTOM = 7;

// The one window.
constexpr int kConsoleWindow = 1;

// Sends a message through the installed handler (before the loop runs: straight to
// ConsoleWindowProc).
int32_t DeliverMessage(uint16_t message, uint16_t wParam, int32_t lParam);
