#pragma once

namespace pipette {

// When the skin reward comes: after the coin reward or the coin bidding of every
// LevelsPerOffer-th passed level that leads straight on to the next (no frame, no gift box),
// while the catalogue still has a locked skin. The skin on offer is kept in User.SkinRewardToPlayed until the offer ends, so an
// offer cut short (the app killed under its video) comes back with the same skin rather than a
// new draw, as long as that skin is still locked.
class SkinRewardOffer {
public:
    static constexpr int LevelsPerOffer = 5;

    // The skin to offer after passing `level` (1-based), or 0 for none. Draws no skin when one is
    // stored and still locked.
    static int SkinFor(int level);
    // Called where a passed level's reward would start the next level: shows the skin reward
    // for SkinFor(CurrentLevel) under the pop-up layer and stores its skin; true then, and the
    // pop-up starts the next level when it ends. False: the caller starts the next level.
    static bool OpenIfDue();
};

} // namespace pipette
