/*
 * Shows debug text as Android toasts through Java calls. Init looks up the activity and its
 * application context; showToastOnUiThread needs both and returns quietly when either is null.
 */
#include "ads/mediator/ToastMessage.h"

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"

namespace pipette {

ToastMessage& ToastMessage::Instance() { return plat::Engine::current().service<ToastMessage>(); }

void ToastMessage::Init() {
    if (!m_engine.service<plat::DeviceProfile>().isAndroid()) return;
    plat::JavaBridge& bridge = m_engine.service<plat::JavaBridge>();
    m_activity = bridge.getStatic(plat::JavaBridge::kPlayerActivityClass, "currentActivity");
    // The context is asked of the activity, so it is looked up only when an activity was found.
    if (!m_activity.isNull()) m_context = bridge.call(m_activity, "getApplicationContext");
}

void ToastMessage::showToastOnUiThread(const std::string& text) {
    if (m_activity.isNull() || m_context.isNull()) return;
    plat::JavaBridge& bridge = m_engine.service<plat::JavaBridge>();
    // Copied into a local so that the runnable carries the value itself instead of reaching back
    // into this object when the UI thread runs it.
    plat::JavaValue context = m_context;
    // Through the engine's log, not the ad Logger: a toast of the toast's own line would never end.
    bridge.call(m_activity, "runOnUiThread", {plat::JavaValue::runnable([&bridge, context, text] {
                    plat::JavaValue length = bridge.getStatic("android.widget.Toast", "LENGTH_SHORT");
                    plat::JavaValue toast = bridge.callStatic("android.widget.Toast", "makeText", {context, text, length});
                    bridge.call(toast, "show");
                    plat::Log::info(": Running on UI thread");
                })});
}

} // namespace pipette
