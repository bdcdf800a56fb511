/*
 * Turns the news of an opened crate into stock: draws the contents, adds them to the store, has
 * the record updated, then tells its listeners.
 */
#include "menu/crates/supply_mngr.h"

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "online/online_services.h"

namespace vx {

supply_mngr& supply_mngr::of(vx::world& in) {
    if (auto* made = in.find<supply_mngr>())
        return *made;
    object& home = in.create("supply");
    // Without this a scene change would take the manager away, and the next call would make
    // another.
    home.keep_across_scenes();
    return home.add<supply_mngr>(in.service<const catalogue>());
}

void supply_mngr::awake() {
    world().service<online_services>().crates.on_crate_opened.subscribe(
        *this, [this](int size) { get_supply(size); });
}

void supply_mngr::get_supply(int size) {
    constexpr const char* reasons[] = {"open_small", "open_medium", "open_large"};
    auto& store = world().service<safeCalculator>();
    const auto gains = lists.draw(size, store, world().cosmetic);
    if (!gains.empty()) {
        // They are saved together with the mark that keeps an older record from overwriting them.
        for (const auto& [item, amount] : gains)
            store.set_chksum(item.key, store.GetInt(item.key, 0) + amount, false);
        // The index is in range only because draw gives nothing for sizes other than 0, 1 and 2.
        world().service<online_services>().data_mngr.update_missile(true, reasons[size]);
    }
    // Sent for an empty draw too, so that the menu can close its waiting message.
    on_reward(gains);
}

} // namespace vx
