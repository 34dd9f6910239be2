// Console key events into keystrokes, as the Windows programs read them.
#include "platform/windows/key_event.h"

#include <gtest/gtest.h>

namespace {

// The bits combine with | as the console combines them in its control-key state: right_alt |
// left_ctrl is 0x0009, the pair that the AltGr row sends. num_lock is a lock state and not a key
// held, so the keypad row still gives its '2'.
const uint32_t right_alt = 0x0001, left_alt = 0x0002, right_ctrl = 0x0004, left_ctrl = 0x0008,
               shift = 0x0010, num_lock = 0x0020;

// Each row goes once through key_meaning, and the row's meaning decides how much of the result is
// compared. The rows pin down how modifiers act on a character: Alt by itself takes the ASCII code
// away, so Alt-2 gives 0, while Alt together with Ctrl keeps it, so AltGr-2 gives '2'. A key going
// up means nothing unless it is Alt and brings a character.
TEST(KeyEvent, EachEventIsAKeyNothingOrCtrlC) {
    using windows::KeyMeaning;
    const struct {
        const char* name;
        windows::KeyEvent event;
        KeyMeaning meaning;
        // Zero stands for a key without an ASCII code. A character above 7Fh must give 0 and not
        // its low byte: 0x2082 cut to eight bits would be 0x82.
        uint8_t ascii;
    } cases[] = {
        {"2", {true, 0x32, 0x03, '2', 0}, KeyMeaning::key, '2'},
        {"2 going up", {false, 0x32, 0x03, '2', 0}, KeyMeaning::none, 0},
        {"Enter", {true, 0x0D, 0x1C, '\r', 0}, KeyMeaning::key, '\r'},
        {"keypad 2, Num Lock on", {true, 0x62, 0x50, '2', num_lock}, KeyMeaning::key, '2'},
        {"Shift-A", {true, 0x41, 0x1E, 'A', shift}, KeyMeaning::key, 'A'},
        {"Esc, no character", {true, 0x1B, 0x01, 0, 0}, KeyMeaning::key, 0x1B},
        {"Up", {true, 0x26, 0x48, 0, 0}, KeyMeaning::key, 0},
        {"F1", {true, 0x70, 0x3B, 0, 0}, KeyMeaning::key, 0},
        {"Alt-2", {true, 0x32, 0x03, '2', left_alt}, KeyMeaning::key, 0},
        {"right Alt-2", {true, 0x32, 0x03, '2', right_alt}, KeyMeaning::key, 0},
        {"Alt-Enter", {true, 0x0D, 0x1C, '\r', left_alt}, KeyMeaning::key, 0},
        {"Alt-Esc", {true, 0x1B, 0x01, 0x1B, left_alt}, KeyMeaning::key, 0},
        {"AltGr-2", {true, 0x32, 0x03, '2', right_alt | left_ctrl}, KeyMeaning::key, '2'},
        {"Ctrl-Alt-3", {true, 0x33, 0x04, '3', left_alt | right_ctrl}, KeyMeaning::key, '3'},
        {"Ctrl-C as 03h", {true, 0x43, 0x2E, 0x03, left_ctrl}, KeyMeaning::control_c, 0},
        {"Ctrl-C going up", {false, 0x43, 0x2E, 0x03, left_ctrl}, KeyMeaning::none, 0},
        {"Shift alone", {true, 0x10, 0x2A, 0, shift}, KeyMeaning::none, 0},
        {"left Ctrl alone", {true, 0xA2, 0x1D, 0, left_ctrl}, KeyMeaning::none, 0},
        {"Alt alone", {true, 0x12, 0x38, 0, left_alt}, KeyMeaning::none, 0},
        {"right Alt alone", {true, 0xA5, 0x38, 0, right_alt}, KeyMeaning::none, 0},
        {"Caps Lock", {true, 0x14, 0x3A, 0, 0}, KeyMeaning::none, 0},
        {"Num Lock", {true, 0x90, 0x45, 0, 0}, KeyMeaning::none, 0},
        {"left Windows key", {true, 0x5B, 0x5B, 0, 0}, KeyMeaning::none, 0},
        // Characters outside ASCII, look-alikes of the digits among them.
        {"full-width 2", {true, 0x32, 0x03, 0xFF12, 0}, KeyMeaning::key, 0},
        {"subscript 2", {true, 0x32, 0x03, 0x2082, 0}, KeyMeaning::key, 0},
        {"full-width 0", {true, 0x30, 0x0B, 0xFF10, 0}, KeyMeaning::key, 0},
        {"e acute", {true, 0x45, 0x12, 0x00E9, 0}, KeyMeaning::key, 0},
        {"80h", {true, 0, 0, 0x0080, 0}, KeyMeaning::key, 0},
        // Alt held and keypad 5 0: the character comes with Alt's release.
        {"Alt up after keypad 5 0", {false, 0x12, 0x38, '2', 0}, KeyMeaning::key, '2'},
        {"Alt up, Alt still noted", {false, 0x12, 0x38, '2', left_alt}, KeyMeaning::key, '2'},
        {"left Alt up after keypad", {false, 0xA4, 0x38, '0', 0}, KeyMeaning::key, '0'},
        {"Alt up after keypad 2 3 3", {false, 0x12, 0x38, 0x00E9, 0}, KeyMeaning::key, 0},
        {"Alt up alone", {false, 0x12, 0x38, 0, 0}, KeyMeaning::none, 0},
        {"keypad 5 going up, Alt held", {false, 0x65, 0x4C, 0, left_alt}, KeyMeaning::none, 0},
        {"Shift up with a character", {false, 0x10, 0x2A, '2', 0}, KeyMeaning::none, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects EEh in either field, so a call that reports a key but leaves a field
        // unwritten fails the comparisons below.
        dos::Keystroke key = {0xEE, 0xEE};
        EXPECT_EQ(windows::key_meaning(c.event, &key), c.meaning);
        if (c.meaning == KeyMeaning::key) {
            EXPECT_EQ(key.ascii, c.ascii);
            // A character that comes with Alt's release was typed with other keys, so its scan
            // code must be 0: the row with scan 0x38 and '2' expects '2' and 0.
            EXPECT_EQ(key.scan, c.event.down ? c.event.scan : 0);
        }
    }
}

} // namespace
