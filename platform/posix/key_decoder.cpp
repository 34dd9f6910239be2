#include "platform/posix/key_decoder.h"

namespace {

enum State : uint8_t {
    ground,
    escape,     // after ESC
    csi_start,  // after ESC [
    csi,        // inside a control sequence
    ss3_start,  // after ESC O
    ss3,        // after ESC O and parameter bytes
    linux_fkey, // after ESC [ [: one byte ends it
};

const uint8_t esc = 0x1B;
const dos::Keystroke no_ascii = {0, 0};
const dos::Keystroke esc_key = {esc, 0x01};
const dos::Keystroke enter_key = {'\r', 0x1C};

bool printable(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

bool parameter(uint8_t byte) {
    return byte >= 0x30 && byte <= 0x3F;
}

bool final_byte(uint8_t byte) {
    return byte >= 0x40 && byte <= 0x7E;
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

Decoded finish(KeyDecoder& decoder, dos::Keystroke* key, dos::Keystroke value, Decoded how) {
    decoder.state = ground;
    *key = value;
    return how;
}

} // namespace

Decoded decode_byte(KeyDecoder& decoder, uint8_t byte, dos::Keystroke* key) {
    switch (decoder.state) {
    case ground:
        if (byte == esc) {
            decoder.state = escape;
            return Decoded::incomplete;
        }
        if (byte == '\r' || byte == '\n')
            return finish(decoder, key, enter_key, Decoded::key);
        return finish(decoder, key, {byte, 0}, Decoded::key);
    case escape:
        if (byte == '[') {
            decoder.state = csi_start;
            return Decoded::incomplete;
        }
        if (byte == 'O') {
            decoder.state = ss3_start;
            return Decoded::incomplete;
        }
        if (byte == esc)
            return finish(decoder, key, esc_key, Decoded::key_and_byte);
        return finish(decoder, key, no_ascii, Decoded::key);
    case csi_start:
        if (byte == '[') {
            decoder.state = linux_fkey;
            return Decoded::incomplete;
        }
        [[fallthrough]];
    case csi:
        if (byte >= 0x20 && byte <= 0x3F) {
            decoder.state = csi;
            return Decoded::incomplete;
        }
        if (final_byte(byte))
            return finish(decoder, key, no_ascii, Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    case ss3_start:
        if (final_byte(byte))
            return finish(decoder, key, keypad_key(byte), Decoded::key);
        [[fallthrough]];
    case ss3:
        if (parameter(byte)) {
            decoder.state = ss3;
            return Decoded::incomplete;
        }
        if (final_byte(byte) || (decoder.state == ss3_start && printable(byte)))
            return finish(decoder, key, no_ascii, Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    default: // linux_fkey
        return finish(decoder, key, no_ascii,
                      printable(byte) ? Decoded::key : Decoded::key_and_byte);
    }
}

bool decode_pause(KeyDecoder& decoder, dos::Keystroke* key) {
    if (decoder.state == ground)
        return false;
    finish(decoder, key, decoder.state == escape ? esc_key : no_ascii, Decoded::key);
    return true;
}

bool after_lone_escape(const KeyDecoder& decoder) {
    return decoder.state == escape;
}
