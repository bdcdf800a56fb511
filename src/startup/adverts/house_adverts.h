// The game's own advert network: a plain panel with a hint, which can be sat out or cancelled. Nothing is
// fetched, and nothing is told to anyone.
#pragma once

#include "engine/handle.h"
#include "startup/adverts/advert_network.h"

namespace vx {

class world;
namespace ui {
class dialog;
}

class house_adverts final : public advert_network {
public:
    explicit house_adverts(world& home) : home(home) {}
    ~house_adverts() override;

    void load(advert_kind kind, std::function<void(advert_reply)> done) override;
    void show(const advert& loaded, std::function<void(advert_ending)> closed) override;

private:
    void close(advert_ending ending);

    world& home;
    handle<ui::dialog> panel;
    std::function<void(advert_ending)> on_closed;
    std::size_t shown = 0;
};

} // namespace vx
