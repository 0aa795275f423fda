#pragma once
#include <string>
#include <string_view>

namespace plat {

// Text that came from outside (the store, content files, another program) may hold bytes that
// are not UTF-8. The JSON writer refuses such text, and a label or log line would show garbage,
// so it is repaired where it enters: each ill-formed piece becomes one U+FFFD, following the
// Unicode recommendation of replacing every maximal ill-formed subpart. Overlong forms, UTF-16
// surrogates and code points past U+10FFFF count as ill-formed. NUL is valid UTF-8 and stays.
class Utf8 {
public:
    static bool isValid(std::string_view text);
    static std::string repaired(std::string_view text);
};

} // namespace plat
