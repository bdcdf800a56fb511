/*
 * Offers a signed-in player a popup with one proof card for a phone number and one for an e-mail
 * address. A contact already known is marked as proven from the start; the other can be proved on
 * its card, which then has the account service add it. Success leads back to the support panel and
 * closes the popup, while failure reopens the card.
 */
#include "menu/sign_in/add_contact_dialog.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "menu/menu_page.h"
#include "menu/sign_in/contact_proof.h"
#include "menu/sign_in/login_mngr.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

class add_contact_dialog final : public dialog {
public:
    add_contact_dialog(login_mngr& login, const proven_contacts& known, std::function<void()> back)
        : dialog(
              "add_contact", "افزودن شماره یا ایمیل", [this] { destroy(); }, 980),
          login(login), back(std::move(back)) {
        auto& cards = body().add<row>().align_items(align::stretch).margin({.bottom = 6});
        add_card(cards, contact_kind::phone, known.phone);
        add_card(cards, contact_kind::email, known.email);
    }

private:
    // Presetting the known contact does not set off on_proven, because set_proven() just changes
    // the card's state. An empty string leaves the card open for input.
    void add_card(widget& to, contact_kind kind, const std::string& known) {
        auto& card = to.add<contact_proof>(login, kind, contact_use::fresh);
        card.set_proven(known);
        card.on_proven = [this, kind, &card] {
            // The reply may come after the dialog has been closed. The handle is then empty, and
            // neither this nor card, which belongs to the dialog, may be touched.
            login.add_contact(kind, card.proven(), [this, self = handle<widget>(*this), &card](bool added) {
                if (self && added) {
                    // Back to the support panel, which now shows what was added.
                    if (back)
                        back();
                    else
                        login.menu.show_panel(menu_page::support);
                    self->destroy();
                } else if (self) {
                    // The contact was proved but not added, so the card returns to its unproven
                    // state and the player can try again.
                    card.set_proven("");
                }
            });
        };
    }

    login_mngr& login;
    std::function<void()> back;
};

} // namespace

void open_panel_addsupport(login_mngr& login, std::function<void()> back) {
    ui_menu& menu = login.menu;
    // An account made before the proofs is named by its address, which counts as known.
    const std::string account_id = menu.online().host.account_id(),
                      email = menu.store().GetString("user_email", "");
    // A stored address wins over the account id, and an id without an @ leaves the e-mail card
    // open.
    const proven_contacts known{menu.store().GetString("user_phone", ""),
                                email.empty() && account_id.find('@') != std::string::npos ? account_id
                                                                                           : email};
    if (menu.online().host.is_guest())
        login.show_alert_msg("این بخش فقط برای غیر مهمان فعال است");
    else if (!known.phone.empty() && !known.email.empty())
        login.show_alert_msg("ایمیل و تلفن هر دو ثبت هستند");
    else
        menu.places.popups->add<add_contact_dialog>(login, known, std::move(back));
}

} // namespace vx
