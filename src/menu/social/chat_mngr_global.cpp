#include "menu/social/chat_mngr_global.h"

#include <fmt/core.h>

#include "battleui/chat/chat_time.h"
#include "battleui/chat/chat_view.h"
#include "battleui/rank_badge_view.h"
#include "core/safe_calculator.h"
#include "engine/device/clipboard.h"
#include "engine/log.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

date_time now() {
    return std::chrono::floor<date_time::duration>(std::chrono::system_clock::now());
}

// The age of a line in words; a time that cannot be read is logged.
std::string age_text(world& in, std::string_view one, std::string_view other) {
    const std::string text = CalculateTimeDifference(one, other, now());
    if (text == "خطا در محاسبه")
        log_info(in, fmt::format("خطا در محاسبه زمان: cannot read '{}' or '{}'", one, other));
    return text;
}

} // namespace

void add_world_chat(ui_menu& menu) {
    menu.add_panel<chat_mngr_global>(menu_page::chat);
    menu.add_tab("open_chat", "گفتگو", "chat", menu_page::chat);
}

chat_mngr_global::chat_mngr_global(ui_menu& menu) : menu_panel(menu, "chat", "گفتگوی جهانی", "chat") {
    auto& chat_box = body().add<row>();
    InputGlobalChatMsg =
        &chat_box.add<text_input>("chat_text", "پیام شما").max_length(chat_view::longest_line);
    InputGlobalChatMsg->grow().on_submit = [this](const std::string&) { SendGloabalChat(); };
    chat_box.add<button>("send", "ارسال", [this] { SendGloabalChat(); })
        .icon("send", 22)
        .primary()
        .width(150);
    AllChatMsg = &body().add<chat_view>(std::bind_front(&chat_mngr_global::slot_chat_global, this));
    AllChatMsg->named("chat_lines").gap(6).grow();
    AllChatMsg->logs_unreadable_times = true;

    lastmsg = &menu.places.news->add<panel>().named("lastmsg").arrange_as(flow::row).padding(12, 8);
    lastmsg->on_tap = [&menu] { menu.show_panel(menu_page::chat); };
    show_last_global_msg();

    menu.sv().chat.on_world_line.subscribe(*this, [this](const strct_chat_msg& line) {
        if (AllChatMsg->receive(line))
            show_last_global_msg();
    });
    menu.sv().connection.on_server_changed.subscribe(*this, [this] {
        AllChatMsg->clear();
        show_last_global_msg();
    });
}

void chat_mngr_global::SendGloabalChat() {
    chat_link& link = menu.sv().chat;
    if (!link.may_chat())
        return;
    if (InputGlobalChatMsg->text().empty())
        return menu.show_alert_msg("پیام نا معتبر!");
    const safeCalculator& store = menu.store();
    const bool sent = link.SendGloabalChat({.SenderId = store.GetString("email", ""),
                                            .SenderName = store.GetString("name", ""),
                                            .sender_xp = store.GetInt("xp", 0),
                                            .have_battlepass = true,
                                            .MsgText = InputGlobalChatMsg->text(),
                                            .MsgType = chat_type_world});
    if (!sent)
        return menu.show_alert_msg(chat_not_sent);
    InputGlobalChatMsg->text("");
}

void chat_mngr_global::add_badge(widget& to, const strct_chat_msg& line, float side) const {
    if (line.is_admin)
        to.add<icon>("shield", side, theme::info).named("img_admin");
    else
        to.add<rank_badge_view>(menu.online().ranks.rank_of(line.sender_xp).pic, side);
}

widget& chat_mngr_global::slot_chat_global(widget& list, const strct_chat_msg& line) {
    auto& card = list.add<panel>(surface::card).arrange_as(flow::row).padding(10, 6);
    add_badge(card, line, 44);
    auto& words = card.add<column>().gap(0).grow();
    auto& sender = words.add<row>();
    sender.add<label>(escape(line.SenderName), 18).named("txt_name").bold().may_elide().tint(theme::accent);
    if (line.have_battlepass)
        sender.add<icon>("ticket", 20, theme::accent);
    sender.add<label>(line.Senderclan.empty() ? "بدون اتحاد" : escape(line.Senderclan), theme::caption)
        .named("txt_nameclan")
        .muted()
        .may_elide();
    words.add<label>(escape(line.MsgText)).named("txt_msg");

    card.add<label>(age_text(menu.world(), line.MsgTime, line.svTime), theme::caption).muted().one_line();
    const auto copy_msg = [this, text = line.MsgText] {
        ClipboardExtension::CopyToClipboard(world(), text);
        menu.show_alert_msg("کپی شد");
    };
    auto& tools = card.add<row>().gap(0);
    tools.add<button>("copy_msg", "", copy_msg).icon("copy", 22).quiet();
    tools.add<button>("report_msg", "", [this, line] { report_msg(line); }).icon("alert", 22).quiet();
    return card;
}

void chat_mngr_global::report_msg(const strct_chat_msg& line) {
    const std::string question =
        "ایا از گزارش تخلف پیام متنی زیر مطمئن هستید؟ دقت کنید در صورت گزارش غیر واقعی "
        "ممکن است خود شما مسدود شوید. پیام گزارش شده:\n";
    menu.ask(question + escape(line.MsgText),
             [&link = menu.sv().chat, line] { link.ReportGloabalChat(line); });
}

void chat_mngr_global::show_last_global_msg() {
    const strct_chat_msg* line = AllChatMsg->newest();
    lastmsg->visible(bool(line)).clear();
    if (!line)
        return log_info(menu.world(), "No messages available to show.");
    add_badge(*lastmsg, *line, 36);
    auto& words = lastmsg->add<column>().gap(0).grow();
    auto& sender = words.add<row>().gap(6);
    sender.add<label>(escape(line->SenderName), theme::caption).bold().tint(theme::accent).may_elide().grow();
    if (line->have_battlepass)
        sender.add<icon>("ticket", 16, theme::accent);
    sender.add<label>(line->Senderclan.empty() ? "بدون اتحاد" : escape(line->Senderclan), 14)
        .named("txt_nameclan")
        .muted()
        .may_elide();
    // Against the device's clock, as it writes its own time.
    const date_time today = now();
    const std::string clock = format_date_time(today);
    const std::string device_time = fmt::format("{}/{}/{} {}", clock.substr(5, 2), clock.substr(8, 2),
                                                clock.substr(0, 4), clock.substr(11));
    sender
        .add<label>(age_text(menu.world(), device_time, line->MsgTime.empty() ? device_time : line->MsgTime),
                    14)
        .muted()
        .one_line();
    words.add<label>(escape(line->MsgText), 18).may_elide();
}

} // namespace vx
