// The analytics event log as a later run finds it: any bytes as the file in the data folder (a
// run killed mid-line, a disk that wrote garbage), then the service starting on it, reporting an
// event, and the state dump reading every line back. Damaged lines are skipped; the events this
// run wrote must still read back, and the dump must serialise.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsEventLog.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AnalyticsTypes.h"
#include "platform/sdk/SdkProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Log::setQuiet(true);
    static const pipette::fuzz::FuzzFolder folder;
    folder.write(plat::AnalyticsEventLog::kFileName, data, size);

    plat::Engine engine;
    engine.time().setClock(std::make_shared<plat::ManualClock>());
    engine.service<plat::DataFolder>().set(folder.path());
    engine.service<plat::SdkProfile>().set(nlohmann::json::object());
    auto& analytics = engine.service<plat::AnalyticsService>();
    analytics.initialize(plat::AnalyticsSettings{});
    analytics.addDesignEvent("fuzz:after");

    const nlohmann::json events = analytics.events();
    if (!events.is_array() || events.size() < 2) std::abort(); // this run's session start and event
    const nlohmann::json& last = events.back();
    if (!last.is_object() || last.value("eventId", std::string()) != "fuzz:after") std::abort();
    (void)analytics.dumpState().dump();
    return 0;
}
