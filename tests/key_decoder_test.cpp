// Bytes from a terminal into keystrokes: what dispset's key loop receives.
#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ASCII codes of the keys that the bytes make, a pause closing the input.
std::vector<int> keys(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<int> out;
    dos::Keystroke key;
    for (size_t i = 0; i < bytes.size();) {
        Decoded d = decode_byte(decoder, static_cast<uint8_t>(bytes[i]), &key);
        if (d != Decoded::key_and_byte)
            ++i;
        if (d != Decoded::incomplete)
            out.push_back(key.ascii);
    }
    if (decode_pause(decoder, &key))
        out.push_back(key.ascii);
    return out;
}

TEST(KeyDecoder, EachKeyIsOneKeystroke) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int> ascii;
    } cases[] = {
        {"digits", "0123", {'0', '1', '2', '3'}},
        {"CR and LF are Enter", "\r\n", {0x0D, 0x0D}},
        {"lone Esc", "\x1b", {0x1B}},
        {"Esc Esc", "\x1b\x1b", {0x1B, 0x1B}},
        {"Up", "\x1b[A", {0}},
        {"Insert, Delete, F5", "\x1b[2~\x1b[3~\x1b[15~", {0, 0, 0}},
        {"modified key", "\x1b[1;5C", {0}},
        {"intermediate byte", "\x1b[2 q", {0}},
        {"SS3 keys", "\x1bOP\x1bOA", {0, 0}},
        {"Linux console F1", "\x1b[[A", {0}},
        {"Alt with a digit",
         "\x1b"
         "2",
         {0}},
        {"Alt with Enter", "\x1b\r", {0}},
        {"Esc then a sequence", "\x1b\x1b[B", {0x1B, 0}},
        {"sequence cut short by a control byte", "\x1b[2\r", {0, 0x0D}},
        {"sequence cut short by the end", "\x1b[15", {0}},
        {"SS3 cut short by the end", "\x1bO", {0}},
        {"after a sequence, keys again", "\x1b[A1", {0, '1'}},
        {"keypad digits, application mode",
         "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOy",
         {'0', '1', '2', '3', '9'}},
        {"keypad Enter, application mode", "\x1bOM", {0x0D}},
        {"keypad * + , - . / =",
         "\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOX",
         {'*', '+', ',', '-', '.', '/', '='}},
        {"modified keypad keys", "\x1bO5p\x1bO1;2q\x1bO2r", {0, 0, 0}},
        {"modified F1, old xterm", "\x1bO2P", {0}},
        {"SS3 cut short by CR", "\x1bO\r", {0, 0x0D}},
        {"modified SS3 cut short by CR", "\x1bO5\r", {0, 0x0D}},
        {"SS3 with a byte that is no final", "\x1bO 2", {0, '2'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(c.bytes), c.ascii);
    }
}

} // namespace
