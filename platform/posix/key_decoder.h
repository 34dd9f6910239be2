// Turns the bytes that a terminal sends into keystrokes.
//
// A whole escape sequence is one keystroke with ASCII code 0, so that no byte
// inside it counts as a key of its own: ESC [ (CSI) with its parameter bytes
// 30h-3Fh, intermediate bytes 20h-2Fh and one final byte 40h-7Eh; ESC O (SS3)
// and the Linux console's ESC [ [ with one byte after them; ESC with any other
// byte (Alt with that key). A lone ESC is the Esc key, 1Bh. CR and LF are both
// Enter, 0Dh.
#pragma once

#include "platform/dos_services.h"

#include <stdint.h>

struct KeyDecoder {
    uint8_t state = 0;
};

enum class Decoded : uint8_t {
    incomplete,   // the byte belongs to a sequence that is not finished yet
    key,          // the byte completed a keystroke
    key_and_byte, // a sequence ended before the byte, which starts the next key
};

Decoded decode_byte(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key);

// No more bytes are coming soon (a timeout or the end of input): a pending
// sequence becomes a keystroke. Returns false when nothing was pending.
bool decode_pause(KeyDecoder& decoder, dos::Keystroke* key);

inline bool decoding_sequence(const KeyDecoder& decoder) {
    return decoder.state != 0;
}
