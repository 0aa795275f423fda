#pragma once
#include <nlohmann/json.hpp>

namespace plat {

class Engine;

// Every live object as {"path", "active", "components": {"Type": {field: value}}}, in creation order.
nlohmann::json dumpObjects(const Engine& engine);

} // namespace plat
