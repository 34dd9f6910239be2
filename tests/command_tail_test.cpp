// The first argument that the DOS start-up takes from its command tail.
#include "platform/command_tail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// The tail area as DOS leaves it: the bytes, then whatever was in memory after them.
std::optional<std::string> split(const std::string& bytes, char filler = 'X') {
    uint8_t tail[command_tail_size];
    std::memset(tail, filler, sizeof tail);
    std::memcpy(tail, bytes.data(), std::min(bytes.size(), sizeof tail));
    char argument[argument_size];
    std::memset(argument, '#', sizeof argument);
    if (!first_argument(tail, argument))
        return std::nullopt;
    return std::string(argument);
}

TEST(CommandTail, FirstArgumentFollowsTheStartUpRules) {
    const struct {
        const char* rule;
        std::string tail;
        std::optional<std::string> first;
    } cases[] = {
        {"empty tail", "\r", std::nullopt},
        {"blanks and tabs only", " \t  \t\r", std::nullopt},
        {"NUL at once", std::string("\0 c:\r", 5), std::nullopt},
        {"one argument", " C:\\ZEMB\r", "C:\\ZEMB"},
        {"blanks and tabs separate", "\t c:  d:\r", "c:"},
        {"tab ends the argument", "zemb\tx\r", "zemb"},
        {"quoted c:", " \"c:\"\r", "c:"},
        {"quotes keep blanks", " \"my dir\" x\r", "my dir"},
        {"quoted stretch inside a word", " c:\"my dir\"\\z\r", "c:my dir\\z"},
        {"empty quoted argument is present", " \"\"\r", ""},
        {"empty quotes then more", " \"\" c:\r", ""},
        {"unclosed quote runs to the end", " \"c: d:\r", "c: d:"},
        {"backslashes elsewhere are literal", " c:\\\\\r", "c:\\\\"},
        {"one backslash before a quote: literal quote", " a\\\"b\r", "a\"b"},
        {"two backslashes before a quote: one, and the quote opens", " a\\\\\"b c\"\r", "a\\b c"},
        {"three backslashes before a quote: one and a literal quote", " a\\\\\\\"b c\r", "a\\\"b"},
        {"four backslashes before a quote: two", " \\\\\\\\\"x y\"\r", "\\\\x y"},
        {"trailing backslashes before the end", " c:\\\\\\\r", "c:\\\\\\"},
        {"CR cuts the tail", " c:\rd:", "c:"},
        {"NUL cuts the tail", std::string(" zemb\0more\r", 11), "zemb"},
        {"bytes of 80h and above are kept", " \xE3\xFF\r", "\xE3\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(split(c.tail), c.first);
    }
}

TEST(CommandTail, NeverReadsPastTheTailArea) {
    // No terminator anywhere: the argument is the whole area, and nothing after it.
    EXPECT_EQ(split(std::string(command_tail_size, 'z'), 'z'), std::string(command_tail_size, 'z'));
    // Same for a quoted argument and a run of backslashes that meets the end.
    std::string quoted = "\"" + std::string(command_tail_size - 1, 'q');
    EXPECT_EQ(split(quoted, 'q'), std::string(command_tail_size - 1, 'q'));
    std::string slashes = " " + std::string(command_tail_size - 1, '\\');
    EXPECT_EQ(split(slashes, '\\'), std::string(command_tail_size - 1, '\\'));
    EXPECT_EQ(split(std::string(command_tail_size, ' '), ' '), std::nullopt);
}

// A Windows command line is up to 32,767 characters: the split takes a tail
// of any length, and stops at its end.
TEST(CommandTail, TakesATailOfAnyLength) {
    auto split_whole = [](const std::string& tail) -> std::optional<std::string> {
        std::string argument(tail.size() + 1, '#');
        if (!first_argument(reinterpret_cast<const uint8_t*>(tail.data()),
                            static_cast<unsigned>(tail.size()), &argument[0]))
            return std::nullopt;
        return std::string(argument.c_str());
    };
    EXPECT_EQ(split_whole(std::string(300, ' ') + "c:"), "c:");
    EXPECT_EQ(split_whole(" " + std::string(32766, 'z')), std::string(32766, 'z'));
    EXPECT_EQ(split_whole("\"" + std::string(5000, ' ') + "\" x"), std::string(5000, ' '));
    EXPECT_EQ(split_whole(std::string(40000, '\t')), std::nullopt);
    EXPECT_EQ(split_whole(""), std::nullopt);
}

} // namespace
