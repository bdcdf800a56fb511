// A whole match without a screen or a server, for tests and the lab. Each human seat has a device with its
// own world, and the devices are joined in memory. With one device the match is an offline one.
#pragma once

#include "buildings/game_content.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/device/preference_store.h"
#include "engine/world.h"
#include "match/referee.h"

namespace vx {

class memory_relay;

class simulated_match {
public:
    struct seat {
        std::string faction;
        // From 0 to 3 for a computer player, which only an offline match can have.
        std::optional<int> difficulty;
    };

    struct options {
        // Two or four. The first half are team 0.
        std::vector<seat> seats{{"ir"}, {"us"}};
        int battle_mode = map_kind::classic;
        gamemode mode = gamemode::custome;
        int nm_custome_money = 0;
        std::uint64_t seed = 1;
        // Whether the first-building and match timers run.
        bool timers = false;
        // Only the first human seat gets a device; the others just stand there.
        bool offline = false;
        // Adds a last device that hears every command, as one that plays a recording does.
        bool with_replay = false;
        // From a command's sending to its arrival on every device.
        seconds latency = 0.06s;
        // The share of unreliable messages lost, and a time without the server, from `cut_begins` on.
        float loss = 0;
        seconds cut_begins = 0s, cut = 0s;
        // How much later than the sender's device the others hear a command.
        seconds peer_lag = 0s;
        // Changes each device's settings before the match starts.
        std::function<void(safeCalculator&)> adjust;
        // Gives each device's world more services before the match is set up, such as what draws it.
        std::function<void(vx::world&)> equip;
    };

    struct device : trackable {
        explicit device(std::uint64_t seed);

        memory_preferences preferences;
        safeCalculator settings;
        match_state match;
        std::unique_ptr<command_sink> sink;
        vx::world world;
        pl_controller* player = nullptr;
        vx::referee* referee = nullptr;
        std::optional<verdict> result;

        strct_obj_base* find(const std::string& id) const { return player->all_objs.find_obj_with_id(id); }
        int money() const { return player->money.get_safe_money(); }
    };

    // Its players are "player0", "player1" and so on, and "(ai)1" in a computer player's seat.
    static room_model make_room(const catalogue& items, const options& setup);

    simulated_match(game_content& content, const options& setup);
    ~simulated_match();

    // In the order of their seats. With no human seat there is one, which only watches.
    std::vector<std::unique_ptr<device>> devices;
    device& operator[](std::size_t index) { return *devices[index]; }

    const std::string& netid(int slot) const { return devices[0]->match.room.players[slot].netid; }
    vec3 flag(int slot) const { return devices[0]->player->flag_of(netid(slot)); }

    void run_for(seconds time);
    // False when `limit` passed first.
    bool run_until(const std::function<bool()>& done, seconds limit);

    // Puts a finished building or a unit on every device, unpaid, and gives its id.
    std::string put(int slot, std::string_view catalogue_id, const pose& at);
    // Uses the first card with this number as its owner would; false when there is none or it is greyed.
    // Targeting checks are the battle screen's, and do not apply.
    bool use_card(const std::string& id, int nm_card, vec3 target_pos = {},
                  const std::string& target_id = {});
    // The device that plays for the owner of this object.
    device& owner_of(const std::string& id);

private:
    void start_device(const options& setup, const room_model& room, int slot, bool joined);
    device& device_of(std::string_view netid);

    game_content& content;
    std::unique_ptr<memory_relay> relay;
};

} // namespace vx
