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
        EXPECT_TRUE(o.exited_with(c.exit_code)) << o.status;
        EXPECT_EQ(dir.get(), c.after);
    }
}

} // namespace
