/*
 * Runs one or more app instances frame by frame and turns places written in a script into
 * simulated touches. Input goes through press, move_to and release, which end in feed, and feed
 * runs a frame so that the app reacts before the next event. Places are worked out from the live
 * canvas and world, and finding a widget may itself drag lists and so run frames. The current
 * player's app is in game and the others wait in other_games, but frame steps them all. A relaunch
 * request seen in frame replaces the current app, so pointers into it must not be kept across
 * frames.
 */
#include "lab/drive/driver.h"
#include "lab/drive/script_commands.h"

#include <thread>

#include <algorithm>

#include <fmt/core.h>

#include "app/back_end_choice.h"
#include "battleui/camera/minimap.h"
#include "core/map/battle_map.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/http_client.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inspector.h"
#include "engine/ui/scroll.h"
#include "engine/world.h"
#include "match/server_base.h"

namespace vx::lab {
namespace {

using kind = input_event::kind;
constexpr int frames_in_a_move = 10;

} // namespace

driver::driver(drive_options chosen) : options(std::move(chosen)) {
    restart();
}

void driver::restart() {
    // The canvas size carries over from the app being replaced. For a player's first start game is
    // null, and the default size is used.
    const glm::ivec2 size = game ? game->size() : app_options().size;
    finger.reset();
    // The old app must be destroyed before the new one is built on the same profile; assignment
    // alone would build the new one first, with both alive at once.
    game.reset();
    game = std::make_unique<vx::app>(app_options{
        .profile = profile_of(player),
        .size = size,
        .display = options.shots.empty() ? display::none : display::off_screen,
        .seed = options.seed,
        .server_file = player == 1 ? options.server_file : host_folder() / "server-address.json"});
    ++launches;
    if (!options.replay.empty())
        game->world().service<server_base>().replay.start(options.replay);
    frame();
}

std::filesystem::path driver::profile_of(int number) const {
    // Other players get subfolders of the temporary folder even when a profile was chosen, which
    // applies to player 1 alone.
    if (number != 1)
        return fresh_profile.path / ("player" + std::to_string(number));
    return options.profile.empty() ? fresh_profile.path : options.profile;
}

server& driver::host() {
    // Player 1's app is parked in other_games whenever someone else holds the finger.
    server* own = (player == 1 ? game : other_games.at(1))->back_end().embedded();
    if (!own)
        throw script_error("the game runs no server of its own");
    return *own;
}

void driver::switch_player(int number) {
    // Called for its exception: without an embedded server the switch fails here, before any app
    // has moved.
    host();
    // The current app is parked first and the wanted one then taken out, so the current player is
    // never in the map and frame does not step it twice. Switching to the same player just puts
    // the app back.
    other_games[std::exchange(player, number)] = std::move(game);
    if (auto found = other_games.extract(number))
        game = std::move(found.mapped());
    else
        restart();
}

void driver::frame() {
    // The game server relays by the wall clock, so several players run only a few times faster than that.
    if (!other_games.empty())
        std::this_thread::sleep_for(2ms);
    for (const auto& [number, other] : other_games) {
        other->world().service<http_client>().wait_for_replies(seconds(step_time));
        other->frame(step_time);
    }
    if (!options.server_file.empty() && options.wall_clock) {
        // last_frame starts at the clock's epoch, so the first frame does not sleep. Later ones
        // start at least one rounded step after the previous stamp.
        std::this_thread::sleep_until(last_frame +
                                      std::chrono::round<std::chrono::milliseconds>(seconds(step_time)));
        last_frame = std::chrono::steady_clock::now();
    }
    // While a web request is out, game time goes no faster than the wall clock, lest it time out.
    game->world().service<http_client>().wait_for_replies(seconds(step_time));
    game->frame(step_time);
    ++frames;
    if (game->world().service<app_lifecycle>().relaunch_requested())
        restart();
}

void driver::wait(float time) {
    wait_until([] { return false; }, time);
}

bool driver::wait_until(const std::function<bool()>& holds, float limit) {
    // The limit is counted in frames, not in measured time. With a limit of three steps, the
    // condition is tested four times around three frames; with zero, it is tested once and no
    // frame runs.
    for (auto left = std::lround(limit / step_time); !holds(); frame())
        if (left-- <= 0)
            return false;
    return true;
}

std::vector<ui::widget*> driver::find(const script_word& target) {
    const ui::inspector screen(game->canvas());
    return target.quoted ? screen.with_text(target.text) : screen.named(target.text);
}

vec2 driver::read_place(script_line& line, bool must_reach) {
    const auto pair = [&] {
        // Read into a variable first, because C++ does not fix the order in which function
        // arguments are evaluated, and x must be read before y.
        const float first = line.number();
        return vec2(first, line.number());
    };
    if (line.accept("at"))
        return pair();
    if (line.accept("in")) {
        const script_word target = line.word();
        return widget_point(target, pair(), must_reach);
    }
    if (line.accept("on-minimap")) {
        const auto spot = read_world_place(line);
        // The picture is named, and the minimap is around it.
        const auto shown = find({"minimap", false});
        const auto* map = shown.empty() ? nullptr : dynamic_cast<const minimap*>(shown.front()->parent());
        if (!spot || !map)
            throw script_error("the minimap shows a spot, and must be on the screen");
        return map->point_of(*spot);
    }

    const auto in_world = read_world_place(line);
    if (!in_world)
        return widget_point(line.word(), vec2(0.5f), must_reach);
    const vec2 point = world_point(*in_world);
    // World points have no widget of their own, so anything on the canvas that would swallow the
    // tap makes the place unusable.
    if (const auto* hit = game->canvas().blocker_at(point); hit && !hit->lets_taps_through)
        throw script_error("that point of the world is covered by " + ui::inspector::describe(*hit));
    return point;
}

std::optional<vec3> driver::read_world_place(script_line& line) {
    if (line.accept("object"))
        return object_position(line.text());
    if (line.accept("enemy-in-view")) {
        const auto found = enemy_in_view(*this);
        if (!found)
            throw script_error("no enemy unit is in view");
        return found;
    }
    if (line.accept("world"))
        return vec3{line.number(), 0, line.number()};
    if (!line.accept("flag"))
        return std::nullopt;
    const auto* map = game->world().find<battle_map>();
    // A negative slot becomes a huge unsigned value and so fails the bounds test below.
    const auto slot = std::size_t(int(line.number()));
    if (!map || slot >= map->definition().starts.size())
        throw script_error("there is no such flag");
    return map->definition().starts[slot].flag + vec3{line.number(), 0, line.number()};
}

vec3 driver::object_position(const std::string& name) {
    // The name may belong to a parent that has no model, so each active model is checked along
    // with its ancestors. The first match wins.
    const model_view* found = nullptr;
    game->world().each<model_view>([&](const model_view& each) {
        for (const object* owner = &each.self(); owner && !found && each.self().active();
             owner = owner->parent())
            if (owner->name == name)
                found = &each;
    });
    if (!found)
        throw script_error("there is no object " + name);
    return found->self().world_pose().point(found->model().bounds.center * found->self().scale());
}

vec2 driver::world_point(vec3 point) {
    const camera* eye = camera::main(game->world());
    if (!eye)
        throw script_error("no camera shows the world");
    const vec3 seen = eye->to_screen(point);
    if (seen.z <= 0 || !ui::rect{{}, game->canvas().size()}.contains(seen))
        throw script_error(
            fmt::format("the point {:.0f} {:.0f} of the world is off the screen", point.x, point.z));
    return seen;
}

vec2 driver::widget_point(const script_word& target, vec2 share, bool must_reach) {
    const auto found = find(target);
    if (found.empty())
        throw script_error("\"" + target.text + "\" is not on the screen");

    // A title may share its words with a button, so controls come first.
    std::vector<handle<ui::widget>> candidates(found.begin(), found.end());
    // A widget counts as a control when its nearest reacting ancestor, itself included, is not a
    // scroll list. The partition is stable, so the order found is kept within both groups.
    std::ranges::stable_partition(candidates, [&](const handle<ui::widget>& each) {
        const ui::widget* owner = each.get();
        while (owner && !owner->reacts())
            owner = owner->parent();
        return owner && !dynamic_cast<const ui::scroll*>(owner);
    });

    std::string reason = target.text + " has gone";
    for (const auto& each : candidates) {
        // Scrolling presses the finger itself, so it is skipped while a drag is under way. It also
        // runs frames that may destroy widgets, hence the handles and the second test.
        if (each && !finger)
            scroll_into_view(*each);
        if (!each)
            continue;
        const vec2 point = each->bounds().point(share);
        const std::string obstacle = ui::inspector(game->canvas()).obstacle(*each, point);
        // The end of a drag may be covered by something else, but must still lie in the widget's
        // visible part.
        if (obstacle.empty() || (!must_reach && each->visible_bounds().contains(point)))
            return point;
        reason = ui::inspector::describe(*each) + " " + obstacle;
    }
    throw script_error(reason);
}

void driver::scroll_into_view(ui::widget& wanted) {
    const handle<ui::widget> target(wanted);
    std::vector<handle<ui::scroll>> lists;
    // Inserting at the front puts the outermost list first, so an inner list is brought into view
    // before it is dragged.
    for (auto* each = wanted.parent(); each; each = each->parent())
        if (auto* list = dynamic_cast<ui::scroll*>(each))
            lists.insert(lists.begin(), list);

    // Each pass drags from the window's centre by at most 45% of its length, which keeps the
    // finger inside. In a window from 0 to 400, a target centred at 500 is 300 off, so the finger
    // goes from 200 to 20. If the content follows by 180, the target is at 320, only 120 off, and
    // the loop ends. It also ends when a drag leaves the position unchanged, as at the end of the
    // list.
    for (const auto& list : lists)
        for (float before = -1; list && target && list->position() != before;) {
            before = list->position();
            const int axis = list->axis();
            const ui::rect window = list->visible_bounds(), box = target->bounds();
            const float longest = window.size()[axis] * 0.45f;
            const float at = box.center()[axis], off_center = window.center()[axis] - at;
            if (window.empty() || std::abs(off_center) < longest || list->reach() <= 0)
                break;
            vec2 to = window.center();
            to[axis] += std::clamp(off_center, -longest, longest);
            press(window.center());
            move_to(to);
            wait(0.2f); // at rest, so that the list does not coast
            release();
        }
}

void driver::feed(const input_event& report) {
    game->canvas().feed(report);
    frame();
}

void driver::press(vec2 at) {
    if (finger)
        throw script_error("the finger is still down");
    // Set before the event is fed, so that a restart during that frame can still clear it.
    finger = at;
    feed({kind::down, 0, at});
}

void driver::move_to(vec2 to) {
    if (!finger)
        throw script_error("the finger is not down");
    const vec2 from = *std::exchange(finger, to);
    // Moves in equal steps, one per frame, and leaves out the start: from 100 to 200 it reports
    // 110, 120 and so on up to 200.
    for (int i = 1; i <= frames_in_a_move; ++i)
        feed({kind::move, 0, glm::mix(from, to, float(i) / frames_in_a_move)});
}

void driver::release() {
    if (!finger)
        throw script_error("the finger is not down");
    feed({kind::up, 0, *std::exchange(finger, std::nullopt)});
    frame();
}

void driver::tap(vec2 at) {
    press(at);
    release();
}

void driver::pinch(float spread) {
    const vec2 middle = game->canvas().size() / 2.f;
    // The gap never falls below 100. A spread of 60 takes it from 100 to 160, and one of -60 from
    // 160 to 100.
    const float start = 100 + std::max(0.f, -spread);
    const auto both = [&](kind type, float share) {
        const vec2 half{(start + spread * share) / 2, 0};
        // The first touch goes straight to the canvas and only the second runs a frame, so both
        // arrive in the same one.
        game->canvas().feed({type, 1, middle - half});
        feed({type, 2, middle + half});
    };
    both(kind::down, 0);
    for (int i = 1; i <= frames_in_a_move; ++i)
        both(kind::move, float(i) / frames_in_a_move);
    both(kind::up, 1);
}

void driver::screenshot(const std::string& name) {
    // Checked before the early return, so a bad name fails even in a run that draws nothing.
    if (name.empty() || name.find('/') != name.npos)
        throw script_error("a screenshot's name cannot be empty or hold a slash");
    if (options.shots.empty())
        return;
    game->screenshot(options.shots / (name + ".png"));
    ++screenshots;
}

} // namespace vx::lab
