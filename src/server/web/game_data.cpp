/*
 * Builds the one game_data value that the web scripts hand out, from the built-in catalogue, the
 * rewards file and the caller's changes to the settings. The settings come first: read_rewards
 * takes its drawn amounts from the same settings object, so a changed range also moves the most
 * that a crate may bring. A bad setting or rewards file ends the load with an exception, so no
 * half-filled value is returned.
 */
#include "server/web/game_data.h"

#include "core/content/catalogue.h"
#include "core/content/computer_identities.h"
#include "core/content/crate_contents.h"
#include "core/content/strct_all_obj.h"

#include <algorithm>

namespace vx::web {
namespace {

// What this back end serves, and the built-in defaults keep locked.
json_value opened_features() {
    return json_value::object({{"clan_lock", 0}, {"battle_pass_lock", 0}, {"player_reward", 1}});
}

// The opened features go in first and the caller's changes over them, so a change of "clan_lock"
// to 1 locks clans again. The merged set is then applied to the full settings, from which the file
// and the numbers below are taken.
void read_settings(const json_value& changes, game_data& game, strct_all_obj& settings) {
    game.changed_settings = opened_features();
    for (const auto& [name, value] : changes.members())
        game.changed_settings.set(name, value);
    // dump would put a text in quotation marks, so texts are passed as they are; other values go
    // in as their JSON form, such as 0 as "0".
    for (const auto& [name, value] : game.changed_settings.members())
        settings.set(name, value.is_text() ? value.text() : value.dump());

    // The key must exist and hold a float: the result of find is used unchecked, and std::get
    // throws for another type.
    const auto number = [&](const char* key) { return std::get<float>(*settings.find(key)); };
    game.settings_file = settings.to_json();
    game.newest_version = number("sv_last_game_version");
    game.exit_xp = static_cast<int>(number("total_xp_exit"));
    game.match_length = static_cast<int>(number("sv_time_game"));
    // Five points for each point of two enemies' health, and a hundred each for far more buildings than fit.
    game.max_match_xp = static_cast<int>(number("sv_first_damage") * 2 * 5) + 300 * 100;
}

// The most that one drawn item can bring: a whole amount from the least up to, and without, the most.
int most_drawn(const strct_all_obj& settings, const std::string& range) {
    const auto number = [&](const std::string& key) { return int(std::get<float>(*settings.find(key))); };
    // With 5 and 10 the most is 9. With 5 and 5 it is 5, because the least wins over 4.
    return std::max(number(range + "min"), number(range + "max") - 1);
}

void read_rewards(const catalogue& content, const strct_all_obj& settings, game_data& game) {
    const data_node file = data_node::load(data_folder() / "online/rewards.toml");
    const crate_contents contents(content);
    for (const std::string& key : content.stock_keys()) {
        // The ending is tested first, so a key such as "missile_x_stickers" counts as a sticker in
        // spite of its beginning.
        const char* kind = key.ends_with("_stickers")    ? "sticker"
                           : key.starts_with("missile_") ? "air_weapon"
                                                         : "missile";
        stock_rule stock{key, file["starting_stocks"][kind].integer()};
        // Looks for the key in every list of the crates. A stock found in none keeps crate_list at
        // -1 and ground at false.
        for (int list = 0; list < int(contents.all_supply.size()); ++list)
            if (const auto item = std::ranges::find(contents.all_supply[list], key, &strct_get_supply::key);
                item != contents.all_supply[list].end())
                stock.crate_list = list, stock.ground = item->is_ground();
        game.stocks.push_back(stock);
    }
    for (const data_node& crate : file["crates"].items()) {
        // The file gives minutes and the rule keeps seconds, so 15 becomes 900.
        game.crates.push_back({crate["share"].integer(), crate["minutes_to_open"].integer() * 60});
        if (game.crates.back().share < 1)
            crate["share"].fail("must be at least 1");
    }
    // Must come before the lines are added, since they index crates by size without a bounds
    // check.
    if (game.crates.size() != 3)
        file.fail("needs three crates: small, medium and large");
    // Stands after the last read from the file, so anything new in it has to be read above this
    // line.
    file.reject_unread();
    // Each line names two ranges by prefix. For amounts "x" these are x_min and x_max, then x_gmin
    // and x_gmax for ground missiles.
    for (const crate_line& line : crate_lines)
        game.crates[line.size].lines.push_back({line.list, int(line.items),
                                                most_drawn(settings, line.amounts + std::string("_")),
                                                most_drawn(settings, line.amounts + std::string("_g"))});
}

} // namespace

game_data game_data::load(const json_value& changes) {
    const catalogue content;
    game_data game{.computer_players = json_value::array(),
                   .battle_pass = battle_pass_seasons::load(content).current};
    strct_all_obj settings(content);
    read_settings(changes, game, settings);
    read_rewards(content, settings, game);
    for (const strct_ai_player& player : built_in_computer_identities())
        game.computer_players.push(json_value::object({{"uid", player.uid},
                                                       {"name", player.name},
                                                       {"nm_country", player.nm_country},
                                                       {"xp", player.xp},
                                                       {"difficulty", player.difficulty}}));
    return game;
}

} // namespace vx::web
