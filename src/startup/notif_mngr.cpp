/*
 * Keeps one reminder pending, three days after the latest start. The id of the scheduled
 * notification lives in the store, so that the next run can cancel it before sending its own: a
 * start on day 0 sets it for day 3, and another on day 2 moves it to day 5.
 */
#include "startup/notif_mngr.h"

#include "core/safe_calculator.h"
#include "engine/device/notifier.h"
#include "engine/world.h"
#include "startup/local_time.h"

namespace vx {
namespace {

// These names outlive the run: with another id key, the reminder already scheduled would no longer
// be found and cancelled.
constexpr std::string_view LastLoginKey = "LastLoginDate", NotificationIdKey = "NotificationId";

} // namespace

void notif_mngr::start() {
    // The channel is registered before anything is scheduled, as Android shows no notification
    // without one.
    world().service<notifier>().register_channel({.id = "Return To Battle",
                                                  .name = "Return To Battle",
                                                  .description = "Channel for returning notifications",
                                                  .importance = 3});
    ScheduleNotificationForNextLogin();
}

void notif_mngr::ScheduleNotificationForNextLogin() {
    auto& store = world().service<safeCalculator>();
    if (store.HasKey(NotificationIdKey))
        world().service<notifier>().cancel(store.GetInt(NotificationIdKey, 0));
    ScheduleReturnNotification();
    store.set_chksum(LastLoginKey, local_time_text("%m/%d/%Y %H:%M:%S"));
}

void notif_mngr::ScheduleReturnNotification() {
    const notification reminder{"Return To Battle", "فرمانده کجایی!؟",
                                "سه روزه که نبرد رو رها کردی، نیرو ها منتظر فرمان شما هستند!",
                                std::chrono::days(3)};
    // Without a new id the stored one stays as it was.
    if (const auto id = world().service<notifier>().schedule(reminder))
        world().service<safeCalculator>().set_chksum(NotificationIdKey, *id);
}

} // namespace vx
