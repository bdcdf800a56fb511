/*
 * Supplies adverts from the game itself: load() answers before it returns, and show() opens a
 * dialog with a hint on the canvas's top layer. A rewarded advert makes the player wait for the
 * prize or give it up, while an interstitial can be left at once. The buttons and the dialog's own
 * callback end in close(), which hands the outcome to the callback kept in `on_closed`.
 */
#include "startup/adverts/house_adverts.h"

#include <array>

#include <fmt/core.h>

#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr double reward_seconds = 5;

constexpr std::array hints{
    "اقتصاد، پشتوانه‌ی ارتش است. ساختمان‌های تولید را زود بسازید و دکل‌های نفتی را از دست ندهید.",
    "پایگاه بدون پدافند هوایی، هدف آسان موشک‌ها و هواپیماهای دشمن است.",
    "با دوستانتان متحد شوید و در نبردهای دو به دو کنار هم بجنگید.",
    "هر کشور سلاح‌های ویژه‌ی خودش را دارد. پیش از نبرد، سری به تجهیزات آن بزنید.",
};

} // namespace

house_adverts::~house_adverts() {
    if (panel)
        panel->destroy();
}

void house_adverts::load(advert_kind kind, std::function<void(advert_reply)> done) {
    if (kind == advert_kind::banner)
        return done({.error = "no banners in this network"});
    done({.loaded = advert{kind, "house"}});
}

void house_adverts::show(const advert& loaded, std::function<void(advert_ending)> closed) {
    auto* screen = home.find_service<ui::canvas>();
    // `on_closed` has room for one caller, so a second show while the panel is up is refused;
    // otherwise the first caller would never be answered.
    if (!screen || panel)
        return closed({.error = "نمایش ممکن نیست"});
    if (loaded.id.empty())
        return closed({.error = "تبلیغی دریافت نشده است"});
    on_closed = std::move(closed);

    const auto cancel = [this] { close({}); };
    panel = screen->root(ui::layer::top)
                .add<ui::dialog>("house_advert", "نکته‌ی فرماندهی", cancel);
    panel->body()
        .add<ui::panel>(ui::surface::well)
        .padding(28)
        .add<ui::label>(hints[shown++ % hints.size()], ui::theme::heading)
        .centered();
    if (loaded.kind != advert_kind::rewarded) {
        panel->add_button("advert_finish", "ادامه", cancel).primary();
        return;
    }

    auto& bar = panel->body().add<ui::progress_bar>();
    auto& finish = panel->add_button("advert_finish", "", [this] { close({.rewarded = true}); });
    panel->add_button("advert_cancel", "انصراف", cancel);
    bar.each_frame([&bar, &finish, due = bar.real_time() + reward_seconds] {
        // Two seconds in, 3 are left and the bar stands at 1 - 3/5 = 0.4. The label rounds up, so
        // 0.2 s left still reads 1, and 0 never appears beside a disabled button.
        const double left = due - bar.real_time();
        bar.value(float(1 - left / reward_seconds));
        if (left <= 0)
            finish.primary();
        finish.enabled(left <= 0).text(left <= 0 ? "دریافت جایزه"
                                                 : fmt::format("{:.0f} ثانیه تا جایزه", std::ceil(left)));
    });
}

void house_adverts::close(advert_ending ending) {
    if (!panel)
        return;
    panel->destroy();
    // The member is emptied before the call, so a callback that shows another advert can store its
    // own callback there.
    std::exchange(on_closed, nullptr)(std::move(ending));
}

} // namespace vx
