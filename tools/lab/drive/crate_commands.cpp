// Script commands that stand in for the matches and the hours that supply crates take.

#include "app/back_end_choice.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"
#include "online/online_services.h"
#include "server/server.h"
#include "server/storage/belongings.h"

namespace vx::lab {
namespace {

// Changes the player's crates on the game's own server, and waits for the new record.
void change_crates(driver& game, const std::function<void(storage::transaction&, int uid)>& change) {
    data_controller& data_mngr = game.app().world().service<online_services>().data_mngr;
    const auto has_record = [&] { return data_mngr.user_data_recive; };
    server* own = game.app().back_end().embedded();
    if (!own || !game.wait_until(has_record, 30))
        throw script_error("this needs an account on the game's own server");
    own->database().write([&](storage::transaction& t) { change(t, data_mngr.pl.uid); });
    data_mngr.refresh();
    game.wait_until(has_record, 30);
}

} // namespace

void add_crate_commands(command_table& table) {
    table["give-crate"] = [](driver& game, script_line& line) {
        const int size = int(line.number());
        change_crates(game, [&](storage::transaction& t, int uid) { storage::add_crate(t, uid, size, 1); });
    };
    table["crate-arrives"] = [](driver& game, script_line& line) {
        const int slot = int(line.number());
        change_crates(game, [&](storage::transaction& t, int uid) { storage::start_crate(t, uid, slot, 1); });
    };
}

} // namespace vx::lab
