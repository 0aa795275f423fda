#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class Engine;
class Resources;
class SceneObject;
class Transform;
class FieldContext;

// An object tree in content JSON, instantiated as often as needed:
//   {"name": "Dropper", "active": true, "layer": 0,
//    "position": [0, 1, 0], "euler": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Dropper", "enabled": true, "fields": {"Speed": 2,
//                    "Tip": {"ref": "Body/Tip"}, "Blob": {"ref": "Body/Blob", "component": "MeshDrawer"},
//                    "FxPrefab": "Effects/Splash"}}],
//    "children": [ ... ]}
// References name objects by path relative to the root ("" is the root); resources by path.
class Template {
public:
    static std::vector<std::string> resourceExtensions() { return {".json", ""}; }
    static std::shared_ptr<Template> loadResource(Resources& resources, const std::string& path,
                                                  const std::string& file);
    // Null (with an error line) when the JSON is not an object tree.
    static std::shared_ptr<Template> fromJson(const nlohmann::json& json, const std::string& source);

    const std::string& name() const { return m_name; }
    const std::string& source() const { return m_source; }
    const nlohmann::json& json() const { return *m_json; }

    // Builds the tree, wires references and fields, then runs the life cycle (onCreate/onEnable)
    // for what is active. The root keeps its local pose from the content under the parent.
    SceneObject* instantiate(Engine& engine, Transform* parent = nullptr) const;

    // Builds several root trees as one unit, so references may cross between them (scenes).
    static std::vector<SceneObject*> instantiateRoots(Engine& engine, const nlohmann::json& roots,
                                                      const std::string& source, int sceneId);

private:
    static bool validNode(const nlohmann::json& node, std::string& problem, int depth);
    static SceneObject* buildNode(Engine& engine, const nlohmann::json& node, Transform* parent,
                                  const std::string& relPath, FieldContext& ctx, bool isRoot);
    static void applyFields(Engine& engine, const nlohmann::json& node, SceneObject* object, FieldContext& ctx);
    std::string m_name;
    std::string m_source;
    // Shared and never changed after loading, so copies of a template cost no copy of its tree.
    std::shared_ptr<const nlohmann::json> m_json;
};

// The object tree of a live object written back as template JSON, so it can be copied: references
// into the tree are relative to its root, as in content (references outside it stay full paths).
nlohmann::json saveTree(const SceneObject& object);

} // namespace plat
