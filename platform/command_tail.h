// The first argument of a DOS command tail, split as a DOS C start-up splits it.
//
// The tail is the 127 bytes at offset 81h of the program segment prefix. It
// ends at the first CR or NUL, or at the end of the area. Blanks and tabs
// separate arguments. A double quote starts or ends a quoted stretch, in which
// blanks and tabs do not separate, and is dropped. Backslashes are literal,
// except in a run directly before a double quote: 2n of them give n
// backslashes and the quote acts as above; 2n+1 give n backslashes and a
// literal double quote.
#pragma once

#include <stdint.h>

constexpr unsigned command_tail_size = 127;

// An argument is never longer than the tail it comes from.
constexpr unsigned argument_size = command_tail_size + 1;

// Stores the first argument, NUL-terminated, and returns true; returns false
// when the tail holds only blanks and tabs. Reads nothing past the tail area.
bool first_argument(const uint8_t (&tail)[command_tail_size], char (&argument)[argument_size]);
