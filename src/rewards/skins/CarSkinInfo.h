#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plat {
class Sprite;
class Template;
}

namespace pipette {

// One skin of the catalogue, a record of the table "Table/skin.0.json".
class CarSkinInfo {
public:
    int SkinId = 0;
    std::string Prefab; // model template under "cars/"
    std::string Path;   // carried from the table
    std::string Icon;   // icon sprite under "CarSkinIcon/"
    bool Invaild = false; // carried from the table, spelled as the table spells it
    bool IsUnlock = false;

    static constexpr const char* PrefabFolder = "cars/";
    static constexpr const char* IconFolder = "CarSkinIcon/";

    // Called once per record when the catalogue loads; a record needs no preparation.
    void Init() {}
    // Null, with the resources' own line, when the content lacks it.
    std::shared_ptr<plat::Template> GetPrefab() const;
    std::shared_ptr<plat::Sprite> GetIconprite() const;
    std::string IconPath() const { return IconFolder + Icon; }

    // A record from one table element, member by member; an absent member keeps its default and
    // a member of the wrong kind keeps it too, with an error line naming `where`.
    static CarSkinInfo FromJson(const nlohmann::json& element, const std::string& where);
};

} // namespace pipette
