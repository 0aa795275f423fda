/*
 * Holds the surface size, kept at 1 x 1 or more, and derives layout scales from it; a real size
 * change advances the generation.
 */
#include "platform/widgets/Screen.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"

namespace plat {

Screen::Screen(Engine& engine) : m_size(engine.service<DeviceProfile>().screenSize()) {
    m_size = glm::max(m_size, glm::ivec2(1));
}

void Screen::setSize(int width, int height) {
    glm::ivec2 s(std::max(width, 1), std::max(height, 1));
    if (s == m_size) return;
    m_size = s;
    ++m_generation;
}

float Screen::scaleFor(glm::vec2 referenceSize) const {
    glm::vec2 ref = glm::max(referenceSize, glm::vec2(1.0f));
    // The smaller ratio wins: 1080 x 2400 against 720 x 1280 gives min(1.5, 1.875) = 1.5.
    return std::min(static_cast<float>(m_size.x) / ref.x, static_cast<float>(m_size.y) / ref.y);
}

} // namespace plat
