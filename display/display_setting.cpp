/*
 * Carries one byte between the caller and the start of the file; each call opens its own handle,
 * so the two functions share no state.
 */
#include "display/display_setting.h"

static const char file_name[] = "herc.dat";

ReadOutcome read_display_code(DisplayCode* code) {
    dos::Handle handle;
    if (!dos::open_existing(file_name, dos::read_only, &handle))
        return not_opened;
    bool read = dos::read(handle, code, 1);
    dos::close(handle);
    return read ? read_done : read_failed;
}

uint8_t write_display_code(DisplayCode code) {
    dos::Handle handle;
    if (!dos::open_existing(file_name, dos::read_write, &handle))
        return open_failed;
    uint8_t failed = 0;
    if (!dos::write(handle, &code, 1))
        failed |= write_failed;
    // Reached even after a failed write, so the handle is released and both bits can be set: 2 | 4
    // gives 6.
    if (!dos::close(handle))
        failed |= close_failed;
    return failed;
}
