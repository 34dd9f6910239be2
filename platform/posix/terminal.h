// The terminal on standard input while the program reads keys from it: its
// modes, the signals that stop or end the program, and the redraw after a stop.
#pragma once

namespace posix_host {

// Puts a terminal on standard input in key mode (one key at a time, no echo)
// the first time it is called, and returns whether standard input is a
// terminal. In the background, it lets SIGTTOU stop the program until a shell
// brings it to the foreground, and changes nothing before that.
//
// From then on, every signal whose default action ends the program puts the
// terminal's settings back first and then ends it by that signal; Ctrl-Z puts
// them back and stops the program, unless the caller ignores it (as it may any
// of these signals: an ignored signal stays ignored); and when the program continues, in the
// foreground, key mode comes back and the screen is shown again.
bool key_mode();

// Waits until standard input has a byte to read, for at most timeout_ms
// (forever when negative). Returns 1 when a byte can be read, 0 on timeout and
// -1 on failure, or -2 when a stop and continue came first, after which key
// mode is back and the screen has been redrawn.
int wait_for_input(int timeout_ms);
constexpr int continued = -2;

// Puts back the terminal settings that key mode found, if it changed them.
void restore_terminal();

// On a terminal, ends the line that the console's output left unfinished, so
// that what comes after the program begins a line of its own. Does nothing
// for redirected output, whose bytes are exactly those shown.
void end_line();

// Shows again, on a terminal, what the console has shown since it last cleared
// the screen, the cursor where it was. Does nothing for redirected output.
void redraw_screen();

} // namespace posix_host
