// flush: how long it takes to save one changed entry of a full preference store.

#include <algorithm>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "desktop/device/sqlite_preferences.h"
#include "desktop/device/temporary_folder.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

void measure_flushes() {
    constexpr int entries = 9000, flushes = 5000;
    const auto key = [](int number) { return fmt::format("a_setting_of_the_usual_length_{}", number); };

    const temporary_folder folder;
    sqlite_preferences store(folder.path / "preferences.db",
                             [](const std::string& problem) { throw std::runtime_error(problem); });
    for (int i = 0; i < entries; ++i)
        store.set(key(i), "MTIzNDU2Nzg5MA==");
    store.flush();

    std::vector<double> times;
    double total = 0;
    for (int i = 0; i < flushes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        store.set(key(i * 7 % entries), std::to_string(i));
        store.flush();
        total += times.emplace_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    fmt::print(
        R"({{"entries":{},"flushes":{},"mean_ms":{:.3f},"median_ms":{:.3f},"p99_ms":{:.3f},"worst_ms":{:.3f}}})"
        "\n",
        entries, flushes, total / flushes, times[flushes / 2], times[flushes * 99 / 100], times.back());
}

} // namespace

void add_flush_time(CLI::App& lab) {
    lab.add_subcommand("flush", "Times one-entry flushes of a full preference store")
        ->callback(measure_flushes);
}

} // namespace vx::lab
