// The program's entry, for programs that take no arguments.
#include "platform/dos_services.h"
#include "platform/windows/process.h"

int main();

extern "C" [[noreturn]] void start() {
    windows::open_missing_standard_handles();
    main();
    dos::terminate(0);
}
