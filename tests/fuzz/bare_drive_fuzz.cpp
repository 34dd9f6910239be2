// The bare-drive check agrees with a plain reference on every argument: after
// any quotation marks, one of the nine forms, capitals folded, then nothing,
// or quotation marks and then nothing or a blank and anything.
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
    static const char* const forms[] = {"c:", "c", "c:\\", "d:", "d", "d:\\", "e:", "e:\\", "e"};
    for (const char* form : forms) {
        size_t n = std::strlen(form);
        if (length < n)
            continue;
        bool same = true;
        for (size_t i = 0; i < n; ++i) {
            unsigned char c = argument[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<unsigned char>(c + 32);
            same = same && c == static_cast<unsigned char>(form[i]);
        }
        if (!same)
            continue;
        if (n == length)
            return true;
        if (argument[n] != '"')
            continue;
        size_t rest = n;
        while (rest < length && argument[rest] == '"')
            ++rest;
        if (rest == length || argument[rest] == ' ' || argument[rest] == '\t')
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
