#pragma once

// True when the argument names one of the drives c, d or e alone, with a
// colon, or with a colon and a backslash, capitals included. Quotation marks
// before and after such a form count for nothing: the command-line split
// leaves "c:\" as c:" (the backslash escapes the closing quote), and that
// still names the root of c. Nor does what follows such a closing quotation
// mark after a blank: the quote that the backslash left open carries into the
// argument the blanks behind it and the next arguments (UNINSTAL "c:\" /Q
// gives c:" /Q, and UNINSTAL "c:\" >NUL c:" and a blank). A quotation mark
// that something other than a blank follows closes nothing: c:"foo is no
// bare drive.
bool is_bare_drive(const char* argument);
