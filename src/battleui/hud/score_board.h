// The top of the battle screen: each team's health and oil on either side of the clock, the player's own
// team on the right, and under them the countdown for the first building.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

class pl_controller;
class referee;

class score_board final : public ui::column {
public:
    score_board(pl_controller& player, referee* umpire);

private:
    void add_team(ui::widget& to, int team, bool own);
    void add_resource(ui::widget& to, int team, bool own);
    void add_first_build_banner(referee& umpire);

    pl_controller& player;
};

} // namespace vx
