#include "platform/posix/key_decoder.h"

namespace {

using State = DecoderState;
using namespace decoder_states;

const uint8_t esc = 0x1B;
const uint8_t bel = 0x07;
const uint8_t can = 0x18;
const uint8_t sub = 0x1A;
// The 8-bit controls.
const uint8_t dcs = 0x90, sos = 0x98, csi = 0x9B, st = 0x9C, osc = 0x9D, pm = 0x9E, apc = 0x9F;
const uint8_t ss3 = 0x8F;
const uint8_t mouse_fields = 3;
const dos::Keystroke no_ascii = {0, 0};
const dos::Keystroke esc_key = {esc, 0x01};
const dos::Keystroke enter_key = {'\r', 0x1C};

bool printable(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

bool control(uint8_t byte) {
    return byte < 0x20;
}

bool parameter(uint8_t byte) {
    return byte >= 0x30 && byte <= 0x3F;
}

bool final_byte(uint8_t byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

bool c1(uint8_t byte) {
    return byte >= 0x80 && byte <= 0x9F;
}

bool continuation(uint8_t byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// The continuation bytes that a UTF-8 lead byte brings, 0 for a byte that leads nothing.
uint8_t continuations(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF)
        return 1;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 2;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 3;
    return 0;
}

// After ESC: OSC, DCS, SOS, PM and APC, a control string follows.
bool string_introducer(uint8_t byte) {
    return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

// The keypad in application mode: SS3 j to SS3 y are * + , - . / and the
// digits 0 to 9, 40h below the final byte; SS3 M is Enter and SS3 X is =.
dos::Keystroke keypad_key(uint8_t final) {
    if (final >= 'j' && final <= 'y')
        return {static_cast<uint8_t>(final - 0x40), 0};
    if (final == 'M')
        return enter_key;
    if (final == 'X')
        return {'=', 0};
    return no_ascii;
}

// A key that a keyboard reports as CSI code u: the keys 0 to 3 and Enter, on
// the main keys (their ASCII codes) or on the keypad (codes of its own).
dos::Keystroke reported_key(uint16_t code) {
    const uint16_t keypad_0 = 57399, keypad_enter = 57414;
    if (code >= '0' && code <= '3')
        return {static_cast<uint8_t>(code), 0};
    if (code >= keypad_0 && code <= keypad_0 + 3)
        return {static_cast<uint8_t>('0' + code - keypad_0), 0};
    if (code == '\r' || code == keypad_enter)
        return enter_key;
    return no_ascii;
}

Decoded go_on(KeyDecoder& decoder, State state) {
    decoder.state = state;
    return Decoded::incomplete;
}

Decoded finish(KeyDecoder& decoder, dos::Keystroke* key, dos::Keystroke value, Decoded how) {
    decoder.state = ground;
    *key = value;
    return how;
}

Decoded begin_csi(KeyDecoder& decoder) {
    decoder.field = 0;
    decoder.part = 0;
    decoder.plain = true;
    decoder.alternates = false;
    decoder.code = 0;
    decoder.shifted = 0;
    decoder.modifiers = 0;
    decoder.event = 0;
    decoder.text = 0;
    decoder.text_parts = 0;
    return go_on(decoder, csi_entry);
}

Decoded begin_string(KeyDecoder& decoder) {
    decoder.left = 0;
    return go_on(decoder, string);
}

// A byte 80h-9Fh where a key may begin, whether it came alone or as C2h and it.
Decoded control_8bit(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    switch (byte) {
    case csi:
        return begin_csi(decoder);
    case ss3:
        return go_on(decoder, ss3_entry);
    case dcs:
    case sos:
    case osc:
    case pm:
    case apc:
        return begin_string(decoder);
    default:
        return finish(decoder, key, no_ascii, Decoded::key);
    }
}

// The field of a key report that a digit at this place adds to, or none:
// the code and its shifted alternate (the base layout's is not needed), the
// modifiers and the event, and the text's first character.
uint16_t* report_field(KeyDecoder& decoder) {
    if (decoder.field == 0 && decoder.part < 2)
        return decoder.part == 0 ? &decoder.code : &decoder.shifted;
    if (decoder.field == 1)
        return decoder.part == 0 ? &decoder.modifiers : &decoder.event;
    if (decoder.field == 2 && decoder.part == 0)
        return &decoder.text;
    return nullptr;
}

// A parameter or intermediate byte of a control sequence; the fields of a
// key report, ESC [ code : alternates ; modifiers : event ; text u, are kept.
Decoded csi_byte(KeyDecoder& decoder, uint8_t byte) {
    const uint8_t parts_in_field[] = {3, 2, 255}; // code and two alternates; text as long as it is
    if (byte >= '0' && byte <= '9') {
        if (uint16_t* number = report_field(decoder)) {
            unsigned value = *number * 10u + (byte - '0');
            *number = static_cast<uint16_t>(value > 0xFFFF ? 0xFFFF : value);
        }
        if (decoder.field == 2 && decoder.text_parts == decoder.part)
            ++decoder.text_parts;
    } else if (byte == ';' && decoder.field < 2) {
        ++decoder.field;
        decoder.part = 0;
    } else if (byte == ':' && decoder.part + 1 < parts_in_field[decoder.field]) {
        ++decoder.part;
        decoder.alternates = decoder.alternates || decoder.field == 0;
    } else {
        decoder.plain = false;
    }
    return go_on(decoder, csi_param);
}

bool choosing_digit(uint16_t character) {
    return character >= '0' && character <= '3';
}

// A pressed key, by its code, the modifiers held (1 and their bits; 0 when
// absent) and the character that Shift makes of it (0 when not reported).
dos::Keystroke pressed_key(uint16_t code, uint16_t modifiers, uint16_t shifted) {
    const unsigned shift = 0x01, ctrl = 0x04, caps_lock = 0x40, num_lock = 0x80;
    // The lock keys are states, not keys held.
    unsigned held = (modifiers > 1 ? modifiers - 1u : 0) & ~(caps_lock | num_lock);
    if (held == ctrl && code == 'c')
        return reported_ctrl_c;
    if (held == shift && choosing_digit(shifted))
        return {static_cast<uint8_t>(shifted), 0};
    return held == 0 ? reported_key(code) : no_ascii;
}

dos::Keystroke csi_key(const KeyDecoder& decoder, uint8_t final) {
    if (!decoder.plain || decoder.event > 1)
        return no_ascii;
    if (final == '~') {
        // xterm's modifyOtherKeys: ESC [ 27 ; modifiers ; code ~, no more.
        bool report = decoder.code == 27 && !decoder.alternates && decoder.field == 2 &&
                      decoder.part == 0 && decoder.text_parts == 1;
        return report ? pressed_key(decoder.text, decoder.modifiers, 0) : no_ascii;
    }
    if (final != 'u')
        return no_ascii;
    if (decoder.text_parts > 0) {
        bool typed = decoder.text_parts == 1 && choosing_digit(decoder.text);
        return typed ? dos::Keystroke{static_cast<uint8_t>(decoder.text), 0} : no_ascii;
    }
    return pressed_key(decoder.code, decoder.modifiers, decoder.shifted);
}

// One field byte of a mouse report; a control byte other than 00h cuts the report short.
Decoded mouse_field(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    if (byte != 0 && control(byte))
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    --decoder.left;
    if (byte >= 0xC2 && byte <= 0xDF)
        return go_on(decoder, mouse_utf8);
    if (decoder.left == 0)
        return finish(decoder, key, no_ascii, Decoded::key);
    return go_on(decoder, mouse);
}

// A byte of a control string's text, where UTF-8 characters keep their
// continuation bytes and an 8-bit control ends the string.
Decoded string_byte(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    if (decoder.left > 0 && continuation(byte)) {
        bool control_in_utf8 = decoder.lead == 0xC2 && c1(byte);
        --decoder.left;
        if (!control_in_utf8)
            return Decoded::incomplete;
    } else if (c1(byte)) {
        decoder.left = 0;
    } else {
        decoder.left = continuations(byte);
        decoder.lead = byte;
        if (byte == esc)
            return go_on(decoder, string_escape);
        if (byte == bel || byte == can || byte == sub)
            return finish(decoder, key, no_ascii, Decoded::key);
        return Decoded::incomplete;
    }
    // An 8-bit control: ST ends the string; any other cuts it short, and
    // begins what comes next.
    if (byte == st)
        return finish(decoder, key, no_ascii, Decoded::key);
    return finish(decoder, key, no_ascii, Decoded::key_and_byte);
}

} // namespace

Decoded decode_byte(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    switch (decoder.state) {
    case ground:
        if (byte == esc)
            return go_on(decoder, escape);
        if (byte == '\r' || byte == '\n')
            return finish(decoder, key, enter_key, Decoded::key);
        if (c1(byte))
            return control_8bit(decoder, byte, key);
        if (continuations(byte) > 0) {
            decoder.left = continuations(byte);
            decoder.lead = byte;
            return go_on(decoder, character);
        }
        return finish(decoder, key, {byte, 0}, Decoded::key);
    case character:
        if (!continuation(byte))
            return finish(decoder, key, no_ascii, Decoded::key_and_byte);
        if (decoder.lead == 0xC2 && c1(byte)) {
            decoder.state = ground;
            return control_8bit(decoder, byte, key);
        }
        if (--decoder.left == 0)
            return finish(decoder, key, no_ascii, Decoded::key);
        return Decoded::incomplete;
    case escape:
        if (byte == '[')
            return begin_csi(decoder);
        if (byte == 'O')
            return go_on(decoder, ss3_entry);
        if (string_introducer(byte))
            return go_on(decoder, string_entry);
        if (byte == esc || byte >= 0x80)
            return finish(decoder, key, esc_key, Decoded::key_and_byte);
        return finish(decoder, key, no_ascii, Decoded::key);
    case csi_entry:
        if (byte == '[')
            return go_on(decoder, linux_fkey);
        if (byte == 'M') {
            decoder.left = mouse_fields;
            return go_on(decoder, mouse);
        }
        [[fallthrough]];
    case csi_param:
        if (byte == '$')
            return go_on(decoder, csi_dollar);
        if (byte >= 0x20 && byte <= 0x3F)
            return csi_byte(decoder, byte);
        if (final_byte(byte))
            return finish(decoder, key, csi_key(decoder, byte), Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    case csi_dollar:
        return finish(decoder, key, no_ascii,
                      final_byte(byte) ? Decoded::key : Decoded::key_and_byte);
    case mouse:
        return mouse_field(decoder, byte, key);
    case mouse_utf8:
        if (continuation(byte)) {
            if (decoder.left == 0)
                return finish(decoder, key, no_ascii, Decoded::key);
            return go_on(decoder, mouse);
        }
        if (decoder.left == 0)
            return finish(decoder, key, no_ascii, Decoded::key_and_byte);
        return mouse_field(decoder, byte, key); // a lone byte above 7Fh after all
    case ss3_entry:
        if (final_byte(byte))
            return finish(decoder, key, keypad_key(byte), Decoded::key);
        [[fallthrough]];
    case ss3_param:
        if (parameter(byte))
            return go_on(decoder, ss3_param);
        if (final_byte(byte) || (decoder.state == ss3_entry && printable(byte)))
            return finish(decoder, key, no_ascii, Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    case linux_fkey:
        return finish(decoder, key, no_ascii,
                      printable(byte) ? Decoded::key : Decoded::key_and_byte);
    case string_entry:
        if (byte == bel)
            return finish(decoder, key, no_ascii, Decoded::key);
        if (control(byte) || byte >= 0x80)
            return finish(decoder, key, no_ascii, Decoded::key_and_byte);
        return begin_string(decoder);
    case string:
        return string_byte(decoder, byte, key);
    case string_escape:
        if (byte == '\\')
            return finish(decoder, key, no_ascii, Decoded::key);
        // The ESC ended the string and begins the next sequence, with this byte.
        finish(decoder, key, no_ascii, Decoded::key);
        decoder.state = escape;
        return Decoded::key_and_byte;
    }
    return finish(decoder, key, no_ascii, Decoded::key); // no other state
}

bool decode_pause(KeyDecoder& decoder, dos::Keystroke* key) {
    if (decoder.state == ground)
        return false;
    finish(decoder, key, decoder.state == escape ? esc_key : no_ascii, Decoded::key);
    return true;
}

Wait next_byte_wait(const KeyDecoder& decoder) {
    switch (decoder.state) {
    case ground:
        return Wait::forever;
    case csi_dollar:
        return Wait::none;
    case character:
    case escape:
    case string_entry:
    case string:
    case string_escape:
        return Wait::brief;
    case csi_entry:
    case csi_param:
    case mouse:
    case mouse_utf8:
    case ss3_entry:
    case ss3_param:
    case linux_fkey:
        return Wait::sequence;
    }
    return Wait::forever; // no other state
}
