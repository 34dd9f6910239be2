// Turns the bytes that a terminal sends into keystrokes.
//
// A whole escape sequence is one keystroke, so that no byte inside it counts
// as a key of its own:
// - ESC [ (CSI) with its parameter bytes 30h-3Fh, intermediate bytes 20h-2Fh
//   and one final byte 40h-7Eh: ASCII code 0;
// - ESC O (SS3) and one final byte. A keypad in application mode sends its
//   keys so, and they are the keys they stand for: ESC O p to ESC O y the
//   digits 0 to 9, ESC O j k l m n o the characters * + , - . /, ESC O X =,
//   and ESC O M Enter (0Dh). Every other final byte (the arrows and F1 to F4,
//   ESC O A, ESC O P) gives ASCII code 0;
// - ESC O with parameter bytes before its final byte, as some terminals send
//   a modified key (ESC O 5 p, ESC O 1 ; 2 q): ASCII code 0;
// - the Linux console's ESC [ [ with one byte after it: ASCII code 0;
// - ESC with any other byte (Alt with that key): ASCII code 0.
// A sequence that a control byte cuts short ends before it, and the control
// byte is a key again. A lone ESC is the Esc key, 1Bh. CR and LF are both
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

// Only an ESC has come: the Esc key, unless the rest of a sequence follows.
bool after_lone_escape(const KeyDecoder& decoder);
