/*
 * Sends blending, culling and depth writes to GL, skipping the calls when the remembered value
 * already matches. What is remembered belongs to this object alone and holds only while nothing
 * else changes those states, which is why both begin methods and rest() forget it first. A pass
 * calls a begin, then the setters as its draws need, then rest().
 */
#include "platform/render/gl/GlDrawState.h"

#include <GLES3/gl3.h>

#include "platform/render/Material.h"
#include "platform/render/gl/GlVertexArray.h"

namespace plat {

void GlDrawState::forget() {
    m_blend = m_cull = m_depthWrite = -1;
}

void GlDrawState::beginDepthTested(bool counterClockwiseFront) {
    forget();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(counterClockwiseFront ? GL_CCW : GL_CW);
}

void GlDrawState::beginOverlay() {
    forget();
    glDisable(GL_DEPTH_TEST);
    setCull(CullMode::Off);
    setDepthWrite(false);
    setBlend(BlendMode::Alpha);
}

void GlDrawState::setBlend(BlendMode mode) {
    int blend = static_cast<int>(mode);
    if (blend == m_blend) return;
    m_blend = blend;
    switch (mode) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5
        // * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds the colour scaled by its alpha and keeps the destination's alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void GlDrawState::setCull(CullMode mode) {
    int cull = static_cast<int>(mode);
    if (cull == m_cull) return;
    m_cull = cull;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

void GlDrawState::setDepthWrite(bool on) {
    int depthWrite = on ? 1 : 0;
    if (depthWrite == m_depthWrite) return;
    m_depthWrite = depthWrite;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlDrawState::rest() {
    forget();
    setBlend(BlendMode::Opaque);
    setCull(CullMode::Off);
    setDepthWrite(true);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(0);
    GlVertexArray::unbind();
}

} // namespace plat
