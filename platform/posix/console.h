// What the console has shown on a terminal, for the end of the program and
// the redraw after a stop.
#pragma once

namespace posix_host {

// On a terminal, ends the line that the console's output left unfinished, so
// that what comes after the program begins a line of its own. Does nothing
// for redirected output, whose bytes are exactly those shown.
void end_line();

// Shows again, on a terminal, what the console has shown since it last cleared
// the screen, the cursor where it was. Does nothing for redirected output.
void redraw_screen();

} // namespace posix_host
