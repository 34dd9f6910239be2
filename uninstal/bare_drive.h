#pragma once

// True when the argument names one of the drives c, d or e alone, with a
// colon, or with a colon and a backslash, capitals included.
bool is_bare_drive(const char* argument);
