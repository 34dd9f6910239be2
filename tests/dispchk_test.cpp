// dispchk answers through its exit code alone and never touches herc.dat.
#include "support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cases of tests/dispchk_cases.txt that the host runs.
TEST(Dispchk, ExitCodeTellsWhetherAChoiceIsRecorded) {
    for (const DispchkCase& c : dispchk_cases()) {
        if (c.host < 0)
            continue;
        SCOPED_TRACE(c.line);
        ScratchDir dir;
        std::string program = program_path("dispchk");
        RunOptions options;
        options.dir = dir.path();
        if (c.kind == "file")
            dir.put(c.herc, c.read_only);
        if (c.read_only) {
            options.unprivileged = true;
            program = dir.copy_program(program);
        }
        if (c.kind == "directory") {
            ASSERT_EQ(mkdir((dir / "herc.dat").c_str(), 0755), 0);
        } else if (c.kind == "fifo") {
            ASSERT_EQ(mkfifo((dir / "herc.dat").c_str(), 0666), 0);
        } else if (c.kind == "device") {
            ASSERT_EQ(symlink("/dev/zero", (dir / "herc.dat").c_str()), 0);
        }

        Outcome o = run(program, {"ignored"}, options);
        EXPECT_TRUE(o.exited_with(c.host));
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "");
        if (c.kind == "file") {
            EXPECT_EQ(dir.get(), c.herc);
        }
        if (c.kind == "missing") {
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
