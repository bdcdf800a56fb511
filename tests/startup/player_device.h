// A world with a profile folder, a screen and a web host that the test plays.
#pragma once

#include <fstream>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>

#include "core/safe_calculator.h"
#include "engine/ui/canvas.h"
#include "protocol/server_address.h"
#include "support/memory_devices.h"

namespace vx {

// Members are destroyed in reverse order, so screen and home go first, while the devices, store,
// host and complaints they were given or report to still exist.
struct player_device : testing::Test, trackable {
    player_device() {
        devices.info.profile_folder = folder;
        devices.provide_to(home);
        home.provide(store);
        home.provide(host);
        devices.log.on_line.subscribe(*this, [this](log_level level, std::string_view line) {
            if (level != log_level::info)
                complaints.emplace_back(line);
        });
    }
    ~player_device() override { std::filesystem::remove_all(folder); }

    // mkdtemp replaces the six X in place, so it needs a writable string; each test gets a folder
    // of its own.
    static std::filesystem::path new_folder() {
        auto name = testing::TempDir() + "vantorix-XXXXXX";
        return mkdtemp(name.data());
    }
    // A file that is missing reads as "", just like an empty one.
    static std::string contents(const std::filesystem::path& file) {
        return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
    }

    void run(float time) {
        // Replies are pumped before the world advances, so the world can react to them in the same
        // step.
        for (; time > 0; time -= 0.05f) {
            devices.http.pump();
            home.advance(0.05f);
        }
    }
    // For what a worker thread brings about.
    bool eventually(const std::function<bool()>& holds) {
        // Up to 5000 turns of at least 1 ms. The condition is called again after it first holds,
        // so it must bear repetition. Web replies are not pumped here.
        for (int turn = 0; turn < 5000 && !holds(); ++turn) {
            std::this_thread::sleep_for(1ms);
            home.advance(0.001f);
        }
        return holds();
    }

    bool shown(const char* name) { return screen.find(name) && screen.find(name)->shown(); }
    std::string text(const char* name) { return screen.find(name)->plain_text(); }
    void tap(const char* name) {
        ASSERT_TRUE(shown(name) && screen.find(name)->enabled()) << name;
        screen.find(name)->on_tap();
        run(0.1f);
    }

    const std::filesystem::path folder = new_folder();
    memory_devices devices;
    safeCalculator store{devices.preferences, "test"};
    server_address host{.web = "https://host.test", .keys = {.main = "mainkey", .error_log = "logkey"}};
    std::vector<std::string> complaints;
    world home;
    ui::canvas screen{home};
};

} // namespace vx
