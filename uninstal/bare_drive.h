#pragma once

// True when the argument names one of the drives c, d or e alone, with a
// colon, or with a colon and a backslash, capitals included. Quotation marks
// before and after such a form count for nothing: the command-line split
// leaves "c:\" as c:" (the backslash escapes the closing quote), and that
// still names the root of c. Nor do blanks after such a closing quotation
// mark: the quote that the backslash left open carries into the argument the
// blanks behind it, before a redirection (UNINSTAL "c:\" >NUL gives c:" ).
bool is_bare_drive(const char* argument);
