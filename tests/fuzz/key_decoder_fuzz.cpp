// Any byte stream through the terminal key decoder: it keeps making progress,
// and only a byte read outside an escape sequence can come out as a digit or
// as Enter, and then only as itself.
#include "platform/posix/key_decoder.h"

#include <cstdlib>
#include <cstring>
#include <stddef.h>
#include <stdint.h>

static bool selects(uint8_t ascii) {
    return (ascii >= '0' && ascii <= '3') || ascii == '\r';
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact copy, so that a read past the end is caught.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0)
        std::memcpy(bytes, data, size);

    KeyDecoder decoder;
    dos::Keystroke key;
    size_t feeds = 0;
    for (size_t i = 0; i < size;) {
        bool inside = decoding_sequence(decoder);
        Decoded d = decode_byte(decoder, bytes[i], &key);
        if (++feeds > 2 * size)
            std::abort(); // no progress
        if (d == Decoded::incomplete) {
            ++i;
            continue;
        }
        if (inside) {
            // The key is the sequence: no ASCII code, or a lone Esc.
            if (key.ascii != 0 && key.ascii != 0x1B)
                std::abort();
            if (d == Decoded::key)
                ++i;
            continue;
        }
        if (d != Decoded::key)
            std::abort(); // a key from one byte never leaves it unread
        uint8_t expected = bytes[i] == '\n' ? '\r' : bytes[i];
        if (selects(key.ascii) && key.ascii != expected)
            std::abort();
        ++i;
    }
    if (decoding_sequence(decoder)) {
        if (!decode_pause(decoder, &key) || selects(key.ascii) || decoding_sequence(decoder))
            std::abort();
    } else if (decode_pause(decoder, &key)) {
        std::abort();
    }
    std::free(bytes);
    return 0;
}
