/*
 * Keeps one dialog for the whole menu and refits its text and buttons at each tell, with or
 * without an action to confirm.
 */
#include "menu/message_box.h"

#include "engine/ui/ui.h"

namespace vx {

message_box::message_box() : dialog("message", "پیام", {}, 600) {
    txt_alert_msg = &body().add<ui::label>().named("text").centered().min_size(0, 76).max_height(480);
    // Hides first and empties confirmed before the action runs, so that the action may itself call
    // tell: its new message stays up and its new action is kept.
    btn_confirm = &add_button("confirm", "تایید", [this] {
                       hide();
                       std::exchange(confirmed, {})();
                   }).danger();
    btn_close = &add_button("ok", "", [this] { hide(); });
    hide();
}

void message_box::tell(std::string_view markup, ui::action confirm) {
    confirmed = std::move(confirm);
    txt_alert_msg->text(markup);
    btn_confirm->text("تایید").danger().visible(bool(confirmed));
    if (confirmed)
        btn_close->text("انصراف").secondary();
    else
        btn_close->text("باشه").primary();
    show();
}

} // namespace vx
