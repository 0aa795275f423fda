/*
 * Turns one element of the skin table into a record and loads the record's model and icon on
 * request. The read helpers share one rule: they write to their output only when the member is
 * present and of the right kind, so the defaults set in the class survive bad data.
 */
#include "rewards/skins/CarSkinInfo.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Engine.h"

namespace pipette {
namespace {

void wrongKind(const std::string& where, const char* member, const char* expected) {
    plat::Log::error(where + ": member \"" + member + "\" is not " + expected + ", left at its default");
}

// Accepts integers and whole-numbered floats: 3 and 3.0 both give 3, while 3.5 or "3" is reported
// and leaves out unchanged. An explicit null counts as present and is reported too.
void readInt(const nlohmann::json& e, const char* member, int& out, const std::string& where) {
    auto it = e.find(member);
    if (it == e.end()) return;
    // Compared as a 64-bit value, so 3000000000 is seen to be out of range before it is narrowed
    // to int.
    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX) {
        out = static_cast<int>(it->get<int64_t>());
    } else if (it->is_number_float() && std::floor(it->get<double>()) == it->get<double>() &&
               std::fabs(it->get<double>()) <= 2147483647.0) {
        out = static_cast<int>(it->get<double>()); // 3.0 written by a spreadsheet export
    } else {
        wrongKind(where, member, "a 32-bit integer");
    }
}

void readString(const nlohmann::json& e, const char* member, std::string& out, const std::string& where) {
    auto it = e.find(member);
    if (it == e.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        wrongKind(where, member, "a string");
}

void readBool(const nlohmann::json& e, const char* member, bool& out, const std::string& where) {
    auto it = e.find(member);
    if (it == e.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        wrongKind(where, member, "a boolean");
}

} // namespace

// Goes to the resources service on every call; the record keeps no pointer to the template.
std::shared_ptr<plat::Template> CarSkinInfo::GetPrefab() const {
    return plat::Engine::current().service<plat::Resources>().load<plat::Template>(PrefabFolder + Prefab);
}

std::shared_ptr<plat::Sprite> CarSkinInfo::GetIconprite() const {
    return plat::Engine::current().service<plat::Resources>().load<plat::Sprite>(IconPath());
}

// Returns a record even when every member is missing, with SkinId 0 and empty names. An IsUnlock
// of true in the table makes the skin owned from the start, because SkinManager::Init only ever
// sets that flag.
CarSkinInfo CarSkinInfo::FromJson(const nlohmann::json& element, const std::string& where) {
    CarSkinInfo info;
    readInt(element, "SkinId", info.SkinId, where);
    readString(element, "Prefab", info.Prefab, where);
    readString(element, "Path", info.Path, where);
    readString(element, "Icon", info.Icon, where);
    readBool(element, "Invaild", info.Invaild, where);
    readBool(element, "IsUnlock", info.IsUnlock, where);
    return info;
}

} // namespace pipette
