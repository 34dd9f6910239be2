#include "platform/posix/key_decoder.h"

namespace {

enum State : uint8_t {
    ground,
    escape,        // after ESC
    csi_start,     // after ESC [
    csi,           // inside a control sequence
    csi_dollar,    // after an intermediate $: a final byte, or the key ends
    mouse,         // after ESC [ M: decoder.fields bytes to come
    mouse_utf8,    // after a lead byte of a mouse report field
    ss3_start,     // after ESC O
    ss3,           // after ESC O and parameter bytes
    linux_fkey,    // after ESC [ [: one byte ends it
    string_start,  // after ESC ] (or P, X, ^, _): its text, or Alt with that key
    string,        // inside a control string's text
    string_escape, // after ESC inside it: \ ends the string
};

const uint8_t esc = 0x1B;
const uint8_t bel = 0x07;
const uint8_t can = 0x18;
const uint8_t sub = 0x1A;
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

// OSC, DCS, SOS, PM and APC: a control string follows.
bool string_introducer(uint8_t byte) {
    return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

// The keypad in application mode: ESC O j to ESC O y are * + , - . / and the
// digits 0 to 9, 40h below the final byte; ESC O M is Enter and ESC O X is =.
dos::Keystroke keypad_key(uint8_t final) {
    if (final >= 'j' && final <= 'y')
        return {static_cast<uint8_t>(final - 0x40), 0};
    if (final == 'M')
        return enter_key;
    if (final == 'X')
        return {'=', 0};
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

// One byte of a mouse report's fields; a control byte cuts the report short.
Decoded mouse_field(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    if (control(byte))
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    --decoder.fields;
    if (byte >= 0xC2 && byte <= 0xDF)
        return go_on(decoder, mouse_utf8);
    if (decoder.fields == 0)
        return finish(decoder, key, no_ascii, Decoded::key);
    return go_on(decoder, mouse);
}

} // namespace

Decoded decode_byte(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    switch (decoder.state) {
    case ground:
        if (byte == esc)
            return go_on(decoder, escape);
        if (byte == '\r' || byte == '\n')
            return finish(decoder, key, enter_key, Decoded::key);
        return finish(decoder, key, {byte, 0}, Decoded::key);
    case escape:
        if (byte == '[')
            return go_on(decoder, csi_start);
        if (byte == 'O')
            return go_on(decoder, ss3_start);
        if (string_introducer(byte))
            return go_on(decoder, string_start);
        if (byte == esc)
            return finish(decoder, key, esc_key, Decoded::key_and_byte);
        return finish(decoder, key, no_ascii, Decoded::key);
    case csi_start:
        if (byte == '[')
            return go_on(decoder, linux_fkey);
        if (byte == 'M') {
            decoder.fields = mouse_fields;
            return go_on(decoder, mouse);
        }
        [[fallthrough]];
    case csi:
        if (byte == '$')
            return go_on(decoder, csi_dollar);
        if (byte >= 0x20 && byte <= 0x3F)
            return go_on(decoder, csi);
        if (final_byte(byte))
            return finish(decoder, key, no_ascii, Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    case csi_dollar:
        return finish(decoder, key, no_ascii,
                      final_byte(byte) ? Decoded::key : Decoded::key_and_byte);
    case mouse:
        return mouse_field(decoder, byte, key);
    case mouse_utf8:
        if (byte >= 0x80 && byte <= 0xBF) {
            if (decoder.fields == 0)
                return finish(decoder, key, no_ascii, Decoded::key);
            return go_on(decoder, mouse);
        }
        if (decoder.fields == 0)
            return finish(decoder, key, no_ascii, Decoded::key_and_byte);
        return mouse_field(decoder, byte, key); // a lone byte above 7Fh after all
    case ss3_start:
        if (final_byte(byte))
            return finish(decoder, key, keypad_key(byte), Decoded::key);
        [[fallthrough]];
    case ss3:
        if (parameter(byte))
            return go_on(decoder, ss3);
        if (final_byte(byte) || (decoder.state == ss3_start && printable(byte)))
            return finish(decoder, key, no_ascii, Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    case linux_fkey:
        return finish(decoder, key, no_ascii,
                      printable(byte) ? Decoded::key : Decoded::key_and_byte);
    case string_start:
        if (byte == bel)
            return finish(decoder, key, no_ascii, Decoded::key);
        if (control(byte))
            return finish(decoder, key, no_ascii, Decoded::key_and_byte);
        return go_on(decoder, string);
    case string:
        if (byte == esc)
            return go_on(decoder, string_escape);
        if (byte == bel || byte == can || byte == sub)
            return finish(decoder, key, no_ascii, Decoded::key);
        return Decoded::incomplete;
    default: // string_escape
        if (byte == '\\')
            return finish(decoder, key, no_ascii, Decoded::key);
        // The ESC ended the string and begins the next sequence, with this byte.
        finish(decoder, key, no_ascii, Decoded::key);
        decoder.state = escape;
        return Decoded::key_and_byte;
    }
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
    case escape:
    case string_start:
        return Wait::brief;
    default:
        return Wait::sequence;
    }
}
