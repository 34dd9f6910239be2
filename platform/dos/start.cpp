// The program's entry, for programs that take no arguments.
#include "platform/dos_services.h"

int main();

extern "C" [[noreturn]] void start() {
    main();
    dos::terminate(0);
}
