/*
 * Turns content JSON into live object trees and live trees back into such JSON. The JSON is
 * checked in full before any object is created, so the later passes read names and types without
 * checking again. Building then goes in strict passes that share one FieldContext: first all
 * objects and components, then the field values, then the deferred references, then
 * onFieldsLoaded, and last endBuild. Saving walks a live tree and afterwards shortens the
 * references that point into it, so the result can be instantiated elsewhere.
 */
#include "platform/content/Template.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FieldContext.h"

namespace plat {
namespace {
// The root counts as depth 0, so a node at depth 64 passes and one at 65 is refused. The limit
// also bounds the recursion of buildNode and applyFields, which have no check of their own.
constexpr int kMaxDepth = 64;

// Takes all three numbers or none: [1, 2] and [1, "a", 3] both give the whole fallback, with no
// error line.
glm::vec3 readVec3(const nlohmann::json& node, const char* key, glm::vec3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A template's root has the path "", so its child is plain "Body" and the next level "Body/Tip",
// without a leading slash.
std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
} // namespace

std::shared_ptr<Template> Template::loadResource(Resources& resources, const std::string& path,
                                                 const std::string& file) {
    std::optional<nlohmann::json> j = resources.parseJsonFile(file);
    if (!j) {
        Log::error("cannot read template " + path);
        return nullptr;
    }
    if (j->is_discarded()) {
        Log::error("template " + path + " is not valid JSON");
        return nullptr;
    }
    return fromJson(*j, path);
}

// Stops at the first fault and describes it in problem. Later passes use node["name"] and
// c["type"] on const JSON, where a missing key is undefined behaviour, so whatever they read
// unchecked must be tested here.
bool Template::validNode(const nlohmann::json& node, std::string& problem, int depth) {
    if (depth > kMaxDepth) {
        problem = "object tree is nested too deeply";
        return false;
    }
    if (!node.is_object()) {
        problem = "an object node is not a JSON object";
        return false;
    }
    auto name = node.find("name");
    if (name == node.end() || !name->is_string()) {
        problem = "an object node has no name";
        return false;
    }
    auto comps = node.find("components");
    if (comps != node.end()) {
        if (!comps->is_array()) {
            problem = "\"components\" of " + name->get<std::string>() + " is not an array";
            return false;
        }
        // Only the presence of a type is checked. Whether a class of that name exists is decided
        // in buildNode, which reports an unknown one and still builds the rest.
        for (auto& c : *comps)
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                problem = "a component of " + name->get<std::string>() + " has no type";
                return false;
            }
    }
    auto children = node.find("children");
    if (children != node.end()) {
        if (!children->is_array()) {
            problem = "\"children\" of " + name->get<std::string>() + " is not an array";
            return false;
        }
        for (auto& c : *children)
            if (!validNode(c, problem, depth + 1)) return false;
    }
    return true;
}

std::shared_ptr<Template> Template::fromJson(const nlohmann::json& json, const std::string& source) {
    std::string problem;
    if (!validNode(json, problem, 0)) {
        Log::error("template " + source + ": " + problem);
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    // The caller's JSON is copied once here, so the template doesn't depend on the lifetime of the
    // tree it was read from.
    t->m_json = std::make_shared<const nlohmann::json>(json);
    t->m_name = json["name"].get<std::string>();
    t->m_source = source;
    return t;
}

// Creates the node, its components and then its children, but loads no fields: a field may refer
// to an object that comes later in the tree. Each object is entered in ctx under relPath, the name
// that references use.
SceneObject* Template::buildNode(Engine& engine, const nlohmann::json& node, Transform* parent,
                                 const std::string& relPath, FieldContext& ctx, bool isRoot) {
    SceneObject* o = engine.createObject(node["name"].get<std::string>(), parent);
    // Called for roots only; the callers match it with one endBuild per root after the fields are
    // in.
    if (isRoot) engine.beginBuild(o);
    ctx.addObject(relPath, o);
    Transform& t = o->transform();
    t.setLocalPosition(readVec3(node, "position", glm::vec3(0.0f)));
    t.setLocalEulerAngles(readVec3(node, "euler", glm::vec3(0.0f)));
    t.setLocalScale(readVec3(node, "scale", glm::vec3(1.0f)));
    if (node.contains("layer") && node["layer"].is_number_integer()) o->setLayer(node["layer"].get<int>());
    if (node.contains("active") && node["active"].is_boolean()) o->m_activeSelf = node["active"].get<bool>();
    if (node.contains("components"))
        for (auto& c : node["components"]) {
            std::string type = c["type"].get<std::string>();
            const ClassInfo* info = ClassRegistry::global().find(type);
            if (!info) {
                ctx.error("unknown component type " + type + " on " + o->path());
                continue;
            }
            Component* comp = o->addComponent(*info);
            if (!comp) continue;
            if (c.contains("enabled") && c["enabled"].is_boolean()) comp->m_enabled = c["enabled"].get<bool>();
        }
    if (node.contains("children"))
        for (auto& c : node["children"])
            buildNode(engine, c, &t, childPath(relPath, c["name"].get<std::string>()), ctx, false);
    return o;
}

// Walks the same JSON as buildNode a second time and pairs it with the live tree by position, so
// both must skip the same entries and keep the same order.
void Template::applyFields(Engine& engine, const nlohmann::json& node, SceneObject* object, FieldContext& ctx) {
    if (node.contains("components")) {
        size_t index = 0;
        for (auto& c : node["components"]) {
            const ClassInfo* info = ClassRegistry::global().find(c["type"].get<std::string>());
            if (!info || !info->create) continue; // buildNode added no component for it
            // Components were added in content order (unknown and abstract types skipped): find the index-th one.
            Component* comp = index < object->m_components.size() ? object->m_components[index].get() : nullptr;
            // Counted before the checks below, since a component without "fields" still takes a
            // place. With types A, an unknown one and B, the object holds A and B, and B is found
            // at index 1.
            ++index;
            if (!comp) continue;
            auto fields = c.find("fields");
            if (fields == c.end() || !fields->is_object()) continue;
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                const FieldInfo* f = info->findField(it.key());
                if (!f) {
                    ctx.error(info->name + " has no field " + it.key());
                    continue;
                }
                f->load(*comp, it.value(), ctx);
            }
        }
    }
    if (node.contains("children")) {
        // Children have no id in the content; the i-th JSON child belongs to the i-th child
        // transform because buildNode created them in that order.
        size_t i = 0;
        for (auto& c : node["children"]) {
            if (i >= object->transform().children().size()) break;
            applyFields(engine, c, &object->transform().children()[i]->object(), ctx);
            ++i;
        }
    }
}

SceneObject* Template::instantiate(Engine& engine, Transform* parent) const {
    Resources& res = engine.service<Resources>();
    FieldContext ctx(nullptr, &res, m_source);
    SceneObject* root = buildNode(engine, *m_json, parent, "", ctx, true);
    applyFields(engine, *m_json, root, ctx);
    // Waits until every field of the tree has been loaded.
    ctx.resolveDeferred();
    std::vector<SceneObject*> all{root};
    // The list grows while it is walked, which gives the tree level by level: a root with children
    // A and B, and C under A, yields root, A, B, C. An index is used because push_back may move
    // the elements and invalidate iterators.
    for (size_t i = 0; i < all.size(); ++i)
        for (Transform* c : all[i]->transform().children()) all.push_back(&c->object());
    // Components are reached by index with the size read anew each time, so a list that grows
    // during the calls is still walked correctly.
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->components().size(); ++i) o->components()[i]->onFieldsLoaded();
    // Comes last, so that life cycle code finds every field and reference of the tree in place.
    engine.endBuild(root, true);
    return root;
}

std::vector<SceneObject*> Template::instantiateRoots(Engine& engine, const nlohmann::json& roots,
                                                     const std::string& source, int sceneId) {
    std::vector<SceneObject*> out;
    if (!roots.is_array()) {
        Log::error("scene " + source + ": \"objects\" is not an array");
        return out;
    }
    // All roots are checked before the first is built, so one bad root means an empty result and
    // no half-built scene.
    std::string problem;
    for (auto& r : roots)
        if (!validNode(r, problem, 0)) {
            Log::error("scene " + source + ": " + problem);
            return out;
        }
    Resources& res = engine.service<Resources>();
    FieldContext ctx(nullptr, &res, source);
    // buildNode takes no scene id. The target scene is made the active one for the whole build
    // instead, and the previous one is put back after the last endBuild.
    int previous = engine.activeScene();
    engine.setActiveScene(sceneId);
    // Unlike a single template, each root is entered under its own name rather than "", so a field
    // in one tree can name "Door/Handle" in another.
    for (auto& r : roots) out.push_back(buildNode(engine, r, nullptr, r["name"].get<std::string>(), ctx, true));
    // Starts only when all roots exist, so the first root may refer to objects of the last. out[i]
    // was built from roots[i], which keeps the indexes in step.
    for (size_t i = 0; i < out.size(); ++i) applyFields(engine, roots[i], out[i], ctx);
    ctx.resolveDeferred();
    for (SceneObject* root : out) {
        std::vector<SceneObject*> all{root};
        for (size_t i = 0; i < all.size(); ++i)
            for (Transform* c : all[i]->transform().children()) all.push_back(&c->object());
        for (SceneObject* o : all)
            for (size_t i = 0; i < o->components().size(); ++i) o->components()[i]->onFieldsLoaded();
    }
    // A separate loop, so no root starts its life cycle before onFieldsLoaded has run in all of
    // them.
    for (SceneObject* root : out) engine.endBuild(root, true);
    engine.setActiveScene(previous);
    return out;
}

namespace {
// Writes the layout that buildNode and applyFields read. Components and children already marked
// destroyed are left out.
nlohmann::json saveNode(const SceneObject& object) {
    nlohmann::json j;
    j["name"] = object.name();
    j["active"] = object.activeSelf();
    j["layer"] = object.layer();
    glm::vec3 p = object.transform().localPosition(), e = object.transform().localEulerAngles(),
              s = object.transform().localScale();
    j["position"] = {p.x, p.y, p.z};
    j["euler"] = {e.x, e.y, e.z};
    j["scale"] = {s.x, s.y, s.z};
    j["components"] = nlohmann::json::array();
    for (auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo* f : c->classInfo().allFields()) fields[f->name] = f->save(*c);
        j["components"].push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    j["children"] = nlohmann::json::array();
    for (Transform* c : object.transform().children())
        if (!c->object().isDestroyed()) j["children"].push_back(saveNode(c->object()));
    return j;
}

// Fields save references as full paths; a template reads them relative to its root.
void makeRefsRelative(nlohmann::json& j, const std::string& rootPath) {
    if (j.is_array()) {
        for (auto& v : j) makeRefsRelative(v, rootPath);
        return;
    }
    if (!j.is_object()) return;
    // With the root "Level/Door", the reference "Level/Door" becomes "" and "Level/Door/Knob"
    // becomes "Knob". "Level/Doorway" stays as it is, because the prefix compared includes the
    // slash.
    auto ref = j.find("ref");
    if (ref != j.end() && ref->is_string()) {
        std::string path = ref->get<std::string>();
        if (path == rootPath)
            *ref = "";
        else if (path.rfind(rootPath + "/", 0) == 0)
            *ref = path.substr(rootPath.size() + 1);
    }
    // Goes on into every value, since references may sit at any depth inside fields, arrays and
    // child nodes.
    for (auto& [key, value] : j.items()) makeRefsRelative(value, rootPath);
}
} // namespace

nlohmann::json saveTree(const SceneObject& object) {
    nlohmann::json j = saveNode(object);
    makeRefsRelative(j, object.path());
    return j;
}

} // namespace plat
