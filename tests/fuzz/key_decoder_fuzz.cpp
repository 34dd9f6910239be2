// Any byte stream through the terminal key decoder, as the keyboard feeds it:
// in reads, which the input splits where it holds FFh FFh (a pause longer than
// any wait), and with a sequence that waits for nothing ended at the end of
// each read. The decoder keeps making progress; a key that chooses (the
// digits 0 to 3 and Enter) comes only from that key's own byte, the keypad's
// SS3 key or a reported key (CSI code u, or CSI 27 ; modifiers ; code ~);
// and after a pause the decoder
// waits for nothing, and a digit typed then is that digit: no sequence can
// swallow a key typed after it.
#include "platform/posix/key_decoder.h"

#include <cstdlib>
#include <cstring>
#include <stddef.h>
#include <stdint.h>

static bool chooses(uint8_t ascii) {
    return (ascii >= '0' && ascii <= '3') || ascii == '\r';
}

// The byte that completed a choosing key, as the key's own byte or as the
// final byte of a sequence that names it.
static bool may_complete(uint8_t byte, uint8_t ascii) {
    if (byte == ascii || (ascii == '\r' && byte == '\n'))
        return true;
    return byte == 'u' || byte == '~' || byte == 'M' || (byte >= 'p' && byte <= 's');
}

static void pause_then_a_digit(KeyDecoder& decoder) {
    dos::Keystroke key;
    decode_pause(decoder, &key);
    if (next_byte_wait(decoder) != Wait::forever || decode_pause(decoder, &key))
        std::abort();
    if (decode_byte(decoder, '2', &key) != Decoded::key || key.ascii != '2')
        std::abort();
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
        if (i + 1 < size && bytes[i] == 0xFF && bytes[i + 1] == 0xFF) {
            pause_then_a_digit(decoder);
            i += 2;
            continue;
        }
        Decoded d = decode_byte(decoder, bytes[i], &key);
        if (++feeds > 3 * size)
            std::abort(); // no progress
        if (d == Decoded::key && chooses(key.ascii) && !may_complete(bytes[i], key.ascii))
            std::abort();
        if (d == Decoded::key_and_byte && chooses(key.ascii))
            std::abort(); // a sequence cut short chooses nothing
        if (d != Decoded::key_and_byte)
            ++i;
        bool read_ends = i == size || (i + 1 < size && bytes[i] == 0xFF && bytes[i + 1] == 0xFF);
        if (read_ends && next_byte_wait(decoder) == Wait::none)
            decode_pause(decoder, &key);
    }
    pause_then_a_digit(decoder);
    std::free(bytes);
    return 0;
}
