#pragma once
// Each component class declares its fields and named methods once, in a static describe().
// That one declaration drives template loading, state dumps and calls by name (delayed calls,
// button handlers, animation events).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace plat {

class Component;
class SceneObject;
class FieldContext;

using Json = nlohmann::json;

// How values of T are read from content and written into dumps; the specialisations live in
// FieldCodec.h and next to the engine types they serve. Only the names are needed here, so that
// component headers stay clear of the full JSON header.
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<Json(const Component&)> save;
    // Loads a value written in content; references inside the same tree are resolved later through the context.
    std::function<void(Component&, const Json&, FieldContext&)> load;
    // An animated number written straight into the member (element `index` of a vector, -1 for
    // the whole field); false when the field's type takes no number that way.
    std::function<bool(Component&, int index, float value)> animate;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Json& arg)> call;
};

class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;

    const MethodInfo* findMethod(const std::string& method) const;
    const FieldInfo* findField(const std::string& field) const;
    bool isA(const ClassInfo& other) const;
    // Every field of this class and its bases, bases first.
    std::vector<const FieldInfo*> allFields() const;
};

// Type names to class descriptions, for templates that name component types as strings.
class ClassRegistry {
public:
    static ClassRegistry& global();
    void add(const ClassInfo& info);
    const ClassInfo* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, const ClassInfo*> m_classes;
};

} // namespace plat
