#include "platform/dos/bios.h"

namespace dos {

Registers registers;

// One copy for every call: inlined, the two loads would come with each.
__attribute__((noinline)) bool call(uint8_t number) {
    return intcall(number, &registers);
}

} // namespace dos
