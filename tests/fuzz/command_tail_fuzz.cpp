// Any 128 bytes as the command tail of a program segment prefix (the count
// byte at 80h, then the 127 bytes of the tail): the split reads nothing past
// the tail area, writes nothing past its buffer, and a tail without quotes or
// backslashes splits exactly on blanks and tabs.
#include "platform/command_tail.h"

#include <cstdlib>
#include <cstring>
#include <stddef.h>
#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 + command_tail_size)
        return -1;
    // Exact allocations, so that any access outside them is caught.
    auto* tail = static_cast<uint8_t(*)[command_tail_size]>(std::malloc(command_tail_size));
    auto* argument = static_cast<char(*)[argument_size]>(std::malloc(argument_size));
    std::memset(*tail, '\r', command_tail_size);
    if (size > 1)
        std::memcpy(*tail, data + 1, size - 1);

    bool present = first_argument(*tail, *argument);

    size_t end = 0;
    bool plain = true;
    while (end < command_tail_size && (*tail)[end] != '\r' && (*tail)[end] != '\0') {
        plain = plain && (*tail)[end] != '"' && (*tail)[end] != '\\';
        ++end;
    }
    auto blank = [&](size_t i) { return (*tail)[i] == ' ' || (*tail)[i] == '\t'; };
    size_t start = 0;
    while (start < end && blank(start))
        ++start;
    if (present != (start < end))
        std::abort();
    if (present && std::strlen(*argument) > end - start)
        std::abort();
    if (present && plain) {
        size_t stop = start;
        while (stop < end && !blank(stop))
            ++stop;
        if (std::strlen(*argument) != stop - start ||
            std::memcmp(*argument, *tail + start, stop - start) != 0)
            std::abort();
    }
    std::free(argument);
    std::free(tail);
    return 0;
}
