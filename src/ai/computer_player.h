// A computer player of any faction. It plays through the same buildings and cards as a human, pays from the
// `money_ai` on its object, and knows only the flags and what it has found. This is the front over its parts.
#pragma once

#include <memory>

#include "core/messages.h"
#include "engine/scene.h"

namespace vx {

class pl_controller;
struct sortie_budget;

class computer_player final : public component,
                              public receiver<msg::add_enemy_founded>,
                              public receiver<msg::stop_ai> {
public:
    explicit computer_player(pl_controller& myplctrl);
    ~computer_player() override;

    // Once, before it starts. Its net id, team, faction and name are those of the room's slot.
    void set_data_ai(int nm_index, int money, int difficulty);

    bool knows(const strct_obj_base& enemy) const;
    void receive(const msg::add_enemy_founded& message) override;
    void receive(const msg::stop_ai&) override { stop_routines(); }

private:
    struct parts;

    void start() override;
    void ai_work();
    void spend();
    sortie_budget sorties_may_cost() const;

    pl_controller& myplctrl;
    std::unique_ptr<parts> mind;
    // What it has spent on forces beyond their share; below 0 they are owed.
    float forces_ahead = 0;
};

// Creates the computer players of the room.
void spawn_ai(pl_controller& player);

} // namespace vx
