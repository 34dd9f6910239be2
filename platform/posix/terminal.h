#pragma once

namespace posix {

// Puts back the terminal settings that the keyboard found, if it changed them.
void restore_terminal();

} // namespace posix
