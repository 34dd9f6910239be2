// KEYS scan:ascii... : places keystrokes in the BIOS keyboard buffer (INT 16h
// function 05h), so that the next program finds them waiting. Each keystroke
// is four hex digits, the scan code and then the ASCII code: KEYS 1C0D 3B00.
// The keystroke 0000 is Ctrl-Break, as the keyboard's interrupt handles it:
// the key 0000h in the buffer, then INT 1Bh. Exits 1 when the buffer is full.
#include "platform/command_tail.h"
#include "platform/dos/bios.h"
#include "platform/dos_services.h"

extern const uint8_t psp_command_tail[command_tail_size];

static const uint8_t ctrl_break_interrupt = 0x1B;

static int hex_digit(uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c |= 0x20;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int main() {
    uint16_t key = 0;
    unsigned digits = 0;
    for (unsigned i = 0; i <= command_tail_size; ++i) {
        uint8_t c = i < command_tail_size ? psp_command_tail[i] : '\r';
        int value = hex_digit(c);
        if (value >= 0) {
            key = static_cast<uint16_t>(key << 4 | value);
            ++digits;
            continue;
        }
        if (digits != 0) {
            dos::registers.ax = 0x0500;
            dos::registers.cx = key;
            dos::call(dos::keyboard_interrupt);
            if ((dos::registers.ax & 0xFF) != 0)
                dos::terminate(1);
            if (key == 0x0000)
                dos::call(ctrl_break_interrupt);
        }
        key = 0;
        digits = 0;
        if (c == '\r' || c == '\0')
            break;
    }
    dos::terminate(0);
}
