#include "startup/notif_mngr.h"

#include "core/safe_calculator.h"
#include "engine/device/notifier.h"
#include "engine/world.h"
#include "startup/local_time.h"

namespace vx {
namespace {

constexpr std::string_view LastLoginKey = "LastLoginDate", NotificationIdKey = "NotificationId";

} // namespace

void notif_mngr::start() {
    auto& store = world().service<safeCalculator>();
    auto& device = world().service<notifier>();
    device.register_channel({.id = "Return To Battle",
                             .name = "Return To Battle",
                             .description = "Channel for returning notifications",
                             .importance = 3});
    if (store.HasKey(NotificationIdKey))
        device.cancel(store.GetInt(NotificationIdKey, 0));

    const notification reminder{"Return To Battle", "فرمانده کجایی!؟",
                                "سه روزه که نبرد رو رها کردی، نیرو ها منتظر فرمان شما هستند!",
                                std::chrono::days(3)};
    if (const auto id = device.schedule(reminder))
        store.set_chksum(NotificationIdKey, *id);
    store.set_chksum(LastLoginKey, local_time_text("%m/%d/%Y %H:%M:%S"));
}

} // namespace vx
