#include "ai/strike_command.h"

#include "ai/ai_seat.h"
#include "core/cards/card_holder.h"
#include "engine/random.h"

namespace vx {

void strike_command::work() {
    if (seat.now() < seat.pace.first_attack)
        return;
    std::erase_if(rests_until, [&](const auto& rest) { return rest.second <= seat.now(); });
    for (auto* holder : seat.card_holders())
        if (!rests_until.contains(holder->myuid().id) && strike_from(*holder))
            rests_until[holder->myuid().id] = seat.now() + seat.pace.strike_pause;
}

// One card can grey the others, so the row is read anew after each.
bool strike_command::strike_from(card_holder& holder) {
    std::vector<int> tried;
    std::optional<card_targets::aim> aim;
    bool struck = false;
    for (;;) {
        auto row = holder.card_row();
        std::erase_if(row, [&](const card_face& face) {
            return face.choosed || !face.mybase || purpose_of(face.card) != card_purpose::strike ||
                   face.price() > 0 || std::ranges::count(tried, face.nmcard);
        });
        if (row.empty())
            return struck;
        const card_face& face = seat.random.pick(row);
        tried.push_back(face.nmcard);
        // A flight stays together, unless it is searching.
        if (!aim || !aim->object)
            aim = targets.aim_for(face);
        struck |= aim && seat.use(face, aim->point, aim->object);
    }
}

} // namespace vx
