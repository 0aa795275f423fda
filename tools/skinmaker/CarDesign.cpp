/*
 * Holds the fixed list of car designs as plain data, one row per car. CarModel reads a row's style
 * for proportions, its colours for the painted parts and its extras for the add-ons.
 */
#include "CarDesign.h"

std::vector<CarDesign> CarDesign::catalogue() {
    using S = Style;
    // Black also fills colour slots that a design does not show: only the light bar uses the third
    // colour, and only Car08 has one.
    const glm::vec3 black{0.14f, 0.14f, 0.16f}, white{0.96f, 0.96f, 0.95f};
    // Values follow the member order of CarDesign. Extras combine as bits, so Spoiler | Stripe is
    // 9. Car17 has no extras, yet its accent colours the roll cage.
    return {
        {"Car01", S::Sedan, {0.86f, 0.22f, 0.24f}, black, black, None},
        {"Car02", S::Hatchback, {0.30f, 0.62f, 0.92f}, black, black, None},
        {"Car03", S::Sports, {0.98f, 0.78f, 0.20f}, black, black, Spoiler},
        {"Car04", S::Pickup, {0.36f, 0.70f, 0.35f}, black, black, None},
        {"Car05", S::Van, {0.95f, 0.92f, 0.82f}, black, black, None},
        {"Car06", S::Suv, {0.16f, 0.55f, 0.58f}, {0.22f, 0.22f, 0.24f}, black, RoofRack},
        {"Car07", S::Sedan, {0.99f, 0.80f, 0.13f}, white, black, RoofSign},
        {"Car08", S::Sedan, {0.95f, 0.95f, 0.97f}, {0.92f, 0.18f, 0.20f}, {0.20f, 0.38f, 0.92f}, LightBar},
        {"Car09", S::Sports, {0.98f, 0.50f, 0.15f}, white, black, Spoiler | Stripe},
        {"Car10", S::Jeep, {0.45f, 0.52f, 0.30f}, black, black, SpareWheel},
        {"Car11", S::Mini, {0.62f, 0.50f, 0.86f}, white, black, Stripe},
        {"Car12", S::Sports, {0.95f, 0.52f, 0.65f}, white, black, Stripe},
        {"Car13", S::Pickup, {0.72f, 0.38f, 0.22f}, black, black, RoofRack},
        {"Car14", S::Van, {0.55f, 0.86f, 0.72f}, black, black, None},
        {"Car15", S::Sports, {0.18f, 0.20f, 0.30f}, {0.90f, 0.20f, 0.22f}, black, Spoiler | Stripe},
        {"Car16", S::Limo, {0.12f, 0.12f, 0.14f}, black, black, None},
        {"Car17", S::Buggy, {0.90f, 0.72f, 0.45f}, {0.62f, 0.16f, 0.16f}, black, None},
        {"Car18", S::Van, {0.98f, 0.70f, 0.78f}, {0.99f, 0.93f, 0.70f}, black, RoofSign},
    };
}
