#pragma once

namespace plat {

enum class BlendMode;
enum class CullMode;

// The fixed-function state draws run under, set in the terms our passes think in. Between a
// begin and rest() the object remembers what it set, so that state a run of draws shares is sent
// once (most materials of a frame blend and cull alike). Each begin forgets, since other passes
// may have touched GL since, so its first setting of each always reaches GL.
//
// Between passes GL rests in one state that every pass starts from and that readbacks, copies
// and the next pass expect: no blending, no culling, depth test and depth writes on, no program
// and no vertex array bound.
class GlDrawState {
public:
    // World draws: depth-tested, less or equal (a draw at the depth of an earlier one still
    // lands). Front faces wind clockwise, or counter-clockwise for views built in GL's own frame.
    void beginDepthTested(bool counterClockwiseFront);
    // Screen-space overlays in painting order: no depth test or writes, no culling, alpha blended.
    void beginOverlay();

    void setBlend(BlendMode mode);
    void setCull(CullMode mode);
    void setDepthWrite(bool on);

    // Back to the resting state, whatever was remembered.
    void rest();

private:
    void forget();
    int m_blend = -1;
    int m_cull = -1;
    int m_depthWrite = -1;
};

} // namespace plat
