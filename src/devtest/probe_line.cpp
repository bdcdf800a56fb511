#include "devtest/probe_line.h"

#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

class fading final : public component {
public:
    explicit fading(seconds lasting) : lasting(lasting) {}

private:
    void start() override { run(fade()); }
    routine fade() {
        co_await wait(lasting);
        self().destroy();
    }

    seconds lasting;
};

} // namespace

void draw_probe_line(world& in, vec3 from, vec3 to, color tint, seconds lasting) {
    auto& made = in.create("probe line");
    auto& line = made.add<line_view>();
    line.points = {from, to};
    line.tint = tint;
    made.add<fading>(lasting);
}

} // namespace vx
