/*
 * Fills one text label with help on demand, from a list of topics that the constructor builds. The
 * topics of help.toml come first, and after them one made from the faction's locked units. A topic
 * keeps its placeholders until its button is pressed; the settings' values then replace them in
 * the stored text, and that text goes to the label.
 */
#include "battleui/tutorial/help_ctrl.h"

#include <fmt/core.h>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

// Which of the faction's locked units the player has.
helper_btn list_unlocks(const faction_entry& faction) {
    helper_btn help{.set_value = false};
    for (const auto* list : {&faction.buildings, &faction.ground, &faction.ships, &faction.helicopters,
                             &faction.aircraft, &faction.drones, &faction.missiles})
        for (const auto* each : *list)
            if (!each->key_buy.empty()) {
                // The name and the bracketed key stand in one line, and show_helper() later swaps
                // only the bracketed part.
                help.MsgHelp += fmt::format("{}:[{}]\n", each->name, each->key_buy);
                help.key_change.push_back(each->key_buy);
            }
    return help;
}

} // namespace

const std::string& helper_btn::show_helper(const safeCalculator& store) {
    for (const std::string& key : key_change) {
        const std::string placeholder = "[" + key + "]";
        const std::string value = set_value                   ? fmt::format("{}", store.GetFloat(key, 0))
                                  : store.GetInt(key, 0) == 1 ? " دارد "
                                                              : " ندارد ";
        // The search resumes where the value was just put. It still ends, because neither a number
        // nor the two words contain a bracketed key.
        for (auto at = MsgHelp.find(placeholder); at != MsgHelp.npos; at = MsgHelp.find(placeholder, at))
            MsgHelp.replace(at, placeholder.size(), value);
    }
    return MsgHelp;
}

help_ctrl::help_ctrl(const safeCalculator& store, const faction_entry& faction)
    : dialog(
          "base_help", "راهنما", [this] { hide(); }, 800),
      store(store) {
    hide();
    txt_learn = &body().add<ui::scroll>().height(220).add<ui::label>().named("help_text");

    const auto file = data_node::load(data_folder() / "battle" / "help.toml");
    for (const auto& each : file["topic"].items())
        add_topic(each["title"].text(), {.MsgHelp = each["text"].text(), .key_change = each["keys"].texts()});
    // A faction without locked units gets no button for them.
    if (helper_btn unlocks = list_unlocks(faction); !unlocks.key_change.empty()) {
        unlocks.MsgHelp.insert(0, file["unlocks"]["text"].text());
        add_topic(file["unlocks"]["title"].text(), std::move(unlocks));
    }
}

void help_ctrl::add_topic(const std::string& title, helper_btn help) {
    // The index is taken before the push, so it is the new topic's own position. The button keeps
    // this index, not a pointer, as the vector may move its elements when it grows.
    const std::size_t index = topics.size();
    add_button(fmt::format("topic_{}", index), title, [this, index] { show_help(index); });
    topics.push_back(std::move(help));
}

void help_ctrl::show_help(std::size_t chosen) {
    txt_learn->text(topics.at(chosen).show_helper(store));
    show();
}

} // namespace vx
