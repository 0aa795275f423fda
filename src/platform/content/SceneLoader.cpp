/*
 * Loads and unloads scenes, either at once or queued for the start of the next frame. A load reads
 * the scene's JSON, clears the old scenes unless it is additive, takes a scene id from the engine
 * and has Template build the object trees under it.
 */
#include "platform/content/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/Engine.h"

namespace plat {

bool SceneLoader::loadScene(const std::string& name, bool additive) {
    auto json = m_engine.service<Resources>().readJson("Scenes/" + name);
    if (!json || !json->is_object() || !json->contains("objects")) {
        Log::error("scene " + name + " could not be loaded");
        return false;
    }
    // The old scenes go only once the new JSON has been read and has "objects", so a missing file
    // leaves the running scenes untouched.
    if (!additive) {
        for (const std::string& s : m_engine.loadedScenes()) {
            int id = m_engine.sceneId(s);
            m_engine.unloadSceneObjects(id);
            m_engine.forgetScene(id);
        }
        m_engine.unloadSceneObjects(0);
    }
    int id = m_engine.createSceneId(name);
    if (!additive) m_engine.setActiveScene(id);
    Template::instantiateRoots(m_engine, (*json)["objects"], "Scenes/" + name, id);
    return true;
}

std::shared_ptr<SceneOperation> SceneLoader::loadSceneAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<SceneOperation>();
    // The lambda runs after this call has returned, so it holds its own copy of the name and a
    // share of op. isDone says that the load has run; loadScene's own result goes only to the log.
    m_engine.queueBeforeFrame([this, name, additive, op] {
        loadScene(name, additive);
        op->isDone = true;
    });
    return op;
}

std::shared_ptr<SceneOperation> SceneLoader::unloadSceneAsync(const std::string& name) {
    int id = m_engine.sceneId(name);
    if (id < 0) {
        Log::warning("scene " + name + " is not loaded; nothing to unload");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    m_engine.queueBeforeFrame([this, id, op] {
        m_engine.unloadSceneObjects(id);
        m_engine.forgetScene(id);
        op->isDone = true;
    });
    return op;
}

bool SceneLoader::isLoaded(const std::string& name) const { return m_engine.sceneId(name) >= 0; }

} // namespace plat
