/*
 * Tells what kind of network the device reports, and separately whether a web page can really be
 * fetched over it, as a device may be connected yet reach nothing.
 */
#include "startup/download/connection_checker.h"

#include "core/safe_calculator.h"
#include "engine/device/http_client.h"
#include "engine/device/reachability.h"
#include "engine/log.h"
#include "engine/world.h"
#include "protocol/server_address.h"

namespace vx {

ConnectionType ConnectionChecker::GetConnectionType(world& in) {
    const auto kind = in.service<reachability>().network();
    return kind == network_kind::local     ? ConnectionType::WIFI
           : kind == network_kind::carrier ? ConnectionType::MOBILENET
                                           : ConnectionType::NOTREACHABLE;
}

task<bool> ConnectionChecker::GetConnectionStatus(world& in) {
    // The maker's web site, the same page as the start-up scene's web-site button.
    auto page = in.service<safeCalculator>().GetString("link_web", "");
    if (const auto* host = in.find_service<server_address>(); host && page.empty())
        page = host->web + '/';
    // With neither a setting nor a host, the answer is false without a request, and nothing is
    // logged.
    if (page.empty())
        co_return false;
    const auto request = http_request::get(page);
    // `in` is held by reference across this wait, so the world must outlive the task.
    const auto reply = co_await in.service<http_client>().fetch(request);
    if (!reply.ok())
        log_error(in, "Connection test failed: " + reply.error);
    co_return reply.ok();
}

} // namespace vx
