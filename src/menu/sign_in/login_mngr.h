// Takes a player from the sign-in screens into an account. The requests run here and not on the panels, so an
// account that the back end has made is kept even when the player has left its panel meanwhile.
#pragma once

#include <array>

#include "engine/scene.h"
#include "protocol/contacts.h"

namespace vx {

class account_mngr;
class ui_menu;
struct SignupRes;

// Each is empty unless it has been proven.
struct proven_contacts {
    std::string phone, email;
};

class login_mngr final : public component {
public:
    explicit login_mngr(ui_menu& menu) : menu(menu) {}

    ui_menu& menu;

    void create_new_acount(const proven_contacts& proven, const std::string& name);
    void enter_account(const proven_contacts& proven);
    void SetDataGuestToAccount(const proven_contacts& proven);
    // Gives an old account, which has only an e-mail address, a phone number.
    void acbf_add_phone(const proven_contacts& proven);
    // The same, asking the back end to add the e-mail address to the account that the phone names.
    void acbf_add_email(const proven_contacts& proven);
    void guest_new_acount(const std::string& name);
    // To the account that is signed in.
    void add_contact(contact_kind kind, const std::string& contact, std::function<void(bool added)> done);
    bool busy() const { return try_connect.running(); }
    // A guest sign-up is guarded by its button alone, not by the busy flag.
    bool guest_signing_up() const { return gsignup.running(); }

    // After a wrong code, all panels wait before the next code of that kind.
    void start_code_wait(contact_kind kind);
    int code_wait_left(contact_kind kind) const;

    // Plain text, for the menu's message box.
    void show_alert_msg(std::string_view text) const;

private:
    void awake() override;
    account_mngr& accounts() const;
    std::string device_id() const;
    bool refuse_while_busy() const;
    bool refuse_unproven(const proven_contacts& proven) const;
    routine open_account(task<SignupRes> request, proven_contacts proven);
    void attach_to_old_account(const proven_contacts& proven, contact_kind added);
    routine attach_phone(proven_contacts proven, contact_kind added);
    routine attach_contact(contact_kind kind, std::string contact, std::function<void(bool)> done);
    void close_all(const proven_contacts& proven);

    routine_slot try_connect;
    routine_slot gsignup;
    std::array<double, 2> code_wait_ends{};
};

void add_sign_in(ui_menu& menu);

} // namespace vx
