// What a player without a full account sees first: the choice of a way in, and a panel for each way.
// A panel is made anew each time that it opens.
#pragma once

#include "engine/ui/containers.h"

namespace vx {

class login_mngr;
enum class contact_use;
struct proven_contacts;

class sign_in_screen final : public ui::widget {
public:
    explicit sign_in_screen(login_mngr& login);

private:
    using submit_call = std::function<void(const proven_contacts&)>;

    void draw(ui::draw_list& out) const override;

    void back_to_panel_starter();
    void open_panel_create_account();
    void open_panel_enter_account();
    void open_panel_gta();
    void open_panel_acbf();
    void open_panel_guest_account();
    void open_panel_code();
    void open_panel_support();

    // Replaces the shown panel with an empty window.
    ui::widget& select_panel(std::string name, std::string title, std::string advice, float width);
    // The two cards, and a row whose button "submit" hands over what they have proven.
    ui::row& add_proofs(ui::widget& to, contact_use phone, contact_use email, bool announces,
                        std::string_view caption, submit_call submit, std::string_view second_caption = {},
                        submit_call second = {});
    bool is_guest() const;

    login_mngr& login;
};

} // namespace vx
