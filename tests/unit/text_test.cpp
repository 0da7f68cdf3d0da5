/*
 * Checks the text helpers on the edges of fixed-size buffers: trailing spaces, a missing nul, and
 * a model name that has to match exactly once its field is trimmed. The cases work on plain memory
 * and need no device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "commands/text.h"
#include "registry/model_name.h"

namespace vrdx4 {
namespace {

TEST(TrimTrailingSpaces, OverwritesOnlyTheTrailingSpaces) {
    struct Case {
        std::string before;
        std::string after;
    };
    // The explicit lengths keep the nuls inside the strings; built from the literal alone, each
    // would end at its first nul.
    const Case cases[] = {
        {std::string("abc  \0", 6), std::string("abc\0\0\0", 6)},
        {std::string("   \0", 4), std::string("\0\0\0\0", 4)},
        {std::string("a b \0", 5), std::string("a b\0\0", 5)},
        {std::string(" x\0", 3), std::string(" x\0", 3)},
        {std::string("ab\t \0", 5), std::string("ab\t\0\0", 5)},
        {std::string("\0  ", 3), std::string("\0  ", 3)},  // nothing after the NUL is text
        {std::string("ab\0  ", 5), std::string("ab\0  ", 5)},
        {std::string("ab  ", 4), std::string("ab\0\0", 4)},  // no NUL: the whole buffer
        {std::string("    ", 4), std::string("\0\0\0\0", 4)},
    };
    for (const Case& c : cases) {
        // Trimming works in place, so it gets a copy and the case stays intact for the failure
        // message.
        std::string text = c.before;
        TrimTrailingSpaces(std::span(text.data(), text.size()));
        EXPECT_EQ(text, c.after) << '"' << c.before << '"';
    }
    // An empty span must be accepted too.
    TrimTrailingSpaces({});
}

TEST(BoundedTextLength, StopsAtTheNulOrTheLimit) {
    EXPECT_EQ(BoundedTextLength("abc", 8), 3u);
    EXPECT_EQ(BoundedTextLength("abcdefghij", 8), 8u);
    EXPECT_EQ(BoundedTextLength("", 8), 0u);
    const std::array<char, 2> unterminated{'x', 'y'};
    EXPECT_EQ(BoundedTextLength(unterminated.data(), unterminated.size()), 2u);
}

TEST(UnitModelName, TrimmedFieldMustBeExactlyTheName) {
    // Builds a field padded with nuls; text longer than the field is cut to fit.
    auto field = [](const std::string& text) {
        std::array<uint8_t, kModelNameFieldSize> bytes{};
        std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
        return bytes;
    };
    const std::string name = "Vardo Orbit Probe Mk-II";
    EXPECT_TRUE(IsUnitModelName(field(name)));
    EXPECT_TRUE(IsUnitModelName(field(name + "         ")));
    // The name has 23 characters, so 9 spaces fill all 32 bytes.
    EXPECT_TRUE(IsUnitModelName(field(name + std::string(32 - name.size(), ' '))));  // no NUL at all
    EXPECT_FALSE(IsUnitModelName(field(name + "I")));
    EXPECT_FALSE(IsUnitModelName(field(name + "-B  ")));
    EXPECT_FALSE(IsUnitModelName(field(name + std::string(32 - name.size(), 'X'))));
    // The tab comes last, so the space before it isn't trailing and the name no longer matches.
    EXPECT_FALSE(IsUnitModelName(field(name + " \t")));
    EXPECT_FALSE(IsUnitModelName(field(" " + name)));
    EXPECT_FALSE(IsUnitModelName(field("Vardo Orbit Probe Mk-I")));
    EXPECT_FALSE(IsUnitModelName(field("")));
    EXPECT_FALSE(IsUnitModelName(field(std::string(32, ' '))));
    // A short field is never read past its end.
    const std::array<uint8_t, 4> shortField{'V', 'a', 'r', 'd'};
    EXPECT_FALSE(IsUnitModelName(shortField));
}

}  // namespace
}  // namespace vrdx4
