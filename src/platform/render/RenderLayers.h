#pragma once
#include <initializer_list>
#include <string>

namespace plat {

// Names of the 32 object layers that cameras cull by (bit n of a culling mask is layer n).
// "Default" is layer 0 and "UI" layer 5; other names are defined by the game.
class RenderLayers {
public:
    static int index(const std::string& name); // -1 when no layer has that name
    static std::string name(int index);
    static void define(int index, const std::string& name);
    static int mask(std::initializer_list<std::string> names);
};

} // namespace plat
