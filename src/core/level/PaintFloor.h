#pragma once
#include <glm/glm.hpp>

#include "platform/render/PropertyBlock.h"
#include "platform/runtime/Component.h"
#include "platform/tween/TweenHelpers.h"

namespace plat {
template <class T>
class ClassBuilder;
class MeshDrawer;
class MeshHolder;
} // namespace plat

namespace pipette {

// One paint region of a level. Its shader shows the held colour inside a paint disc whose
// radius follows the fill amount (0: no paint shown, 1: the whole region), centred where paint
// last entered or left the region. Every shader value goes through one property block per
// region, so recolouring never copies the shared region material.
class PaintFloor : public plat::Component {
    PLAT_COMPONENT(PaintFloor, plat::Component)
public:
    static constexpr glm::vec4 EmptyColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Shader values set through the property block.
    static constexpr const char* ColorProperty = "_Color";
    static constexpr const char* RadiusProperty = "_Radius";
    static constexpr const char* CenterProperty = "_Center";
    static constexpr const char* DiameterProperty = "_BoundingCircleDiameter";
    static constexpr const char* NormalRotationProperties[3] = {"_NormalRotation0", "_NormalRotation1",
                                                                "_NormalRotation2"};
    // The paint disc at full radius spans this many of the mesh's largest half-extents.
    static constexpr float DiameterPerExtent = 2.222727f;

    // Two colours are the same paint when the sum of their squared channel differences is
    // below 1e-5 squared, in single precision.
    static bool SameColor(const glm::vec4& a, const glm::vec4& b);

    // Set in the level template.
    glm::vec4 originPaintColor = EmptyColor;  // target colour; empty: the region needs no paint
    glm::vec4 currentPaintColor = EmptyColor; // colour at level start; empty: starts empty
    float minRadius = 0.1f;
    float maxRadius = 1.0f;

    // Run-time state.
    bool NeedPaint = false;
    bool IsEmpty = true;
    bool IsMatch = false;
    glm::vec4 Color = EmptyColor;

    static void describe(plat::ClassBuilder<PaintFloor>& c);

    // The start state: the start colour, fully shown, or no paint.
    void SetCurrentColor();
    // The goal look for the top-view capture; the region's state is left alone.
    void SetOriginColor();
    // Shows and holds a colour; IsEmpty is the caller's business.
    void SetColor(const glm::vec4& color);
    void SetCenter(const glm::vec3& worldPos);
    void SetFillAmount(float fillAmount);
    plat::FloatTweenPtr DoFillAmount(float target, float dura);
    void SetNormalRotation(const glm::mat4& rot);
    void UpdateMeshInfo();

    float FillAmount() const { return m_fillAmount; }
    const plat::PropertyBlock& Block() const { return propertyBlock; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    void Apply();

    float m_fillAmount = 0.0f;
    plat::PropertyBlock propertyBlock;
    bool m_hasBlock = false;
    plat::Handle<plat::MeshDrawer> meshRenderer;
    plat::Handle<plat::MeshHolder> meshFilter;
};

} // namespace pipette
