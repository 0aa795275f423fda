#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
}

namespace pipette {

class PaintFloor;

// A level: the picture made of paint regions. It knows which regions need paint, works out the
// share of them that hold their target colour, tells the play controller when all of them do,
// and every frame turns the regions' lighting normals by the animated `euler`.
class Level : public plat::Component {
    PLAT_COMPONENT(Level, plat::Component)
public:
    // The level whose first matching drop opens the rate dialog instead of the success check.
    static constexpr int RateLevel = 25;

    std::vector<plat::Handle<PaintFloor>> paintFloors; // every region, in a fixed order
    glm::vec3 euler{0.0f};                              // degrees, animated by NormalRotationAnim
    int NeedPaintFloorCount = 0;                        // counted at creation

    static void describe(plat::ClassBuilder<Level>& c);

    void Setup() {}
    void StartNormalRotation();
    void SetNormalRotation(const glm::vec3& degrees);
    // Regions that need paint and hold their target colour.
    int MatchedCount() const;
    float ProgressRatio() const;
    void UpdateProgress();
    void CheckSucc();
    void Succ();

    void onCreate() override;
    void onLateUpdate() override { SetNormalRotation(euler); }
};

} // namespace pipette
