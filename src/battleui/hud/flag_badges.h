// Crowns each player's start flag with a medallion of that player's rank.
#pragma once

namespace vx {

class pl_controller;

void add_flag_badges(pl_controller& player);

} // namespace vx
