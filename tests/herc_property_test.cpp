// Over many generated herc.dat files and key sequences, dispset changes byte 0
// exactly as its keys say and nothing else, and dispchk changes nothing.
#include "support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

// What dispset makes of keys from a pipe: the code it records, or none when no
// selection key comes before the input ends.
std::optional<unsigned char> chosen_code(const std::string& herc, const std::string& keys) {
    const unsigned char key_codes[] = {0x02, 0x01, 0x03, 0x04};
    for (char key : keys) {
        if (key >= '0' && key <= '3')
            return key_codes[key - '0'];
        if (key == '\r' || key == '\n')
            return herc.empty() ? 0x00 : static_cast<unsigned char>(herc[0]);
    }
    return std::nullopt;
}

TEST(HercDatProperty, DispsetChangesOnlyByteZeroAndDispchkNothing) {
    const unsigned seed = 20261222;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    // Keys mostly from the ones that matter, now and then any byte.
    const std::string likely = "0123\r\n4a\x1b[~O";

    for (int round = 0; round < 200; ++round) {
        std::string herc(below(301), '\0');
        for (char& byte : herc)
            byte = static_cast<char>(below(256));
        if (!herc.empty() && below(4) == 0)
            herc[0] = static_cast<char>("\x01\x02\x03\x04\xFF\x00"[below(6)]);
        std::string keys(below(6), '\0');
        for (char& key : keys)
            key = below(3) == 0 ? static_cast<char>(below(256)) : likely[below(likely.size())];
        char first[8] = "none";
        if (!herc.empty())
            std::snprintf(first, sizeof first, "%02Xh", static_cast<unsigned char>(herc[0]));
        SCOPED_TRACE("round " + std::to_string(round) + ", keys " + ::testing::PrintToString(keys) +
                     ", herc.dat of " + std::to_string(herc.size()) + " bytes, byte 0 " + first);

        ScratchDir dir;
        dir.put(herc);
        RunOptions options;
        options.dir = dir.path();
        options.input = keys;

        Outcome check = run(program_path("dispchk"), {}, options);
        int recorded = !herc.empty() && static_cast<unsigned char>(herc[0]) == 0xFF ? 0 : 1;
        ASSERT_TRUE(check.exited_with(recorded));
        ASSERT_EQ(dir.get(), herc);

        Outcome set = run(program_path("dispset"), {}, options);
        std::optional<unsigned char> code = chosen_code(herc, keys);
        std::string expected = herc;
        if (code) {
            ASSERT_TRUE(set.exited_with(*code > 2 ? 1 : 0));
            if (expected.empty())
                expected.push_back(static_cast<char>(*code));
            else
                expected[0] = static_cast<char>(*code);
        } else {
            ASSERT_TRUE(set.exited_with(2));
        }
        ASSERT_EQ(dir.get(), expected);
    }
}

} // namespace
