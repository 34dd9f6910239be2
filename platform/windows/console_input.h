// The console's input mode while the program reads keys from it.
#pragma once

namespace windows {

// Puts back the console input mode that the keyboard found, if it changed it.
void restore_console_input();

// What Windows gives a program that Ctrl-C or Ctrl-Break ended.
constexpr unsigned ended_by_control_c = 0xC000013A;

} // namespace windows
