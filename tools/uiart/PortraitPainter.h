#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "IconCanvas.h"

// The clients of the bidding screen: round head-and-shoulders portraits in the flat style of the
// emoji, each a person of their own (hair, skin, clothes, hats, glasses, beards), so three drawn
// at random never look alike.
class PortraitPainter {
public:
    static constexpr int kSize = 384;

    enum class Hair { Cap, Long, Curly, Bun, Bald, Pigtails };
    enum class Hat { None, Beanie, TopHat, Beret, Bow };

    struct Look {
        const char* name;
        glm::vec4 background;
        glm::vec4 skin;
        glm::vec4 hairColour;
        Hair hair = Hair::Cap;
        glm::vec4 shirt;
        Hat hat = Hat::None;
        glm::vec4 hatColour{0.0f};
        bool glasses = false;
        bool monocle = false;
        bool mustache = false;
        bool beard = false;
        bool goatee = false;
        bool earrings = false;
        bool blush = false;
        bool stripes = false;
    };

    // The shipped clients, in file order ("Client1" ...).
    static const std::vector<Look>& Clients();
    // The people a skin dresses the painter as, one per skin of the table ("Skin01" ...), shown
    // by the skin reward.
    static constexpr int kPeopleSkins = 18;
    static const std::vector<Look>& PeopleSkins();
    static IconCanvas Paint(const Look& look);
};
