#include "ai/computer_player.h"

#include <algorithm>

#include "ai/ai_seat.h"
#include "ai/army.h"
#include "ai/base_builder.h"
#include "ai/buyer.h"
#include "ai/fleet.h"
#include "ai/known_enemies.h"
#include "ai/strike_command.h"
#include "core/content/catalogue.h"
#include "core/player/money_ai.h"
#include "core/player/pl_controller.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr seconds work_period = 1.5s;
// What the forces get for each unit of money that goes into the base: little until the first attack is near,
// since early income pays best.
constexpr float early_share = 0.3f, later_share = 1.5f;
// Neither side of the budget saves up more of a claim than this, and money above it is anybody's.
constexpr int slack = 4000;

} // namespace

struct computer_player::parts {
    ai_seat seat;
    known_enemies enemies{seat};
    card_targets targets{seat, enemies};
    base_builder base{seat};
    buyer purchases{seat, enemies, targets};
    strike_command strikes{seat, targets};
    army land{seat, enemies, base.layout.rally_point()};
    fleet sea{seat, enemies};
};

computer_player::computer_player(pl_controller& myplctrl) : myplctrl(myplctrl) {}
computer_player::~computer_player() = default;

void computer_player::set_data_ai(int nm_index, int money, int difficulty) {
    wallet& purse = self().add<money_ai>(myplctrl.match.room.players[nm_index].netid).money;
    purse.add_safe_money(money);
    mind.reset(new parts{{myplctrl, nm_index, purse, difficulty}});
}

// Each starts at a moment of its own, so that they do not all think in the same step.
void computer_player::start() {
    invoke_repeating(seconds(world().random.range(2.f, 5.f)), work_period, [this] { ai_work(); });
}

void computer_player::ai_work() {
    if (myplctrl.match.game_end)
        return;
    mind->seat.take_stock();
    for (auto* enemy : mind->enemies.survey())
        receive({*enemy});

    mind->base.chk_have_production();
    mind->purchases.fit_out();
    forces_ahead += float(mind->strikes.work(sorties_may_cost()));
    mind->land.work();
    mind->sea.work();
    spend();
}

// Sorties are the forces' spending: on their turn they may take the purse, on the base's only what lies
// beyond its next building and the slack.
sortie_budget computer_player::sorties_may_cost() const {
    const ai_seat& seat = mind->seat;
    const catalogue_entry* building = mind->base.next();
    const int money = seat.purse.get_safe_money();
    if (!building || (!mind->base.opening() && forces_ahead < 0))
        return {money, std::max(0, money - (mind->purchases.has_wish() ? mind->purchases.wish_price() : 0))};
    const int spare = std::max(0, money - seat.cost_of(*building) - slack);
    return {spare, spare};
}

// The base and the forces take turns at the purse, and whichever's turn it is saves up.
void computer_player::spend() {
    const ai_seat& seat = mind->seat;
    const catalogue_entry* building = mind->base.next();
    const int price = building ? seat.cost_of(*building) : 0;
    const bool opening = mind->base.opening();
    const bool forces_first = !opening && forces_ahead < 0 && mind->purchases.has_wish();

    if (building && (!forces_first || seat.purse.chk_have_money_safe(price + slack)) &&
        mind->base.build(*building)) {
        const float share = seat.now() + 60s < seat.pace.first_attack ? early_share : later_share;
        forces_ahead -= opening ? 0 : float(price) * share;
    } else {
        forces_ahead += float(mind->purchases.buy(forces_first ? 0 : price));
    }
    forces_ahead = std::clamp<float>(forces_ahead, -slack, slack);
}

bool computer_player::knows(const strct_obj_base& enemy) const {
    return mind->enemies.knows(enemy);
}

void computer_player::receive(const msg::add_enemy_founded& message) {
    if (!mind->enemies.add(message.enemy))
        return;
    world().each<computer_player>([&](computer_player& other) {
        if (other.mind->seat.team == mind->seat.team)
            other.mind->enemies.add(message.enemy);
    });
}

void spawn_ai(pl_controller& player) {
    const auto& slots = player.match.room.players;
    for (int slot = 0; slot < int(slots.size()); ++slot)
        if (is_computer_player(slots[slot].netid) && player.items.faction(slots[slot].nm_country))
            player.self()
                .create_child(slots[slot].netid)
                .add<computer_player>(player)
                .set_data_ai(slot, player.starting_money(), slots[slot].dificulty);
}

} // namespace vx
