#pragma once
#include <vector>

namespace plat {

class Engine;

// Steps every enabled animator and clip player once per frame, in the animation phase (after
// tweens, before late updates), in the order they were enabled.
class AnimationSystem {
public:
    class Player {
    public:
        virtual ~Player() = default;
        // deltaTime is game time (frozen at time scale 0); unscaled is real frame time.
        virtual void animate(float deltaTime, float unscaledDeltaTime) = 0;
    };

    explicit AnimationSystem(Engine& engine);
    void add(Player* player);
    void remove(Player* player);
    void step();

private:
    Engine& m_engine;
    std::vector<Player*> m_players;
    bool m_stepping = false;
    bool m_removedDuringStep = false;
};

} // namespace plat
