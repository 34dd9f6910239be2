// Any bytes as a command tail: up to 128 as the tail area of a program segment
// prefix (the count byte at 80h, then the 127 bytes of the tail, the rest CR),
// and beyond that as a Windows command tail of exactly that length. The split
// reads nothing past the tail, writes nothing past its buffer, and a tail
// without quotes or backslashes splits exactly on blanks and tabs.
#include "platform/command_tail.h"

#include <cstdlib>
#include <cstring>
#include <stddef.h>
#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Exact allocations, so that any access outside them is caught.
    bool dos_area = size <= 1 + command_tail_size;
    size_t length = dos_area ? command_tail_size : size - 1;
    auto* tail = static_cast<uint8_t*>(std::malloc(length));
    auto* argument = static_cast<char*>(std::malloc(length + 1));
    std::memset(tail, '\r', length);
    std::memcpy(tail, data + 1, size - 1);

    bool present = dos_area ? first_argument(*reinterpret_cast<uint8_t(*)[command_tail_size]>(tail),
                                             *reinterpret_cast<char(*)[argument_size]>(argument))
                            : first_argument(tail, static_cast<unsigned>(length), argument);

    size_t end = 0;
    bool plain = true;
    while (end < length && tail[end] != '\r' && tail[end] != '\0') {
        plain = plain && tail[end] != '"' && tail[end] != '\\';
        ++end;
    }
    auto blank = [&](size_t i) { return tail[i] == ' ' || tail[i] == '\t'; };
    size_t start = 0;
    while (start < end && blank(start))
        ++start;
    if (present != (start < end))
        std::abort();
    if (present && std::strlen(argument) > end - start)
        std::abort();
    if (present && plain) {
        size_t stop = start;
        while (stop < end && !blank(stop))
            ++stop;
        if (std::strlen(argument) != stop - start ||
            std::memcmp(argument, tail + start, stop - start) != 0)
            std::abort();
    }
    std::free(argument);
    std::free(tail);
    return 0;
}
