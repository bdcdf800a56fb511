/*
 * Builds the worlds of a simulated match and moves them forward together in fixed steps. The
 * constructor makes one room, picks the slots that get a device, and sets up each device with its
 * own copy of the room, its settings, sink, battlefield and referee. With several devices the
 * commands pass through the shared relay, while a lone device uses a local one. `put` changes
 * every device directly, without a command, whereas `use_card` acts only on the device of the
 * object's owner.
 */
#include "match/simulation/simulated_match.h"

#include <cmath>

#include "ai/computer_player.h"
#include "core/battlefield.h"
#include "core/cards/card_holder.h"
#include "core/map/battle_map.h"
#include "core/objects/construct.h"
#include "core/objects/spawn.h"
#include "core/player/local_relay.h"
#include "core/stored_settings.h"
#include "match/simulation/memory_relay.h"

namespace vx {
namespace {

// Slots below zero belong to devices without a seat. They can't index the room's players, so
// `start_device` borrows seat 0 for them.
constexpr int watching = -1, replaying = -2;

} // namespace

room_model simulated_match::make_room(const catalogue& items, const options& setup) {
    if (setup.seats.size() != 2 && setup.seats.size() != 4)
        throw std::invalid_argument("a match has two or four players");
    room_model room{.max_player = std::uint16_t(setup.seats.size()), .battle_mode = setup.battle_mode};
    for (const auto& seat : setup.seats) {
        const auto* faction = items.faction(seat.faction);
        if (!faction)
            throw std::invalid_argument("there is no faction \"" + seat.faction + "\"");
        // Taken before the player is added, this is the seat's index in the room. With four seats,
        // slots 0 and 1 are below 4 / 2 and form team0, and 2 and 3 form team1.
        const std::size_t slot = room.players.size();
        const std::string netid = (seat.difficulty ? "(ai)" : "player") + std::to_string(slot);
        room.players.push_back({.netid = netid,
                                .username = netid,
                                .name = netid,
                                .dificulty = seat.difficulty.value_or(0),
                                .nm_country = faction->index,
                                .teamtag = slot < setup.seats.size() / 2 ? "team0" : "team1"});
    }
    return room;
}

// The settings are built on the preferences, which must be declared before them. The world is
// declared after the settings, the match and the sink, so it is destroyed before these things that
// its objects were given.
simulated_match::device::device(std::uint64_t seed) : settings(preferences, "simulation"), world(seed) {}

simulated_match::simulated_match(game_content& content, const options& setup)
    : content(content),
      relay(std::make_unique<memory_relay>(memory_relay::network{.latency = setup.latency,
                                                                 .loss = setup.loss,
                                                                 .cut_begins = setup.cut_begins,
                                                                 .cut = setup.cut,
                                                                 .peer_lag = setup.peer_lag,
                                                                 .seed = setup.seed})) {
    const room_model room = make_room(content.items, setup);
    std::vector<int> slots;
    // Two human seats give the slots 0 and 1, or just 0 when the match is offline. Seats with a
    // difficulty get no device.
    for (int slot = 0; slot < int(setup.seats.size()); ++slot)
        if (!setup.seats[slot].difficulty && (slots.empty() || !setup.offline))
            slots.push_back(slot);
    if (slots.empty())
        slots.push_back(watching);
    if (setup.with_replay)
        slots.push_back(replaying);
    // A second device of any kind joins them all through the relay, so one human seat with a
    // replay device is a joined match too.
    for (const int slot : slots)
        start_device(setup, room, slot, slots.size() > 1);
}

// Defined here because `memory_relay` is only declared in the header, and its `unique_ptr` needs
// the whole type to delete it.
simulated_match::~simulated_match() = default;

void simulated_match::start_device(const options& setup, const room_model& room, int slot, bool joined) {
    // Devices do not share a random source.
    device& made = *devices.emplace_back(std::make_unique<device>(setup.seed + 7919 * devices.size()));
    // The defaults go in first, so that `adjust` can override them.
    write_first_run_defaults(made.settings, content.items);
    if (setup.adjust)
        setup.adjust(made.settings);
    content.provide_to(made.world);
    made.world.provide(made.settings);
    if (setup.equip)
        setup.equip(made.world);

    // A watching or replaying device takes its team, index and country from seat 0, but goes by
    // the observer's id, so it is no player's own device.
    const player_model& seated = room.players[std::max(slot, 0)];
    made.match = {.room = room,
                  .selectedmode = setup.mode,
                  .mynetid = slot < 0 ? std::string(observer) : seated.netid,
                  .team_tag = seated.teamtag,
                  .myindex = std::max(slot, 0),
                  .nm_country = seated.nm_country,
                  .nm_custome_money = setup.nm_custome_money,
                  .offline_mode = !joined,
                  .its_replay = slot == replaying,
                  .game_start = true};
    // The starting damage comes from this device's settings after `adjust`, and is set for all
    // players in its own copy of the room.
    for (auto& player : made.match.room.players)
        player.damage = made.settings.GetFloat("sv_first_damage", 0);

    // The sink must exist before the battlefield, which is given a reference to it. A lone device
    // never joins the memory relay, so latency, loss and cuts don't touch it.
    made.sink = joined ? relay->join(made.world) : std::make_unique<local_relay>(made.world);
    auto& map = made.world.create("map").add<battle_map>(map_definition::load(get_lvl_nm_by_mode(room)));
    made.player = &set_up_battlefield(map, made.match, *made.sink);
    made.referee = &made.player->self().add<referee>(*made.player);
    made.referee->on_end.subscribe(made, [&made](const verdict& result) { made.result = result; });
    // Computer players are spawned only on a lone device. In a joined match their seats stay idle.
    if (!joined)
        spawn_ai(*made.player);
    if (setup.timers && slot != replaying)
        made.referee->set_time();
    made.world.settle();
}

void simulated_match::run_for(seconds time) {
    run_until([] { return false; }, time);
}

// The condition is checked before each step, so one that already holds costs no time, and once
// more at the end, so one met in the very last step still counts. It may be called twice after
// coming true and should change nothing. A limit under half a step rounds to no steps at all.
bool simulated_match::run_until(const std::function<bool()>& done, seconds limit) {
    for (auto steps = std::lround(limit.count() / step_time); steps > 0 && !done(); --steps) {
        // The relay goes first, so commands due in this step are in place on all devices before
        // any world advances.
        relay->step();
        for (auto& each : devices)
            each->world.advance(step_time);
    }
    return done();
}

// Computer players and human seats without a device fall back to the first device.
simulated_match::device& simulated_match::device_of(std::string_view netid) {
    for (auto& each : devices)
        if (each->match.mynetid == netid)
            return *each;
    return *devices[0];
}

// The object is looked up in the first device's world only. One that isn't there counts as the
// first device's own.
simulated_match::device& simulated_match::owner_of(const std::string& id) {
    const auto* found = devices[0]->find(id);
    return found ? device_of(found->uid.owner) : *devices[0];
}

std::string simulated_match::put(int slot, std::string_view catalogue_id, const pose& at) {
    const auto* item = content.items.find(catalogue_id);
    if (!item)
        throw std::invalid_argument("the catalogue has no \"" + std::string(catalogue_id) + "\"");
    // The id is made once, on the owner's device, and shared by all the copies, so the object can
    // be found by the same id on each device.
    const std::string id = device_of(netid(slot)).player->crt_uniq_id(netid(slot));
    for (auto& each : devices) {
        player_model& owner = each->match.room.players[slot];
        auto& made = spawn(*each->player, *item, {id, owner.netid, owner.teamtag}, at);
        if (item->kind == entry_kind::building) {
            made.myconstruct->fast();
            ++owner.building_created;
            // The flags are set from each device's own point of view. When slot 0 of a joined pair
            // gets a building, device 0 has built its first, and device 1 learns that the enemy
            // has. Offline, the enemy's flag is left alone. `|=` keeps a flag that was set
            // earlier.
            each->match.first_builded |= owner.netid == each->match.mynetid;
            each->match.enemy_first_build |=
                !each->match.offline_mode && owner.teamtag != each->match.team_tag;
        }
        each->world.settle();
    }
    return id;
}

bool simulated_match::use_card(const std::string& id, int nm_card, vec3 target_pos,
                               const std::string& target_id) {
    device& owner = owner_of(id);
    auto* holder = owner.find(id) ? owner.find(id)->get<card_holder>() : nullptr;
    if (!holder)
        return false;
    // The first card that fits decides: if it is greyed, the answer is false even when another
    // card with the same number follows.
    for (const auto& face : holder->card_row())
        if (face.nmcard == nm_card && face.mybase && !face.on_tap) {
            if (!face.choosed)
                holder->serverdata(face.command(target_pos, owner.find(target_id)));
            return !face.choosed;
        }
    return false;
}

} // namespace vx
