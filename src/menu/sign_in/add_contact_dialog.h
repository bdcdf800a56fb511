// Lets a full account prove and add the phone number or e-mail address that it lacks.
#pragma once

namespace vx {

class login_mngr;

// Opens the dialog, or says why there is nothing to add.
void open_panel_addsupport(login_mngr& login);

} // namespace vx
