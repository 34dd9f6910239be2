// INT 21h function 4Ch on Windows: ExitProcess with the code, the console's
// input mode put back first.
#include "platform/dos_services.h"
#include "platform/windows/console_input.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace dos {

void terminate(uint8_t code) {
    windows::restore_console_input();
    ExitProcess(code);
}

} // namespace dos

// GCC has main call __main first, which a C runtime provides to run static
// constructors. The programs have none.
extern "C" void __main() {}
