#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Template.h"
#include "platform/render/Asset.h"

namespace pipette::test {

// A screen template with nothing but a named rectangle, for a screen manager field whose real
// template a test does not need: opening it leaves an object of that name under the layer.
inline plat::Asset<plat::Template> standInScreen(const std::string& name) {
    nlohmann::json tree = {{"name", name}, {"components", {{{"type", "UIRect"}}}}, {"children", nlohmann::json::array()}};
    return plat::Asset<plat::Template>(plat::Template::fromJson(tree, "test/" + name));
}

} // namespace pipette::test
