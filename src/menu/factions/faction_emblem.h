// A faction's emblem on a disc of its colour; a question mark for one that is not known.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

struct strct_country_item;

class faction_emblem final : public ui::chained<faction_emblem> {
public:
    faction_emblem(const strct_country_item* shown, float side);

    faction_emblem& faction(const strct_country_item* shown);

private:
    void draw(ui::draw_list& out) const override;

    std::string symbol;
    color tint;
};

} // namespace vx
