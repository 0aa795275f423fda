/*
 * Keeps one table of 32 layer names, built on first use and shared by the whole process. index()
 * and mask() turn names into numbers by scanning it from layer 0, so the lowest layer wins when
 * two share a name.
 */
#include "platform/render/RenderLayers.h"

#include <array>

#include "platform/base/Log.h"

namespace plat {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[5] = "UI";
        return a;
    }();
    return n;
}
} // namespace

int RenderLayers::index(const std::string& name) {
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string RenderLayers::name(int index) {
    return index >= 0 && index < 32 ? names()[static_cast<size_t>(index)] : std::string();
}

void RenderLayers::define(int index, const std::string& name) {
    if (index < 0 || index >= 32) {
        Log::error("layer " + std::to_string(index) + " is outside 0..31");
        return;
    }
    names()[static_cast<size_t>(index)] = name;
}

// {"Default", "UI"} gives 1 | 32 = 33. An unknown name is logged and adds no bit.
int RenderLayers::mask(std::initializer_list<std::string> layerNames) {
    unsigned m = 0;
    for (const std::string& n : layerNames) {
        int i = index(n);
        if (i < 0)
            Log::error("no layer named " + n);
        else
            m |= 1u << i;
    }
    return static_cast<int>(m);
}

} // namespace plat
