// The programs started with standard descriptors closed: herc.dat never takes
// their place, so no byte of it is read as a key and none of it is written
// but byte 0 by a key's choice.
#include "support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

void close_all_three() {
    close(0);
    close(1);
    close(2);
}

TEST(ClosedDescriptors, HercDatNeverTakesAStandardDescriptor) {
    struct Case {
        const char* name;
        void (*close_them)();
        const char* program;
        std::vector<std::string> args;
        std::optional<std::string> keys; // on a pipe; none: the descriptor left as it is
        int exit_code;
        std::string after;
    } cases[] = {
        {"dispset <&-", [] { close(0); }, "dispset", {}, "", 2, bytes({0x03, 0x30, 0x31})},
        {"dispset >&-", [] { close(1); }, "dispset", {}, "0", 0, bytes({0x02, 0x30, 0x31})},
        {"dispset 2>&-", [] { close(2); }, "dispset", {}, "", 2, bytes({0x03, 0x30, 0x31})},
        {"dispset, all three closed",
         close_all_three,
         "dispset",
         {},
         "",
         2,
         bytes({0x03, 0x30, 0x31})},
        {"dispchk <&-", [] { close(0); }, "dispchk", {}, "", 1, bytes({0x03, 0x30, 0x31})},
        {"dispchk >&-", [] { close(1); }, "dispchk", {}, "", 1, bytes({0x03, 0x30, 0x31})},
        {"dispchk 2>&-", [] { close(2); }, "dispchk", {}, "", 1, bytes({0x03, 0x30, 0x31})},
        {"dispchk, all three closed",
         close_all_three,
         "dispchk",
         {},
         "",
         1,
         bytes({0x03, 0x30, 0x31})},
        {"uninstal c: <&-", [] { close(0); }, "uninstal", {"c:"}, "", 7, bytes({0x03, 0x30, 0x31})},
        {"uninstal >&-", [] { close(1); }, "uninstal", {}, "", 7, bytes({0x03, 0x30, 0x31})},
        {"uninstal C:\\ZEMB 2>&-",
         [] { close(2); },
         "uninstal",
         {"C:\\ZEMB"},
         "",
         6,
         bytes({0x03, 0x30, 0x31})},
        {"uninstal c:, all three closed",
         close_all_three,
         "uninstal",
         {"c:"},
         "",
         7,
         bytes({0x03, 0x30, 0x31})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.put(bytes({0x03, 0x30, 0x31}));
        RunOptions options;
        options.dir = dir.path();
        options.input = c.keys;
        options.in_child = c.close_them;
        Outcome o = run(program_path(c.program), c.args, options);
        EXPECT_TRUE(o.exited_with(c.exit_code));
        EXPECT_EQ(dir.get(), c.after);
    }
}

// Where /dev/null cannot be had (here an empty /dev, in a mount namespace of
// the test's own, as root as in CI), a closed descriptor cannot be filled: the
// program does nothing at all and exits 127, whatever the keys say.
TEST(ClosedDescriptors, WithoutDevNullNothingIsDone) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting over /dev needs root";
    const struct {
        const char* name;
        void (*close_it)();
        const char* program;
        std::vector<std::string> args;
    } cases[] = {
        {"dispset 2>&-", [] { close(2); }, "dispset", {}},
        {"dispset <&-", [] { close(0); }, "dispset", {}},
        {"dispchk >&-", [] { close(1); }, "dispchk", {}},
        {"uninstal c: <&-", [] { close(0); }, "uninstal", {"c:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static void (*close_it)();
        close_it = c.close_it;
        ScratchDir dir;
        dir.put(bytes({0x01, 0x30}));
        RunOptions options;
        options.dir = dir.path();
        options.input = "2";
        options.in_child = [] {
            mount_tmpfs_of_its_own("/dev", "4k");
            close_it();
        };
        Outcome o = run(program_path(c.program), c.args, options);
        EXPECT_TRUE(o.exited_with(127));
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(dir.get(), bytes({0x01, 0x30}));
    }
}

} // namespace
