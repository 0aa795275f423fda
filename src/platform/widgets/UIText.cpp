/*
 * Turns a label's text into styled runs, lines and plain display text, and gives its size in UI
 * units. The getters for these go through parse(), which refills the three cached results together
 * when Text or RichText has changed since the last call. References returned earlier then see the
 * new contents. The font is cached apart from them, by path.
 */
#include "platform/widgets/UIText.h"

#include <algorithm>

#include "platform/content/Resources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/FontMetrics.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIText)

void UIText::describe(ClassBuilder<UIText>& c) {
    c.field("Text", &UIText::Text)
        .field("Font", &UIText::Font)
        .field("FontSize", &UIText::FontSize)
        .field("Alignment", &UIText::Alignment)
        .field("RichText", &UIText::RichText)
        .field("LineSpacing", &UIText::LineSpacing);
}

void UIText::parse() const {
    // m_parsed covers the first call: an empty plain text already equals the initial cache keys,
    // yet m_lines must still get its one empty line.
    if (m_parsed && m_parsedRich == RichText && m_parsedText == Text) return;
    m_parsed = true;
    m_parsedRich = RichText;
    m_parsedText = Text;
    if (!RichText)
        m_runs = Text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{Text}};
    else
        m_runs = plat::RichText::parse(Text);
    m_shown.clear();
    // There is one line even without runs. A break inside a run splits it: "a\nb" in run 0 puts
    // piece "a" on the first line and "b" on the second, both with run 0.
    m_lines.assign(1, Line{});
    for (size_t r = 0; r < m_runs.size(); ++r) {
        m_shown += m_runs[r].text;
        std::u32string all = FontMetrics::decodeUtf8(m_runs[r].text);
        size_t start = 0;
        while (true) {
            size_t end = all.find(U'\n', start);
            m_lines.back().push_back({r, all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start)});
            if (end == std::u32string::npos) break;
            m_lines.emplace_back();
            start = end + 1;
        }
    }
}

const std::vector<TextRun>& UIText::runs() const {
    parse();
    return m_runs;
}

const std::vector<UIText::Line>& UIText::lines() const {
    parse();
    return m_lines;
}

const std::string& UIText::displayText() const {
    parse();
    return m_shown;
}

std::shared_ptr<FontMetrics> UIText::fontMetrics() const {
    // A null result is cached too, so a missing font is asked for again only after Font changes.
    if (m_fontTried && m_fontPath == Font) return m_font;
    m_fontTried = true;
    m_fontPath = Font;
    m_font = Font.empty() ? nullptr : engine().service<Resources>().load<FontMetrics>(Font);
    return m_font;
}

float UIText::preferredWidth() const {
    std::u32string all = FontMetrics::decodeUtf8(displayText());
    std::shared_ptr<FontMetrics> font = fontMetrics();
    float widest = 0.0f;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string line = all.substr(start, end - start);
        float w = font ? font->width(line, FontSize) : 0.5f * FontSize * static_cast<float>(line.size());
        widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

float UIText::preferredHeight() const {
    const std::string& shown = displayText();
    if (shown.empty()) return 0.0f;
    float lines = static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1);
    std::shared_ptr<FontMetrics> font = fontMetrics();
    float line = font ? font->lineHeight(FontSize) : 1.2f * FontSize;
    // LineSpacing scales the lines after the first: at size 36 without a font a line is 43.2, so
    // two lines at spacing 1.5 take 43.2 * 2.5 = 108.
    return line * (1.0f + (lines - 1.0f) * LineSpacing);
}

bool UIText::hasVisibleContent() const { return drawColor().a > 0.0f && !displayText().empty(); }

} // namespace plat
