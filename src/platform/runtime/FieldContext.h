#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Reflection.h"

namespace plat {

class SceneObject;
class Resources;

// What a field needs while a tree is being built from content: the objects of the tree by
// relative path (for references, resolved once every object exists) and the resource loader.
class FieldContext {
public:
    FieldContext(SceneObject*, Resources* resources, std::string source)
        : m_resources(resources), m_source(std::move(source)) {}

    Resources* resources() const { return m_resources; }
    const std::string& source() const { return m_source; } // for error lines
    void addObject(const std::string& relativePath, SceneObject* object) { m_objects[relativePath] = object; }
    SceneObject* objectAt(const std::string& relativePath) const;
    void defer(std::function<void()> resolve) { m_deferred.push_back(std::move(resolve)); }
    void resolveDeferred();
    void error(const std::string& message) const;

private:
    Resources* m_resources;
    std::string m_source;
    std::map<std::string, SceneObject*> m_objects;
    std::vector<std::function<void()>> m_deferred;
};

} // namespace plat
