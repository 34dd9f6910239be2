// How a program starts and ends on Windows.
#pragma once

namespace windows {

// Gives each standard handle that the program was started without the NUL
// device, for reading (input) or writing (output and error), so that a
// missing standard input is one that has ended.
void open_missing_standard_handles();

// What Windows gives a program that Ctrl-C or Ctrl-Break ended.
constexpr unsigned ended_by_control_c = 0xC000013A;

// Ctrl-C and Ctrl-Break come on a thread of their own, at any moment. One of
// the two ends the program: herc.dat opened for the choice, or the break.
// The main thread calls begin_writing as it opens herc.dat for the choice; if
// a break came first, it never returns, and the break ends the program. A
// break calls interrupt, which says whether it may end the program: false
// once herc.dat takes the choice, and the program then ends as chosen.
void begin_writing();
bool interrupt();

} // namespace windows
