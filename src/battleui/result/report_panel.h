// Reports players of the ended match to the operators.
#pragma once

#include "engine/ui/dialog.h"
#include "online/support_service.h"

namespace vx {

struct match_state;

class report_panel final : public ui::dialog {
public:
    // It starts hidden, and keeps what was entered when it is closed.
    report_panel(vx::world& in, const match_state& match);

private:
    void add_slot(vx::world& in, const match_state& match, int slot);
    routine send_report();

    struct slot {
        std::string account;
        bool selected;
    };
    std::vector<slot> slots;
    player_report report;
    ui::button* btn_send_report;
};

} // namespace vx
