#pragma once
#include <memory>
#include <string>

namespace plat {

class Engine;

// The progress of an asynchronous scene operation; done from the next frame on.
struct SceneOperation {
    bool isDone = false;
};

// Scenes are content at "Scenes/<name>": {"name": "...", "objects": [object trees...]}.
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : m_engine(engine) {}

    // Not additive: every object of other scenes that is not kept across loads is destroyed.
    bool loadScene(const std::string& name, bool additive = false);
    // The objects appear at the start of the next frame.
    std::shared_ptr<SceneOperation> loadSceneAsync(const std::string& name, bool additive = true);
    // The scene's objects are destroyed at the start of the next frame; null when not loaded.
    std::shared_ptr<SceneOperation> unloadSceneAsync(const std::string& name);
    bool isLoaded(const std::string& name) const;

private:
    Engine& m_engine;
};

} // namespace plat
