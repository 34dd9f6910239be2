// dispchk answers through its exit code alone and never touches herc.dat.
#include "support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Dispchk, ExitCodeTellsWhetherAChoiceIsRecorded) {
    enum Kind { file, missing, read_only, directory, fifo };
    struct Case {
        const char* name;
        Kind kind;
        std::string herc;
        int exit_code;
    } cases[] = {
        {"missing", missing, "", 0},
        {"directory", directory, "", 0},
        {"FIFO", fifo, "", 0},
        {"0xFF", file, bytes({0xFF}), 0},
        {"0xFF then other bytes", file, bytes({0xFF, 0x01, 0x02, 0x00}), 0},
        {"0x01", file, bytes({0x01}), 1},
        {"0x02", file, bytes({0x02}), 1},
        {"0x03", file, bytes({0x03}), 1},
        {"0x04 then 0xFF", file, bytes({0x04, 0xFF}), 1},
        {"0x00", file, bytes({0x00}), 1},
        {"0xFE", file, bytes({0xFE}), 1},
        {"empty", file, "", 1},
        {"read only 0x03", read_only, bytes({0x03}), 1},
        {"read only 0xFF", read_only, bytes({0xFF}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::string program = program_path("dispchk");
        RunOptions options;
        options.dir = dir.path();
        if (c.kind == file || c.kind == read_only)
            dir.put(c.herc, c.kind == read_only);
        if (c.kind == read_only) {
            options.unprivileged = true;
            program = dir.copy_program(program);
        }
        if (c.kind == directory)
            mkdir((dir / "herc.dat").c_str(), 0755);
        if (c.kind == fifo)
            mkfifo((dir / "herc.dat").c_str(), 0666);

        Outcome o = run(program, {"ignored"}, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "");
        if (c.kind == file || c.kind == read_only) {
            EXPECT_EQ(dir.get(), c.herc);
        }
        if (c.kind == missing) {
            EXPECT_EQ(dir.get(), std::nullopt);
        }
    }
}

// A read of herc.dat that the system reports as failed (EIO, from a library
// put in front of the C library) records no choice, whatever the file holds;
// the same files read as usual are the controls.
TEST(Dispchk, AReadThatFailsRecordsNoChoice) {
    if (const char* why = why_no_preload())
        GTEST_SKIP() << why;
    for (const ReadCase& c : read_cases) {
        SCOPED_TRACE(::testing::PrintToString(c.herc) + (c.read_fails ? ", read fails" : ""));
        ScratchDir dir;
        dir.put(c.herc);
        RunOptions options;
        options.dir = dir.path();
        std::optional<PreloadedLibrary> fault;
        if (c.read_fails)
            fault.emplace(dir, READ_FAILS);
        Outcome o = run(program_path("dispchk"), {}, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(o.out + o.err, "");
        EXPECT_EQ(dir.get(), c.herc);
    }
}

} // namespace
