/*
 * Lets each building that is not resting play its strike cards, and adds up what the paid ones
 * cost. The budget is shared by all buildings of a turn and shrinks as they spend, while the rest
 * times last from turn to turn. The sum goes back to the caller, which counts it as spending on
 * forces.
 */
#include "ai/strike_command.h"

#include "ai/ai_seat.h"
#include "core/cards/card_holder.h"
#include "engine/random.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {

bool is_sortie(const card_face& face) {
    const auto* deck = face.mybase ? face.mybase->get<shelter_deck>() : nullptr;
    const auto* place = deck ? deck->place_of(face.nmcard) : nullptr;
    return place && place->created_aircraft() && !face.card.is_btn;
}

int strike_command::work(sortie_budget budget) {
    if (seat.now() < seat.pace.first_attack)
        return 0;
    spent = 0;
    // Expired rests go first, so that being in the map at all means resting.
    std::erase_if(rests_until, [&](const auto& rest) { return rest.second <= seat.now(); });
    // A building that could not strike gets no rest, and so tries again next turn.
    for (auto* holder : seat.card_holders())
        if (!rests_until.contains(holder->myuid().id) && strike_from(*holder, budget))
            rests_until[holder->myuid().id] = seat.now() + seat.pace.strike_pause;
    return spent;
}

// One card can grey the others, so the row is read anew after each.
bool strike_command::strike_from(card_holder& holder, sortie_budget& budget) {
    // Each card is tried once at most, whether it succeeds or not, which is what ends the loop.
    std::vector<int> tried;
    int paid = 0;
    std::optional<card_targets::aim> aim;
    bool struck = false;
    for (;;) {
        auto row = holder.card_row();
        std::erase_if(row, [&](const card_face& face) {
            // With a first of 5000 and a more of 1000, a sortie for 3000 may go as the building's
            // first. That leaves 2000 and -2000, so this building sends no further paid one, but
            // the next building may still spend up to 2000.
            const int price = face.price(),
                      may_cost = paid ? budget.more : std::max(budget.first, budget.more);
            return face.choosed || !face.mybase || purpose_of(face.card) != card_purpose::strike ||
                   (price > 0 && (!is_sortie(face) || price > may_cost)) ||
                   std::ranges::count(tried, face.nmcard);
        });
        if (row.empty())
            return struck;
        const card_face& face = seat.random.pick(row);
        tried.push_back(face.nmcard);
        // A flight stays together, unless it is searching.
        if (!aim || !aim->object)
            aim = targets.aim_for(face);
        // A paid sortie goes only at something that it has found.
        if (!aim || (face.price() > 0 && !aim->object) || !seat.use(face, aim->point, aim->object))
            continue;
        struck = true;
        budget.more -= face.price();
        budget.first -= face.price();
        paid += face.price() > 0;
        spent += face.price();
    }
}

} // namespace vx
