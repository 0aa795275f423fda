#pragma once
#include <string>

#include "platform/system/JavaValue.h"

namespace plat {
class Engine;
}

namespace pipette {

// Short Android toasts for the ad subsystem's debug lines (Logger, when its DEBUG flag is on).
// One per engine, made on first use; Init finds the player's activity and its application
// context through the Java bridge, on Android only, so elsewhere nothing is ever shown.
class ToastMessage {
public:
    explicit ToastMessage(plat::Engine& engine) : m_engine(engine) {}
    static ToastMessage& Instance();

    void Init();
    // Posts the toast to the activity's UI thread.
    void showToastOnUiThread(const std::string& text);

private:
    plat::Engine& m_engine;
    plat::JavaValue m_activity;
    plat::JavaValue m_context;
};

} // namespace pipette
