// The console's input mode while the program reads keys from it.
#pragma once

namespace windows {

// Puts back the console input mode that the keyboard found, if it changed it.
void restore_console_input();

} // namespace windows
