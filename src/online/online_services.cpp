/*
 * Joins the clients together and offers them, the ranks and the server address as services of the
 * world.
 */
#include "online/online_services.h"

#include "core/content/catalogue.h"
#include "engine/world.h"

namespace vx {

online_services::online_services(world& in, server_address address)
    : host(in, std::move(address)),
      battle_pass(host, data_mngr, battle_pass_seasons::load(in.service<catalogue>())) {
    // Reads the flag at each call, because `startup` is constructed after `battle_pass`.
    battle_pass.all_data_recived = [this] { return startup.all_data_recived; };
    in.provide(*this);
    in.provide(ranks);
    in.provide(host.address);
}

} // namespace vx
