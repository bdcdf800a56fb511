// The local player's seat in a match, and the front of the rules: the registry, the money, the command
// panel and the scores. Every relayed command reaches its object through here. While a battle runs it
// is a service of the world.
#pragma once

#include <unordered_map>

#include "core/cards/command_panel.h"
#include "core/command_sink.h"
#include "core/objects/registry.h"
#include "core/player/data_saver_country.h"
#include "core/player/money_ceiling.h"
#include "core/player/oil_ceiling.h"
#include "core/player/recent_losses.h"
#include "core/player/team_scores.h"
#include "core/player/wallet.h"

namespace vx {

class battle_map;
class capture_point;
class catalogue;
class oil_rig;

// Whether a command's position lies where a map could be: no map reaches this far, and what is not a number
// fails too.
bool is_a_place(vec3 point);

class pl_controller final : public component {
public:
    pl_controller(vx::world& in, const battle_map& map, match_state& match, command_sink& sv);
    static pl_controller& of(vx::world& in);

    match_state& match;
    command_sink& sv;
    safeCalculator& settings;
    const catalogue& items;
    const battle_map& map;
    // False when nobody can see this world: skip whatever is only a look.
    const bool drawn;

    registry all_objs;
    wallet money;
    command_panel panel;
    team_scores scores;
    oil_ceiling oil_earned{*this};
    // What the players whose wallets other devices keep can have.
    money_ceiling purses;
    // What went lately, which a peer's placement may still have counted on.
    recent_losses lost;
    // The ids that cards have reserved for what they make, and when this copy heard each: a card aimed at
    // the new object may come before it stands here.
    std::unordered_map<std::string, double> reserved_ids;
    // In the map's order, by which the copies number them.
    std::vector<capture_point*> all_zone, all_captured_rig;
    std::vector<oil_rig*> all_oil_rig;
    // Air threats that defences may lock on to, and that a shoot-down report looks for before the registry.
    std::vector<handle<strct_obj_base>> all_detector;
    // Drops the detectors that have gone first.
    void add_detector(strct_obj_base& detector);
    void remove_null_detector();

    // Players
    int starting_money() const;
    // Shows the money again, and has every entry of the panel ask whether it is affordable.
    void upt_txt_money() { money.on_changed(); }
    // The room slot, or 0 for someone who has none.
    int get_netid_index(std::string_view netid) const;
    vec3 flag_of(std::string_view netid) const;
    // Whether the fog of war hides that team's objects from the local player.
    bool hides_team(int team) const;
    data_saver_country& data_saver(const std::string& owner);
    // The object of a computer player that runs on this device, or null.
    object* computer_player(std::string_view netid) const;
    // The wallet that this device keeps for the player; null for a peer.
    wallet* wallet_of(std::string_view netid);
    // Income and refunds: into that wallet, if there is one, into the room record in a replay, or else into
    // what this copy counts that the player can have.
    void pay(std::string_view netid, int amount);
    // Whether the giver of a gift or a theft can have had that much; counts it as moved if so. Every copy
    // hears every transfer once.
    bool believe_transfer(const strct_money& transfer);
    // Takes one of a stored stock of missiles, unless there is none left.
    void reduce_safe_missile(const std::string& stock_key);
    // The same, for the stock of an aircraft's weapon.
    void reduce_safe_airplane_missile(const std::string& stock_key) { reduce_safe_missile(stock_key); }
    // The same, for a sticker pack.
    void reduce_safe_sticker(const std::string& stock_key) { reduce_safe_missile(stock_key); }
    // Whether the local player may use what this key unlocks. An empty key locks nothing.
    bool is_unlocked(const std::string& key_buy) const;

    // The next id for an object of this player. Ids are drawn before the command is sent.
    std::string crt_uniq_id(std::string_view owner);

    // Out to every copy. These refuse what the local player cannot pay, counting what is still in flight.
    bool send_card(strct_card card);
    bool send_placement(const catalogue_entry& item, const std::string& owner, const pose& at);

    // In from the relay. A command that names what does not exist, or is not its sender's, is dropped.
    void set_data_card(strct_card card);
    void spawn_build_item(const buiding_strc& placement);
    void set_data_pos_rot(const position_report& report);
    void set_data_pos_rot_tanker(const position_report& report);
    void set_data_skin(const strct_data_skin& skin);
    void set_data_sticker(const strct_sticker& sticker);
    void set_data_money(const strct_money& report);
    // A peer's oil total, which replaces this copy's count. The local player's own echo is older than its
    // count.
    void set_data_pl_oil(const std::string& owner, float total);
    void explode_obj(const object_event& destroyed);
    // Whether a relayed word about this object came from the player who owns it; logs it when not.
    bool owner_may_say(const std::string& id, std::string_view what) const;
    void explode_airplane(const object_event& shot_down);
    // Removes a building that its owner's copy refused, also when its placement is still to come.
    void disable_obj(const object_event& refused);
    void set_oil_owner(const capture_event& taken);
    void set_zone_owner(const capture_event& taken);

    // Destroys everything in the registry, once the match is over.
    void dest_all();
    // At the end of a sale on the owner's copy: unless the panel holds some object's cards, the build bar is
    // drawn again 0.2 s later (`reinitilize_with_time`), and the remaining buildings are counted then.
    void sell_reinitilize();

    // For the battle screen and the referee.
    event<std::string> show_msg;
    event<vec3> on_building_hit;
    event<> on_building_gone;
    event<const strct_sticker&, int /*slot*/> on_sticker;
    event<const strct_pointer&> on_pointer;
    // A theft or a spy's report has arrived, whomever it is for.
    event<> on_money_report;

private:
    void awake() override;
    void on_destroy() override;
    bool hold_cost(const std::string& owner, int cost);
    bool speaks_for_owner(const strct_obj_base& unit) const;
    bool aims_where_it_may(const strct_card& card);
    void deliver(const strct_card& card, const std::string& id);
    routine disable_obj_delay(std::string id, std::string owner);
    routine count_oil_income();
    routine reinitilize_with_time();

    std::vector<data_saver_country*> all_data_sv;
    std::vector<int> id_counters;
    // What this copy took from a peer's count for each of its placements, until its game refuses one.
    std::unordered_map<std::string, int> placements_counted;
};

} // namespace vx
