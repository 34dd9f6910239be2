// One register set for every DOS and BIOS call, and the one routine that
// makes the call. DOS and the BIOS change registers that a caller would not
// expect; intcall saves everything the compiler relies on, so the services
// below are plain C++.
#pragma once

#include <stdint.h>

namespace dos {

struct Registers {
    uint16_t ax, bx, cx, dx;
};

constexpr uint8_t video_interrupt = 0x10;
constexpr uint8_t keyboard_interrupt = 0x16;
constexpr uint8_t dos_interrupt = 0x21;

// A 16-bit offset in the program's one segment.
inline uint16_t offset(const void* address) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(address));
}

} // namespace dos

// Loads AX, BX, CX and DX from *registers, performs INT number, and
// stores those registers back. True when the carry flag came back clear.
extern "C" bool intcall(uint8_t number, dos::Registers* registers);

namespace dos {

// The registers of the services below: each sets what its call takes, and
// finds there what the call left.
extern Registers registers;

// INT number with registers in and out; true when the carry flag came back clear.
bool call(uint8_t number);

} // namespace dos
