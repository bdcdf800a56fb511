// Puts the contents of an opened crate into the player's stocks. It outlives the menu, because the back end
// has given up the crate even when its answer finds the player in a battle.
#pragma once

#include "engine/event.h"
#include "engine/scene.h"
#include "menu/crates/supply_lists.h"

namespace vx {

class supply_mngr final : public component {
public:
    // The world's one, made on first use.
    static supply_mngr& of(vx::world& in);

    explicit supply_mngr(const catalogue& items) : lists(items) {}

    event<const std::vector<supply_gain>&> on_reward;

private:
    void awake() override;
    void get_supply(int size);

    const supply_lists lists;
};

} // namespace vx
