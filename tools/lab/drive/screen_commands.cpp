/*
 * Turns lines of a play script into touches, keys, waits and checks on the running game. Each
 * handler takes its arguments from the line in the order they are written and acts through the
 * driver; a step that cannot be done or a check that does not hold ends in a script_error. Checks
 * for a widget share look_for, which differs between waiting and expecting only in its patience. A
 * press outlasts its line, so hold, move and release can be spread over several commands.
 */
#include <iostream>

#include "engine/device/app_lifecycle.h"
#include "engine/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icon_set.h"
#include "engine/ui/inspector.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"

namespace vx::lab {
namespace {

using kind = input_event::kind;
// Used when wait-for or wait-gone gives no time of its own, and for loading a scene.
constexpr float default_patience = 30;
// Long enough for a dialog to have popped in.
constexpr float settling_time = 0.2f;

// Leaves the finger down, for a later move or release. The word "to" may repeat, so one line can
// trace a path through several places.
void hold(driver& game, script_line& line) {
    game.press(game.read_place(line));
    while (line.accept("to"))
        game.move_to(game.read_place(line, false));
}

void look_for(driver& game, const script_word& target, bool present, float patience) {
    // With present true the wait ends once the search is not empty, with false once it is empty.
    // The expect commands pass a patience of 0, so they judge the screen as it stands.
    if (!game.wait_until([&] { return game.find(target).empty() != present; }, patience))
        throw script_error("\"" + target.text +
                           (present ? "\" is not on the screen" : "\" is on the screen"));
}

void wait_for(driver& game, script_line& line, bool present) {
    const script_word target = line.word();
    look_for(game, target, present, line.number(default_patience));
}

void expect_disabled(driver& game, script_line& line) {
    const script_word target = line.word();
    // Must come first: it throws when nothing matches, so front below has an element to return.
    // Only the first match is tested.
    look_for(game, target, true, 0);
    if (game.find(target).front()->enabled())
        throw script_error("\"" + target.text + "\" is enabled");
}

void expect_in(driver& game, script_line& line) {
    const script_word outer = line.word(), inner = line.word();
    look_for(game, outer, true, 0);
    const ui::widget* wanted = game.find(outer).front();
    // Any match of the inner word will do, but only the first match of the outer. The climb starts
    // at the match itself, so a widget counts as being in itself, and no match at all ends in the
    // error below.
    for (const ui::widget* each : game.find(inner))
        for (; each; each = each->parent())
            if (each == wanted)
                return;
    throw script_error("\"" + inner.text + "\" is not in \"" + outer.text + "\"");
}

void type(driver& game, script_line& line) {
    if (!game.app().canvas().focused())
        throw script_error("no field has the keyboard");
    // Takes a single word, so text with spaces has to be quoted in the script.
    game.feed({.type = kind::text, .text = line.text()});
}

void press_key(driver& game, script_line& line) {
    static const std::map<std::string, key> keys = {
        {"back", key::back},    {"enter", key::enter}, {"backspace", key::backspace},
        {"delete", key::erase}, {"left", key::left},   {"right", key::right},
        {"home", key::home},    {"end", key::end},     {"copy", key::copy},
        {"cut", key::cut},      {"paste", key::paste}, {"select-all", key::select_all}};
    const std::string name = line.text();
    // Tested before the lookup, as at would throw std::out_of_range, which is not a script_error.
    if (!keys.contains(name))
        throw script_error("there is no key " + name);
    game.feed({.type = kind::key, .key = keys.at(name)});
}

void resize(driver& game, script_line& line) {
    // Braces evaluate from left to right, so the first number is the width; parentheses would
    // leave the order open.
    const vec2 size{line.number(), line.number()};
    // Clamping changes the size if either side is out of range: 100 by 500 becomes 180 by 500,
    // differs, and is refused. Both limits are themselves allowed.
    if (glm::clamp(size, 180.f, 8192.f) != size)
        throw script_error("each side of the screen must be from 180 to 8192");
    game.app().resize(size);
    game.frame();
}

void load_scene(driver& game, script_line& line) {
    game.app().world().scenes().load(int(line.number()));
    if (!game.wait_until([&] { return !game.app().world().scenes().loading(); }, default_patience))
        throw script_error("the scene does not finish loading");
    game.frame();
}

void audit(driver& game, script_line&) {
    game.wait(settling_time);
    const auto icons = ui::icon_set::load();
    std::string faults;
    // Gathers every fault into one message, so a single run reports them all.
    for (const auto& each : ui::inspector(game.app().canvas()).audit(&icons))
        faults += (faults.empty() ? "" : "; ") + each;
    if (!faults.empty())
        throw script_error(faults);
}

} // namespace

void add_screen_commands(command_table& table) {
    table["tap"] = [](driver& game, script_line& line) { game.tap(game.read_place(line)); };
    table["hold"] = hold;
    table["move"] = [](driver& game, script_line& line) { game.move_to(game.read_place(line, false)); };
    table["release"] = [](driver& game, script_line&) { game.release(); };
    // The same path syntax as hold, with the finger lifted at the end.
    table["drag"] = [](driver& game, script_line& line) {
        hold(game, line);
        game.release();
    };
    table["pinch"] = [](driver& game, script_line& line) { game.pinch(line.number()); };
    table["type"] = type;
    table["key"] = press_key;

    table["wait"] = [](driver& game, script_line& line) { game.wait(line.number()); };
    table["wait-for"] = [](driver& game, script_line& line) { wait_for(game, line, true); };
    table["wait-gone"] = [](driver& game, script_line& line) { wait_for(game, line, false); };
    table["expect"] = [](driver& game, script_line& line) { look_for(game, line.word(), true, 0); };
    table["expect-no"] = [](driver& game, script_line& line) { look_for(game, line.word(), false, 0); };
    table["expect-in"] = expect_in;
    table["expect-disabled"] = expect_disabled;
    table["expect-quit"] = [](driver& game, script_line&) {
        if (!game.app().world().service<app_lifecycle>().quit_requested())
            throw script_error("the game has not asked to end");
    };

    table["audit"] = audit;
    table["dump"] = [](driver& game, script_line&) {
        std::cout << ui::inspector(game.app().canvas()).dump();
    };
    table["screenshot"] = [](driver& game, script_line& line) {
        // Lets a dialog finish popping in, so the picture does not catch it halfway.
        game.wait(settling_time);
        game.screenshot(line.text());
    };
    table["size"] = resize;
    table["scene"] = load_scene;
    table["restart"] = [](driver& game, script_line&) { game.restart(); };
}

} // namespace vx::lab
