// A DOS machine in memory, linked in place of the real services so that any
// of them can be made to fail.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <stdint.h>

namespace fake {

struct Machine {
    std::optional<std::string> herc; // herc.dat, or no such file
    bool fail_open_read = false;
    bool fail_open_write = false;
    bool fail_read = false;
    bool fail_write = false;
    bool write_nothing = false; // the write transfers no byte (a full disk): it has failed
    bool fail_close = false;
    std::string keys; // ASCII codes, read one per key

    std::string screen;              // everything shown, in order
    std::vector<std::string> calls;  // the services used, in order
    std::vector<std::string> misuse; // handles used that the program did not hold
    int exit_code = -1;

    std::map<uint16_t, size_t> open_files; // handle, file position
    uint16_t next_handle = 5;
};

extern Machine machine;

// Starts a fresh machine, runs the program's main on it, returns its exit
// code; a run that ends other than through the services (a crash) fails the
// test, and returns -2.
int run(const Machine& setup, int (*program)());

} // namespace fake
