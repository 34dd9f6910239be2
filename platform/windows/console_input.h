// The console's input mode while the program reads keys from it, and the
// standard handles that the program starts with.
#pragma once

namespace windows {

// Puts back the console input mode that the keyboard found, if it changed it.
void restore_console_input();

// Gives each standard handle that the program was started without the NUL
// device, for reading (input) or writing (output and error), so that a
// missing standard input is one that has ended.
void open_missing_standard_handles();

// What Windows gives a program that Ctrl-C or Ctrl-Break ended.
constexpr unsigned ended_by_control_c = 0xC000013A;

} // namespace windows
