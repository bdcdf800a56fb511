#include "battleui/result/result_screen.h"

#include "battleui/result/match_end.h"
#include "battleui/ui_mngr.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {
namespace {

namespace theme = ui::theme;

void add_figure(ui::widget& to, const char* symbol, const char* title, int value) {
    auto& card = to.add<ui::panel>(ui::surface::card).align_items(ui::align::center).gap(0).grow();
    card.add<ui::icon>(symbol, 30, theme::muted);
    card.add<ui::label>(std::to_string(value)).title();
    card.add<ui::label>(title, theme::caption).muted().one_line();
}

void add_way_back(ui::widget& to, ui_mngr& hud) {
    auto& reports = hud.world().service<online_services>().matches;
    auto& txt_must_wait_send_data =
        to.add<ui::label>(
              "اطلاعات  بازی در حال ارسال به سرور هستند.  لطفا تا  زمان اتمام ارسال اطلاعات صبر کنید",
              theme::caption)
            .centered()
            .visible(false);
    auto& line = to.add<ui::row>();
    line.add<ui::button>("back_to_main", "بازگشت به منوی اصلی", [&hud] { hud.back_to_main(); })
        .primary()
        .height(56)
        .grow();
    auto& img_data_send_result =
        line.add<ui::icon>("upload", 32).named("report_status").visible(reports.must_set_data_match());

    hud.on_must_wait.subscribe(to, [&] { txt_must_wait_send_data.show(); });
    reports.on_status.subscribe(to, [&](report_kind, report_status status) {
        img_data_send_result.visible(status != report_status::accepted)
            .tint(status == report_status::sending ? theme::text : theme::danger);
        if (!reports.must_set_data_match())
            txt_must_wait_send_data.hide();
    });
}

} // namespace

result_screen::result_screen(ui_mngr& hud, const match_outcome& outcome) : panel(ui::surface::scrim) {
    const bool won = outcome.result.code == result_code::victory;
    const color mood = won ? theme::accent : theme::danger;
    named("panel_end_game").arrange_as(ui::flow::stack);

    auto& window =
        add<ui::panel>(ui::surface::solid).anchored(ui::anchor::center).width(720).padding(28).gap(18);
    window.add<ui::icon>(won ? "trophy" : "skull", 88, mood).align_self(ui::align::center);
    window.add<ui::label>(ui::escape(outcome.banner)).named("result").heading().tint(mood).centered();

    if (const auto* me = hud.sv.match.find_player(hud.sv.match.mynetid)) {
        auto& figures = window.add<ui::row>();
        add_figure(figures, "explosion", "خسارت به دشمن", outcome.sum_damage_for_xp);
        add_figure(figures, "build", "ساخته شده", me->building_created);
        add_figure(figures, "attack", "نابود کرده", me->building_xplode);
        add_figure(figures, "shield", "از دست رفته", me->ownerbuilding_xplode);
    }
    add_way_back(window, hud);
}

} // namespace vx
