/*
 * Turns a JSON file into the list of tutorials. loadResource parses the file and hands the result
 * to fromJson, which checks the outer shape and then the entries one by one. An unusable document
 * yields null, while a bad entry is logged and skipped, so the result can be a valid object with
 * an empty list.
 */
#include "core/display/TutorialSettings.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"

namespace pipette {
namespace {
bool readStep(const nlohmann::json& entry, const char* key, glm::vec2& out) {
    auto it = entry.find(key);
    // The checks run left to right: the size is known to be 2 before the elements are read, and
    // out is written only when both are numbers.
    if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}
} // namespace

std::shared_ptr<TutorialSettings> TutorialSettings::loadResource(plat::Resources& resources, const std::string& path,
                                                                 const std::string& file) {
    // An absent parse result becomes JSON null here, so it takes the same error path as a file
    // that holds a plain null.
    nlohmann::json j = resources.parseJsonFile(file).value_or(nlohmann::json());
    if (j.is_discarded() || j.is_null()) {
        plat::Log::error("tutorial settings " + path + " are not readable JSON");
        return nullptr;
    }
    return fromJson(j, path, resources);
}

std::shared_ptr<TutorialSettings> TutorialSettings::fromJson(const nlohmann::json& json, const std::string& path,
                                                             plat::Resources& resources) {
    if (!json.is_object() || !json.contains("tutorials") || !json["tutorials"].is_array()) {
        plat::Log::error("tutorial settings " + path + ": expected {\"tutorials\": [...]}");
        return nullptr;
    }
    auto settings = std::make_shared<TutorialSettings>();
    int index = 0;
    for (const auto& entry : json["tutorials"]) {
        // The index counts skipped entries too, so the number in an error line is the entry's
        // position in the array, from 0.
        const std::string where = path + ": tutorial " + std::to_string(index++);
        Tutorial t;
        if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_string()) {
            plat::Log::error(where + " names no level");
            continue;
        }
        t.levelPath = entry["level"].get<std::string>();
        t.level = resources.load<plat::Template>(t.levelPath);
        if (!t.level) {
            plat::Log::error(where + ": no level template " + t.levelPath);
            continue;
        }
        if (!readStep(entry, "tutorialStep1", t.tutorialStep1) || !readStep(entry, "tutorialStep2", t.tutorialStep2)) {
            plat::Log::error(where + ": tutorialStep1 and tutorialStep2 must be two numbers each");
            continue;
        }
        settings->tutorials.push_back(std::move(t));
    }
    return settings;
}

} // namespace pipette
