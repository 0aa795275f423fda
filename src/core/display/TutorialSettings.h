#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {
class Resources;
class Template;
} // namespace plat

namespace pipette {

// One tutorial: the level template it belongs to and where the hand points first (the region to
// draw from) and second (the region to fill), in the 1242 x 2688 layout the hand positions were
// authored in.
struct Tutorial {
    std::shared_ptr<plat::Template> level;
    std::string levelPath;
    glm::vec2 tutorialStep1{0.0f};
    glm::vec2 tutorialStep2{0.0f};
};

// The tutorials of the first levels, a data asset in content:
//   {"tutorials": [{"level": "Levels/Level01_Ball", "tutorialStep1": [0, -513], "tutorialStep2": [0, 162]}]}
// An entry whose level template is missing or whose steps are not two numbers is dropped with an
// error line.
class TutorialSettings {
public:
    std::vector<Tutorial> tutorials;

    static std::vector<std::string> resourceExtensions() { return {".json", ""}; }
    static std::shared_ptr<TutorialSettings> loadResource(plat::Resources& resources, const std::string& path,
                                                          const std::string& file);
    static std::shared_ptr<TutorialSettings> fromJson(const nlohmann::json& json, const std::string& path,
                                                      plat::Resources& resources);
};

} // namespace pipette
