// Text-mode output: every LF goes out as CR LF, however the text falls across
// the output buffer.
#include "platform/text_write.h"

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string written(const std::string& text) {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_NONBLOCK), 0);
    // Writer and reader are the same thread, so the pipe must hold the whole output before the
    // first read; 64 KiB is far above the longest case.
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 16);
    dos::write_text(static_cast<dos::Handle>(ends[1]), text.c_str());
    // With the write end closed, read returns 0 after the last byte and the loop ends.
    close(ends[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    return out;
}

TEST(TextWrite, EveryLineFeedBecomesCarriageReturnLineFeed) {
    // After 127 x's the LF is byte 128 of the text, and its CR LF become bytes 128 and 129 of the
    // output; after 126 they are bytes 127 and 128, after 128 bytes 129 and 130.
    const struct {
        const char* name;
        std::string text;
        std::string out;
    } cases[] = {
        {"empty", "", ""},
        {"one line", "ab\n", "ab\r\n"},
        {"CR already there", "a\r\n", "a\r\r\n"},
        {"LF at the buffer's last place", std::string(127, 'x') + "\n",
         std::string(127, 'x') + "\r\n"},
        {"LF just before it", std::string(126, 'x') + "\n" + "y", std::string(126, 'x') + "\r\ny"},
        {"LF just after it", std::string(128, 'x') + "\n", std::string(128, 'x') + "\r\n"},
        {"nothing but LFs", std::string(200, '\n'),
         [] {
             std::string s;
             for (int i = 0; i < 200; ++i)
                 s += "\r\n";
             return s;
         }()},
        {"long line", std::string(1000, 'z'), std::string(1000, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.text), c.out);
    }
}

} // namespace
