// Label markup as a UI text shows it: the runs, the text without its tags, and the label measured
// with the game's font (which decodes the bytes as UTF-8). Whatever the bytes, markup must never
// swallow text that is not a tag, and no byte may crash the label.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/RichText.h"
#include "platform/widgets/UIText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Log::setQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t shown = 0;
    for (const plat::TextRun& run : plat::RichText::parse(text)) {
        if (run.text.empty()) std::abort(); // an empty run draws nothing and only costs a batch
        for (int i = 0; i < 4; ++i)
            if (run.hasColor && !(run.color[i] >= 0.0f && run.color[i] <= 1.0f)) std::abort(); // colours are 0..1
        shown += run.text.size();
    }
    const std::string stripped = plat::RichText::strip(text);
    if (stripped.size() != shown || stripped.size() > text.size()) std::abort();

    // Same engine for the whole run: the font is loaded once and each input only relabels.
    static plat::Engine engine;
    static plat::UIText* label = engine.createObject("Label")->addComponent<plat::UIText>();
    label->setText(text);
    label->RichText = (size & 1) == 0;
    (void)label->displayText();
    const float width = label->preferredWidth();
    const float height = label->preferredHeight();
    if (!(width >= 0.0f) || !(height >= 0.0f)) std::abort();
    return 0;
}
