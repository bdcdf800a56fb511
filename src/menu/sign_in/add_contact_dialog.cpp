#include "menu/sign_in/add_contact_dialog.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/sign_in/contact_proof.h"
#include "menu/sign_in/login_mngr.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

class add_contact_dialog final : public dialog {
public:
    add_contact_dialog(login_mngr& login, const proven_contacts& known)
        : dialog(
              "add_contact", "افزودن شماره یا ایمیل", [this] { destroy(); }, 980),
          login(login) {
        auto& cards = body().add<row>().align_items(align::stretch).margin({.bottom = 6});
        add_card(cards, contact_kind::phone, known.phone);
        add_card(cards, contact_kind::email, known.email);
    }

private:
    void add_card(widget& to, contact_kind kind, const std::string& known) {
        auto& card = to.add<contact_proof>(login, kind, contact_use::fresh);
        card.set_proven(known);
        card.on_proven = [this, kind, &card] {
            login.add_contact(kind, card.proven(), [self = handle<widget>(*this), &card](bool added) {
                if (self && added)
                    self->destroy();
                else if (self)
                    card.set_proven("");
            });
        };
    }

    login_mngr& login;
};

} // namespace

void open_panel_addsupport(login_mngr& login) {
    ui_menu& menu = login.menu;
    const proven_contacts known{menu.store().GetString("user_phone", ""),
                                menu.store().GetString("user_email", "")};
    if (menu.online().host.is_guest())
        login.show_alert_msg("این بخش فقط برای غیر مهمان فعال است");
    else if (!known.phone.empty() && !known.email.empty())
        login.show_alert_msg("ایمیل و تلفن هر دو ثبت هستند");
    else
        menu.places.popups->add<add_contact_dialog>(login, known);
}

} // namespace vx
