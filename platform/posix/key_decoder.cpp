#include "platform/posix/key_decoder.h"

namespace {

enum State : uint8_t {
    ground,
    escape,    // after ESC
    csi_start, // after ESC [
    csi,       // inside a control sequence
    one_more,  // after ESC O or ESC [ [: one byte ends it
};

const uint8_t esc = 0x1B;
const dos::Keystroke no_ascii = {0, 0};
const dos::Keystroke esc_key = {esc, 0x01};
const dos::Keystroke enter_key = {'\r', 0x1C};

bool printable(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E;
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
            decoder.state = one_more;
            return Decoded::incomplete;
        }
        if (byte == esc)
            return finish(decoder, key, esc_key, Decoded::key_and_byte);
        return finish(decoder, key, no_ascii, Decoded::key);
    case csi_start:
        if (byte == '[') {
            decoder.state = one_more;
            return Decoded::incomplete;
        }
        [[fallthrough]];
    case csi:
        if (byte >= 0x20 && byte <= 0x3F) {
            decoder.state = csi;
            return Decoded::incomplete;
        }
        if (byte >= 0x40 && byte <= 0x7E)
            return finish(decoder, key, no_ascii, Decoded::key);
        return finish(decoder, key, no_ascii, Decoded::key_and_byte);
    default: // one_more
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
