/*
 * Decides which card to spend on next and buys it once the purse allows. `draw_wish` gathers the
 * offers of the holders that can take a card, weighs them with `appeal` and draws one by lot. The
 * wish is kept between calls while it is still on offer, which is how money is saved for dear
 * things. `buy` then finds a target and pays through the seat. `fit_out` works apart from this,
 * with neither wish nor reserve.
 */
#include "ai/buyer.h"

#include "ai/ai_seat.h"
#include "ai/known_enemies.h"
#include "ai/reach.h"
#include "ai/strike_command.h"
#include "buildings/card_building.h"
#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "engine/random.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

// Lots in the draw. The units of one building share theirs, so that a long row counts no more than a short
// one.
constexpr float usual_unit_price = 1000;
// Only the proportions matter. Against a single main force card, an urgent one is drawn 300 times
// in 320.
constexpr float urgent = 300, main_force = 20, second_force = 4, now_and_then = 1.5f, seldom = 0.4f;

// Both the price key and the model must match. A card that matches nothing gives null, and
// `appeal` then gives it no lots.
const catalogue_entry* product_of(const card_face& face, const faction_entry& faction) {
    for (const auto* list :
         {&faction.ground, &faction.ships, &faction.helicopters, &faction.aircraft, &faction.drones})
        for (const auto* each : *list)
            if (each->cost_key == face.card.key_cost && each->model == face.card.picture)
                return each;
    return nullptr;
}

} // namespace

void buyer::fit_out() {
    for (const auto* building : seat.buildings) {
        auto* holder = building->get<card_holder>();
        if (!holder || building->built())
            continue;
        auto row = holder->card_row();
        std::erase_if(row, [&](const card_face& face) {
            // Cards that are too dear go before the draw, so that the pick does not fall on one
            // that `use` would turn down.
            return purpose_of(face.card) != card_purpose::fit_out ||
                   !seat.purse.chk_have_money_safe(face.price());
        });
        if (!row.empty())
            seat.use(seat.random.pick(row));
    }
}

// A row shows one model for each empty place of a deck; the others are a choice away.
std::vector<card_face> buyer::offers(card_holder& holder) const {
    auto row = holder.card_row();
    // Sorties are the strikes' to fly.
    std::erase_if(row, [](const card_face& face) { return face.choosed || !face.mybase || is_sortie(face); });
    // For a place on a shelter deck, the model on show is swapped for a random one of those the
    // place can hold, so the others get their chance too.
    if (const auto* deck = holder.get<shelter_deck>())
        for (card_face& face : row)
            if (const auto* place = deck->place_of(face.nmcard); place && face.card.is_btn)
                face = holder.get<deck_views>()->create_face(
                    *place, seat.random.pick(place->plan.list_airplane_can_set));
    return row;
}

// Gives the card's lots in the draw; zero keeps it out altogether.
float buyer::appeal(const card_face& face) const {
    const bool at_war = seat.now() >= seat.pace.first_attack;
    switch (purpose_of(face.card)) {
    case card_purpose::produce: {
        // Dear units are drawn less often, so that money goes as far in every faction's hands.
        const auto* unit = product_of(face, seat.faction);
        // A price of 2000 halves the lots and one of 500 leaves them whole. At 5000 the share
        // would be 0.2, but the floor of 0.3 holds. The inner maximum prevents a division by zero.
        const float thrift = std::clamp(usual_unit_price / float(std::max(1, face.price())), 0.3f, 1.f);
        return unit ? appeal_of_unit(*unit) * thrift : 0;
    }
    case card_purpose::reveal:
        return enemies.buildings().size() < 2 ? urgent : seldom;
    case card_purpose::mend:
        // Without something to aim at, `buy` would drop the wish again, so the target is looked
        // for already here.
        return targets.aim_for(face) ? second_force : 0;
    case card_purpose::sabotage:
        return at_war && targets.aim_for(face) ? now_and_then : 0;
    case card_purpose::strike:
        return at_war && face.price() > 0 && !enemies.buildings().empty() ? second_force : 0;
    case card_purpose::boost:
        return at_war ? seldom : 0;
    default:
        return 0;
    }
}

float buyer::appeal_of_unit(const catalogue_entry& unit) const {
    const bool attacks = can_attack_buildings(unit, seat.player.settings);
    const auto has_one = [&](const auto& list) {
        return std::ranges::count(list, &unit, &strct_obj_base::item) > 0;
    };
    const int map = seat.player.match.room.battle_mode;
    switch (unit.kind) {
    case entry_kind::ground:
        // The first card is the construction vehicle.
        if (unit.number == 0)
            return 0;
        [[fallthrough]];
    case entry_kind::helicopter:
        if (int(seat.land_forces.size()) >= seat.pace.most_units || unit.modules.empty())
            return 0;
        // A limit of zero or less means that range does not matter.
        if (const float longest = seat.pace.longest_land_weapon;
            longest > 0 && longest_range(unit, seat.player.settings) > longest)
            return 0;
        if (unit.kind == entry_kind::helicopter)
            return seat.pace.helicopters ? second_force : 0;
        // A unit that cannot hurt buildings is wanted only while none of its type is owned.
        return attacks ? main_force : has_one(seat.land_forces) ? 0 : second_force;
    case entry_kind::ship:
        if (unit.is_like("tanker")) {
            const bool has_income =
                !seat.player.all_objs.buildings_of(seat.netid, building_role::production).empty();
            // Wanted at once, but just one of its type, and only where there is a production
            // building to serve.
            return map == map_kind::classic && has_income && !has_one(seat.ships) ? urgent : 0;
        }
        // The division drops the remainder and the comparison is strict: with a limit of 30 units,
        // buying goes on at 7 ships and stops at 8.
        if (int(seat.ships.size()) > seat.pace.most_units / 4)
            return 0;
        // The rigs are what it stands to win or lose on, where they count.
        if (map != map_kind::new_ground && seat.ships.size() < 2 && !unit.is_like("carrier"))
            return main_force;
        return unit.is_like("carrier") ? seldom : map == map_kind::new_ground ? now_and_then : second_force;
    default:
        // Other kinds are bought from a minute before the first attack, so that they can be ready
        // for it.
        return seat.now() + 60s >= seat.pace.first_attack ? second_force : 0;
    }
}

// Draws in one pass, without a list of all offers. Each card replaces the wish with a chance of
// its own lots over the lots so far. With lots of 20, 4 and 300, the first is taken for certain,
// then survives with 20/24 and 24/324, which leaves its fair 20/324.
void buyer::draw_wish() {
    wish.reset();
    float lots = 0;
    const auto makes_unit = [](const card_face& face) {
        return purpose_of(face.card) == card_purpose::produce;
    };
    for (auto* holder : seat.card_holders()) {
        const auto row = offers(*holder);
        for (const card_face& face : row) {
            // Five unit cards in one row, each with an appeal of 20, get 4 lots apiece. Cards
            // without appeal count in the divisor too.
            const float own =
                appeal(face) / float(makes_unit(face) ? std::ranges::count_if(row, makes_unit) : 1);
            lots += own;
            // The test for lots comes first, as the division would be zero by zero while nothing
            // has any.
            if (own > 0 && seat.random.chance(own / lots))
                wish = face;
        }
    }
}

bool buyer::still_on_offer() const {
    // Compares addresses with the holders of this moment, so a wish lapses when its building is
    // gone or cannot take a card now.
    if (!wish || !std::ranges::count(seat.card_holders(), wish->mybase.get()))
        return false;
    return std::ranges::any_of(wish->mybase->card_row(), [&](const card_face& face) {
        // Number and button state identify the card. The model is not compared, since `offers` may
        // have swapped it.
        return face.nmcard == wish->nmcard && !face.choosed && face.card.is_btn == wish->card.is_btn;
    });
}

bool buyer::has_wish() {
    if (seat.now() < next_purchase)
        return false;
    if (!still_on_offer())
        draw_wish();
    return wish.has_value();
}

int buyer::buy(int reserve) {
    // `has_wish` must run first, because it makes sure that there is a wish to read the price
    // from. At a price of 800 and a reserve of 500, the purse needs 1300.
    if (!has_wish() || !seat.purse.chk_have_money_safe(wish->price() + reserve))
        return 0;
    // The wish is cleared before the attempt, so a card without a target leads to a new draw at
    // the next call instead of blocking the purchases.
    const card_face face = *std::exchange(wish, std::nullopt);
    const auto aim = targets.aim_for(face);
    if (!aim || !seat.use(face, aim->point, aim->object))
        return 0;
    // The pause follows a successful purchase only; a failed one may be followed by another try at
    // once.
    next_purchase = seat.now() + seat.pace.buy_pause;
    return face.price();
}

} // namespace vx
