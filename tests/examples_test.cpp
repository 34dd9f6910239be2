// The example shell scripts that ship with the programs, run with sh as an
// application's installer and removal procedure would run them, on a
// terminal where a key is needed.
#include "support.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/wait.h>

namespace {

// The programs as installed: on PATH.
const bool programs_on_path = [] {
    static ScratchDir wrappers;
    std::string path =
        programs_for_path(wrappers.path()) + ":" + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    return true;
}();

std::string example(const char* name) {
    return std::string(EXAMPLES_DIR) + "/" + name;
}

int exit_code(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// install.sh on a terminal: the menu when nothing is recorded, a key, then
// the drivers for the class of the choice.
TEST(Examples, InstallAsksOnlyWhenNothingIsRecordedAndBranchesOnTheClass) {
    const struct {
        std::string herc;
        const char* key; // nullptr: no menu is expected
        std::string last_line;
        std::string after;
    } cases[] = {
        {bytes({0xFF}), "3", "Copying the EGA and VGA display drivers", bytes({0x04})},
        {bytes({0xFF}), "1", "Copying the CGA and Hercules display drivers", bytes({0x01})},
        {bytes({0x02}), nullptr, "A display is recorded already; run dispset to change it.",
         bytes({0x02})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last_line);
        ScratchDir dir;
        dir.put(c.herc);
        Terminal term;
        term.start("/bin/sh", {example("install.sh")}, dir.path());
        if (c.key) {
            ASSERT_TRUE(term.wait_until([&] { return term.row(prompt_row) == prompt + "."; }))
                << term.screen();
            ASSERT_TRUE(term.wait_for_key_mode());
            term.send(c.key);
        }
        int status = term.wait_exit();
        EXPECT_EQ(exit_code(status), 0) << term.screen();
        EXPECT_NE(term.screen().find(c.last_line + "\n"), std::string::npos) << term.screen();
        EXPECT_EQ(dir.get(), c.after);
    }
}

// No key at all, or Enter while nothing is recorded (dispset exits 1 for the
// code FFh that it keeps): still no choice, so no drivers.
TEST(Examples, InstallWithNoChoiceMadeStops) {
    for (const char* keys : {"x", "\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(keys)));
        ScratchDir dir;
        dir.put(bytes({0xFF}));
        RunOptions options;
        options.dir = dir.path();
        options.input = keys;
        Outcome o = run("/bin/sh", {example("install.sh")}, options);
        EXPECT_TRUE(o.exited_with(1)) << o.status;
        EXPECT_EQ(o.out, dispset_menu + ".\b\nNo display chosen: run install.sh again.\n");
        EXPECT_EQ(dir.get(), bytes({0xFF}));
    }
}

// remove.sh on a terminal: uninstal's text, then which way it went.
TEST(Examples, RemoveStopsOnAMissingDirectoryOrABareDrive) {
    const struct {
        std::vector<std::string> args;
        std::string first_row;
        std::string last_line;
        int exit_code;
    } cases[] = {
        {{"c:"}, std::string(66, '*'), "Nothing removed.", 1},
        {{}, "* To uninstall the Zembrolar program from your hard disk,", "Nothing removed.", 1},
        {{"/opt/zemb"},
         "Would remove /opt/zemb and everything in it.",
         "Would remove /opt/zemb and everything in it.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ScratchDir dir;
        dir.put("keep", false, "zemb.dat");
        std::vector<std::string> args = {example("remove.sh")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Terminal term;
        term.start("/bin/sh", args, dir.path());
        EXPECT_EQ(exit_code(term.wait_exit()), c.exit_code);
        EXPECT_EQ(term.row(0), c.first_row);
        EXPECT_NE(("\n" + term.screen()).find("\n" + c.last_line + "\n"), std::string::npos)
            << term.screen();
        EXPECT_EQ(dir.get("zemb.dat"), "keep");
    }
}

} // namespace
