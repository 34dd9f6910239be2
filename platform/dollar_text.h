// The texts of INT 21h function 09h, which end at a '$'.
#pragma once

#include <stdint.h>

// The characters of a text before its '$'.
inline uint16_t dollar_text_length(const char* text) {
    const char* end = text;
    while (*end != '$')
        ++end;
    return static_cast<uint16_t>(end - text);
}
