// Turns the bytes that a terminal sends into keystrokes. README's dispset
// section says what each sequence counts as for the user; this is the
// grammar that the decoder follows to get there.
//
// The states follow the parser of DEC's ANSI-compatible terminals (ground,
// escape, control sequence, control string), read the other way round: what
// a terminal sends to a program. A whole sequence is one keystroke, so that
// no byte inside it counts as a key of its own:
// - a control sequence, ESC [ or the 8-bit CSI 9Bh, with its parameter bytes
//   30h-3Fh, intermediate bytes 20h-2Fh and one final byte 40h-7Eh: ASCII
//   code 0. rxvt ends its shifted editing keys at an intermediate $ (ESC [ 2
//   $): a $ that no final byte follows at once ends the key there;
// - a key that a keyboard reports as ESC [ code : shifted : base ; modifiers
//   : event ; text u, each field but the code optional, or in xterm's
//   modifyOtherKeys form, ESC [ 27 ; modifiers ; code ~, read alike. A press
//   (event 1 or none) of the keys 0 to 3 or Enter, on the main keys or the
//   keypad, with no modifier held but Caps Lock (64) and Num Lock (128), is
//   the key it names; with Shift alone held (and the lock keys), a shifted
//   alternate of 0 to 3 is that key, the character the key types; where the
//   report carries the text that the key types, that text decides alone,
//   whatever is held: one of the digits 0 to 3 is that key, so that a layout
//   on which a digit needs Shift still types it, and any other text gives 0.
//   A press of Ctrl with c (and the lock keys) is Ctrl-C. Every other report
//   (a repeat, a release, Shift with no alternate, Alt, Ctrl, Super, Hyper or
//   Meta held, another code) gives 0: Ctrl-Z among them, since in the mode
//   that reports every key no shell could read the fg that brings a stopped
//   program back;
// - a mouse report, ESC [ M and three fields (button, column, row): ASCII
//   code 0. Its fields may come in later reads, as the rest of any sequence
//   may: 00h counts as one (an X10 coordinate past 222), a field byte C2h-DFh
//   takes a continuation byte 80h-BFh after it as the rest of a UTF-8 mode
//   coordinate, and a control byte other than 00h cuts the report short. The
//   SGR and urxvt reports (ESC [ < 0 ; 5 ; 9 M, ESC [ 32 ; 5 ; 9 M) are
//   control sequences like the rest;
// - SS3, ESC O or 8Fh, and one final byte. A keypad in application mode sends
//   its keys so, and they are the keys they stand for: p to y the digits 0 to
//   9, j k l m n o the characters * + , - . /, X =, and M Enter (0Dh). Every
//   other final byte (the arrows and F1 to F4, ESC O A, ESC O P) gives ASCII
//   code 0, and so does SS3 with parameter bytes before its final byte, as
//   some terminals send a modified key (ESC O 5 p, ESC O 1 ; 2 q);
// - the Linux console's ESC [ [ with one byte after it: ASCII code 0;
// - a control string, as a terminal sends it in reply to an earlier program's
//   query: OSC, DCS, SOS, PM or APC (ESC ] P X ^ _, or 90h 98h 9Dh 9Eh 9Fh),
//   its text, and BEL or ST (ESC \ or 9Ch), or CAN or SUB, which cancel it:
//   ASCII code 0. After ESC its text must follow at once: ESC ] alone, or a
//   control byte after it, is Alt with ];
// - ESC with any other byte below 80h (Alt with that key): ASCII code 0.
// The 8-bit controls 80h-9Fh count alike as single bytes and as the two
// UTF-8 bytes C2h 80h-9Fh; any of them that introduces nothing is one key
// with ASCII code 0. A UTF-8 character (a lead byte C2h-F4h and its
// continuation bytes) is one key with ASCII code 0, and its continuation
// bytes are never controls, in a control string's text too.
// A sequence that a control byte or any byte of 80h and above cuts short ends
// before it, and that byte is a key, or begins the next one, again. A lone ESC
// is the Esc key, 1Bh. CR and LF are both Enter, 0Dh.
#pragma once

#include "platform/dos_services.h"

#include <stdint.h>

// Where the decoder is in what a terminal sends.
namespace decoder_states {
enum DecoderState : uint8_t {
    ground,
    character,     // after a UTF-8 lead byte: left continuation bytes to come
    escape,        // after ESC
    csi_entry,     // after CSI
    csi_param,     // inside a control sequence
    csi_dollar,    // after an intermediate $: a final byte, or the key ends
    mouse,         // after CSI M: left fields to come
    mouse_utf8,    // after a field byte C2h-DFh
    ss3_entry,     // after SS3
    ss3_param,     // after SS3 and parameter bytes
    linux_fkey,    // after ESC [ [: one byte ends it
    string_entry,  // after ESC ] (or P, X, ^, _): its text, or Alt with that key
    string,        // inside a control string's text
    string_escape, // after ESC inside it: \ ends the string
};
} // namespace decoder_states
using decoder_states::DecoderState;

struct KeyDecoder {
    DecoderState state = decoder_states::ground;
    uint8_t left = 0;        // mouse fields, or a character's continuation bytes, to come
    uint8_t lead = 0;        // the lead byte of the character being read
    uint8_t field = 0;       // ; before this byte in a control sequence's parameters
    uint8_t part = 0;        // : before it in this field
    bool plain = true;       // its parameters are digits, ; and : as a key report's
    bool alternates = false; // a : in its first field
    uint16_t code = 0;       // a key report's fields, each as far as 65535
    uint16_t shifted = 0;    // the code's shifted alternate; 0 when absent
    uint16_t modifiers = 0;  // 1 and the modifier bits; 0 when absent
    uint16_t event = 0;      // 1 press, 2 repeat, 3 release; 0 when absent
    uint16_t text = 0;       // the first character of its text
    uint8_t text_parts = 0;  // the characters of its text
};

// Ctrl-C as a keyboard reports it, a key of its own: what a terminal turns
// into SIGINT when it is typed in the usual way.
constexpr dos::Keystroke reported_ctrl_c = {0x03, 0x2E};

enum class Decoded : uint8_t {
    incomplete,   // the byte belongs to a sequence that is not finished yet
    key,          // the byte completed a keystroke
    key_and_byte, // a sequence ended before the byte, which starts the next key
};

Decoded decode_byte(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key);

// No more bytes are coming soon (a timeout or the end of input): a pending
// sequence becomes a keystroke. Returns false when nothing was pending.
bool decode_pause(KeyDecoder& decoder, dos::Keystroke* key);

// How long the next byte may take before decode_pause ends what is pending.
enum class Wait : uint8_t {
    forever,  // nothing is pending
    none,     // only a byte that has already arrived continues it (rxvt's $)
    brief,    // briefly: Esc, Alt with ], a control string, a UTF-8 character
    sequence, // the rest of a sequence or a mouse report, which a slow link may delay
};

Wait next_byte_wait(const KeyDecoder& decoder);
