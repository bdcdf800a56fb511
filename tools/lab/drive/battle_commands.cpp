/*
 * Gives scripts the commands that start a battle, put objects and cards into it, and check what
 * became of them, and answers three questions about the battle for other code. add_battle_commands
 * ties each command's name to a handler. A handler takes its words off the script line from left
 * to right, acts on the running app, and throws script_error when something is missing or not as
 * expected. Those that work on a match look its controller up afresh each time, so no pointer is
 * kept from one command to the next. Checks that may take time poll with wait_until.
 */
#include <cmath>
#include <ranges>

#include <fmt/core.h>

#include "battleui/build/build_cursor.h"
#include "battleui/camera/cam_mngr.h"
#include "core/cards/card_holder.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/spawn.h"
#include "core/player/money_ai.h"
#include "core/stored_settings.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "lab/drive/script_commands.h"
#include "match/server_base.h"
#include "match/simulation/simulated_match.h"
#include "online/online_services.h"

namespace vx::lab {
namespace {

// The limit for those waits whose length a script cannot set.
constexpr float patience = 30;

// Writes the defaults first if the profile has none yet. The `set` command comes through here too,
// so a script's value is stored after the defaults and not before them.
safeCalculator& settings_of(driver& game) {
    world& in = game.app().world();
    auto& settings = in.service<safeCalculator>();
    if (!settings.HasKey("sv_time_game"))
        write_first_run_defaults(settings, in.service<const catalogue>());
    return settings;
}

// For commands, which cannot go on without a battle. The questions at the end of the file look the
// service up themselves, because they answer no instead of throwing.
pl_controller& player_of(driver& game) {
    auto* player = game.app().world().find_service<pl_controller>();
    if (!player)
        throw script_error("no battle is running");
    return *player;
}

// player_of comes first, so that without a battle the script gets an error before the camera is
// looked for.
cam_mngr& camera_of(driver& game) {
    return *player_of(game).world().find<cam_mngr>();
}

player_model& read_slot(driver& game, script_line& line) {
    auto& players = player_of(game).match.room.players;
    // A negative number turns into a huge one here, so the single comparison below catches it as
    // well.
    const auto slot = std::size_t(int(line.number()));
    if (slot >= players.size())
        throw script_error("there is no such slot");
    return players[slot];
}

vec3 read_spot(driver& game, script_line& line) {
    const auto spot = game.read_world_place(line);
    if (!spot)
        throw script_error("a spot starts with world, flag or object");
    return flat(*spot);
}

// Returns null when nothing has the name, which lets callers tell an object that has gone from a
// mistake. With several of the same name, the first in the registry is taken.
strct_obj_base* find_named(driver& game, const std::string& name) {
    const auto& all = player_of(game).all_objs.all();
    const auto found = std::ranges::find(all, name, [](const auto* each) { return each->self().name; });
    return found == all.end() ? nullptr : *found;
}

strct_obj_base& read_object(driver& game, script_line& line) {
    const std::string name = line.text();
    auto* found = find_named(game, name);
    if (!found)
        throw script_error("there is no match object " + name);
    return *found;
}

// The message is put together before the call, even when the check holds. Whatever it mentions
// must therefore be valid in both cases.
void require(bool holds, const std::string& otherwise) {
    if (!holds)
        throw script_error(otherwise);
}

// "ir,us:2"
std::vector<simulated_match::seat> read_seats(script_line& line) {
    std::vector<simulated_match::seat> seats;
    const std::string list = line.text();
    for (const auto part : std::views::split(list, ',')) {
        const std::string seat(part.begin(), part.end());
        // For "us:2" the colon is at 2, which gives "us" and 2. For "ir" there is none, so substr
        // takes the whole word and the seat keeps its default difficulty.
        const auto colon = seat.find(':');
        seats.push_back({seat.substr(0, colon)});
        if (colon != seat.npos)
            seats.back().difficulty = std::stoi(seat.substr(colon + 1));
    }
    return seats;
}

// Sets up a match as the lobby would have left it, starts it and waits for the local controller.
// Each option is looked for once, so they have to come in this order: seats, map, money, untimed,
// hints, rated.
void battle(driver& game, script_line& line) {
    world& in = game.app().world();
    auto& sv = in.service<server_base>();
    auto& settings = settings_of(game);
    require(!sv.myplctrl(), "a battle is running");

    simulated_match::options setup{.seats = read_seats(line)};
    setup.battle_mode = line.accept("ground")       ? map_kind::ground
                        : line.accept("new-ground") ? map_kind::new_ground
                                                    : map_kind::classic;
    // -1 stands for no `money` clause, so that "money 0" can still empty the wallet.
    const int money = line.accept("money") ? int(line.number()) : -1;
    // Replaces the whole match, so that the fields not named here go back to their defaults and
    // nothing stays from an earlier battle.
    sv.match = {.room = simulated_match::make_room(in.service<const catalogue>(), setup),
                .game_without_time = !line.accept("untimed")};
    if (!line.accept("hints"))
        for (const char* key : {"show_hint1", "show_hint2"})
            settings.set_chksum(key, 1);

    // The first seat is the local player. This is a reference into the room, so it sees the
    // changes that the loop below makes.
    const player_model& me = sv.match.room.players[0];
    sv.match.mynetid = me.netid;
    sv.match.team_tag = me.teamtag;
    sv.match.nm_country = me.nm_country;
    // Named as on the screens of a real match: the player by the profile's name, the others by their army.
    for (auto& each : sv.match.room.players) {
        each.damage = settings.GetFloat("sv_first_damage", 0);
        each.name = settings.GetString("namecountry" + std::to_string(each.nm_country), each.name);
    }
    // Has to follow the loop, which has given this slot its army's name as well. That name stays
    // if the profile has none.
    sv.match.room.players[0].name = settings.GetString("name", me.name);

    if (line.accept("rated")) {
        // Two seats make a one_vs_ons match, and any other number a two_vs_two.
        sv.match.selectedmode = setup.seats.size() == 2 ? gamemode::one_vs_ons : gamemode::two_vs_two;
        sv.setup.load_match();
    } else {
        sv.start_custom_game();
    }
    require(game.wait_until([&] { return sv.myplctrl(); }, patience), "the battle does not start");
    // The wallet takes a difference and not a total: to get from 800 to 500, -300 is added.
    if (money >= 0)
        sv.myplctrl()->money.add_safe_money(money - sv.myplctrl()->money.get_safe_money());
    game.frame();
}

void put(driver& game, script_line& line) {
    pl_controller& player = player_of(game);
    player_model& owner = read_slot(game, line);
    const std::string id = line.text();
    const auto* item = player.items.find(id);
    require(item, "the catalogue has no " + id);
    // The braces fix the order of evaluation, so the spot is read off the line before `facing`. In
    // the arguments of a plain call that order would be open.
    const pose at{read_spot(game, line), euler(0, line.accept("facing") ? line.number() : 0, 0)};

    auto& made = spawn(player, *item, {player.crt_uniq_id(owner.netid), owner.netid, owner.teamtag}, at);
    if (line.accept("as"))
        made.self().name = line.text();
    // A building is finished at once and counted as if its owner had built it. Only one of the
    // local player's sets first_builded, and `|=` keeps it set when a later one belongs to
    // somebody else.
    if (item->kind == entry_kind::building) {
        made.myconstruct->fast();
        ++owner.building_created;
        player.match.first_builded |= owner.netid == player.match.mynetid;
    }
    game.frame();
}

// Gives a script a name for an object that the game itself made. One that is there already is
// taken at once; otherwise the command waits for the first to appear.
void name_newest(driver& game, script_line& line) {
    const std::string id = line.text();
    strct_obj_base* newest = nullptr;
    const auto appears = [&] {
        // Goes on after a match, so that the last one in the registry's order wins.
        for (auto* each : player_of(game).all_objs.all())
            if (each->item && each->item->id == id)
                newest = each;
        return newest != nullptr;
    };
    require(game.wait_until(appears, patience), "there is no " + id);
    newest->self().name = line.text();
}

void look(driver& game, script_line& line) {
    const vec3 spot = read_spot(game, line);
    if (line.accept("height"))
        camera_of(game).set_height(line.number());
    camera_of(game).center_on(spot);
    game.frame();
}

// A seat that just stands there gets a purse when first asked for it.
wallet& read_purse(driver& game, script_line& line) {
    const std::string owner = read_slot(game, line).netid;
    wallet* kept = player_of(game).wallet_of(owner);
    return kept ? *kept : game.app().world().create("purse").add<money_ai>(owner).money;
}

void play_card(driver& game, script_line& line) {
    auto* holder = read_object(game, line).get<card_holder>();
    // An object without cards gives an empty row, and so ends in the same error as a number that
    // is too high. Cards are counted from 0 over the whole row, those that cannot be used
    // included.
    const auto row = holder ? holder->card_row() : std::vector<card_face>{};
    const auto place = std::size_t(int(line.number()));
    require(place < row.size() && row[place].mybase && !row[place].choosed, "it has no such usable card");
    const strct_obj_base* target = line.accept("on") ? &read_object(game, line) : nullptr;
    // Without `on`, the command carries a null target and the world's origin as its position.
    holder->serverdata(row[place].command(target ? target->position() : vec3(0), target));
    game.frame();
}

void expect_near(driver& game, script_line& line) {
    // A handle and not a reference, because the object may be destroyed while the game runs on.
    const handle moving(read_object(game, line));
    const vec3 spot = read_spot(game, line);
    const float distance = line.number();
    // Also stops when the object has gone, which the next check reports before the handle is
    // followed. Without a time on the line the limit is 0. The result is not used, because the
    // distance is measured again for the message.
    game.wait_until([&] { return !moving || flat_distance(moving->position(), spot) <= distance; },
                    line.number(0));
    require(bool(moving), "it has gone");
    const float away = flat_distance(moving->position(), spot);
    require(away <= distance, fmt::format("it is {:.1f} away", away));
}

// Health is whole after every hit that a script checks, so it is compared as a whole number.
void expect_health(driver& game, script_line& line) {
    const handle hurt(read_object(game, line));
    const int amount = int(line.number());
    // An object that has gone counts as 0, so a script can wait for a health of 0 even if the
    // object is removed.
    const auto left = [&] { return hurt ? int(std::lround(hurt->myhealth->current_health)) : 0; };
    const bool reached = game.wait_until([&] { return left() == amount; }, line.number(0));
    require(reached, fmt::format("its health is {}", left()));
}

// So many living objects of one kind have gathered there, none closer to another than so far.
void expect_crowd(driver& game, script_line& line) {
    const std::string id = line.text();
    const auto count = std::size_t(int(line.number()));
    const vec3 spot = read_spot(game, line);
    const float radius = line.number(), apart = line.number();
    std::vector<const strct_obj_base*> crowd;
    vec3 farthest{};
    const auto gathered = [&] {
        // Starts afresh at each poll, so that the objects have to be there at the same moment and
        // not one after another.
        crowd.clear();
        // Starts at the spot itself, so the message gives an offset of 0 0 when none of the kind
        // is outside the radius.
        farthest = spot;
        for (const auto* each : player_of(game).all_objs.all())
            if (each->item && each->item->id == id && each->alive()) {
                if (flat_distance(each->position(), spot) <= radius)
                    crowd.push_back(each);
                else if (flat_distance(each->position(), spot) > flat_distance(farthest, spot))
                    farthest = each->position();
            }
        return crowd.size() >= count;
    };
    const bool there = game.wait_until(gathered, line.number(0));
    const vec3 off = farthest - spot;
    require(there,
            fmt::format("{} of them are there, and one is {:.0f} {:.0f} off", crowd.size(), off.x, off.z));
    // Compares each pair once, six pairs for four objects. All that have gathered are checked,
    // even if there are more than `count`. A gap of exactly `apart` fails.
    for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            const float gap = flat_distance(crowd[i]->position(), crowd[j]->position());
            require(gap > apart, fmt::format("two of them are {:.1f} apart", gap));
        }
}

void expect_view(driver& game, script_line& line) {
    // Takes the point of the ground under the middle of the screen, so the check is about what the
    // player looks at and not about where the camera hangs.
    const vec3 seen = camera_of(game).ground_at(game.app().canvas().size() / 2.f);
    const vec3 off = seen - read_spot(game, line);
    require(glm::length(off) <= line.number(), fmt::format("the view is off by {:.1f} {:.1f}", off.x, off.z));
}

void expect_cursor(driver& game, script_line& line) {
    const auto* cursor = game.app().world().find<build_cursor>();
    require(cursor, "there is no cursor");
    const std::string seen = cursor->can_use ? "green" : "red";
    require(line.text() == seen, "it is " + seen);
}

} // namespace

void add_battle_commands(command_table& table) {
    table["set"] = [](driver& game, script_line& line) {
        const std::string key = line.text();
        settings_of(game).set_chksum(key, line.text());
    };
    table["developer"] = [](driver& game, script_line& line) {
        game.app().world().service<online_services>().startup.developer_name = line.text();
    };
    table["battle"] = battle;
    table["put"] = put;
    table["name"] = name_newest;
    table["look"] = look;
    table["reveal"] = [](driver& game, script_line& line) { read_object(game, line).myhide->show_obj(10s); };
    // Takes the object, the amount and then the slot of the player to whom the damage is credited.
    table["damage"] = [](driver& game, script_line& line) {
        health& victim = *read_object(game, line).myhealth;
        const float amount = line.number();
        victim.act_damage(amount, read_slot(game, line).netid);
        game.frame();
    };
    table["card"] = play_card;
    // Sets the total by adding the difference, as `battle` does, but for the purse of any slot.
    table["money"] = [](driver& game, script_line& line) {
        wallet& purse = read_purse(game, line);
        purse.add_safe_money(int(line.number()) - purse.get_safe_money());
    };
    table["expect-money"] = [](driver& game, script_line& line) {
        const int held = read_purse(game, line).get_safe_money();
        require(held == int(line.number()), fmt::format("it holds {}", held));
    };
    table["oil"] = [](driver& game, script_line& line) {
        const std::string owner = read_slot(game, line).netid;
        player_of(game).scores.set_oil_result(line.number(), owner);
    };
    table["wheel"] = [](driver& game, script_line& line) {
        game.feed({.type = input_event::kind::wheel,
                   .position = game.app().canvas().size() / 2.f,
                   .wheel = line.number()});
    };
    table["arrows"] = [](driver& game, script_line& line) {
        game.app().canvas().input().arrows = {line.number(), line.number()};
    };

    table["expect-shown"] = [](driver& game, script_line& line) {
        require(read_object(game, line).myhide->visible(), "it is hidden");
    };
    table["expect-hidden"] = [](driver& game, script_line& line) {
        require(!read_object(game, line).myhide->visible(), "it is shown");
    };
    // Passes for an object that has left the registry and for one that is still listed but dead.
    // That is why it uses find_named and not read_object, which throws when there is none.
    table["expect-gone"] = [](driver& game, script_line& line) {
        const auto* found = find_named(game, line.text());
        require(!found || !found->alive(), "it is still there");
    };
    table["expect-near"] = expect_near;
    table["expect-health"] = expect_health;
    table["expect-crowd"] = expect_crowd;
    table["expect-view"] = expect_view;
    table["expect-height"] = [](driver& game, script_line& line) {
        const float height = camera_of(game).position().y;
        // The tolerance allows for a camera that is not exactly at the height asked for: with 30
        // wanted, 29.8 passes and 30.5 does not.
        require(std::abs(height - line.number()) < 0.3f, fmt::format("the camera is {:.1f} high", height));
    };
    table["expect-cursor"] = expect_cursor;
}

// Finds a visible enemy ground unit that a tap could reach, and returns its place in the world.
// Nearest means nearest to the middle of the screen, not to the camera. The result is empty
// without a battle, without a camera or when no unit qualifies.
std::optional<vec3> enemy_in_view(driver& game) {
    const auto* player = game.app().world().find_service<pl_controller>();
    const camera* eye = camera::main(game.app().world());
    if (!player || !eye)
        return std::nullopt;
    ui::canvas& screen = game.app().canvas();
    const vec2 middle = screen.size() / 2.f;
    std::optional<vec3> nearest;
    float best = 0;
    for (const auto* each : player->all_objs.all()) {
        if (!each->alive() || !each->is(unit_type::ground_unit) ||
            each->team == team_index(player->match.team_tag) || !each->myhide->visible())
            continue;
        const vec3 seen = eye->to_screen(each->position());
        // Only a point in front of the camera has a positive z, so the canvas is not asked about
        // others. A control on top of the unit rules it out, unless it lets taps through.
        const auto* cover = seen.z > 0 ? screen.blocker_at(seen) : nullptr;
        if (seen.z <= 0 || !ui::rect{{}, screen.size()}.contains(seen) ||
            (cover && !cover->lets_taps_through))
            continue;
        // The first unit that qualifies is taken whatever its distance, so the 0 that `best`
        // starts with is never compared.
        if (const float off = glm::distance(vec2(seen), middle); !nearest || off < best)
            nearest = each->position(), best = off;
    }
    return nearest;
}

bool holds_money(driver& game, int amount) {
    const auto* player = game.app().world().find_service<pl_controller>();
    return player && player->money.chk_have_money_safe(amount);
}

bool match_object_stands(driver& game, const std::string& name) {
    // Asked first because find_named throws when no battle is running, and here that has to count
    // as no.
    if (!game.app().world().find_service<pl_controller>())
        return false;
    const auto* found = find_named(game, name);
    return found && found->alive();
}

} // namespace vx::lab
