// The first argument of a command tail, split as a DOS C start-up splits it.
//
// On DOS the tail is the 127 bytes at offset 81h of the program segment
// prefix; on Windows it is the command line after the program's name, of any
// length. It ends at the first CR or NUL, or at the end of the area. Blanks
// and tabs separate arguments. A double quote starts or ends a quoted
// stretch, in which blanks and tabs do not separate, and is dropped.
// Backslashes are literal, except in a run directly before a double quote: 2n
// of them give n backslashes and the quote acts as above; 2n+1 give n
// backslashes and a literal double quote.
#pragma once

#include <stdint.h>

// Stores the first argument, NUL-terminated, in argument, which holds at least
// size + 1 bytes, and returns true; returns false when the tail holds only
// blanks and tabs. Reads nothing past the size bytes of the tail.
bool first_argument(const uint8_t* tail, unsigned size, char* argument);

constexpr unsigned command_tail_size = 127;

// An argument is never longer than the tail it comes from.
constexpr unsigned argument_size = command_tail_size + 1;

// The DOS tail area.
inline bool first_argument(const uint8_t (&tail)[command_tail_size],
                           char (&argument)[argument_size]) {
    return first_argument(tail, command_tail_size, argument);
}
