/*
 * Fills one seat panel for a slot, either from the lobby's record or from the settings of the
 * custom game. A lobby seat shows the record as it was when filled, so a new name or faction needs
 * another fill, while the voice mark looks up its state on every frame. A custom seat writes
 * choices into the settings held by `mode_choice` and has the offline room rebuilt after each.
 */
#include "menu/battle/lobby_seats.h"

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
    // Shared because the event handler and the frame callback both outlive this call. The start
    // value of -1 keeps a mark drawn at time 0 dark, as 0 - (-1) is 1 and not under 0.3.
    const auto heard_at = std::make_shared<double>(-1);
    voices.on_speaking.subscribe(mark, [&mark, heard_at, slot](int speaker) {
        if (speaker == slot)
            *heard_at = mark.real_time();
    });
    mark.each_frame([&mark, &voices, heard_at, slot] {
        // Each report of the speaker renews the glow: heard last at 10.0, the mark is lit at 10.2
        // and dark at 10.4.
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

// Its picture shows whether the player wants to invite an ally: `initilize` and `select_iwant_invite`.
void add_friend_chooser(widget& to, server_base& sv) {
    auto& chooser = to.add<button>("iwantinvite").quiet();
    auto& img_pic = chooser.add<icon>("add_user", 44).named("img_pic");
    const auto paint = [&sv, &img_pic] {
        img_pic.tint(sv.search.iwantinvite ? ui_menu::color_select : ui_menu::color_deselect);
    };
    paint();
    // `paint` is captured by copy, since the local one ends with this function; the icon it refers
    // to lives on in the button.
    chooser.on_tap = [&sv, paint] {
        sv.search.iwantinvite = !sv.search.iwantinvite;
        paint();
    };
}

} // namespace

void fill_lobby_seat(panel& seat, ui_menu& menu, const mode_choice& choice, int slot) {
    server_base& sv = menu.sv();
    seat.align_items(align::center);
    // The friend chooser of two against two stands in the first slot until the lobby is drawn again.
    if (slot == 0 && choice.friend_chooser())
        add_friend_chooser(seat, sv);

    // A slot beyond the list gets a blank seat, so the tests below need no range check of their
    // own.
    const lobby_seat taken = slot < int(sv.lobby.seats.size()) ? sv.lobby.seats[slot] : lobby_seat();
    if (taken.shows == lobby_seat::kind::player) {
        fill_player(seat, menu, taken);
        add_voice_switch(seat, sv.voices, slot, taken.is_mine);
    }
    // Its picture alone says what it does.
    if (taken.add_ally)
        seat.add<button>("add_ally", "", [&menu, slot] { menu.on_invite_slot(slot); })
            .icon("add_user", 36)
            .primary()
            .margin(8);
}

void fill_custom_seat(panel& seat, ui_menu& menu, mode_choice& choice, int slot) {
    const faction_table& factions = menu.all_country();
    auto& player = choice.custom.players[slot];
    // Makes the handler of one drop-down. It keeps a reference to the field, which lasts as long
    // as the choice does, because the players stand in an array of fixed size.
    const auto sets = [&choice](int& field) {
        return [&choice, &field](int index) {
            field = index;
            choice.chk_custome();
        };
    };

    std::vector<std::string> names;
    // Names are added in index order, so an index in the drop-down is also the faction's index.
    for (int nm = 0; nm < factions.size(); ++nm)
        names.push_back(factions.name(nm));
    auto& country =
        seat.add<drop_down>("country", std::move(names), player.player_country, sets(player.player_country));
    // The player's own faction goes through the lock check and the store instead. Written to the
    // field alone it would be lost, since `chk_custome` overwrites that field with the faction
    // selected in the menu.
    if (slot == 0)
        country.on_change = [&choice](int nm) { choice.select_country_in_custome(nm); };

    // The first seat has no difficulty drop-down, so one column is enough for it.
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

} // namespace vx
