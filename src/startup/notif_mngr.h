// Calls the player back after three days away. Each start moves the reminder on.
#pragma once

#include "engine/scene.h"

namespace vx {

class notif_mngr final : public component {
    void start() override;
    // Takes back the reminder of the last start, sends a new one and notes when the player came.
    void ScheduleNotificationForNextLogin();
    void ScheduleReturnNotification();
};

} // namespace vx
