/*
 * Splits text with inline tags into runs of one style each. parse walks the text once with a stack
 * of styles whose top applies to the characters being gathered; applyTag pushes a changed copy for
 * an opening tag and pops for a closing one. An accepted tag ends the current run and disappears,
 * while anything else in angle brackets stays as ordinary text. strip joins the runs of parse, so
 * both agree on what counts as a tag.
 */
#include "platform/widgets/RichText.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace plat {
namespace {
struct Style {
    bool hasColor = false;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    // 0 means that no size tag applies; applyTag refuses sizes of zero or less, so the two cannot
    // be confused.
    float size = 0.0f;
};

std::string unquote(std::string v) {
    // The length check keeps a lone quote from serving as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag to the style stacks; false when the tag is not ours or is malformed.
bool applyTag(const std::string& tag, std::vector<Style>& stack) {
    std::string name = tag, value;
    size_t eq = tag.find('=');
    if (eq != std::string::npos) {
        name = tag.substr(0, eq);
        value = unquote(tag.substr(eq + 1));
    }
    bool closing = !name.empty() && name[0] == '/';
    if (closing) {
        name = name.substr(1);
        if (!value.empty() || (name != "color" && name != "b" && name != "i" && name != "size")) return false;
        // The base style at the bottom is never popped, so stack.back() stays valid. A closing tag
        // with nothing open is still accepted and vanishes from the text.
        if (stack.size() > 1) stack.pop_back();
        return true;
    }
    // Starting from the current top lets nested tags add up: italic inside bold is both.
    Style s = stack.back();
    if (name == "color") {
        if (!RichText::parseColor(value, s.color)) return false;
        s.hasColor = true;
    } else if (name == "b" && value.empty()) {
        s.bold = true;
    } else if (name == "i" && value.empty()) {
        s.italic = true;
    } else if (name == "size") {
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        // The whole value must be a number, so "12px" is refused and its tag stays visible.
        if (value.empty() || *end != '\0' || v <= 0.0f) return false;
        s.size = v;
    } else {
        return false;
    }
    stack.push_back(s);
    return true;
}
} // namespace

bool RichText::parseColor(const std::string& value, glm::vec4& out) {
    static const std::map<std::string, glm::vec4> named = {
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},         {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}};
    auto it = named.find(value);
    if (it != named.end()) {
        out = it->second;
        return true;
    }
    // Either #RRGGBB or #RRGGBBAA; the short form keeps the alpha of 1 set below. "#FF8000"
    // becomes 1, 128/255 (about 0.5), 0 and 1.
    if (value.size() != 7 && value.size() != 9) return false;
    if (value[0] != '#') return false;
    glm::vec4 c{1.0f};
    for (size_t i = 1, k = 0; i < value.size(); i += 2, ++k) {
        // Hex digits only: strtol alone would also take a sign or a space ("#112233-4").
        const auto hex = [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; };
        if (!hex(value[i]) || !hex(value[i + 1])) return false;
        char buf[3] = {value[i], value[i + 1], 0};
        c[static_cast<int>(k)] = static_cast<float>(std::strtol(buf, nullptr, 16)) / 255.0f;
    }
    // Written only once every digit has passed, so a failed parse leaves the caller's colour
    // alone.
    out = c;
    return true;
}

std::vector<TextRun> RichText::parse(const std::string& text) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{Style{}};
    std::string current;
    auto flush = [&] {
        // Adjacent tags such as "<b><i>" therefore produce no empty run between them.
        if (current.empty()) return;
        const Style& s = stack.back();
        runs.push_back({current, s.hasColor, s.color, s.bold, s.italic, s.size});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                // Tried on a copy because flush still needs the old top: in "a<b>c" the "a" must
                // go out plain before bold takes over, and only if the tag is accepted.
                std::vector<Style> trial = stack;
                if (applyTag(tag, trial)) {
                    flush();
                    stack = std::move(trial);
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused '<' advances by one character, so a tag right behind it is still found: "<<b>"
        // keeps the first '<' and then turns bold.
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::strip(const std::string& text) {
    std::string out;
    for (const TextRun& r : parse(text)) out += r.text;
    return out;
}

} // namespace plat
