// Any byte stream through the terminal key decoder: it keeps making progress,
// no byte inside an escape sequence comes out as a key of its own, and a
// sequence comes out as exactly its one key: a keypad key in application mode
// (ESC O and one of j to y, M or X) as that key, a lone Esc as 1Bh, and every
// other sequence (mouse reports and control strings among them) with no ASCII
// code.
#include "platform/posix/key_decoder.h"

#include <cstdlib>
#include <cstring>
#include <stddef.h>
#include <stdint.h>

// The key that a whole sequence stands for, from ESC to its last byte.
static uint8_t sequence_key(const uint8_t* start, size_t length) {
    if (length == 1)
        return 0x1B; // Esc, cut short by the next byte
    if (length == 3 && start[1] == 'O') {
        uint8_t final = start[2];
        if (final >= 'j' && final <= 'y')
            return static_cast<uint8_t>(final - 0x40);
        if (final == 'M')
            return '\r';
        if (final == 'X')
            return '=';
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact copy, so that a read past the end is caught.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0)
        std::memcpy(bytes, data, size);

    KeyDecoder decoder;
    dos::Keystroke key;
    size_t feeds = 0;
    size_t start = 0; // where the sequence being decoded began
    for (size_t i = 0; i < size;) {
        bool inside = decoding_sequence(decoder);
        if (!inside)
            start = i;
        Decoded d = decode_byte(decoder, bytes[i], &key);
        if (++feeds > 2 * size)
            std::abort(); // no progress
        if (d == Decoded::incomplete) {
            ++i;
            continue;
        }
        if (inside) {
            size_t end = d == Decoded::key ? i + 1 : i;
            bool next_begun = d == Decoded::key_and_byte && decoding_sequence(decoder);
            if (next_begun)
                end = i - 1; // an ESC that ended a control string begins the next sequence
            if (end <= start || key.ascii != sequence_key(bytes + start, end - start))
                std::abort();
            if (next_begun)
                start = i - 1;
            i = d == Decoded::key ? i + 1 : i;
            continue;
        }
        if (d != Decoded::key)
            std::abort(); // a key from one byte never leaves it unread
        uint8_t expected = bytes[i] == '\n' ? '\r' : bytes[i];
        if (key.ascii != expected)
            std::abort();
        ++i;
    }
    if (decoding_sequence(decoder)) {
        if (!decode_pause(decoder, &key) || decoding_sequence(decoder) ||
            key.ascii != (size - start == 1 ? 0x1B : 0))
            std::abort();
    } else if (decode_pause(decoder, &key)) {
        std::abort();
    }
    std::free(bytes);
    return 0;
}
