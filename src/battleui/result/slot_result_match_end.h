// The players of an ended match, team against team, each with a button that asks for an alliance.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

class server_base;
struct player_model;

class slot_result_match_end final : public ui::row {
public:
    // It takes its room from the start, unseen.
    explicit slot_result_match_end(server_base& sv);

    // Fills the list, which appears two seconds later.
    void initilize();

private:
    void add_player(ui::widget& team, int slot);

    server_base& sv;
};

// Adds a player's emblem, name and rank to a row.
void add_player_identity(ui::widget& row, world& in, const player_model& player);

} // namespace vx
