#include "uninstal/bare_drive.h"

// In the order in which they are tried.
static const char* const bare_drives[] = {
    "c:", "c", "c:\\", "d:", "d", "d:\\", "e:", "e:\\", "e",
};

// Only A to Z fold; every other byte, 80h and above included, stays as it is.
static unsigned char folded(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

static bool same_ignoring_case(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x != y && folded(x) != folded(y))
            return false;
        if (x == '\0')
            return true;
    }
}

bool is_bare_drive(const char* argument) {
    for (const char* drive : bare_drives) {
        if (same_ignoring_case(argument, drive))
            return true;
    }
    return false;
}
