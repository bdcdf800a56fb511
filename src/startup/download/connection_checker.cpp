#include "startup/download/connection_checker.h"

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
    const auto* host = in.find_service<server_address>();
    if (!host)
        co_return false;
    const auto request = http_request::get(host->web + '/');
    const auto reply = co_await in.service<http_client>().fetch(request);
    if (!reply.ok())
        log_error(in, "Connection test failed: " + reply.error);
    co_return reply.ok();
}

} // namespace vx
