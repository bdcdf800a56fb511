// The player controller's half of a command's road: out to the relay, and in from it.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/capture/capture_point.h"
#include "core/cards/card_checks.h"
#include "core/cards/card_holder.h"
#include "core/cards/card_reach.h"
#include "core/content/catalogue.h"
#include "core/messages.h"
#include "core/objects/health.h"
#include "core/objects/skin_mngr.h"
#include "core/objects/spawn.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "protocol/object_ids.h"

namespace vx {
namespace {

// Each member of a group pays for its own use of the card.
int whole_cost(const strct_card& card) {
    const auto users = std::max<std::int64_t>(1, std::ssize(card.list_multi));
    return int(std::clamp<std::int64_t>(card.cost * users, 0, INT32_MAX));
}

void announce(const std::vector<capture_point*>& points, const capture_event& taken, match_state& match,
              world& in) {
    if (std::size_t(taken.index) >= points.size())
        return;
    capture_point& point = *points[taken.index];
    const player_model* taker = match.find_player(taken.owner);
    if (!taker || taker->teamtag != taken.team_tag || !point.may_be_taken_by(taken.owner))
        return log_warning(in, fmt::format("dropped a capture of point {} by {}, who has nothing there",
                                           taken.index, taken.owner));
    point.set_owner(taken);
}

std::string_view what_it_breaks(broken_rule broken) {
    switch (broken) {
    case broken_rule::faction:
        return "is not on its faction's build list";
    case broken_rule::one_of_a_kind:
        return "would be a second of what it may have one of";
    case broken_rule::overlap:
        return "overlaps a building";
    case broken_rule::prerequisite:
        return "lacks a building that it needs first";
    case broken_rule::place:
        return "stands where its owner may not build";
    case broken_rule::none:
        break;
    }
    return "breaks no rule";
}

} // namespace

bool is_a_place(vec3 point) {
    return glm::length(point) < 1e5f;
}

bool pl_controller::hold_cost(const std::string& owner, int cost) {
    if (owner != match.mynetid || cost <= 0)
        return true;
    if (cost > money.spendable(game_time())) {
        show_msg("پول کافی نیست");
        return false;
    }
    money.hold(cost, game_time());
    return true;
}

bool pl_controller::send_card(strct_card card) {
    if (hold_cost(card.owner, whole_cost(card))) {
        if (sv.sv_send_data_card(card))
            return true;
        money.release(whole_cost(card));
    }
    return false;
}

bool pl_controller::send_placement(const catalogue_entry& item, const std::string& owner, const pose& at) {
    const auto* placer = match.find_player(owner);
    const int cost = int(settings.GetFloat(item.cost_key, 0));
    if (!placer)
        return false;
    // Sent even when the money falls short: the owner's copy judges it when it comes back, and refuses it
    // there. Its cost is held meanwhile, so that a card sent after it cannot count on that money.
    const bool held = owner == match.mynetid && cost > 0;
    if (held)
        money.hold(cost, game_time());
    const bool sent = sv.sv_set_builder_item({.player_netid = owner,
                                              .uniq_id = crt_uniq_id(owner),
                                              .team_tag = placer->teamtag,
                                              .cost = cost,
                                              .pos = flat(at.position),
                                              .rot = at.rotation,
                                              .nm_country = item.faction,
                                              .nm_item = item.nm_item});
    if (owner != match.mynetid)
        return sent;
    if (sent)
        match.first_builded = true;
    else if (held)
        money.release(cost);
    return sent;
}

void pl_controller::set_data_card(strct_card card) {
    const bool mine = card.owner == match.mynetid;
    if (mine) {
        money.release(whole_cost(card));
        if (money.chk_have_money_safe(card.cost))
            upt_txt_money();
    }

    // Every copy judges the card as it comes back from the game server, its owner's too, which judged it
    // under the finger a moment before.
    const bool judged = !match.offline_mode && !match.its_replay && (mine || !wallet_of(card.owner));
    if (card.cost < 0 || !is_a_place(card.target_pos) || !std::ranges::all_of(card.listpoint, is_a_place)) {
        log_warning(world(), "dropped a malformed card of " + card.owner);
    } else if (judged && !aims_where_it_may(card)) {
        // It has said why in the log.
    } else if (card.list_multi.empty()) {
        // What it makes may come some seconds later, and a card aimed at it may come before.
        if (!card.created_uid.empty())
            reserved_ids[card.created_uid] = game_time();
        deliver(card, card.uid_base);
    } else {
        const vec3 shared_target = card.target_pos;
        for (std::size_t i = 0; i < card.list_multi.size(); ++i) {
            card.target_pos = i < card.listpoint.size() ? card.listpoint[i] : shared_target;
            deliver(card, card.list_multi[i]);
        }
    }
}

namespace {

std::string_view what_it_fails(card_check failed) {
    switch (failed) {
    case card_check::distances:
        return "reaches further than it may";
    case card_check::ground:
        return "falls on land, where it may not";
    case card_check::sea:
        return "falls on the sea with nothing picked there";
    case card_check::free_spot:
        return "falls where something stands";
    case card_check::repairable:
        return "names a building that wants no repair";
    case card_check::building:
    case card_check::income:
    case card_check::anti_air:
    case card_check::enemy:
        break;
    case card_check::none:
        return "breaks no rule";
    }
    return "is aimed at what it may not be";
}

// The card panel scatters a card's points over the square that starts at its target and is as wide as its
// spread, on x and z alike; a point further off was scattered by no panel.
bool scattered_as_a_panel_would(const strct_card& card, float spread) {
    const auto inside = [&](float offset) {
        return offset >= -build_rules::edge_tolerance && offset <= spread + build_rules::edge_tolerance;
    };
    return std::ranges::all_of(card.listpoint, [&](vec3 point) {
        return inside(point.x - card.target_pos.x) && inside(point.z - card.target_pos.z);
    });
}

// Each copy counts hits and heals by itself, so a building's health, and the end of a repair, differ a little
// from copy to copy: here it counts as wanting no repair only once it has stood whole, or under one repair,
// unhit for longer than a command can lag behind what its owner's copy saw.
bool may_be_repaired_there(const strct_obj_base& building, double now) {
    const health& state = *building.myhealth;
    if (now - state.last_hit() <= recent_losses::window)
        return true;
    if (state.current_health >= state.max_health)
        return false;
    return !state.repairing() || now - state.repair_began() <= recent_losses::window;
}

} // namespace

// The card panel lets a card go only where it reaches, onto what it may pick and where the card's other
// tests pass; every copy runs the same chain again on the command that it hears, on a point and objects that
// may stand a little apart on each copy.
bool pl_controller::aims_where_it_may(const strct_card& card) {
    auto* executor = all_objs.find_obj_with_id(card.uid_base);
    auto* holder = executor ? executor->get<card_holder>() : nullptr;
    // Another card sent with the return button's flag is carried out as any other, and judged so.
    if (!holder || card.sell || holder->calls_home(card))
        return true;
    const std::vector<card_face> row = holder->card_row();
    const auto face = std::ranges::find(row, card.nm_card, &card_face::nmcard);
    if (face == row.end() || face->card.is_btn)
        return true;
    const card_definition& rule = face->card;
    const std::string& team = executor->uid.teamtag;
    const vec3 base = executor->position(), point = flat(card.target_pos) + axis::up * card_cursor_height;
    // A target that has gone here may still stand on the owner's copy. Only a card that picks names one. An
    // id that never stood here names nothing: the card is judged as if it named nothing.
    const strct_obj_base* target = all_objs.find_obj_with_id(card.uid_target);
    const auto reserved = reserved_ids.find(card.uid_target);
    const bool named =
        !card.uid_target.empty() &&
        (all_objs.ever_held(card.uid_target) ||
         (reserved != reserved_ids.end() && game_time() - reserved->second <= recent_losses::window));
    const bool picks =
        !named ||
        (rule.is_selector &&
         (!target || (kind_can_be_picked(*target) && pick_of(rule, *target, team) == card_pick::take)));
    const surface_seen surface = surface_under(world(), point, build_rules::coast_margin);
    const card_spot spot{
        .on_ground = surface.ground,
        .on_sea = surface.sea,
        .picked = target,
        .picked_elsewhere = named && !target,
        .team = team,
        .reaches =
            [&] {
                return std::ranges::all_of(reach_tests(rule, flag_of(card.owner), &base, face->pos_obj),
                                           [&](const reach_test& test) {
                                               return passes(test, point,
                                                             test.moves ? build_rules::peer_drift
                                                                        : build_rules::edge_tolerance);
                                           });
            },
        .is_free =
            [&] {
                return !build_rules(*this, card.owner, build_rules::judge::peer)
                            .spot_taken(free_spot_cursor(*face, point));
            },
        .repairable =
            [&](const strct_obj_base& building) { return may_be_repaired_there(building, game_time()); },
    };
    const card_check failed = picks ? failed_check(rule, spot) : card_check::building;
    // The owner's panel ran the whole chain under the finger; on the owner's copy only what may have changed
    // since, on every copy alike, counts again: the spot taken, or the building mended.
    const bool changes = failed == card_check::free_spot || failed == card_check::repairable;
    if (card.owner == match.mynetid && !changes)
        return true;
    if (failed != card_check::none) {
        log_warning(world(), fmt::format("dropped {}'s card {} of {}, which {}", card.owner, card.nm_card,
                                         card.uid_base, what_it_fails(failed)));
        return false;
    }
    // What falls at the scattered points reaches as far as they lie from the target that was judged.
    if (rule.must_select_random_point && card.list_multi.empty() &&
        !scattered_as_a_panel_would(
            card, settings.GetFloat(rule.key_circle_random_point, rule.circle_random_point))) {
        log_warning(world(), fmt::format("dropped {}'s card {} of {}, whose points lie beyond its spread",
                                         card.owner, card.nm_card, card.uid_base));
        return false;
    }
    return true;
}

void pl_controller::deliver(const strct_card& card, const std::string& id) {
    auto* executor = all_objs.find_obj_with_id(id);
    if (!executor || !executor->alive() || executor->uid.owner != card.owner)
        return;
    if (auto* holder = executor->get<card_holder>())
        holder->recivedata(card);
}

void pl_controller::spawn_build_item(const buiding_strc& placement) {
    if (!match.offline_mode && placement.team_tag != match.team_tag)
        match.enemy_first_build = true;
    const bool mine = placement.player_netid == match.mynetid && !match.its_replay;
    if (mine)
        money.release(placement.cost);

    const auto* item = items.build_item(placement.nm_country, placement.nm_item);
    auto* placer = match.find_player(placement.player_netid);
    if (!item || !placer || placement.cost < 0 || !is_a_place(placement.pos) || placement.uniq_id.empty() ||
        all_objs.find_obj_with_id(placement.uniq_id)) {
        log_warning(world(), "dropped a malformed placement of " + placement.player_netid);
        return;
    }

    // The owner's game judges its player's placement, and tells the others when it refuses one; but a copy
    // applies to a peer's placement what it can check itself, so that a cheat's game cannot build where, or
    // what, its player may not, nor more than this copy saw it earn. The price is the one that the settings
    // give.
    const pose at{placement.pos, placement.rot};
    const int price = int(settings.GetFloat(item->cost_key, 0));
    const bool peer = !mine && !match.its_replay && !wallet_of(placement.player_netid);
    if (peer && !match.offline_mode) {
        const build_rules rules(*this, placement.player_netid, build_rules::judge::peer);
        if (const broken_rule broken = rules.breaks(*item, at); broken != broken_rule::none) {
            // The owner's game counts the placements that it refuses for these, as this copy does.
            if (broken == broken_rule::one_of_a_kind || broken == broken_rule::overlap)
                ++placer->building_created;
            log_warning(world(), fmt::format("dropped {}'s placement of {}, which {}", placement.player_netid,
                                             placement.uniq_id, what_it_breaks(broken)));
            return;
        }
    }
    if (peer) {
        if (!purses.spend(placement.player_netid, price, game_time())) {
            log_warning(world(), fmt::format("dropped {}'s placement of {}, more than it can have paid for",
                                             placement.player_netid, placement.uniq_id));
            return;
        }
        placements_counted[placement.uniq_id] = price;
    }
    const bool affordable = !mine || money.chk_have_money_safe(placement.cost);
    if (affordable) // `counter_building`
        ++placer->building_created;
    if (mine) {
        const build_rules rules(*this, placement.player_netid);
        if (!affordable || rules.chk_collide_with_another(*item, at) ||
            rules.have_another_restrict_building(*item))
            return sv.sv_send_disable_obj({placement.uniq_id, placement.player_netid});
        money.reduce_money_safe(placement.cost);
    }
    spawn(*this, *item, {placement.uniq_id, placement.player_netid, placer->teamtag}, at);
}

// The game server passes on a position only from the player whose slot the id names; that must be the
// unit's owner here.
bool pl_controller::speaks_for_owner(const strct_obj_base& unit) const {
    return slot_of_id(unit.uid.id) == match.slot_of(unit.uid.owner);
}

void pl_controller::set_data_pos_rot(const position_report& report) {
    auto* unit = all_objs.find_obj_with_id(report.uid);
    if (unit && speaks_for_owner(*unit) && is_a_place(report.state.pos) &&
        is_a_place(report.state.target_pos))
        unit->self().send(msg::recive_data_imp_from_sv{report.state});
}

void pl_controller::set_data_pos_rot_tanker(const position_report& report) {
    auto* tanker = all_objs.find_obj_with_id(report.uid);
    if (tanker && speaks_for_owner(*tanker) && is_a_place(report.state.pos) &&
        is_a_place(report.state.target_pos))
        tanker->self().send(msg::recive_data_tanker_from_sv{report.state});
}

void pl_controller::set_data_skin(const strct_data_skin& skin) {
    if (auto* wearer = all_objs.find_obj_with_id(skin.uid_base))
        if (auto* skins = wearer->get<skin_mngr>())
            skins->recive_data_skin(skin);
}

void pl_controller::set_data_sticker(const strct_sticker& sticker) {
    if (const int slot = match.slot_of(sticker.owner); slot >= 0)
        on_sticker(sticker, slot);
}

void pl_controller::set_data_money(const strct_money& report) {
    on_money_report();
    if (report.hack && !believe_transfer(report))
        return;
    // A computer player's theft only hurts its victim.
    if (report.id_recive != match.mynetid)
        return;
    if (report.hack)
        show_msg("مقدار پول هک شده: " + std::to_string(report.money));
    if (report.hack && report.money > 0)
        money.add_safe_money(report.money);
    if (report.get)
        show_msg("میزان پول دشمن: " + std::to_string(report.money));
}

void pl_controller::set_data_pl_oil(const std::string& owner, float total) {
    auto* record = match.find_player(owner);
    if (!record || owner == match.mynetid || !std::isfinite(total))
        return;
    if (!oil_earned.believable(owner, total)) {
        log_warning(world(),
                    fmt::format("dropped {}'s oil total of {}, more than it can have earned", owner, total));
        return;
    }
    record->oil = total;
    scores.set_oil_result(0, owner);
}

void pl_controller::explode_obj(const object_event& destroyed) {
    if (auto* victim = all_objs.find_obj_with_id(destroyed.uid))
        victim->myhealth->act_dead(destroyed.owner);
}

// The game server passes on what is said of an object only from the player whose slot its id names; an object
// that another player holds here is not that player's to give up.
bool pl_controller::owner_may_say(const std::string& id, std::string_view what) const {
    const strct_obj_base* named = all_objs.find_obj_with_id(id);
    for (const handle<strct_obj_base>& each : all_detector)
        if (!named && each && each->uid.id == id)
            named = each.get();
    if (!named || slot_of_id(id) == match.slot_of(named->uid.owner))
        return true;
    log_warning(world(), fmt::format("dropped the {} of {}, which {} owns", what, id, named->uid.owner));
    return false;
}

void pl_controller::add_detector(strct_obj_base& detector) {
    remove_null_detector();
    all_detector.emplace_back(detector);
}

void pl_controller::remove_null_detector() {
    std::erase_if(all_detector, [](const handle<strct_obj_base>& each) { return !each; });
}

void pl_controller::explode_airplane(const object_event& shot_down) {
    for (const handle<strct_obj_base>& each : all_detector)
        if (each && each->uid.id == shot_down.uid)
            return each->self().send(msg::dead_action{});
    if (auto* aircraft = all_objs.find_obj_with_id(shot_down.uid))
        aircraft->self().send(msg::dead_action{});
}

void pl_controller::disable_obj(const object_event& refused) {
    run(disable_obj_delay(refused.uid, refused.owner));
}

// Only the owner's copy refuses a placement, and the server passes on a refusal only in its owner's name.
routine pl_controller::disable_obj_delay(std::string id, std::string owner) {
    for (int tries = 10; tries > 0; --tries) {
        if (auto* refused = all_objs.find_obj_with_id(id)) {
            if (refused->uid.owner != owner) {
                log_warning(world(), fmt::format("dropped {}'s take-back of {}, which {} owns", owner, id,
                                                 refused->uid.owner));
                co_return;
            }
            if (const auto counted = placements_counted.find(id); counted != placements_counted.end())
                purses.receive(owner, std::exchange(counted->second, 0));
            refused->self().destroy();
            co_await wait(1s);
            co_return;
        }
        co_await wait(1s);
    }
}

void pl_controller::set_oil_owner(const capture_event& taken) {
    announce(all_captured_rig, taken, match, world());
}

void pl_controller::set_zone_owner(const capture_event& taken) {
    announce(all_zone, taken, match, world());
}

} // namespace vx
