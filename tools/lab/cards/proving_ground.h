// The prepared match in which cards are tried, on two joined worlds. The player has one of each of its
// buildings, a tank and a warship, all damaged, and holds the oil rigs. The enemy has a small base, partly
// revealed, and nothing in range of anything. Left alone, the match always goes the same way.
#pragma once

#include <string>
#include <vector>

#include "core/cards/card_face.h"
#include "match/simulation/simulated_match.h"

namespace vx::lab {

// One use of a card or, without one, just a wait.
struct play {
    std::string holder;
    // "us_gfactory_item 0.0 name": the same for this card on every object of the kind.
    std::string card;
    // Among the proving ground's `spots`.
    std::size_t spot = 0;
    // Time enough for it to bring out what it makes.
    seconds settling_time = 12s;
};

class proving_ground : public simulated_match {
public:
    // Makes these plays first.
    proving_ground(game_content& content, const std::string& faction, const std::vector<play>& prelude);

    // Where cards are dragged to: enemy objects, the player's own, then open land and sea.
    std::vector<vec3> spots;

    struct offer {
        play use;
        card_face face;
    };
    // Every card that the player's objects show now, but for those that only change the view.
    std::vector<offer> cards();

    // Drags the card to its spot through the battle screen's checks; false when they refuse it.
    bool allows(const card_face& face, std::size_t spot);
    // Gives the card's price.
    int use(const play& chosen);

private:
    void build_base(const faction_entry& faction);
    void build_enemy();
    std::string put_on_land(int slot, const std::string& id);
    std::string put_at_sea(int slot, const std::string& id, float out);

    std::vector<vec3> taken;
};

} // namespace vx::lab
