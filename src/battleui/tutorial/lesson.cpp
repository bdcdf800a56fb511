/*
 * Turns each step of tutorial.toml into a mylearn, in the order of the file, with catalogue
 * references resolved to pointers into the given catalogue, which must outlive the steps.
 */
#include "battleui/tutorial/lesson.h"

#include "core/content/catalogue.h"

namespace vx {

std::vector<mylearn> read_lesson(const catalogue& items) {
    const auto file = data_node::load(data_folder() / "battle" / "tutorial.toml");
    std::vector<mylearn> steps;
    for (const auto& each : file["step"].items()) {
        mylearn step{each["text"].text(), {each["arrow"].text("")}};
        if (const auto owner = each["card_of"])
            step.arrow.card_of = &items.referenced(owner);
        if (const auto place = each["place"]) {
            // The two numbers lie on the ground plane: an offset of 10, 5 becomes x 10, height 0,
            // z 5.
            const vec2 offset = place["offset"].vec2({0, 0});
            step.arrow.place = {
                place["flag"].integer(0), {offset.x, 0, offset.y}, place["on_minimap"].flag(false)};
        }
        // The choice's position is added to have_base, so the words must keep the order of
        // learn_act: "cancel" is at 2, and 11 + 2 is show_cancel.
        if (const auto act = each["waits_for"])
            step.nm_act = learn_act(int(learn_act::have_base) +
                                    act.choice({"base", "income", "cancel", "upgrade", "anti_air", "airport",
                                                "drone", "intelligence", "enemy", "drone_sent"}));
        steps.push_back(std::move(step));
    }
    file.reject_unread();
    return steps;
}

} // namespace vx
