// Reading and writing herc.dat on real files.
#include "display/display_setting.h"
#include "support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs each test with a scratch directory of its own as the working directory, because the read
// and write functions under test take no path. A test sets up herc.dat through dir, calls those
// functions, then compares the whole file.
class DisplayFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(home, sizeof home), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    // Runs before the members are destroyed, so dir is no longer the working directory when it
    // goes.
    void TearDown() override { ASSERT_EQ(chdir(home), 0); }

    ScratchDir dir;
    char home[4096];
};

TEST_F(DisplayFile, WriteChangesByteZeroAndNothingElse) {
    dir.put(hundred_bytes(0x03));
    DisplayCode code = 0;
    ASSERT_EQ(read_display_code(&code), read_done);
    EXPECT_EQ(code, 0x03);
    EXPECT_EQ(write_display_code(0x01), 0);
    EXPECT_EQ(dir.get(), hundred_bytes(0x01));
}

TEST_F(DisplayFile, EmptyFileReadsNothingAndBecomesOneByte) {
    dir.put("");
    // A value the file cannot supply: reading no byte still counts as read_done, so only an
    // unchanged 5Ah shows that nothing was stored.
    DisplayCode code = 0x5A;
    ASSERT_EQ(read_display_code(&code), read_done);
    EXPECT_EQ(code, 0x5A);
    EXPECT_EQ(write_display_code(0x04), 0);
    EXPECT_EQ(dir.get(), "\x04");
}

TEST_F(DisplayFile, MissingFileStaysMissing) {
    DisplayCode code = 0;
    EXPECT_EQ(read_display_code(&code), not_opened);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(write_display_code(0x02), open_failed);
    EXPECT_EQ(dir.get(), std::nullopt);
}

// For an ordinary user, even when the suite runs as root: the read needs read
// access, the open for update read and write access.
TEST_F(DisplayFile, FileTheUserMayNotWriteOrReadRefusesTheWrite) {
    struct Case {
        const char* name;
        mode_t mode;
        bool opened;
    } cases[] = {{"read only", 0444, true}, {"write only", 0222, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.put("\x02rest");
        ASSERT_EQ(chmod((dir / "herc.dat").c_str(), c.mode), 0);
        // Dropping privileges in a child leaves the parent able to restore the mode and read the
        // file. The child reports through its exit status, and _exit keeps it out of the test
        // framework's own ending.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            become_unprivileged();
            DisplayCode code = 0;
            bool opened = read_display_code(&code) == read_done;
            uint8_t failed = write_display_code(0x04);
            // With mode 0444 the read must give 02h, the file's first byte; with 0222 it must fail
            // and leave code at 0.
            bool read_right = opened == c.opened && code == (c.opened ? 0x02 : 0x00);
            _exit(read_right && failed == open_failed ? 0 : 1);
        }
        int status;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(exit_code(status), 0) << "the child checks the read and the write";
        // Mode 0222 would keep an ordinary user's get from reading the file.
        ASSERT_EQ(chmod((dir / "herc.dat").c_str(), 0644), 0);
        EXPECT_EQ(dir.get(), "\x02rest");
    }
}

} // namespace
