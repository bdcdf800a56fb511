// One player's game, as far as the web clients go: a profile that outlives restarts, and a run of the game on
// it.
#pragma once

#include <gmock/gmock.h>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "online/online_services.h"
#include "support/memory_devices.h"

namespace vx {

class online_player {
public:
    // Without a web client of its own, requests go to `devices.http`.
    online_player(const catalogue& content, server_address address, http_client* web = nullptr,
                  std::string device_id = "device")
        : address(std::move(address)), content(content), http(web ? *web : devices.http) {
        devices.info.device_id = std::move(device_id);
        devices.log.on_line.subscribe(listener, [this](log_level level, std::string_view line) {
            log += line;
            if (level == log_level::warning)
                warnings += line;
        });
        restart();
    }

    // As after a kill: nothing but the store is left.
    void restart() {
        game.reset();
        game = std::make_unique<run>(*this);
        online().host.on_message.subscribe(listener, [this](const std::string& text) { message = text; });
    }

    online_services& online() { return *game->online; }
    safeCalculator& store() { return game->store; }
    int stored(std::string_view key) { return store().GetInt(key, -1); }

    // Every reply arrives in the frame after its request.
    void pass(seconds time = 1s) {
        for (; time > 0s; time -= 0.1s) {
            http.wait_for_replies(30s);
            http.pump();
            game->place.advance(0.1f);
        }
    }

    template <class T>
    T await(task<T> work) {
        std::optional<T> result;
        routine_slot slot;
        slot.restart(keep(std::move(work), &result));
        pass();
        return result.value();
    }

    void start_menu() {
        online().startup.get_all_req();
        pass(5s);
    }

    server_address address;
    memory_devices devices;
    trackable listener;
    std::string message; // the last that was shown
    std::string log;
    std::string warnings;

private:
    struct run {
        explicit run(online_player& player)
            : store(player.devices.preferences, player.devices.info.device_id) {
            player.devices.provide_to(place);
            place.provide(player.http);
            place.provide(store);
            place.provide(player.content);
            online.emplace(place, player.address);
        }

        safeCalculator store;
        world place;
        std::optional<online_services> online;
    };

    template <class T>
    static routine keep(task<T> work, std::optional<T>* result) {
        *result = co_await work;
    }

    const catalogue& content;
    http_client& http;
    std::unique_ptr<run> game;
};

} // namespace vx
