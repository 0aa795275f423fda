#include "platform/base/Utf8.h"

namespace plat {
namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `at`, or 0 with `bad` set to the length of the
// maximal ill-formed subpart to replace (at least 1). The second byte's range depends on the
// lead byte: that is what rules out overlongs, surrogates and code points past U+10FFFF.
size_t sequenceAt(std::string_view text, size_t at, size_t& bad) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const bool inRange = at + i < text.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                             byte(at + i) <= (i == 1 ? high : 0xBF);
        if (!inRange) {
            bad = i;
            return 0;
        }
    }
    return length;
}
} // namespace

bool Utf8::isValid(std::string_view text) {
    for (size_t at = 0, bad = 0; at < text.size();) {
        const size_t n = sequenceAt(text, at, bad);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

std::string Utf8::repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0, bad = 0; at < text.size();) {
        const size_t n = sequenceAt(text, at, bad);
        if (n) {
            out.append(text.substr(at, n));
            at += n;
        } else {
            out.append(kReplacement);
            at += bad;
        }
    }
    return out;
}

} // namespace plat
