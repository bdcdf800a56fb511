// What runs from launch to quit beside the scenes: error reports and adverts. It lends them to the world,
// defines the start-up scene there, and must go before the world does.
#pragma once

#include "startup/adverts/advert_broker.h"
#include "startup/adverts/house_adverts.h"
#include "startup/reports/crash_report_init.h"
#include "startup/reports/error_logger.h"
#include "startup/reports/profile_reports.h"
#include "startup/reports/trace_error.h"

namespace vx {

class startup_services {
public:
    explicit startup_services(world& home);
    ~startup_services();

    // For an exception that ends the app. It waits a moment for the upload.
    void report_fatal(const std::exception& error);

private:
    world& home;
    error_logger uploads;
    profile_reports crash_file, error_file;
    CrashReportInit crashes;
    TraceError errors;
    house_adverts house;
    advert_broker broker;
};

} // namespace vx
