#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8Test, RepairReplacesEachMaximalIllFormedSubpartOnce) {
    struct Utf8Case {
        std::string in, out;
    };
    const std::string nul("a\0b", 3);
    const Utf8Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA8"},
        {nul, nul},                                  // NUL is UTF-8
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},    // U+10FFFF, the last code point
        {"a\xFF" "b", "a" + kFffd + "b"},            // a byte that never starts anything
        {"\x80\x80", kFffd + kFffd},                 // lone continuation bytes
        {"\xC3", kFffd},                             // cut off at the end
        {"\xE2\x82" "A", kFffd + "A"},               // cut short: one replacement for both bytes
        {"\xC0\xAF", kFffd + kFffd},                 // overlong '/'
        {"\xE0\x80\xAF", kFffd + kFffd + kFffd},     // overlong, three bytes
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},     // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd}, // past U+10FFFF
        // The example of the Unicode standard for the recommended practice.
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + kFffd + kFffd + kFffd + "b" + kFffd + "c" + kFffd + kFffd + "d"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(Utf8::repaired(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(Utf8::isValid(c.in), c.in == c.out) << testing::PrintToString(c.in);
        EXPECT_TRUE(Utf8::isValid(Utf8::repaired(c.in)));
    }
}

} // namespace
} // namespace plat
