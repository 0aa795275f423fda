#pragma once
#include "IconCanvas.h"

// The gift box of the gift box scene, in sprites on one square of kGiftSize pixels so they
// stack exactly: the box and its lid with the bow (lifted off when the box opens); and the rays
// of light that shine behind the gift and behind the frame reward's showcase.
class GiftBoxArt {
public:
    static constexpr int kGiftSize = 256;

    static IconCanvas Box();
    static IconCanvas Lid();
    static IconCanvas Rays();
};
