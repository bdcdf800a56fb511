#include "menu/battle/lobby_seats.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/battle/mode_choice.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

constexpr float emblem_size = 84;

// It glows while that player speaks, and mutes anyone but the player.
void add_voice_switch(widget& to, voice_receivers& voices, int slot, bool is_mine) {
    auto& mark = to.add<button>("voice", "", [&voices, slot] { voices.voice_listen[slot] ^= true; });
    mark.quiet().enabled(!is_mine);
    const auto heard_at = std::make_shared<double>(-1);
    voices.on_speaking.subscribe(mark, [&mark, heard_at, slot](int speaker) {
        if (speaker == slot)
            *heard_at = mark.real_time();
    });
    mark.each_frame([&mark, &voices, heard_at, slot] {
        mark.icon(voices.voice_listen[slot] ? "speaker" : "mute", 22)
            .selected(mark.real_time() - *heard_at < 0.3);
    });
}

void fill_player(panel& seat, ui_menu& menu, const lobby_seat& player) {
    const rank_table& ranks = menu.online().ranks;
    seat.add<faction_emblem>(player.nm_country ? &menu.all_country()[*player.nm_country] : nullptr,
                             emblem_size);
    seat.add<label>(escape(player.name)).heading().may_elide();
    seat.add<label>(ranks.get_xpname(player.xp), 18).named("txt_daraje").muted();
}

bool may_bring_ally(ui_menu& menu) {
    const server_base& sv = menu.sv();
    return sv.match.selectedmode == gamemode::two_vs_two && sv.search.battlemode != battlegamemode::duel &&
           !menu.online().host.is_guest() && sv.search.chk_xp_need_online();
}

void add_note(widget& to, std::string symbol, std::string title, std::string text) {
    auto& note = to.add<panel>(surface::card).grow().gap(4).padding(14).justify(align::center);
    note.add<icon>(std::move(symbol), 52, theme::accent).align_self(align::center);
    note.add<label>(std::move(title)).heading().centered();
    note.add<label>(std::move(text), 17).muted().centered();
}

} // namespace

void fill_lobby_seat(panel& seat, ui_menu& menu, int slot, bool far_side) {
    server_base& sv = menu.sv();
    const safeCalculator& store = menu.store();
    const bool searching = sv.search.search_game;
    seat.align_items(align::center);
    if (!searching && slot == 0) {
        fill_player(seat, menu,
                    {lobby_seat::kind::player, store.GetString("name", ""), store.GetInt("xp", 0),
                     menu.all_country().selected(), true});
        // The friend chooser of two against two stands in the first place.
        if (may_bring_ally(menu))
            seat.add<toggle>("iwantinvite", "دعوت از متحد", sv.search.iwantinvite,
                             [&sv](bool on) { sv.search.iwantinvite = on; });
        return;
    }

    const lobby_seat taken = slot < int(sv.lobby.seats.size()) ? sv.lobby.seats[slot] : lobby_seat();
    if (taken.shows == lobby_seat::kind::player) {
        fill_player(seat, menu, taken);
        return add_voice_switch(seat, sv.voices, slot, taken.is_mine);
    }

    // During a search a seat nobody holds stays empty, unless it invites an ally.
    if (searching && taken.shows != lobby_seat::kind::add_ally)
        return;
    seat.add<faction_emblem>(nullptr, emblem_size).alpha = 0.5f;
    if (taken.shows == lobby_seat::kind::add_ally)
        seat.add<button>("add_ally", "دعوت از متحد", [&menu, slot] { menu.on_invite_slot(slot); })
            .icon("add_user")
            .primary()
            .margin(8);
    else
        seat.add<label>(far_side ? "حریف" : "هم‌تیمی").muted();
}

void fill_custom_seat(panel& seat, ui_menu& menu, mode_choice& choice, int slot) {
    const faction_table& factions = menu.all_country();
    auto& player = choice.custom.players[slot];
    const auto sets = [&choice](int& field) {
        return [&choice, &field](int index) {
            field = index;
            choice.chk_custome();
        };
    };

    const bool roomy = !choice.two_against_two();
    auto& top = seat.add<row>().margin({.bottom = 4});
    if (roomy)
        top.arrange_as(flow::column).align_items(align::center);
    top.add<faction_emblem>(&factions[player.player_country], roomy ? 128 : 56);
    top.add<label>(slot == 0 ? "شما" : factions[player.player_country].commander).heading().one_line();

    std::vector<std::string> names;
    for (int nm = 0; nm < factions.size(); ++nm)
        names.push_back(factions.name(nm));
    auto& country =
        seat.add<drop_down>("country", std::move(names), player.player_country, sets(player.player_country));
    if (slot == 0)
        country.on_change = [&choice](int nm) { choice.select_country_in_custome(nm); };

    auto& rest = seat.add<grid>(slot == 0 ? 1 : 2).gap(6);
    rest.add<drop_down>("team", std::vector<std::string>{"تیم 1", "تیم 2"}, player.player_teamtag,
                        sets(player.player_teamtag))
        .font_size(17)
        .min_size(0, theme::touch_size);
    if (slot > 0)
        rest.add<drop_down>("difficulty", std::vector<std::string>{"آسان", "متوسط", "سخت", "نخبه"},
                            player.player_dificulty, sets(player.player_dificulty))
            .font_size(17)
            .min_size(0, theme::touch_size);
}

void add_tutorial_notes(widget& first, widget& second) {
    add_note(first, "build", "پایگاه بسازید",
             "ساختمان‌ها را کنار پرچم خود بنشانید");
    add_note(first, "oil", "درآمد به دست آورید", "نفت خرج ارتش شما را می‌دهد");
    add_note(second, "tank", "نیرو بفرستید",
             "کارت‌ها را روی هدف بکشید و رها کنید");
    add_note(second, "trophy", "پیروز شوید",
             "ساختمان‌های دشمن را از میان بردارید");
}

} // namespace vx
