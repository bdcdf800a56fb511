// How much money each player can have, by what this copy has seen it earn and spend, for the players whose
// wallets other devices keep. Every copy runs every player's income buildings, sales and tankers, and hears
// every placement, card and transfer, so it can count what a peer's game can have; a placement or a transfer
// beyond that is not believed.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace vx {

class money_ceiling {
public:
    // Every player begins with this.
    void start(const std::string& netid, int money);
    // Income that this copy saw a player earn.
    void earn(const std::string& netid, int amount, double now);
    // Money that moved to the player from another, or back to it.
    void receive(const std::string& netid, int amount);
    // Takes the amount, and gives true, when the player can have had it by now; otherwise takes nothing.
    // A copy learns of an income building, a tanker or a kill a little later than the owner's game, or after
    // a cut; the lead allowed covers that.
    bool spend(const std::string& netid, int amount, double now);
    // What the player's own game took, whether or not this copy thinks that it could.
    void spent(const std::string& netid, int amount);

    // What this copy counts that the player has, without the lead.
    std::int64_t counted(const std::string& netid) const;

private:
    struct purse {
        std::int64_t most = 0;
        // The income of the last minute, by game time.
        std::deque<std::pair<double, int>> recent;
        std::int64_t recent_total = 0;
    };
    std::int64_t lead(purse& of, double now);

    std::map<std::string, purse, std::less<>> purses;
};

} // namespace vx
