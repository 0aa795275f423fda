#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace plat {

// A piece of label text with one look.
struct TextRun {
    std::string text;
    bool hasColor = false;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    float size = 0.0f; // 0: the label's own size
};

// Labels may carry markup: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red>, <b>, <i>,
// <size=N> and their closing tags. Text that does not parse as one of these stays as written,
// so a stray '<' is shown, never swallowed.
class RichText {
public:
    static std::vector<TextRun> parse(const std::string& text);
    static std::string strip(const std::string& text);
    static bool parseColor(const std::string& value, glm::vec4& out);
};

} // namespace plat
