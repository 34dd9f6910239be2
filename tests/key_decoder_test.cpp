// Bytes from a terminal into keystrokes: what dispset's key loop receives.
#include "platform/posix/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The ASCII codes of the keys that the bytes make, read by read: each read
// arrives whole, a few milliseconds after the one before, and a pause closes
// the last. Between reads only a sequence that waits for nothing (Wait::none)
// ends; the rest wait longer than that.
std::vector<int> keys(const std::vector<std::string>& reads) {
    KeyDecoder decoder;
    std::vector<int> out;
    dos::Keystroke key;
    for (size_t r = 0; r < reads.size(); ++r) {
        const std::string& bytes = reads[r];
        for (size_t i = 0; i < bytes.size();) {
            Decoded d = decode_byte(decoder, static_cast<uint8_t>(bytes[i]), &key);
            if (d != Decoded::key_and_byte)
                ++i;
            if (d != Decoded::incomplete)
                out.push_back(key.ascii);
        }
        bool last = r + 1 == reads.size();
        if ((last || next_byte_wait(decoder) == Wait::none) && decode_pause(decoder, &key))
            out.push_back(key.ascii);
    }
    return out;
}

std::vector<int> keys(const std::string& bytes) {
    return keys(std::vector<std::string>{bytes});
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
        {"Linux console prefix cut short by CR", "\x1b[[\r", {0, 0x0D}},
        {"rxvt Shift-Insert, then a digit", "\x1b[2$2", {0, '2'}},
        {"rxvt Shift-Delete, then Enter", "\x1b[3$\r", {0, 0x0D}},
        {"rxvt Shift-Home and Shift-End", "\x1b[7$\x1b[8$", {0, 0}},
        {"a $ with its final byte", "\x1b[?1;2$y1", {0, '1'}},
        {"mouse press at column 17, row 5", "\x1b[M 1%", {0}},
        {"mouse report of digits, then a digit", "\x1b[M0122", {0, '2'}},
        {"mouse report, UTF-8 coordinates",
         "\x1b[M \xc2\x80\xdf\xbf"
         "3",
         {0, '3'}},
        {"mouse report, UTF-8 lead byte alone",
         "\x1b[M \xc2"
         "12",
         {0, '2'}},
        {"mouse report cut short by CR", "\x1b[M 1\r", {0, 0x0D}},
        {"SGR mouse press and release", "\x1b[<0;17;5M\x1b[<0;17;5m2", {0, 0, '2'}},
        {"urxvt mouse report", "\x1b[32;17;5M2", {0, '2'}},
        {"OSC reply, BEL",
         "\x1b]11;rgb:1a1a/1a1a/1a1a\x07"
         "2",
         {0, '2'}},
        {"OSC reply, ST", "\x1b]10;rgb:0000/0000/0000\x1b\\3", {0, '3'}},
        {"DCS reply", "\x1bP1$r0;1m\x1b\\1", {0, '1'}},
        {"APC string", "\x1b_x2\x1b\\", {0}},
        {"control string cancelled",
         "\x1b]12\x18"
         "3",
         {0, '3'}},
        {"control string ended by a sequence", "\x1b]12\x1b[A1", {0, 0, '1'}},
        {"control string ended by Esc, then Esc", "\x1b]1\x1b\x1b", {0, 0x1B, 0x1B}},
        {"Alt with ] then a control byte", "\x1b]\r", {0, 0x0D}},
        {"Alt with ] alone", "\x1b]", {0}},
        // X10 mouse reports past column or row 222 carry 00h for it.
        {"mouse report with a 00h column", std::string("\x1b[M \0", 5) + "2", {0}},
        {"mouse report with 00h column and row", std::string("\x1b[M \0\0", 6) + "2", {0, '2'}},
        {"mouse report, C2h then no continuation byte",
         "\x1b[M !\xc2"
         "2",
         {0, '2'}},
        // The 8-bit controls, alone and as UTF-8.
        {"8-bit CSI: a cursor position report",
         "\x9b"
         "12;40R2",
         {0, '2'}},
        {"8-bit CSI: Insert",
         "\x9b"
         "2~2",
         {0, '2'}},
        {"8-bit CSI cut short by CR",
         "\x9b"
         "2\r",
         {0, 0x0D}},
        {"8-bit CSI as UTF-8",
         "\xc2\x9b"
         "15~2",
         {0, '2'}},
        {"8-bit SS3: keypad 1", "\x8fq", {'1'}},
        {"8-bit SS3 as UTF-8: keypad Enter, then 2", "\xc2\x8fM2", {0x0D, '2'}},
        {"8-bit DCS reply, 8-bit ST",
         "\x90>|xterm(388)\x9c"
         "2",
         {0, '2'}},
        {"8-bit DCS reply, ESC \\",
         "\x90"
         "1$r0m\x1b\\3",
         {0, '3'}},
        {"8-bit OSC reply, BEL",
         "\x9d"
         "11;rgb:0/0/0\x07"
         "2",
         {0, '2'}},
        {"8-bit OSC as UTF-8, ST as UTF-8",
         "\xc2\x9d"
         "0;x\xc2\x9c"
         "1",
         {0, '1'}},
        {"SOS, PM and APC strings",
         "\x98"
         "a\x9c\x9e"
         "b\x9c\x9f"
         "c\x9c"
         "0",
         {0, 0, 0, '0'}},
        {"8-bit string cut short by CAN",
         "\x9d"
         "12\x18"
         "3",
         {0, '3'}},
        {"8-bit string cut short by a CSI",
         "\x9d"
         "12\x9b"
         "A2",
         {0, 0, '2'}},
        {"8-bit string cut short by the end",
         "\x9d"
         "12",
         {0}},
        {"string text in UTF-8 with 9Bh and 9Ch inside",
         "\x1b]2;\xc3\x9b\xc3\x9c\x07"
         "2",
         {0, '2'}},
        {"other 8-bit controls",
         "\x80\x85\x9c\xc2\x85"
         "2",
         {0, 0, 0, 0, '2'}},
        {"8-bit CSI: mouse report", "\x9bM !!2", {0, '2'}},
        // UTF-8 characters: their continuation bytes are never controls.
        {"U with circumflex, then 2",
         "\xc3\x9b"
         "2",
         {0, '2'}},
        {"e acute, then 2",
         "\xc3\xa9"
         "2",
         {0, '2'}},
        {"a three-byte character",
         "\xe2\x82\x82"
         "1",
         {0, '1'}},
        {"a lead byte cut short",
         "\xe2\x82"
         "1",
         {0, '1'}},
        {"a lead byte alone", "\xc3", {0}},
        {"Alt with e acute",
         "\x1b\xc3\xa9"
         "2",
         {0x1B, 0, '2'}},
        // Every key reported as CSI code u.
        {"report-all-keys 2", "\x1b[50u", {'2'}},
        {"report-all-keys 0, 1, 3", "\x1b[48u\x1b[49;1u\x1b[51u", {'0', '1', '3'}},
        {"report-all-keys Enter", "\x1b[13u", {0x0D}},
        {"report-all-keys keypad 0 to 3 and Enter",
         "\x1b[57399u\x1b[57400u\x1b[57401;1u\x1b[57402u\x1b[57414u",
         {'0', '1', '2', '3', 0x0D}},
        {"report-all-keys with a modifier", "\x1b[50;5u\x1b[50;2u2", {0, 0, '2'}},
        {"report-all-keys release", "\x1b[50;1:3u", {0}},
        {"report-all-keys a and 4", "\x1b[97u\x1b[52u", {0, 0}},
        {"report-all-keys keypad 4", "\x1b[57403u", {0}},
        {"report-all-keys Esc", "\x1b[27u", {0}},
        {"report-all-keys, a private parameter", "\x1b[?50u", {0}},
        {"report-all-keys, a huge code", "\x1b[4294967346u", {0}},
        {"modifyOtherKeys Ctrl-2", "\x1b[27;5;50~2", {0, '2'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(c.bytes), c.ascii);
    }
}

// The fields of a key report, ESC [ code : alternates ; modifiers : event ;
// text u, as the keyboard protocol publishes them: the modifier field is 1
// plus the bits of what is held, the event 1 press, 2 repeat, 3 release.
struct ReportModifier {
    const char* name;
    unsigned bit;
    bool lock; // a state that every key carries, not a key held
};
const ReportModifier report_modifiers[] = {
    {"Shift", 1, false},  {"Alt", 2, false},   {"Ctrl", 4, false},      {"Super", 8, false},
    {"Hyper", 16, false}, {"Meta", 32, false}, {"Caps Lock", 64, true}, {"Num Lock", 128, true},
};
const struct {
    const char* written; // after the modifiers
    bool press;
} report_events[] = {{"", true}, {":1", true}, {":2", false}, {":3", false}};

// What the bytes make, whole: its ASCII and scan codes, or nothing when they
// are not exactly one key.
std::optional<dos::Keystroke> one_key(const std::string& bytes) {
    KeyDecoder decoder;
    dos::Keystroke key{}, made{};
    int made_keys = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        Decoded d = decode_byte(decoder, static_cast<uint8_t>(bytes[i]), &key);
        if (d == Decoded::key_and_byte)
            return std::nullopt;
        if (d == Decoded::key) {
            made = key;
            ++made_keys;
        }
    }
    if (decode_pause(decoder, &key) || made_keys != 1)
        return std::nullopt;
    return made;
}

// A key report in both its forms: ESC [ code ; modifiers u, and xterm's
// modifyOtherKeys, ESC [ 27 ; modifiers ; code ~.
std::string report(unsigned code, const std::string& modifiers, bool other_keys_form) {
    if (other_keys_form)
        return "\x1b[27;" + modifiers + ";" + std::to_string(code) + "~";
    return "\x1b[" + std::to_string(code) + ";" + modifiers + "u";
}

// Every set of modifiers with every event, on the keys that choose and on
// Ctrl-C's c, in both forms of report: a press with nothing held but the lock
// keys is the key it names, and Ctrl with c, and the lock keys, is Ctrl-C;
// all else is no key.
TEST(KeyDecoder, AReportedKeyChoosesOnlyAsAPlainPress) {
    const struct {
        unsigned code;
        int ascii;
    } named[] = {{'0', '0'},   {'2', '2'},    {'3', '3'}, {13, 0x0D}, {57399, '0'},
                 {57401, '2'}, {57414, 0x0D}, {'4', 0},   {'a', 0},   {27, 0}};
    int ctrl_c_seen = 0;
    for (bool other_keys_form : {false, true})
        for (unsigned held = 0; held < 256; ++held) {
            std::string names;
            bool lock_only = true;
            for (const ReportModifier& m : report_modifiers) {
                if (held & m.bit) {
                    names += std::string(" ") + m.name;
                    lock_only = lock_only && m.lock;
                }
            }
            for (const auto& event : report_events) {
                for (const auto& key : named) {
                    std::string field = std::to_string(held + 1) + event.written;
                    std::string sent = report(key.code, field, other_keys_form);
                    SCOPED_TRACE(::testing::PrintToString(sent) + ":" + names);
                    std::optional<dos::Keystroke> got = one_key(sent);
                    ASSERT_TRUE(got);
                    EXPECT_EQ(got->ascii, lock_only && event.press ? key.ascii : 0);
                    if (held == 0 && event.press && *event.written == 0 && !other_keys_form) {
                        // the field may be left out
                        EXPECT_EQ(one_key("\x1b[" + std::to_string(key.code) + "u")->ascii,
                                  key.ascii);
                    }
                }
                std::string sent =
                    report('c', std::to_string(held + 1) + event.written, other_keys_form);
                SCOPED_TRACE(::testing::PrintToString(sent) + ":" + names);
                bool ctrl_c = (held & 0x3F) == 4 && event.press;
                dos::Keystroke got = one_key(sent).value_or(dos::Keystroke{0xFF, 0xFF});
                EXPECT_EQ(got.ascii, ctrl_c ? 0x03 : 0);
                EXPECT_EQ(got.scan, ctrl_c ? 0x2E : 0);
                ctrl_c_seen += got.ascii == 0x03;
            }
        }
    EXPECT_EQ(ctrl_c_seen,
              2 * 4 * 2); // two forms, the lock keys' four states, press written or not
}

// The other fields of a report: the code's shifted alternate is the key typed
// with Shift alone held, the text that the key types decides alone, and a
// report that is not one (too many fields, a private parameter, another form)
// is no key.
TEST(KeyDecoder, AReportedKeysTextDecides) {
    const struct {
        const char* name;
        std::string bytes;
        int ascii;
    } cases[] = {
        {"the press written out", "\x1b[50;1:1u", '2'},
        {"an empty modifier field", "\x1b[50;u", '2'},
        {"the text as a third field", "\x1b[50;;50u", '2'},
        {"a digit that needs Shift on this layout", "\x1b[233;2;50u", '2'},
        {"the same with its alternates", "\x1b[233:50:50;2;50u", '2'},
        {"AZERTY's Shift with 2 and its alternates, no text", "\x1b[233:50:50;2u", '2'},
        {"the shifted alternate alone", "\x1b[233:50;2u", '2'},
        {"the same with Caps Lock and Num Lock", "\x1b[233:50;194u", '2'},
        {"the shifted alternate with Ctrl and Shift", "\x1b[233:50;6u", 0},
        {"the shifted alternate with no Shift", "\x1b[233:50u", 0},
        {"the shifted alternate on a release", "\x1b[233:50;2:3u", 0},
        {"the base alternate alone", "\x1b[233::50;2u", 0},
        {"Shift with 2 and no alternate", "\x1b[50;2u", 0},
        {"Shift with 2 and its shifted @", "\x1b[50:64;2u", 0},
        {"a digit's alternates", "\x1b[50:64;1u", '2'},
        {"text of a key that chooses nothing", "\x1b[50;1;52u", 0},
        {"text of two characters", "\x1b[50;1;50:51u", 0},
        {"text on a release", "\x1b[233;2:3;50u", 0},
        {"0 by its text", "\x1b[48;1;48u", '0'},
        {"a French layout's 0 with Shift, by its shifted alternate", "\x1b[224:48;2u", '0'},
        {"Ctrl-C with text", "\x1b[99;5;99u", 0},
        {"a fourth field", "\x1b[50;1;50;1u", 0},
        {"a third alternate", "\x1b[50:1:2:3u", 0},
        {"a second event", "\x1b[50;1:1:1u", 0},
        {"a private parameter inside", "\x1b[50;<1u", 0},
        {"a huge modifier field", "\x1b[50;99999u", 0},
        {"Ctrl-Shift-C", "\x1b[99;6u", 0},
        {"Ctrl-C's capital", "\x1b[67;5u", 0},
        {"Ctrl-Z", "\x1b[122;5u", 0},
        {"modifyOtherKeys Ctrl-Z", "\x1b[27;5;122~", 0},
        {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", 0},
        {"modifyOtherKeys without a code", "\x1b[27;5~", 0},
        {"modifyOtherKeys with an empty code", "\x1b[27;1;~", 0},
        {"modifyOtherKeys with a fourth field", "\x1b[27;5;99;1~", 0},
        {"modifyOtherKeys with alternates", "\x1b[27:1;5;99~", 0},
        {"modifyOtherKeys with a code of two parts", "\x1b[27;1;50:51~", 0},
        {"another first field", "\x1b[28;1;50~", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<dos::Keystroke> got = one_key(c.bytes);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->ascii, c.ascii);
    }
    // A report's fields are its own: the shifted alternate of one (Ctrl and
    // Shift on that layout's 2 key, ignored) is not carried into the next
    // (Shift and Enter, which chooses nothing).
    EXPECT_EQ(keys("\x1b[233:50;6u\x1b[13;2u"), (std::vector<int>{0, 0}));
}

// A mouse report waits for its three fields as a sequence waits for its rest,
// over a slow link or through a multiplexer: split at any byte, in the legacy
// and in the UTF-8 form, it is still one key, and a 2 typed after it chooses.
// A legacy report whose last two fields are also one UTF-8 mode field (column
// 170 as CAh, row 100 as A4h) is taken for that, and a key after it is its
// row: a key lost, which the user types again, and never a key chosen by the
// mouse.
TEST(KeyDecoder, AMouseReportWaitsForItsRest) {
    const std::string reports[] = {"\x1b[M 1%", "\x1b[M \xc2\x80\xdf\xbf", "\x9bM!!!",
                                   std::string("\x1b[M \0\0", 6)};
    for (const std::string& report : reports) {
        for (size_t split = 1; split < report.size(); ++split) {
            SCOPED_TRACE(::testing::PrintToString(report.substr(0, split)) + " then " +
                         ::testing::PrintToString(report.substr(split)));
            EXPECT_EQ(keys({report.substr(0, split), report.substr(split), "2"}),
                      (std::vector<int>{0, '2'}));
        }
    }
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::vector<int> ascii;
    } cases[] = {
        {"legacy report at column 170, row 100, then 2 and 2",
         {"\x1b[M \xca\xa4", "2", "2"},
         {0, '2'}},
        {"a report cut short by CR after a pause", {"\x1b[M ", "\r"}, {0, 0x0D}},
        {"CSI across reads stays one key", {"\x1b[1", "5~", "2"}, {0, '2'}},
        {"SS3 across reads stays one key", {"\x1bO", "q"}, {'1'}},
        {"8-bit CSI across reads", {"\x9b", "2~", "2"}, {0, '2'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(c.reads), c.ascii);
    }
}

// How long each state waits for the rest: rxvt's $ not at all, a lone ESC or
// a character's lead byte briefly, a control sequence or a mouse report as
// long as a slow link may take.
TEST(KeyDecoder, EachSequenceWaitsAsLongAsItsRestMayTake) {
    const struct {
        std::string bytes;
        Wait wait;
    } cases[] = {
        {"", Wait::forever},         {"\x1b", Wait::brief},           {"\x1b]", Wait::brief},
        {"\x1b]0;", Wait::brief},    {"\xc3", Wait::brief},           {"\x1b[", Wait::sequence},
        {"\x1b[1;", Wait::sequence}, {"\x9b", Wait::sequence},        {"\x1bO", Wait::sequence},
        {"\x1b[M", Wait::sequence},  {"\x1b[M \xc2", Wait::sequence}, {"\x1b[2$", Wait::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        KeyDecoder decoder;
        dos::Keystroke key;
        for (char b : c.bytes)
            ASSERT_EQ(decode_byte(decoder, static_cast<uint8_t>(b), &key), Decoded::incomplete);
        EXPECT_EQ(next_byte_wait(decoder), c.wait);
    }
}

// A string capability's value as infocmp prints it, turned back into bytes.
std::string terminfo_bytes(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '^' && i + 1 < text.size()) {
            char next = text[++i];
            out += next == '?' ? '\x7f' : static_cast<char>(next & 0x1F);
            continue;
        }
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char next = text[++i];
        if (next >= '0' && next <= '7') {
            int value = 0;
            for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
                 ++digits)
                value = value * 8 + (text[i++] - '0');
            --i;
            out += static_cast<char>(value == 0 ? 0x80 : value);
            continue;
        }
        switch (next) {
        case 'E':
        case 'e':
            out += '\x1b';
            break;
        case 'n':
        case 'l':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 's':
            out += ' ';
            break;
        default: // \\ \^ \, \:
            out += next;
        }
    }
    return out;
}

// The key capabilities of a terminal description, standard and extended.
std::vector<std::pair<std::string, std::string>> key_capabilities(const std::string& terminal) {
    std::vector<std::pair<std::string, std::string>> found;
    std::string command = "infocmp -1 -x " + terminal + " 2>/dev/null";
    FILE* listing = popen(command.c_str(), "r");
    if (!listing)
        return found;
    char line[4096];
    while (fgets(line, sizeof line, listing)) {
        std::string text(line);
        if (text.size() < 4 || text[0] != '\t' || text[1] != 'k')
            continue;
        size_t equals = text.find('=');
        size_t end = text.rfind(',');
        if (equals == std::string::npos || end == std::string::npos || end < equals)
            continue;
        found.emplace_back(text.substr(1, equals - 1),
                           terminfo_bytes(text.substr(equals + 1, end - equals - 1)));
    }
    pclose(listing);
    return found;
}

// The keypad in application mode (ESC O j to ESC O y, M, X) sends keys that
// stand for its digits, Enter and signs, whatever name a description gives
// them; the mouse is no key.
bool keypad_or_mouse(const std::string& name, const std::string& sent) {
    if (name == "kmous")
        return true;
    if (sent.size() != 3 || sent[1] != 'O')
        return false;
    char final = sent[2];
    return (final >= 'j' && final <= 'y') || final == 'M' || final == 'X';
}

// Every key that these terminals send as a sequence, as their terminfo
// descriptions give it, is one key with no ASCII code, and a digit right
// behind it in the same read is the digit.
TEST(KeyDecoder, EveryKeyOfKnownTerminalsIsOneKeyWithoutASCII) {
    for (const char* terminal : {"xterm", "xterm-256color", "rxvt", "rxvt-256color", "linux",
                                 "screen", "tmux", "vt220", "putty", "konsole"}) {
        SCOPED_TRACE(terminal);
        int tried = 0;
        for (const auto& [name, sent] : key_capabilities(terminal)) {
            if (keypad_or_mouse(name, sent) || sent.size() < 2 || sent[0] != '\x1b')
                continue;
            SCOPED_TRACE(name + " " + ::testing::PrintToString(sent));
            EXPECT_EQ(keys(sent + "2"), (std::vector<int>{0, '2'}));
            ++tried;
        }
        EXPECT_GE(tried, 20) << "the terminal description was not found or not read";
    }
}

} // namespace
