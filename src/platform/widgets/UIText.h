#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/RichText.h"
#include "platform/widgets/UIGraphic.h"

namespace plat {

class FontMetrics;

enum class UITextAlignment {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A label: TrueType text by font resource path, em size in UI units, colour and alignment in
// its rectangle. Lines break at '\n' only. With RichText on, markup tags (see RichText) style the
// runs and are not shown. Labels do not catch the pointer unless RaycastTarget is set, so text
// laid over a button or the touch surface never swallows a tap.
class UIText : public UIGraphic {
    PLAT_COMPONENT(UIText, UIGraphic)
public:
    static constexpr const char* kDefaultFont = "Fonts/Comfortaa-Bold";

    std::string Text;
    std::string Font = kDefaultFont;
    float FontSize = 36.0f;
    UITextAlignment Alignment = UITextAlignment::MiddleCenter;
    bool RichText = true;
    float LineSpacing = 1.0f;

    UIText() { RaycastTarget = false; }
    static void describe(ClassBuilder<UIText>& c);

    const std::string& text() const { return Text; }
    void setText(const std::string& text) { Text = text; }
    const std::string& font() const { return Font; }
    void setFont(const std::string& path) { Font = path; }
    float fontSize() const { return FontSize; }
    void setFontSize(float size) { FontSize = size; }
    UITextAlignment alignment() const { return Alignment; }
    void setAlignment(UITextAlignment a) { Alignment = a; }

    // A run's code points between two line breaks; a line is the pieces between two breaks.
    struct Piece {
        size_t run;
        std::u32string text; // may be empty: the run still sets the line's height
    };
    using Line = std::vector<Piece>;

    // What is shown: the text without its markup. This, the runs and the lines are worked out
    // again only when the text or RichText changes, so a label painted every frame parses nothing.
    const std::string& displayText() const;
    const std::vector<TextRun>& runs() const;
    const std::vector<Line>& lines() const;
    // Measured with the font (an estimate of half the size per character when the font is
    // missing); in UI units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The font, loaded on first use; null when the resource is missing (logged once per path).
    std::shared_ptr<FontMetrics> fontMetrics() const;

    bool hasVisibleContent() const override;

private:
    void parse() const;

    mutable std::string m_parsedText;
    mutable bool m_parsedRich = false;
    mutable bool m_parsed = false;
    mutable std::vector<TextRun> m_runs;
    mutable std::vector<Line> m_lines;
    mutable std::string m_shown;
    mutable std::shared_ptr<FontMetrics> m_font;
    mutable std::string m_fontPath;
    mutable bool m_fontTried = false;
};

} // namespace plat
