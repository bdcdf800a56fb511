/*
 * Lays out a text field for the name and the motto and a row of buttons for each picture, and
 * sends every edit through change(). Nothing is altered here locally: the pictures are drawn again
 * from the manager's clan when on_clan fires.
 */
#include "menu/clan/clan_editor.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/clan/clan_banner.h"
#include "online/social/clan_manager.h"

namespace vx {

using namespace ui;

namespace {

row& add_field(widget& to, std::string caption) {
    auto& line = to.add<row>().gap(8);
    line.add<label>(std::move(caption), 18).muted().one_line().width(90);
    return line;
}

} // namespace

clan_editor::clan_editor(ClanManager& clans)
    : dialog(
          "clan_editor", "ویرایش کلن", [this] { destroy(); }, 900),
      clans(clans) {
    add_text("displayname", "نام", clans.currentClan->displayname, 24);
    add_text("details", "شعار", clans.currentClan->details, 120);
    pictures = &body().add<column>().margin({.bottom = 6});
    show_pictures();
    // Only the pictures are rebuilt, so text still being typed is kept when a clan arrives.
    clans.on_clan.subscribe(*this, [this] { show_pictures(); });
}

void clan_editor::change(const char* field, const std::string& value) {
    clans.UpdateClanInfo(clans.currentClan->clan_uid,
                         world().service<safeCalculator>().GetString("email", ""), field, value);
}

// The field name is kept as a bare pointer by the callbacks, so pass a string literal.
void clan_editor::add_text(const char* field, std::string caption, const std::string& value,
                           std::size_t letters) {
    auto& line = add_field(body(), std::move(caption));
    auto& input = line.add<text_input>(field).max_length(letters).text(value).grow();
    input.on_submit = [this, field](const std::string& typed) { change(field, typed); };
    line.add<button>(std::string("save_") + field, "ذخیره", [&input] { input.on_submit(input.text()); })
        .primary();
}

// Each button previews one change: with logo 3 on background 2, the first row shows all logos on 2
// and the second shows 3 on all backgrounds. A stored number out of range, such as logo 12, marks
// no button, though the banner still draws logo 10.
void clan_editor::show_pictures() {
    const ClanData& clan = *clans.currentClan;
    const auto add_choice = [this](widget& to, const char* field, int number, int chosen) -> button& {
        const std::string value = std::to_string(number);
        return to.add<button>(field + ("_" + value), "", [this, field, value] { change(field, value); })
            .quiet()
            .selected(number == chosen)
            .arrange_as(flow::stack)
            .padding(5)
            .height(68)
            .grow();
    };
    pictures->clear();
    auto& logos = add_field(*pictures, "نشان");
    for (int pic = 1; pic <= clan_banner::logos; ++pic)
        add_choice(logos, "pic", pic, clan.pic).add<clan_banner>(pic, clan.bg_pic);
    auto& backgrounds = add_field(*pictures, "زمینه");
    for (int bg_pic = 1; bg_pic <= clan_banner::backgrounds; ++bg_pic)
        add_choice(backgrounds, "bg_pic", bg_pic, clan.bg_pic).add<clan_banner>(clan.pic, bg_pic);
}

} // namespace vx
