/*
 * Reads the target state from GL when constructed and writes it back when destroyed. Only the
 * scissor's switch is kept, so a rectangle changed in between stays changed.
 */
#include "platform/render/gl/GlSavedTarget.h"

#include <GLES3/gl3.h>

namespace plat {

GlSavedTarget::GlSavedTarget() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_framebuffer);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    m_scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
}

GlSavedTarget::~GlSavedTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_framebuffer));
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    if (m_scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

} // namespace plat
