// Sheets of every widget and every icon, for looking at the theme and for trying the controls.

#include <fmt/core.h>

#include "engine/graphics/mesh_builder.h"
#include "engine/ui/icon_set.h"
#include "engine/ui/ui.h"
#include "lab/drive/script_commands.h"

namespace vx::lab {
namespace {

using namespace ui;
// Shows what the last control did.
using reporter = std::function<void(const std::string&)>;

// Empties the top layer before adding the panel, so a second sheet command replaces the first
// sheet, along with a dialog left open over it.
panel& new_sheet(driver& game) {
    auto& layer = game.app().canvas().root(layer::top);
    layer.clear();
    return layer.add<panel>(surface::backdrop).named("gallery");
}

void open_dialog(widget& over, const reporter& report) {
    // Finds the dialog by name only when called, because the lambda has to exist before the dialog
    // that takes it.
    const auto close = [&over] { over.find("question")->destroy(); };
    auto& window = over.add<dialog>("question", "فروش ساختمان", close);
    window.body().add<label>("آیا از فروش <b>کارخانه</b> به قیمت <color=green>$1200</color> مطمئن هستید؟ "
                             "نیروهای در حال ساخت از بین می‌روند.");
    // Captures by value, because the tap comes after this function has returned and its locals are
    // gone.
    window.add_button("yes", "بله", [=] { close(), report("sold"); }).primary();
    window.add_button("no", "خیر", close);
}

void add_texts(panel& box) {
    box.add<label>("باید 5 ثانیه صبر کنید").title();
    box.add<label>(
        "در <color=accent>جنگ نفت</color> هر سکو هر 10 ثانیه <color=green><b>$250</b></color> "
        "می‌دهد (حداکثر ∞ سکو) و جنگنده‌های F-35 تا برد ۷۰۰ متر پرواز می‌کنند.");
    box.add<divider>();
    box.add<label>(
           "یک نام بسیار بلند که در یک خط جا نمی‌شود و باید با سه نقطه کوتاه شود")
        .may_elide()
        .muted();
    // Escaped, so that the tags in the player's name appear as characters instead of turning it
    // bold.
    box.add<label>(escape("<b>Player_7</b> 12 / 40"), theme::caption).muted();
    box.add<progress_bar>(0.65f);
    // The chain changes its subject at add, which returns the new child: height applies to the
    // bar, centered and bold to the label inside it.
    box.add<progress_bar>(0.3f, theme::good).height(24).add<label>("30%", theme::caption).centered().bold();

    auto& shapes = box.add<row>();
    shapes.add<spinner>();
    shapes.add<image>(theme::info, 24).fills(fill_from::clockwise).fill(0.7f).size(48);
    shapes.add<image>(theme::danger).symbol("heart").fills(fill_from::bottom).fill(0.6f).size(48);
    shapes.add<picture>("no picture").size(48);
    shapes
        .add<drawing>([](draw_list& out, const rect& area) {
            std::vector<vec2> points;
            // The size is read before the push, so it is the index of the value: the third one,
            // 0.7, lands at x = 2 / 5 = 0.4, and the sixth at 1.
            for (const float value : {0.9f, 0.5f, 0.7f, 0.2f, 0.4f, 0.f})
                points.push_back(area.point({float(points.size()) / 5, value}));
            // Drawn before the two corners are added, or the line would also run down the side and
            // back along the max.y edge.
            out.polyline(points, 2, theme::accent);
            points.insert(points.end(), {area.max, {area.min.x, area.max.y}});
            out.polygon(points, theme::faded(theme::accent, 0.2f));
        })
        .height(48)
        .grow();
}

void add_controls(panel& box, const reporter& report) {
    const auto says = [report](std::string text) { return [=] { report(text); }; };
    // The callback is generic, so that one helper serves controls that pass different types of
    // value; a 2 from the tabs is reported as "tab 2".
    const auto numbered = [report](std::string text) {
        return [=](auto value) { report(fmt::format("{} {}", text, value)); };
    };
    box.add<tabs>("tabs", std::vector<std::string>{"زمینی", "دریایی", "هوایی"}, numbered("tab"));
    auto& buttons = box.add<grid>(3);
    buttons.add<button>("start", "شروع", says("started")).primary().icon("play", 22);
    // The dialog goes on the root of the top layer, beside the sheet, so it is not confined to
    // this column.
    buttons
        .add<button>("sell", "فروش", [&box, report] { open_dialog(box.canvas().root(layer::top), report); })
        .danger();
    buttons.add<button>("chosen", "انتخاب", says("chosen")).selected(true);
    buttons.add<button>("off", "خاموش").enabled(false);
    // Has a callback, unlike the disabled button above, so the status line shows whether a tap on
    // a locked button gets through.
    buttons.add<button>("locked", "قفل", says("locked")).locked(true);
    buttons.add<button>("settings", "", says("settings")).icon("settings");
    box.add<toggle>("shadows", "سایه‌ها", true, numbered("shadows"));
    box.add<slider>("volume", 0, 100, 40, numbered("volume")).step(10);
    box.add<drop_down>("quality", std::vector<std::string>{"کم", "متوسط", "زیاد"}, 1, numbered("quality"));
    box.add<text_input>("name", "نام فرمانده").on_submit = numbered("name");
}

void add_lists(panel& list_box, widget& card_box, const reporter& report) {
    list_box.add<label>("برترین‌ها").heading();
    auto& list = list_box.add<scroll>().grow();
    for (int i = 1; i <= 30; ++i) {
        auto& entry = list.add<panel>(surface::card).arrange_as(flow::row).named(fmt::format("entry_{}", i));
        entry.on_tap = [=] { report(fmt::format("entry {}", i)); };
        entry.highlight(i == 2 ? theme::accent : theme::none);
        entry.add<icon>("medal", 28, theme::accent);
        entry.add<label>(fmt::format("فرمانده {}", i)).grow();
        // Falls by 70 an entry, from 2930 at the first to 2100 at the thirtieth.
        entry.add<label>(std::to_string(3000 - i * 70)).muted();
    }

    mesh_builder pen;
    pen.box({2, 1, 3});
    // Built once and shared by all the cards through the pointer.
    const model_ptr block = std::make_shared<model>(pen.finish("block"));
    auto& cards = card_box.add<scroll>(scrolling::sideways);
    for (int i = 1; i <= 16; ++i) {
        auto& card =
            cards.add<button>(fmt::format("card_{}", i)).arrange_as(flow::column).gap(0).size(116, 112);
        card.add<model_picture>(block).size(100, 72);
        card.add<label>(fmt::format("${}", i * 100), theme::caption).bold().tint(theme::good);
        card.on_drag_end = [=](const pointer&) { report(fmt::format("dragged {}", i)); };
    }
}

void show_widgets(driver& game) {
    auto& sheet = new_sheet(game);
    auto& status = sheet.add<label>("ready").named("status").centered();
    // Holds the label by reference, which works because the label sits in the same sheet as the
    // controls that keep copies of the reporter. Escaping keeps text typed into the name field
    // from being read as tags.
    const reporter report = [&status](const std::string& text) { status.text(escape(text)); };
    auto& columns = sheet.add<row>().align_items(align::stretch).grow();
    // The three columns ask for at least 400 + 420 + 340 = 1160 in width; with more room, this one
    // stops growing at 440.
    add_texts(columns.add<panel>().min_size(400, 0).max_width(440).grow());
    add_controls(columns.add<panel>().min_size(420, 0).grow(), report);
    auto& list_box = columns.add<panel>().min_size(340, 0).grow();
    add_lists(list_box, sheet.add<panel>().padding(10), report);
}

void show_icons(driver& game) {
    auto& cells = new_sheet(game).add<scroll>().add<grid>(17).gap(6);
    // Takes the names from the set itself, so an added icon appears here without a change.
    for (const auto& name : icon_set::load().names()) {
        auto& cell = cells.add<panel>(surface::card).padding(4).gap(2);
        cell.add<icon>(name, 48);
        cell.add<label>(name, 12).centered().one_line().muted();
    }
}

} // namespace

void add_gallery_commands(command_table& table) {
    table["widget-sheet"] = [](driver& game, script_line&) { show_widgets(game); };
    table["icon-sheet"] = [](driver& game, script_line&) { show_icons(game); };
}

} // namespace vx::lab
