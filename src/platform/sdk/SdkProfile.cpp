/*
 * Holds the JSON document from which the simulated services take their settings. A document given
 * through loadFile or set takes precedence; the default resource is read only if none was set by
 * the first lookup.
 */
#include "platform/sdk/SdkProfile.h"

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"

namespace plat {

bool SdkProfile::loadFile(const std::string& file) {
    auto text = Resources::readFile(file);
    if (!text) {
        Log::error("cannot read the SDK profile " + file);
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next. A
    // failed load leaves m_loaded unchanged, so the default can still be read.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("the SDK profile " + file + " is not a JSON object");
        return false;
    }
    set(std::move(doc));
    return true;
}

void SdkProfile::set(nlohmann::json document) {
    // A non-object becomes an empty object and still counts as loaded.
    m_document = document.is_object() ? std::move(document) : nlohmann::json::object();
    m_loaded = true;
}

const nlohmann::json& SdkProfile::document() {
    if (!m_loaded) {
        auto doc = m_engine.service<Resources>().readJson(kDefaultResource);
        if (doc && !doc->is_object()) Log::error(std::string("the SDK profile ") + kDefaultResource + " is not a JSON object");
        set(doc ? std::move(*doc) : nlohmann::json::object());
    }
    return m_document;
}

nlohmann::json SdkProfile::section(const std::string& service) {
    const nlohmann::json& doc = document();
    auto it = doc.find(service);
    if (it == doc.end()) return nlohmann::json::object();
    if (!it->is_object()) {
        Log::error("the SDK profile section \"" + service + "\" is not an object");
        return nlohmann::json::object();
    }
    // Returned by value, so a later set does not change a section already handed out.
    return *it;
}

} // namespace plat
