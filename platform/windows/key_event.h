// What a console key event is to the programs: a keystroke, nothing, or
// Ctrl-C. Kept apart from the console so that tests can put it through a
// table of events on any machine.
#pragma once

#include "platform/dos_services.h"

#include <stdint.h>

namespace windows {

// The fields of a KEY_EVENT_RECORD that tell the key.
struct KeyEvent {
    bool down;
    uint16_t virtual_key;  // VK_ code
    uint16_t scan;         // the keyboard's scan code
    uint16_t character;    // the UTF-16 character, 0 for none
    uint32_t control_keys; // the dwControlKeyState bits
};

enum class KeyMeaning : uint8_t {
    none,      // a key going up, or a modifier key alone
    key,       // a keystroke
    control_c, // Ctrl-C as the character 03h
};

// A key going down is a keystroke unless it is a modifier key alone (Shift,
// Ctrl, Alt, Caps Lock, Num Lock, Scroll Lock, the Windows keys). Its ASCII
// code is the event's character when that is below 80h: 1Bh for Esc, and 0
// for keys that have none (arrows, function keys), for every character outside
// ASCII (no look-alike of a digit counts as one) and, as on DOS, for any key
// with Alt held and Ctrl not. Windows reports AltGr as right Alt with left
// Ctrl: its characters stay.
//
// A key going up is nothing, except Alt's release after digits typed on the
// keypad with Alt held: it carries the character they composed, which is the
// keystroke, as the BIOS makes one keystroke of them on DOS.
KeyMeaning key_meaning(const KeyEvent& event, dos::Keystroke* key);

} // namespace windows
