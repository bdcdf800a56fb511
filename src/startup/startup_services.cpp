/*
 * Builds the services that last from launch to quit, lends three of them to the world by type, and
 * takes those three back before their owner dies. The world must already hold device_info when
 * construction starts, because the report paths come from it, and http_client by the time a fatal
 * error is reported.
 */
#include "startup/startup_services.h"

#include "engine/device/device_info.h"
#include "engine/device/http_client.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "match/scenes.h"
#include "startup/game_data_chk.h"
#include "startup/notif_mngr.h"
#include "startup/reports/stack_trace.h"

namespace vx {
namespace {

std::filesystem::path report_file(world& in, const char* name) {
    return in.service<device_info>().profile_folder / "reports" / name;
}

routine build_start_up_scene(world& in) {
    in.create("reminder").add<notif_mngr>();
    in.create("start-up").add<game_data_chk>();
    co_return;
}

} // namespace

// Members are built in the order of their declaration, so both files exist before the reporters
// that take them.
startup_services::startup_services(world& home)
    : home(home), uploads(home), crash_file(report_file(home, "crashes.txt")),
      error_file(report_file(home, "errors.txt")), crashes(home, crash_file), errors(home, error_file),
      house(home), broker(home, house, house) {
    home.provide(crashes);
    home.provide(errors);
    home.provide<adverts>(broker);
    // The lambda holds the world alone and nothing of this object, as the destructor leaves the
    // scene defined.
    home.scenes().define(start_up_scene, [&home] { return build_start_up_scene(home); });
}

startup_services::~startup_services() {
    home.withdraw<CrashReportInit>();
    home.withdraw<TraceError>();
    home.withdraw<adverts>();
}

void startup_services::report_fatal(const std::exception& error) {
    crashes.LogException(error);
    uploads.HandleLog(error.what(), stack_trace_text(), log_type::Exception);
    // Comes last, for it can only cover an upload that has already been handed over.
    home.service<http_client>().wait_for_replies(2s);
}

} // namespace vx
