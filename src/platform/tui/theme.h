// The colours and attributes of every part of the screen, with a monochrome fallback.
#pragma once

#include "platform/tui/curses_wide.h"

enum class Role {
  Console,
  Title,
  CloseBox,
  MenuBar,
  Menu,
  MenuSelected,
  ScrollBar,
  Box,
  BoxCaption,
  Button,
  ButtonFocused,
  Field,
  FieldSelected,
  IconStop,
  IconExclamation,
  HelpHeading,
  HelpLink,
  HelpLinkSelected,
  Notice,
  Shadow,
};

// Called once the terminal is up.
void InitTheme();
attr_t Attr(Role role);
