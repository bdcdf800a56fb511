/*
 * Adds the invitations page with its shortcut, and draws it from the state of the invitation
 * service. A tap on the shortcut asks the service whether inviting is available, and the page is
 * shown when on_open is raised. The constructor lays out fixed containers, and refresh() fills
 * them on opening and on every on_changed. Codes and reward claims are handed to the service, so
 * the page shows their effect after its next refresh.
 */
#include "menu/rewards/referral_panel.h"

#include "battleui/section_card.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/support/support_widgets.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

void add_referrals(ui_menu& menu) {
    invite_mngr& invitations = menu.online().invitations;
    menu.add_panel<referral_panel>(menu_page::invitations);
    auto& shortcut = menu.add_shortcut("open_invitations", "دعوت دوستان", "gift",
                                       [&] { invitations.chk_invite_avaible(); });
    // The web host says whether inviting is rewarded; the menu reads it as it starts.
    menu.on_signed_up_checked.subscribe(shortcut, [&shortcut, &store = menu.store()] {
        shortcut.dot(store.GetInt("player_reward", 0) != 0);
    });
    invitations.on_open.subscribe(menu, [&menu] { menu.show_panel(menu_page::invitations); });
}

referral_panel::referral_panel(ui_menu& menu)
    : menu_panel(menu, "invitations", "دعوت دوستان", "gift", 1120), invitations(menu.online().invitations) {
    auto& codes = body().add<grid>(2);
    own_code = &codes.add<section_card>("کد خود را به دوستانتان بدهید", "share").add<column>();
    add_code_entry(codes.add<section_card>("کد دعوت دوستتان را وارد کنید", "key"));
    progress = &body().add<panel>(surface::card).arrange_as(flow::row).padding(14, 10).gap(14);
    // One column for each reward keeps them all in a single row, whatever the length of
    // invite_rewards.
    rewards = &body().add<grid>(int(invite_rewards.size()));
    invitations.on_changed.subscribe(*this, [this] { refresh(); });
}

void referral_panel::add_code_entry(widget& to) {
    code_entry = &to.add<row>();
    auto& code = code_entry->add<text_input>("inp_signup_with_code", "کد دعوت").max_length(40).grow();
    // The Enter key and the button share this handler: the button calls on_submit with the field's
    // current text. The text goes to the service as typed, with no check here.
    code.on_submit = [this](const std::string& typed) { invitations.SendInviteCode(typed); };
    code_entry->add<button>("btn_set_invite_code", "ثبت کد", [&code] { code.on_submit(code.text()); })
        .primary();
}

// The code entry is enabled or disabled but not rebuilt, so a half-typed code survives a refresh.
// The other areas are cleared and filled again.
void referral_panel::refresh() {
    own_code->clear();
    add_copy_row(*own_code, menu, "copy_code", "کد دعوت شما", invitations.mycode);
    code_entry->enabled(invitations.can_enter_code());
    show_progress();
    rewards->clear();
    for (const invite_reward& each : invite_rewards)
        add_reward(each);
}

void referral_panel::show_progress() {
    const invite_progress now = invitations.progress();
    progress->clear();
    auto& count = progress->add<column>().gap(0).width(110);
    count.add<label>(std::to_string(invitations.count_invite()))
        .named("txt_nm_pl_signup")
        .heading()
        .centered();
    count.add<label>("دعوت موفق", theme::caption).muted().centered();
    auto& way = progress->add<column>().gap(6).grow();
    way.add<label>(now.text, 18).one_line();
    way.add<progress_bar>(now.fill).height(12);
    // The next reward to reach shows its faction's emblem; when next is null there is none left to
    // show and a trophy takes its place.
    if (now.next)
        progress->add<faction_emblem>(&menu.all_country()[now.next->faction], 56);
    else
        progress->add<icon>("trophy", 56, theme::accent);
}

// The state is read once and drives the whole card: taken gives a green highlight and a different
// caption, available an accent highlight and a primary button that can be pressed, and anything
// else a plain card with a disabled button.
void referral_panel::add_reward(const invite_reward& reward) {
    const reward_state state = invitations.state_of(reward);
    const color tint = state == reward_state::taken       ? theme::good
                       : state == reward_state::available ? theme::accent
                                                          : theme::none;
    auto& card = rewards->add<panel>(surface::card).padding(12).gap(4);
    card.highlight(tint);
    card.add<faction_emblem>(&menu.all_country()[reward.faction], 84).align_self(align::center);
    card.add<label>(menu.all_country().name(reward.faction)).bold().centered().one_line();
    // A reward at 0 invitations is earned by entering a friend's code, so it has its own wording
    // in place of a count.
    card.add<label>(reward.invitations == 0 ? "با ثبت کد دعوت"
                                            : "با دعوت " + std::to_string(reward.invitations) + " نفر",
                    theme::caption)
        .muted()
        .centered();
    // The handler keeps a reference to the reward, which therefore has to outlive the card.
    // refresh() passes the elements of invite_rewards themselves; a copy made in its loop would
    // dangle by the time of the tap. The button's name is told apart by the invitation count.
    auto& take = card.add<button>("btn_reward" + std::to_string(reward.invitations),
                                  state == reward_state::taken ? "دریافت شده" : "دریافت",
                                  [this, &reward] { invitations.get_reward(reward); });
    take.enabled(state == reward_state::available);
    if (state == reward_state::available)
        take.primary();
}

} // namespace vx
