/*
 * Keeps the game alive on its server: it connects, registers, measures the link, and reconnects
 * after a loss. Login makes a client and wires its events, and Connect starts an attempt with it.
 * A failed attempt and a lost connection both end in DidDisconnect, which schedules the next
 * attempt. One pump routine drives the current client on every frame and feeds watch_connection,
 * whose timer decides both when an online match is lost and whether a reconnect needs a new
 * client. Settings are read from the store at each attempt, so a changed address takes effect with
 * the next connection.
 */
#include "match/net/game_connection.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "core/stored_settings.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/messages.h"

namespace vx {
namespace {

// Seconds between two looks at the socket, whatever the frame rate.
constexpr float NET_UPDATE_RATE = 0.02f;

const char* reason_text(connect_failure why) {
    return why == connect_failure::bad_address ? "bad address" : "no answer";
}

const char* reason_text(disconnect_reason why) {
    return why == disconnect_reason::local       ? "disconnected"
           : why == disconnect_reason::by_server ? "closed by the server"
                                                 : "timed out";
}

} // namespace

game_connection::game_connection(server_base& owner) : match_part(owner) {
    on<to_client::registered>([this](auto& m) { registercompleted(m.newest_app_version); });
    on<to_client::your_lobby>([this](auto& m) { recive_lobby_address(m.address, m.port); });

    online.startup.on_data_complete.subscribe(*this, [this] { Login(); });
    online.session.on_account_changed.subscribe(*this, [this] { log_out(); });
    online.session.on_guest_converted.subscribe(*this, [this] { log_out(); });
    online.session.on_signed_out.subscribe(*this, [this] { log_out(); });
    auto& lifecycle = in.service<app_lifecycle>();
    lifecycle.on_pause.subscribe(*this, [this](bool paused) { pause(paused); });
    lifecycle.on_quit.subscribe(*this, [this] { suspend(); });
    sv.on_battle_scene.subscribe(*this, [this] { net_img_shown = false; });
}

sv_conn game_connection::sv_connection_status() const {
    // Before the first login there is no client, which counts as disconnected.
    const udp_state now = Client ? Client->state() : udp_state::disconnected;
    return now == udp_state::connected    ? sv_conn::sv_conected
           : now == udp_state::connecting ? sv_conn::sv_connecting
                                          : sv_conn::sv_disconected;
}

// Safe to call repeatedly: on_login is raised each time the start data is complete, but the client
// is replaced only if it is disconnected. Replacing it drops the old client together with its
// event handlers.
void game_connection::Login() {
    if (!online.startup.all_data_recived)
        return;
    on_login();
    if (Client && Client->state() != udp_state::disconnected)
        return;
    Client = in.service<udp_network>().make_client();
    Client->on_connected.subscribe(*this, [this] { DidConnect(); });
    Client->on_connection_failed.subscribe(
        *this, [this](connect_failure why) { DidDisconnect("Failed to connect", reason_text(why)); });
    Client->on_disconnected.subscribe(*this, [this](disconnect_reason why) {
        // Only the loss of a connection is counted; a failed attempt goes through the other
        // handler and leaves nm_dc alone.
        ++nm_dc;
        DidDisconnect("Disconnected from server", reason_text(why));
        show_developer("DC from SV: ");
    });
    Client->on_client_disconnected.subscribe(*this, [this](std::uint16_t id) { PlayerLeft(id); });
    Client->on_message.subscribe(*this, [this](byte_view packet) { receive(packet); });
    // Started once and kept for all later clients, since the routine reads Client anew on each
    // pass. Client must therefore never be reset to null after this.
    if (!pumping.running())
        pumping.restart(pump());
    interval = store.GetFloat("client_time_dc", interval);
    Connect();
}

void game_connection::Connect() {
    // Before the first login there is no client to connect.
    if (!Client || not_need_connect || Client->state() != udp_state::disconnected)
        return;
    // Cleared only now that an attempt really starts, so that its failure can schedule the next
    // one.
    is_invoking_reconnect = false;
    // Later choices override earlier ones: the stored address, the local server's ip, the
    // developer's server, and last the room's battle port. With a stored port of 7777 and a
    // battle_port of 7801, the stored ip is used with port 7801.
    std::string ip = store.GetString("server_ip", "127.0.0.1"), port = store.GetString("server_port", "7777");
    if (is_local)
        ip = local_server_ip;
    if (store.GetInt("dv_custome_sv", 0) == 1) {
        ip = store.GetString("dv_custome_server_ip", ip);
        port = store.GetString("dv_custome_server_port", port);
    }
    if (match.room.battle_port != 0)
        port = std::to_string(match.room.battle_port);
    end_point = ip + ':' + port;

    udp_settings with{.heartbeat = std::chrono::milliseconds(store.GetInt("client_heartbeat", 1000))};
    if (const int time_out = store.GetInt("client_time_out", 0); time_out > 0)
        with.time_out = std::chrono::milliseconds(time_out);
    Client->connect(ip, parse_integer(port).value_or(0), with);
    interval = float(store.GetInt("client_time_dc", 5));
    addmsg("[Connect] Trying to connect to: " + end_point);
}

void game_connection::disconnect() {
    // An attempt still in flight is left to finish; suspend is the call that also breaks that off.
    if (connected_to_sv())
        Client->disconnect();
}

void game_connection::suspend() {
    // The flag comes before the disconnection because that may schedule a reconnect, which Connect
    // then turns down until resume or allow_connect.
    not_need_connect = true;
    if (Client)
        Client->disconnect();
}

void game_connection::resume() {
    not_need_connect = false;
    Connect();
}

// The connection stands for the account that registered it.
void game_connection::log_out() {
    sv.search.stop_search_game();
    if (Client)
        Client->disconnect();
}

routine game_connection::pump() {
    float netTimer = 0;
    for (double before = real_time();; before = real_time()) {
        co_await next_frame();
        const auto dt = float(real_time() - before);
        // The slack lets a frame of exactly one period, as a float, count as one. A long frame takes in the
        // whole backlog, so that what arrived waits no longer than the frame.
        for (netTimer += dt; netTimer + 1e-5f >= NET_UPDATE_RATE; netTimer -= NET_UPDATE_RATE)
            Client->pump();
        // The slack can let the last step take the timer slightly below zero; this keeps that from
        // adding up.
        netTimer = std::max(netTimer, 0.f);
        watch_connection(dt);
    }
}

void game_connection::watch_connection(float dt) {
    if (connected_to_sv()) {
        rtt = float(Client->round_trip().count());
        // The change since the last measurement: 80 ms followed by 95 ms gives 15. previousRtt
        // outlasts an outage, so the first value after it is compared with the last one before it.
        jitter = std::abs(rtt - previousRtt);
        previousRtt = rtt;
        timer = 0;
        if (!match.offline_mode)
            net_img_shown = false;
    } else {
        rtt = no_rtt;
        jitter = 0;
        timer += dt;
        if (!match.offline_mode && match.room.room_ready && !match.game_end) {
            net_img_shown = true;
            if (timer >= interval)
                pl_dc();
        }
    }
    // Unlike the timer above, this does not wait for interval: if the start data asks for it, a
    // started match ends as soon as chkping reports false.
    if (!match.offline_mode && match.room.is_game_start && !match.game_end &&
        online.startup.loose_for_no_internet && !online.host.chkping())
        sv.end_match({result_code::lost_connection, " غیرفعال شدن اتصال داده یا وایفای "});
}

// A result can only show on a battle screen, so during the load the loss waits for the scene: the end is
// asked for on every frame until it takes.
void game_connection::pl_dc() {
    if (!match.game_end)
        sv.end_match({result_code::lost_connection});
}

void game_connection::receive(byte_view packet) {
    if (router.dispatch(packet) == routing::malformed)
        log_warning(in, fmt::format("dropped a malformed message {} of the server", message_number(packet)));
}

void game_connection::DidConnect() {
    ++connections;
    mysvid = Client->id();
    addmsg(fmt::format("[Connect] Connected to server: {}", mysvid));
    show_developer("Connected to SV: ");
    // Registration has to be repeated on each connection, because DidDisconnect clears registered
    // and only the server's answer sets it again. in_room needs both a running search and a room
    // id.
    send(to_server::register_{.player = sv.room.local_player(),
                              .app_version = online.host.device.app_version,
                              .settings_version = store.GetFloat(applied_version_key, 0),
                              .in_room = sv.search.search_game && !match.room.room_id.empty(),
                              .pass = online.host.game_pass(Client->cookie())});
}

// Players who leave are handled by the server's messages; this is only noted.
void game_connection::PlayerLeft(std::uint16_t id) {
    for (const player_model& each : match.room.players)
        if (each.conn_id == id && id != mysvid)
            addmsg(fmt::format("my enemy left with id{}", id));
}

void game_connection::DidDisconnect(const char* what, const char* why) {
    addmsg(fmt::format("[Connect] {}: {}", what, why));
    registered = false;
    ScheduleReconnect();
}

// Until an attempt has started, further failures and disconnections schedule nothing more.
void game_connection::ScheduleReconnect() {
    if (std::exchange(is_invoking_reconnect, true))
        return;
    reconnecting.restart(reconnect_later());
}

// A short outage is answered with a new attempt of the same client, a long one with a new client.
routine game_connection::reconnect_later() {
    const float delay = store.GetFloat("client_reconnect_time", 2),
                half_limit = store.GetFloat("client_time_dc", 2) * 0.5f;
    addmsg(fmt::format("[Connect] Scheduling reconnect in {} seconds...",
                       store.GetFloat("client_reconnect_time", 0)));
    // Decided before the delay, so the delay itself does not count. With client_time_dc at 8 the
    // limit is 4 s: right after a loss the timer is near 0 and the same client tries again, while
    // failures beyond 4 s lead to Login.
    const bool long_outage = timer > half_limit;
    if (long_outage)
        addmsg(fmt::format("[Rich Dc time bigger than]{} Try Login again", half_limit));
    co_await wait_real(seconds(delay));
    long_outage ? Login() : Connect();
}

void game_connection::registercompleted(float newest_app_version) {
    // An app version that cannot be parsed counts as 0, so any positive version from the server
    // then asks for an update. Registration is completed either way.
    if (newest_app_version > TryParseVersion(online.host.device.app_version).value_or(0)) {
        on_update_required();
        if (sv.search.search_game) {
            addmsg("stop search game in register beacuse update");
            sv.search.stop_search_game();
        }
    }
    addmsg("register completed");
    registered = true;
    // Raised before the event, so that its listeners already see the new session number.
    ++session;
    on_registered();
}

void game_connection::recive_lobby_address(const std::string& address, const std::string& port) {
    use_lobby(address, port);
    addmsg("recive data lobby_address lobby server" + address + ":" + port);
}

void game_connection::use_lobby(const std::string& address, const std::string& port) {
    // Stored before disconnecting, because the reconnect that follows reads the address from the
    // store. If there is no connection, the new address simply waits for the next attempt.
    store.set_chksum("server_ip", address);
    store.set_chksum("server_port", port);
    disconnect();
}

void game_connection::change_lobby_server(int n) {
    if (!online.startup.all_data_recived)
        return sv.show_msg("صبر کنید داده های ضروری دریافت شوند");
    if (!sv.search.can_start_new_game())
        return sv.show_msg("باید 5 ثانیه صبر کنید");
    if (sv.setup.game_ready)
        return;
    if (sv.search.search_game)
        sv.search.stop_search_game();
    if (sv.room.connected_to_room) {
        addmsg("leave room for dest sv");
        // The room is left while the former server is still connected; use_lobby below breaks that
        // connection.
        sv.room.leaveroom(false);
    }
    on_server_changed();
    use_lobby(store.GetString("serverlistip" + std::to_string(n), ""),
              store.GetString("serverlistport" + std::to_string(n), ""));
}

// No frames run during a pause, so only the wall clock knows how long it was.
void game_connection::pause(bool paused) {
    const auto now = std::chrono::steady_clock::now();
    addmsg("pause game");
    if (paused) {
        addmsg("pause game active");
        pauseStartTime = now;
        return;
    }
    // Only a running match in the modes from one_vs_ons on can be lost by a pause; a recording
    // cannot.
    if (match.selectedmode < gamemode::one_vs_ons || !match.game_start || match.game_end || match.its_replay)
        return;
    const std::chrono::duration<double> paused_for = now - pauseStartTime;
    addmsg(fmt::format("pause game deactive after{}", paused_for.count()));
    // The pause must exceed the limit. If client_pause_time is not stored the limit is 0, so any
    // measurable pause ends the match.
    if (paused_for > seconds(store.GetFloat("client_pause_time", 0)))
        sv.end_match(
            {result_code::lost_connection, "عدم هماهنگی سرور و دستگاه به دلیل متوقف شدن اجرای بازی"});
}

void game_connection::show_developer(const char* what) {
    if (store.GetInt("dv_custome_sv", 0) == 1)
        txt_debuglogin = what + end_point;
}

} // namespace vx
