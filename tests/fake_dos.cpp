/*
 * Runs a program's main in a forked child against an in-memory machine and brings the result back
 * to the test process. The services in namespace dos act on one global machine: they log most
 * calls, obey its fault flags and change its file and screen. Ending the program is a long jump
 * back into run, so the services that do it work only beneath run. The child then writes its
 * results to a pipe, and the parent reads them back in the same order into its own copy of the
 * machine.
 */
#include "fake_dos.h"
#include "support.h"

#include "platform/dos_services.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace fake {

Machine machine;
static std::jmp_buf ended;

namespace {

// What a run leaves behind, carried out of the child process that ran it.
void put(int fd, const std::string& text) {
    // The length goes first, in the host's byte order, so a text may hold zero bytes: "-" travels
    // as a four-byte 1 and then the character.
    uint32_t size = static_cast<uint32_t>(text.size());
    if (write(fd, &size, sizeof size) != sizeof size ||
        write(fd, text.data(), size) != static_cast<ssize_t>(size))
        _exit(3);
}

// The count goes ahead as a decimal text of its own; take_list expects the same layout.
void put(int fd, const std::vector<std::string>& list) {
    put(fd, std::to_string(list.size()));
    for (const std::string& item : list)
        put(fd, item);
}

// One text of the report, or nothing where the report ends short of it.
std::optional<std::string> take(const std::string& from, size_t& at) {
    uint32_t size = 0;
    // at never passes the end, since it moves only after a check, so this subtraction cannot wrap.
    if (from.size() - at < sizeof size)
        return std::nullopt;
    std::memcpy(&size, from.data() + at, sizeof size);
    at += sizeof size;
    if (from.size() - at < size)
        return std::nullopt;
    std::string text = from.substr(at, size);
    at += size;
    return text;
}

std::optional<std::vector<std::string>> take_list(const std::string& from, size_t& at) {
    std::optional<std::string> count = take(from, at);
    if (!count)
        return std::nullopt;
    std::vector<std::string> list(std::stoul(*count));
    for (std::string& item : list) {
        std::optional<std::string> text = take(from, at);
        if (!text)
            return std::nullopt;
        item = *text;
    }
    return list;
}

} // namespace

// Each run is a process of its own, so that the program's static data starts
// out as it does when DOS loads it.
int run(const Machine& setup, int (*program)()) {
    int channel[2];
    if (pipe(channel) != 0)
        return -2;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        machine = setup;
        // A service that ends the program lands here with 1, which skips the call and goes on to
        // the report. If the program simply returns, exit_code is still the setup's.
        if (setjmp(ended) == 0)
            program();
        put(channel[1], std::to_string(machine.exit_code));
        // The sign tells an empty file, "+", from a missing one, "-".
        put(channel[1], machine.herc ? "+" + *machine.herc : "-");
        put(channel[1], machine.screen);
        put(channel[1], machine.calls);
        put(channel[1], machine.misuse);
        // _exit leaves out the exit handlers and buffered output inherited from the test process.
        _exit(0);
    }
    // While the parent held this end open, its read loop would never see the end of the report.
    close(channel[1]);
    std::string report;
    char buffer[4096];
    // The pipe is drained before the wait: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    // Fields that the report leaves out, such as keys and open_files, keep the setup's values
    // after a run.
    machine = setup;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the program under test did not end through the services: "
                      << describe(exit_code(status));
        return machine.exit_code = -2;
    }
    size_t at = 0;
    std::optional<std::string> code = take(report, at), herc = take(report, at),
                               screen = take(report, at);
    std::optional<std::vector<std::string>> calls = take_list(report, at),
                                            misuse = take_list(report, at);
    // An empty herc text is refused here because its first character is examined below.
    if (!code || !herc || herc->empty() || !screen || !calls || !misuse) {
        ADD_FAILURE() << "the run's report ends short, after " << report.size() << " bytes";
        return machine.exit_code = -2;
    }
    machine.exit_code = std::stoi(*code);
    machine.herc = (*herc)[0] == '+' ? std::optional<std::string>(herc->substr(1)) : std::nullopt;
    machine.screen = *screen;
    machine.calls = *calls;
    machine.misuse = *misuse;
    return machine.exit_code;
}

static bool held(uint16_t handle, const char* call) {
    if (machine.open_files.count(handle))
        return true;
    machine.misuse.push_back(std::string(call) + " on handle " + std::to_string(handle));
    return false;
}

} // namespace fake

using fake::machine;

namespace dos {

void set_text_mode() {
    machine.calls.push_back("set_text_mode");
    machine.screen.clear();
}

bool open_existing(const char* name, Access access, Handle* handle) {
    machine.calls.push_back(access == read_write ? "open read_write" : "open read_only");
    bool fails = access == read_write ? machine.fail_open_write : machine.fail_open_read;
    // A failed open leaves *handle untouched, and the attempt is already in calls.
    if (std::strcmp(name, "herc.dat") != 0 || !machine.herc || fails)
        return false;
    *handle = machine.next_handle++;
    machine.open_files[*handle] = 0;
    return true;
}

bool read(Handle handle, void* buffer, uint16_t count) {
    machine.calls.push_back("read");
    if (!fake::held(handle, "read") || machine.fail_read)
        return false;
    size_t& position = machine.open_files[handle];
    // Reading stops at the end of the file and still succeeds; the rest of the buffer keeps what
    // it held.
    for (uint16_t i = 0; i < count && position < machine.herc->size(); ++i)
        static_cast<char*>(buffer)[i] = (*machine.herc)[position++];
    return true;
}

bool write(Handle handle, const void* buffer, uint16_t count) {
    machine.calls.push_back("write");
    if (!fake::held(handle, "write") || machine.fail_write)
        return false;
    if (machine.write_nothing)
        return false; // fewer bytes than asked: failed, as the services' contract says
    size_t& position = machine.open_files[handle];
    // Bytes are replaced in place and the file grows only past its end: writing 03 at position 0
    // of 01 07 gives 03 07.
    for (uint16_t i = 0; i < count; ++i, ++position) {
        char byte = static_cast<const char*>(buffer)[i];
        if (position < machine.herc->size())
            (*machine.herc)[position] = byte;
        else
            machine.herc->push_back(byte);
    }
    return true;
}

bool close(Handle handle) {
    machine.calls.push_back("close");
    if (!fake::held(handle, "close"))
        return false;
    // The handle is given up even when the close is set to fail, so closing it again counts as
    // misuse.
    machine.open_files.erase(handle);
    return !machine.fail_close;
}

void put_char(char c) {
    machine.screen += c;
}

// The text must contain a '$', which ends it and is not shown.
void put_string(const char* text) {
    machine.screen.append(text, std::strchr(text, '$') - text);
}

Keystroke read_key() {
    machine.calls.push_back("read_key");
    if (machine.keys.empty()) {
        machine.exit_code = 255; // the program wanted more keys than the test gave
        std::longjmp(fake::ended, 1);
    }
    Keystroke key = {static_cast<uint8_t>(machine.keys[0]), 0};
    machine.keys.erase(0, 1);
    return key;
}

void terminate(uint8_t code) {
    machine.calls.push_back("terminate");
    machine.exit_code = code;
    std::longjmp(fake::ended, 1);
}

} // namespace dos
