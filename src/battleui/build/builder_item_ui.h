// One building's entry on the build bar. It shows whether the building may be built now, and is dragged onto
// the map to place it.
#pragma once

#include "battleui/cards/command_tile.h"
#include "core/player/build_rules.h"

namespace vx {

struct catalogue_entry;

class builder_item_ui final : public command_tile {
public:
    builder_item_ui(ui_mngr& hud, const catalogue_entry& item);

    const catalogue_entry& item;

    // Starts the blink that marks it as a prerequisite afresh, or stops it.
    void show_highlight(bool on);
    // Whether it may be built and paid for now; tints the picture so.
    bool havemoney();

private:
    void attached() override;
    void aim(const ray& sight) override;
    void release() override;

    bool chk_can_build() const;
    bool affordable() const;
    bool showcanbuild();
    void touch_down();
    void chk_need_building();
    routine blink();

    int cost_money;
    routine_slot shower_ienum;
    tractor_cache cachedTractors;
    // Writes what each placement test found to the log.
    const bool debug_mode;
};

} // namespace vx
