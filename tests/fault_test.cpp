// dispset and dispchk when DOS services fail: each failed step of the write
// shows "33", nothing else does, and no handle is used that was not opened.
#include "fake_dos.h"
#include "support.h"

#include <gtest/gtest.h>

int dispset_main();
int dispchk_main();

namespace {

using Calls = std::vector<std::string>;
using M = fake::Machine;

// A machine whose herc.dat holds these bytes and whose named services fail.
M failing(std::initializer_list<bool M::*> faults, std::optional<std::string> herc = std::nullopt) {
    // Each fault is a pointer to one of Machine's bool fields, so failing({&M::fail_write}) sets
    // that flag alone. Without herc the file is missing, until the caller puts one in.
    M machine;
    for (bool M::*fault : faults)
        machine.*fault = true;
    machine.herc = herc;
    return machine;
}

TEST(DispsetFaults, EachFailedStepOfTheWriteShowsThirtyThree) {
    // The file is closed again before the key: no handle stays open on it.
    const Calls read = {"set_text_mode", "open read_only", "read", "close", "read_key"};
    auto then = [&](Calls more) {
        Calls all = read;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Calls full_write = {"open read_write", "write", "close", "terminate"};
    struct Case {
        const char* name;
        fake::Machine setup;
        std::string screen;
        std::string herc;
        Calls calls;
    } cases[] = {
        {"nothing fails", {}, dispset_menu + "1\b2", "\x03\x07", then(full_write)},
        {"write fails", failing({&M::fail_write}), dispset_menu + "1\b233", "\x01\x07",
         then(full_write)},
        {"close fails", failing({&M::fail_close}), dispset_menu + "1\b233", "\x03\x07",
         then(full_write)},
        {"write and close fail", failing({&M::fail_write, &M::fail_close}),
         dispset_menu + "1\b23333", "\x01\x07", then(full_write)},
        {"open for update fails", failing({&M::fail_open_write}), dispset_menu + "1\b233",
         "\x01\x07", then({"open read_write", "terminate"})},
        {"write transfers nothing", failing({&M::write_nothing}), dispset_menu + "1\b233",
         "\x01\x07", then(full_write)},
        {"read fails, unnoticed", failing({&M::fail_read}), dispset_menu + "/\b2", "\x03\x07",
         then(full_write)},
        {"open for reading fails",
         failing({&M::fail_open_read}),
         "33" + dispset_menu + "/\b2",
         "\x03\x07",
         {"set_text_mode", "open read_only", "read_key", "open read_write", "write", "close",
          "terminate"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup.herc = std::string("\x01\x07");
        c.setup.keys = "2";
        EXPECT_EQ(fake::run(c.setup, dispset_main), 1);
        EXPECT_EQ(fake::machine.screen, c.screen);
        EXPECT_EQ(fake::machine.herc, c.herc);
        EXPECT_EQ(fake::machine.calls, c.calls);
        EXPECT_EQ(fake::machine.misuse, Calls{});
    }
}

TEST(DispsetFaults, MissingFileShowsThirtyThreeTwiceAndTheChoiceStillDecides) {
    for (auto [key, code] : {std::pair{"0", 0}, {"3", 1}, {"\r", 0}}) {
        SCOPED_TRACE(key);
        fake::Machine setup;
        // The x chooses nothing and leaves no mark on the screen, so the key after it decides.
        setup.keys = std::string("x") + key;
        EXPECT_EQ(fake::run(setup, dispset_main), code);
        std::string echo = key[0] == '\r' ? "" : key;
        // The first "33" is for the failed open for reading, the last for the failed open for
        // update. With key 3 the screen ends in "333", the echo and then the message.
        EXPECT_EQ(fake::machine.screen, "33" + dispset_menu + "/\b" + echo + "33");
        EXPECT_EQ(fake::machine.herc, std::nullopt);
        EXPECT_EQ(fake::machine.misuse, Calls{});
    }
}

// A read that DOS reports as failed (Fail at its question on a bad sector)
// records no choice, whatever byte 0 holds: as for a file that cannot be opened.
TEST(DispchkFaults, OnlyASuccessfulReadOfByteZeroDecides) {
    struct Case {
        const char* name;
        fake::Machine setup;
        int exit_code;
    } cases[] = {
        {"close fails", failing({&M::fail_close}, "\x03"), 1},
        {"close fails on 0xFF", failing({&M::fail_close}, "\xFF"), 0},
        {"read fails on 0xFF", failing({&M::fail_read}, "\xFF"), 0},
        {"read fails on 0x03", failing({&M::fail_read}, "\x03"), 0},
        {"open fails", failing({&M::fail_open_read}, "\x03"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fake::run(c.setup, dispchk_main), c.exit_code);
        EXPECT_EQ(fake::machine.screen, "");
        EXPECT_EQ(fake::machine.herc, c.setup.herc);
        EXPECT_EQ(fake::machine.misuse, Calls{});
    }
}

} // namespace
