// Turns the bytes that a terminal sends into keystrokes.
//
// A whole escape sequence is one keystroke, so that no byte inside it counts
// as a key of its own:
// - ESC [ (CSI) with its parameter bytes 30h-3Fh, intermediate bytes 20h-2Fh
//   and one final byte 40h-7Eh: ASCII code 0. rxvt ends its shifted editing
//   keys at an intermediate $ (ESC [ 2 $): a $ that no final byte follows at
//   once ends the key there;
// - ESC [ M and the three bytes of a mouse report after it (button, column,
//   row); in the UTF-8 mouse mode a lead byte C2h-DFh brings its continuation
//   byte with it: ASCII code 0. The SGR and urxvt reports (ESC [ < 0 ; 5 ; 9 M,
//   ESC [ 32 ; 5 ; 9 M) are control sequences like the rest;
// - ESC O (SS3) and one final byte. A keypad in application mode sends its
//   keys so, and they are the keys they stand for: ESC O p to ESC O y the
//   digits 0 to 9, ESC O j k l m n o the characters * + , - . /, ESC O X =,
//   and ESC O M Enter (0Dh). Every other final byte (the arrows and F1 to F4,
//   ESC O A, ESC O P) gives ASCII code 0;
// - ESC O with parameter bytes before its final byte, as some terminals send
//   a modified key (ESC O 5 p, ESC O 1 ; 2 q): ASCII code 0;
// - the Linux console's ESC [ [ with one byte after it: ASCII code 0;
// - a control string, as a terminal sends it in reply to an earlier program's
//   query: ESC ] (OSC), ESC P (DCS), ESC X, ESC ^ or ESC _, its text, and BEL
//   or ESC \ (or CAN or SUB, which cancel it): ASCII code 0. Its text must
//   follow at once: ESC ] alone, or a control byte after it, is Alt with ];
// - ESC with any other byte (Alt with that key): ASCII code 0.
// A sequence that a control byte cuts short ends before it, and the control
// byte is a key again. A lone ESC is the Esc key, 1Bh. CR and LF are both
// Enter, 0Dh.
#pragma once

#include "platform/dos_services.h"

#include <stdint.h>

struct KeyDecoder {
    uint8_t state = 0;
    uint8_t fields = 0; // mouse report bytes still to come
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

// How long the next byte may take before decode_pause ends what is pending.
enum class Wait : uint8_t {
    forever,  // nothing is pending
    none,     // only a byte that has already arrived continues it
    brief,    // a key alone (Esc, Alt with ]) unless the rest follows at once
    sequence, // the rest of a sequence, which a slow link may delay
};

Wait next_byte_wait(const KeyDecoder& decoder);
