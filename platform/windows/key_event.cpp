/*
 * Sorts one console event into nothing, a keystroke or Ctrl-C through tests whose order matters:
 * releases first, then lone modifiers, and the ASCII code is settled before it is compared with
 * 03h. The caller's keystroke is written only when the answer is KeyMeaning::key.
 */
#include "platform/windows/key_event.h"

namespace {

// The values of <windows.h>, which this file does without.
const uint16_t vk_shift = 0x10, vk_control = 0x11, vk_menu = 0x12, vk_capital = 0x14,
               vk_escape = 0x1B, vk_lwin = 0x5B, vk_rwin = 0x5C, vk_numlock = 0x90,
               vk_scroll = 0x91, vk_lshift = 0xA0, vk_lmenu = 0xA4, vk_rmenu = 0xA5;
const uint32_t right_alt = 0x0001, left_alt = 0x0002, right_ctrl = 0x0004, left_ctrl = 0x0008;

bool is_modifier(uint16_t key) {
    switch (key) {
    case vk_shift:
    case vk_control:
    case vk_menu:
    case vk_capital:
    case vk_numlock:
    case vk_scroll:
    case vk_lwin:
    case vk_rwin:
        return true;
    default:
        return key >= vk_lshift && key <= vk_rmenu; // left and right Shift, Ctrl, Alt
    }
}

} // namespace

namespace windows {

KeyMeaning key_meaning(const KeyEvent& event, dos::Keystroke* key) {
    // The test comes before the narrowing: U+0132 cut to eight bits would be 32h, the digit 2.
    uint8_t ascii = event.character < 0x80 ? static_cast<uint8_t>(event.character) : 0;
    if (!event.down) {
        bool alt_key = event.virtual_key == vk_menu || event.virtual_key == vk_lmenu ||
                       event.virtual_key == vk_rmenu;
        if (!alt_key || event.character == 0)
            return KeyMeaning::none;
        *key = {ascii, 0}; // composed on the keypad: no scan code, as on DOS
        return KeyMeaning::key;
    }
    if (is_modifier(event.virtual_key))
        return KeyMeaning::none;
    if (event.virtual_key == vk_escape)
        ascii = 0x1B;
    bool alt = (event.control_keys & (left_alt | right_alt)) != 0;
    bool ctrl = (event.control_keys & (left_ctrl | right_ctrl)) != 0;
    // AltGr sets 0009h, so both flags hold and its character stays; left Alt alone, 0002h, clears
    // it. Done before the 03h test, so that Alt with 03h is a keystroke and not Ctrl-C.
    if (alt && !ctrl)
        ascii = 0;
    if (ascii == 0x03)
        return KeyMeaning::control_c;
    *key = {ascii, static_cast<uint8_t>(event.scan)};
    return KeyMeaning::key;
}

} // namespace windows
