// Lets a full account prove and add the phone number or e-mail address that it lacks.
#pragma once

#include <functional>

namespace vx {

class login_mngr;

// Opens the dialog, or says why there is nothing to add. Once a contact is added, the dialog closes and
// `back` opens the support panel that it was opened from; without one, the menu's.
void open_panel_addsupport(login_mngr& login, std::function<void()> back = {});

} // namespace vx
