// The card on which a player proves one phone number or e-mail address. Every sign-in panel is made of these.
#pragma once

#include "engine/ui/panel.h"
#include "engine/ui/text_input.h"
#include "protocol/contacts.h"

namespace vx {

namespace ui {
class button;
class icon;
class label;
} // namespace ui
class login_mngr;

enum class contact_use {
    fresh,       // no account may have it yet
    registered,  // an account must have it
    old_account, // likewise, and this device proves it in place of a code
};

// Its name is "phone" or "email".
class contact_proof final : public ui::panel {
public:
    // With `announces`, a phone's code request and an address's code check also say that they are under way.
    contact_proof(login_mngr& login, contact_kind kind, contact_use use, bool announces = true);

    // Empty until then. It is the contact that the code went to, whatever has been typed since.
    const std::string& proven() const { return validated; }
    ui::action on_proven;

    // Shows a contact as proven; an empty one starts over.
    void set_proven(const std::string& contact);

private:
    void attached() override;
    void request_code();
    void chk_code();
    void request_provider_signiin();
    routine send_code(std::string contact);
    routine verify_code(std::string code);
    routine check_device(std::string address);
    routine check_provider_address(std::string address);
    // False, with the reason shown, when the contact does not suit its `use`.
    task<bool> suits(std::string contact, const char* when_taken);
    void accept(const std::string& contact);
    void refresh();

    login_mngr& login;
    const contact_kind kind;
    const contact_use use;
    const bool announces;
    // The contact for which the last code was sent.
    std::string asked, validated;
    bool editable = true, at_provider = false;
    routine_slot requesting, checking;

    ui::text_input *inp_contact, *inp_code;
    ui::button *btn_request_code, *btn_chk_code, *btn_signin_provider = nullptr;
    ui::widget* code_row;
    ui::icon* img_validated;
    ui::label* txt_result;
};

} // namespace vx
