/*
 * Holds the colour state of a region and shows it through a single property block on the mesh
 * drawer. Each setter changes its own entries and then sends the whole block with Apply, so
 * entries set earlier stay in force. onCreate must come first, as it fetches the drawer and the
 * mesh holder the rest works on.
 */
#include "core/level/PaintFloor.h"

#include <algorithm>

#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(PaintFloor)

void PaintFloor::describe(plat::ClassBuilder<PaintFloor>& c) {
    c.field("originPaintColor", &PaintFloor::originPaintColor)
        .field("currentPaintColor", &PaintFloor::currentPaintColor)
        .field("minRadius", &PaintFloor::minRadius)
        .field("maxRadius", &PaintFloor::maxRadius)
        .field("NeedPaint", &PaintFloor::NeedPaint)
        .field("IsEmpty", &PaintFloor::IsEmpty)
        .field("IsMatch", &PaintFloor::IsMatch)
        .field("Color", &PaintFloor::Color)
        .field("m_fillAmount", &PaintFloor::m_fillAmount);
}

// Compares squared distances over all four channels, alpha included. One step of 1/255, about
// 0.0039, is far above the 0.00001 limit and so makes a different colour.
bool PaintFloor::SameColor(const glm::vec4& a, const glm::vec4& b) {
    glm::vec4 d = a - b;
    float sq = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    return sq < 1e-5f * 1e-5f;
}

void PaintFloor::onCreate() {
    IsMatch = false;
    plat::MeshDrawer* renderer = object().getComponent<plat::MeshDrawer>();
    meshRenderer = renderer ? renderer->handle<plat::MeshDrawer>() : nullptr;
    plat::MeshHolder* filter = object().getComponent<plat::MeshHolder>();
    meshFilter = filter ? filter->handle<plat::MeshHolder>() : nullptr;
    NeedPaint = !SameColor(originPaintColor, EmptyColor);
    propertyBlock.clear();
    m_hasBlock = true;
}

void PaintFloor::onEnable() {
    // Before onCreate there is no drawer or mesh to work on.
    if (!m_hasBlock) return;
    SetCurrentColor();
    UpdateMeshInfo();
}

// The mesh may only arrive after the first enabling (built by a component further down).
void PaintFloor::onStart() { UpdateMeshInfo(); }

void PaintFloor::Apply() {
    if (plat::MeshDrawer* r = meshRenderer.get()) r->setPropertyBlock(propertyBlock);
}

// A change to currentPaintColor shows only after this call, which also brings the flags in line
// and sets the fill to 0 or 1 at once.
void PaintFloor::SetCurrentColor() {
    propertyBlock.setColor(ColorProperty, currentPaintColor);
    Color = currentPaintColor;
    IsMatch = SameColor(currentPaintColor, originPaintColor);
    Apply();
    IsEmpty = SameColor(currentPaintColor, EmptyColor);
    SetFillAmount(IsEmpty ? 0.0f : 1.0f);
}

// Changes the picture and the fill only; the current colour and the flags stay, so SetCurrentColor
// can bring the real state back.
void PaintFloor::SetOriginColor() {
    propertyBlock.setColor(ColorProperty, originPaintColor);
    Apply();
    SetFillAmount(SameColor(originPaintColor, EmptyColor) ? 0.0f : 1.0f);
}

// Leaves currentPaintColor, IsEmpty and the fill alone, so the caller can animate the fill
// separately.
void PaintFloor::SetColor(const glm::vec4& color) {
    propertyBlock.setColor(ColorProperty, color);
    Color = color;
    IsMatch = SameColor(color, originPaintColor);
    Apply();
}

void PaintFloor::SetCenter(const glm::vec3& worldPos) {
    propertyBlock.setVector(CenterProperty, glm::vec4(worldPos.x, worldPos.z, 0.0f, 0.0f));
    Apply();
}

void PaintFloor::SetFillAmount(float fillAmount) {
    m_fillAmount = fillAmount;
    // Only the radius is clamped, not the stored amount: between radii 0.1 and 2, a fill of 0.5
    // gives 1.05, and 1.2 gives 2.
    propertyBlock.setFloat(RadiusProperty, minRadius + (maxRadius - minRadius) * std::clamp(fillAmount, 0.0f, 1.0f));
    Apply();
}

plat::FloatTweenPtr PaintFloor::DoFillAmount(float target, float dura) {
    return plat::tweenFloat([this] { return m_fillAmount; }, [this](float v) { SetFillAmount(v); }, target, dura,
                            *this);
}

void PaintFloor::SetNormalRotation(const glm::mat4& rot) {
    // glm is column-major: row i is (m[0][i], m[1][i], m[2][i]).
    for (int i = 0; i < 3; ++i)
        propertyBlock.setVector(NormalRotationProperties[i], glm::vec4(rot[0][i], rot[1][i], rot[2][i], 0.0f));
    Apply();
}

void PaintFloor::UpdateMeshInfo() {
    plat::MeshHolder* filter = meshFilter.get();
    plat::Mesh* mesh = filter ? filter->get() : nullptr;
    if (!mesh) return;
    const plat::Bounds& b = mesh->bounds();
    float largest = std::max({b.extents.x, b.extents.y, b.extents.z});
    propertyBlock.setFloat(DiameterProperty, DiameterPerExtent * largest);
    Apply();
    minRadius = 0.1f;
    // The bounds are in the mesh's own space, while SetCenter expects a world position.
    SetCenter(filter->transform().transformPoint(b.center));
}

} // namespace pipette
