// How a program ends on POSIX.
#pragma once

namespace posix_host {

// Holds back every signal that can be held, to the program's end: from here
// on the program ends as it has decided, and a signal that comes now ends
// nothing and writes nothing. Called when herc.dat is opened for the choice
// and at the end.
void hold_signals();

} // namespace posix_host
