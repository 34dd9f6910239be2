// The bare-drive check agrees with a plain reference on every argument: one of
// the nine forms, capitals folded, with any quotation marks around it and
// blanks after the last of them.
#include "uninstal/bare_drive.h"

#include <cstdlib>
#include <cstring>
#include <stddef.h>
#include <stdint.h>

static bool reference(const unsigned char* argument, size_t length) {
    while (length > 0 && *argument == '"') {
        ++argument;
        --length;
    }
    size_t end = length; // blanks after a last quotation mark go with it
    while (end > 0 && (argument[end - 1] == ' ' || argument[end - 1] == '\t'))
        --end;
    if (end > 0 && argument[end - 1] == '"')
        length = end;
    while (length > 0 && argument[length - 1] == '"')
        --length;
    static const char* const forms[] = {"c:", "c", "c:\\", "d:", "d", "d:\\", "e:", "e:\\", "e"};
    for (const char* form : forms) {
        if (std::strlen(form) != length)
            continue;
        bool same = true;
        for (size_t i = 0; i < length; ++i) {
            unsigned char c = argument[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<unsigned char>(c + 32);
            same = same && c == static_cast<unsigned char>(form[i]);
        }
        if (same)
            return true;
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t length = strnlen(reinterpret_cast<const char*>(data), size);
    char* argument = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(argument, data, length);
    argument[length] = '\0';
    if (is_bare_drive(argument) != reference(reinterpret_cast<unsigned char*>(argument), length))
        std::abort();
    std::free(argument);
    return 0;
}
