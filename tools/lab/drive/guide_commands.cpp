#include "battleui/tutorial/learn_arrow.h"
#include "core/player/pl_controller.h"
#include "engine/audio/microphone.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"

namespace vx::lab {
namespace {

// Hears nothing, so that the voice controls have a device to open.
class silent_microphone final : public microphone {
public:
    std::vector<std::string> devices() override { return {"Microphone"}; }
    bool start(const std::string&, int) override { return true; }
    void stop() override {}
    std::vector<float> read() override { return {}; }
};

struct stand_in_microphone final : component {
    void awake() override { world().provide<microphone>(device); }

    silent_microphone device;
};

const player_model& read_sender(pl_controller& player, script_line& line) {
    return player.match.room.players.at(std::size_t(line.number()));
}

learn_arrow& find_arrow(driver& game) {
    auto* arrow = dynamic_cast<learn_arrow*>(game.app().canvas().find("learn_arrow"));
    if (!arrow)
        throw script_error("there is no tutorial arrow");
    return *arrow;
}

bool covered(driver& game, vec2 point) {
    const auto* cover = game.app().canvas().blocker_at(point);
    return cover && !cover->lets_taps_through;
}

// True when the arrow showed a gesture to make. A ring in the world must be clear of the controls, or a
// finger at its edge would touch one of them instead.
bool make_gesture(driver& game) {
    const auto gesture = find_arrow(game).shown_gesture;
    if (!gesture)
        return false;
    if (!covered(game, gesture->touch.center()))
        for (const vec2 corner : {vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1)})
            if (covered(game, gesture->touch.point(corner)))
                throw script_error("the arrow's ring in the world runs under a control");
    game.press(gesture->touch.center());
    if (gesture->drag_to)
        game.move_to(*gesture->drag_to);
    game.release();
    return true;
}

// Once a second, makes the gesture that the tutorial's arrow shows: until the target appears, until a
// gesture that drags has been made (`drag`), or one gesture (`once`).
void follow_arrow(driver& game, script_line& line) {
    const script_word until = line.word();
    if (!until.quoted && until.text == "once") {
        if (!make_gesture(game))
            throw script_error("the arrow shows nothing to do");
        return game.frame();
    }
    const bool to_drag = !until.quoted && until.text == "drag";
    bool dragged = false;
    const auto arrived = [&] { return to_drag ? dragged : !game.find(until).empty(); };
    for (int tries = 0; !game.wait_until(arrived, 1); ++tries) {
        if (tries == 40)
            throw script_error(to_drag ? "the arrow shows no drag"
                                       : "the arrow does not lead to \"" + until.text + "\"");
        const bool drags = find_arrow(game).shown_gesture && find_arrow(game).shown_gesture->drag_to;
        dragged = make_gesture(game) && drags;
    }
}

} // namespace

void add_guide_commands(command_table& table) {
    table["follow-arrow"] = follow_arrow;
    table["microphone"] = [](driver& game, script_line&) {
        object& holder = game.app().world().create("microphone");
        holder.keep_across_scenes();
        holder.add<stand_in_microphone>();
    };
    table["sticker"] = [](driver& game, script_line& line) {
        auto& player = pl_controller::of(game.app().world());
        const player_model& sender = read_sender(player, line);
        player.set_data_sticker({sender.netid, sender.teamtag, int(line.number()), int(line.number())});
        game.frame();
    };
    table["marker"] = [](driver& game, script_line& line) {
        auto& player = pl_controller::of(game.app().world());
        const player_model& sender = read_sender(player, line);
        const int kind = int(line.number());
        const auto spot = game.read_world_place(line);
        if (!spot)
            throw script_error("a spot starts with world, flag or object");
        player.on_pointer({kind, *spot, sender.netid, sender.teamtag});
        game.frame();
    };
}

} // namespace vx::lab
