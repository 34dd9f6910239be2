// The terminal on standard input while the program reads keys from it: its
// modes, the signals that stop or end the program, and the redraw after a stop.
#pragma once

#include <stdint.h>

namespace posix_host {

// Called once, before the program shows anything. Where standard input or
// output is a terminal, from then on every signal whose default action ends
// the program ends the console's line, puts the terminal's settings back and
// then ends it by that signal; Ctrl-Z puts them back and stops the program,
// unless the caller ignores it (as it may any of these signals: an ignored
// signal stays ignored); and when the program continues, in the foreground,
// key mode comes back and the screen is shown again.
void catch_signals();

// Whether standard input is a terminal.
bool input_is_terminal();

// Puts the terminal on standard input in key mode: one key at a time, no
// echo. In the background, it lets SIGTTOU stop the program until a shell
// brings it to the foreground, and changes nothing before that.
void enter_key_mode();

enum class Input : uint8_t {
    ready,     // a byte can be read
    timed_out, // none came in time
    continued, // a stop and continue came first: key mode is back, the screen redrawn
    failed,    // standard input cannot be waited on
};

// Waits until standard input has a byte to read, for at most timeout_ms
// (forever when negative).
Input wait_for_input(int timeout_ms);

// Puts back the terminal settings that key mode found, if it changed them.
void restore_terminal();

} // namespace posix_host
