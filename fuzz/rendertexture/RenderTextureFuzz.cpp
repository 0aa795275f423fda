// Render-texture files ("*.rt.json") and feedback-texture files ("*.fbt.json") from any bytes, loaded
// as the content loader loads them, against the game's content (a feedback texture names one of
// its materials). When an offscreen GL context can be had the textures are also made on the GPU,
// cleared, stepped once and read back, as the first frame that uses them does.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/Display.h"
#include "platform/render/FeedbackTexture.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/runtime/Engine.h"

namespace {

// Opened once and never closed: the GL driver keeps blocks of its own until the process ends.
plat::Display* offscreen() {
    static plat::Display* display = [] {
        plat::DisplayOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        return plat::Display::open(o).release();
    }();
    return display;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Log::setQuiet(true);
    static const pipette::fuzz::FuzzFolder folder;
    const std::string file = folder.write("Fuzz.json", data, size);
    const bool gpu = offscreen() != nullptr;

    plat::Engine engine;
    plat::Resources& resources = engine.service<plat::Resources>();
    if (auto texture = plat::RenderTexture::loadResource(resources, "Fuzz", file)) {
        if (texture->width() < 1 || texture->height() < 1) std::abort(); // a texture has pixels
        if (gpu && texture->gpuTexture()) {
            texture->clear(true, true, glm::vec4(1.0f));
            plat::Image picture = texture->readPixels();
            if (picture.width() != texture->width() || picture.height() != texture->height()) std::abort();
        }
    }
    if (auto feedback = plat::FeedbackTexture::loadResource(resources, "Fuzz", file)) {
        if (feedback->size().x < 1 || feedback->size().y < 1) std::abort();
        if (gpu) {
            feedback->initialize();
            feedback->update(engine.service<plat::RenderSystem>());
        }
    }
    return 0;
}
