/*
 * Runs the screen after a match, from the first fade to the return to the menu. The constructor
 * picks a variant from the outcome, works out the experience earned and builds the widgets with
 * their main parts invisible; attached then starts show_anim, which reveals them in timed steps,
 * counts the experience up and stores it. Upload reports and advert messages arrive through
 * subscriptions meanwhile. A watched reward video adds the earned amount once more.
 */
#include "battleui/result/result_screen.h"

#include "battleui/adverts.h"
#include "battleui/result/player_summary.h"
#include "battleui/result/rank_progress.h"
#include "battleui/result/report_panel.h"
#include "battleui/result/slot_result_match_end.h"
#include "battleui/result/xp_table.h"
#include "battleui/ui_mngr.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/easing.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/load_mngr.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {

namespace theme = ui::theme;

// Sets how the screen behaves for one kind of ending: what it gives, whether there are figures to
// show, and how long it lingers. The defaults describe a rated match that was played and gives
// nothing, so each variant states only where it differs.
struct result_screen::variant {
    enum class reward { match_xp, exit_penalty, nothing };

    reward gives = reward::nothing;
    // False when no match took place: the table holds zeros.
    bool played = true;
    // An unrated screen is brief and silent, and shows an advert.
    bool rated = true;

    seconds pause() const { return rated ? 3s : 1s; }
};

const result_screen::variant& result_screen::variant_of(const match_outcome& outcome) {
    // Static, because the function returns a reference to one of them.
    static constexpr variant full{variant::reward::match_xp}, exit{variant::reward::exit_penalty},
        nogame{.played = false}, offline{.rated = false};
    // Comes first, so an unrated match gets the offline variant even when it was won or lost.
    if (!outcome.rated)
        return offline;
    const result_code code = outcome.result.code;
    // Depends on the order of result_code: victory and defeat must come first, then the endings
    // that cost a penalty up to no_first_building, then those without a match.
    return code <= result_code::defeat ? full : code <= result_code::no_first_building ? exit : nogame;
}

result_screen::result_screen(ui_mngr& hud, const match_outcome& outcome)
    : panel(ui::surface::scrim), hud(hud), outcome(outcome), screen(variant_of(outcome)) {
    vx::world& in = hud.world();
    const player_model* found = hud.sv.match.find_player(hud.sv.match.mynetid);
    // A player who isn't in the match, or a match that didn't take place, gives a blank model, so
    // the table and the experience need no special case.
    const player_model me = found && screen.played ? *found : player_model();
    const int damage = screen.played ? outcome.sum_damage_for_xp : 0;
    if (screen.gives == variant::reward::match_xp)
        earned = match_xp(damage, me);
    else if (screen.gives == variant::reward::exit_penalty)
        earned = int(in.service<safeCalculator>().GetFloat("total_xp_exit", 0));

    named("panel_end_game").arrange_as(ui::flow::stack).padding(0);
    auto& window =
        add<ui::panel>(ui::surface::solid).anchored(ui::anchor::center).width(1180).padding(18).gap(12);
    add_banner(window);

    auto& middle = window.add<ui::row>().align_items(ui::align::stretch).gap(12);
    statistics = &middle;
    auto& card = middle.add<ui::panel>(ui::surface::card).padding(theme::padding, 12).gap(6).grow();
    auto& head = card.add<ui::row>().gap(24);
    txt_static_amar_war = &head.add<ui::label>("آمار نبرد").heading();
    rank = &head.add<rank_progress>(in.service<const rank_table>(), outcome.xp);
    rank->grow();
    // These are the three figures that match_xp weighs, in the order of the table's rows.
    table = &card.add<xp_table>(std::array{damage, me.ownerbuilding_xplode, me.building_created});
    // Only the full screen counts this match among the wins and losses.
    match_outcome standing = outcome;
    // The outcome already counts leaving a match as a loss. With 3 losses stored it says 4, and
    // this puts 3 back on the card; the screen's own outcome stays as it was.
    if (screen.gives != variant::reward::match_xp) {
        standing.wincount = in.service<safeCalculator>().GetInt("wincount", 0);
        standing.loosecount = in.service<safeCalculator>().GetInt("loosecount", 0);
    }
    summary = &middle.add<player_summary>(in, standing, hud.sv.match.nm_country);
    summary->width(400);

    slot_result_end = &window.add<slot_result_match_end>(hud.sv);
    add_buttons(window);
    banner->alpha = statistics->alpha = 0;
}

void result_screen::add_banner(ui::widget& to) {
    banner =
        &to.add<ui::panel>(ui::surface::well).highlight(theme::faded(theme::accent, 0.6f)).named("result");
    banner->arrange_as(ui::flow::row).justify(ui::align::center).padding(20, 0).gap(18).height(92);
    txt_msg_result = &banner->add<ui::label>(ui::escape(outcome.banner), 30);
    txt_msg_result->bold().tint(theme::accent).centered();
}

void result_screen::add_buttons(ui::widget& to) {
    auto& line = to.add<ui::row>().height(56);
    btn_back_to_main =
        &line.add<ui::button>("back_to_main", "بازگشت به منوی اصلی", [this] { hud.back_to_main(); });
    // Both buttons are hidden until show_anim has finished its steps.
    btn_back_to_main->icon("home").primary().size(290, 56).hide();
    btn_video_double =
        &line.add<ui::button>("video_double", "دو برابر کردن تجربه", [this] { request_reward_video(); });
    btn_video_double->icon("play").size(250, 56).hide();
    add_upload_status(line);

    // Every rated end panel reaches the report panel.
    auto& panel_report = add<report_panel>(hud.world(), hud.sv.match);
    line.add<ui::button>("report", "گزارش", [&panel_report] { panel_report.show(); })
        .icon("alert", 22)
        .height(56)
        .visible(outcome.rated);
}

void result_screen::add_upload_status(ui::widget& to) {
    auto& reports = hud.world().service<online_services>().matches;
    // Static, so the callback below can read it after this function has returned.
    static constexpr char must_wait[] =
        "اطلاعات  بازی در حال ارسال به سرور هستند.  لطفا تا  زمان اتمام ارسال اطلاعات صبر کنید";
    txt_must_wait_send_data =
        &to.add<ui::stack>().grow().add<ui::label>(must_wait, theme::caption).visible(false);
    // The image tells how the last report went, and the spinner that one is under way.
    auto& status = to.add<ui::row>().gap(4);
    // The win's report went out as the match ended, before this panel was there to hear of it.
    auto& btn_data_send_result = status.add<ui::spinner>(30).named("btn_data_send_result");
    btn_data_send_result.visible(reports.must_set_data_match() &&
                                 outcome.result.code == result_code::victory);
    auto& img_data_send_result = status.add<ui::icon>("upload", 30)
                                     .named("img_data_send_result")
                                     .visible(reports.must_set_data_match());

    hud.on_must_wait.subscribe(*this, [this] { txt_must_wait_send_data->text(must_wait).show(); });
    // What the allies service answers to a request sent from this panel.
    hud.sv.allies.on_request_answer.subscribe(
        *this, [this](const std::string& text) { txt_must_wait_send_data->text(ui::escape(text)).show(); });
    reports.on_status.subscribe(*this, [&, this](report_kind kind, report_status status) {
        const bool accepted = status == report_status::accepted;
        img_data_send_result.show();
        // A win or a bonus shows that it is on its way; a refused win leaves that shown.
        if (status == report_status::sending && kind != report_kind::loss)
            btn_data_send_result.show();
        if (accepted || (status == report_status::refused && kind == report_kind::loss))
            btn_data_send_result.hide();
        // A report that is being sent keeps the colour that it had, and so does a refused loss.
        // Pure green and red, as the report service gives them.
        if (accepted)
            img_data_send_result.tint(color{0, 1, 0, 1});
        else if (status == report_status::failed ||
                 (status == report_status::refused && kind != report_kind::loss))
            img_data_send_result.tint(color{1, 0, 0, 1});
        // Only changes the text: a label that was not showing stays hidden.
        if (!reports.must_set_data_match())
            txt_must_wait_send_data->text("بازگشت به منوی اصلی");
        if (accepted && kind == report_kind::bonus)
            show_in_banner("جایزه دریافت شد");
    });
}

void result_screen::attached() {
    // The advert service is optional. Its callbacks are set before the animation starts, because
    // show_anim may ask for an advert itself.
    if (auto* shows = world().find_service<adverts>()) {
        shows->on_reward.subscribe(*this, [this] { act_reward_vide(); });
        shows->on_message.subscribe(*this, [this](const std::string& text) { show_in_banner(text); });
    }
    run(show_anim());
}

// Plays the whole sequence, with waits in real time. The order matters at the end: the count and
// the stored experience come before the buttons, since doubling starts from the stored value.
routine result_screen::show_anim() {
    co_await wait_real(0.1s);
    fade_in(*banner);
    fade_in(*txt_msg_result, 0.1s);
    co_await wait_real(0.1s);
    fade_in(*statistics);
    fade_in(*txt_static_amar_war, 0.1s);
    // Takes at most two seconds. The count that later moves the same bar starts at least three
    // seconds on, even on the short screen, so the two don't compete for it.
    rank->fill_img();
    co_await wait_real(0.5s);
    table->show_header();
    co_await wait_real(0.5s);

    table->show_titles();
    if (auto* shows = world().find_service<adverts>(); shows && !screen.rated)
        shows->show_normalad();
    for (int row = 0; row < xp_table::rows; ++row) {
        table->showline(row);
        co_await wait_real(1s);
    }
    // A rated screen shows the amount even when it is zero or negative; an unrated one explains
    // why there is none.
    if (screen.rated)
        table->show_total(earned);
    else
        table->show_total(" بازی آفلاین و دوستانه تجربه و امتیاز ندارد");
    co_await wait_real(screen.pause());
    summary->appear();
    co_await wait_real(screen.pause());

    // The count is only for show. The value is stored separately just below and doesn't wait for
    // it to end.
    incrrease_xp(outcome.xp, outcome.xp + earned, screen.pause());
    const bool keeps_xp = screen.gives == variant::reward::match_xp;
    // A penalty is counted down on the screen, but not written to the store here.
    if (keeps_xp)
        world().service<safeCalculator>().set_chksum("xp", outcome.xp + earned);
    slot_result_end->initilize();
    // As long as the count itself, so on a rated screen the buttons appear about when it ends.
    if (screen.rated)
        co_await wait_real(screen.pause());
    btn_back_to_main->visible(true);
    // Doubling makes sense only for a gain: doubling a negative amount would take more away.
    btn_video_double->visible(keeps_xp && earned > 0);
}

// Animates the badge, the bar and the card from one amount to the other. Restarting `counting`
// replaces a count that is still running, so two never write to the same widgets.
void result_screen::incrrease_xp(int from, int to, seconds duration) {
    if (screen.rated)
        play_sound(world(), "count");
    counting.restart(tween(duration, [=, this](float share) {
        // From 400 to 1000, an eased share of 0.5 shows 700. The clamp stops a loss at zero: from
        // 30 to -70 it counts down to 0 and stays there.
        const int xp = std::max(0, from + int(double(to - from) * ease::out(share)));
        rank->show_xp(xp);
        summary->show_xp(xp);
    }));
}

void result_screen::show_in_banner(const std::string& text) {
    txt_msg_result->text(ui::escape(text));
}

// Starts loading a scene and shows the progress in the banner once a frame until it is done. The
// buttons go first, so that neither can be tapped during the load.
routine result_screen::show_loading(int numlvl) {
    btn_back_to_main->hide();
    btn_video_double->hide();
    show_in_banner("در حال انتقال به منوی اصلی...");
    auto& scenes = world().scenes();
    for (scenes.load(numlvl); scenes.loading(); co_await next_frame())
        show_in_banner(loading_text(scenes.progress()));
}

// Holds the video back while match data still has to be sent and shows the waiting message
// instead. Without an advert service a tap does nothing.
void result_screen::request_reward_video() {
    if (world().service<online_services>().matches.must_set_data_match())
        hud.on_must_wait();
    else if (auto* shows = world().find_service<adverts>())
        shows->request_reward_video();
}

void result_screen::show_reward_vid() {
    if (auto* shows = world().find_service<adverts>())
        shows->show_reward_vid();
}

void result_screen::act_reward_vide() {
    btn_video_double->hide();
    // Sets the flag and tests its old value in one step, so a second reward gets the message and
    // adds no experience.
    if (std::exchange(get_reward_vid, true))
        return show_in_banner("فقط یکبار مجاز به دو برابر کردن هستید!");
    show_in_banner("پایان موفق پخش ویدیو");

    auto& store = world().service<safeCalculator>();
    // Read afresh, because the store already holds the match's own gain: 1000 before the match and
    // 200 earned make 1200 here, and 1400 after the bonus.
    const int xp = store.GetInt("xp", 0);
    incrrease_xp(xp, xp + earned, 5s);
    store.set_chksum("xp", xp + earned);
    world().service<online_services>().matches.addxp(earned);
}

} // namespace vx
