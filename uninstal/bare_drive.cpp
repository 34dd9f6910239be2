#include "uninstal/bare_drive.h"

// In the order in which they are tried.
static const char* const bare_drives[] = {
    "c:", "c", "c:\\", "d:", "d", "d:\\", "e:", "e:\\", "e",
};

// Only A to Z fold; every other byte, 80h and above included, stays as it is.
static unsigned char folded(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Compares the first length bytes of a with the whole of b.
static bool same_ignoring_case(const char* a, unsigned length, const char* b) {
    for (unsigned i = 0; i < length; ++i, ++b) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(*b);
        if (y == '\0' || (x != y && folded(x) != folded(y)))
            return false;
    }
    return *b == '\0';
}

static bool blank(char c) {
    return c == ' ' || c == '\t';
}

bool is_bare_drive(const char* argument) {
    while (*argument == '"')
        ++argument;
    // The name ends at the first quotation marks that the end or a blank follows.
    unsigned length = 0;
    while (argument[length] != '\0') {
        if (argument[length] != '"') {
            ++length;
            continue;
        }
        unsigned after = length;
        while (argument[after] == '"')
            ++after;
        if (argument[after] == '\0' || blank(argument[after]))
            break;
        length = after;
    }
    for (const char* drive : bare_drives) {
        if (same_ignoring_case(argument, length, drive))
            return true;
    }
    return false;
}
