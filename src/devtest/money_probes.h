// Probes of money: many threads changing one purse at once, the text forms of numbers, and the buttons that
// give the local player money and show the enemy.
#pragma once

#include <atomic>

#include "engine/scene.h"

namespace vx {

class pl_controller;
namespace ui {
class label;
}

// The first run of digits, with grouped thousands, in place of every occurrence of that run. A text
// without digits, or whose run does not fit in 32 bits, comes back as it was.
std::string FormatNumbersInText(const std::string& text);
std::string ConvertToPersianDigits(const std::string& text);
std::string FormatNumberPersian(int number);

class test_money final : public component {
public:
    static constexpr int thread_count = 100;

    std::atomic<int> money{10000};
    int initialMoney = 0;
    ui::label* txt_price = nullptr;

    // Runs the threads, and gives whether no change was lost.
    bool run_threads();
    // The button: the price's text with its number grouped.
    void chch();

private:
    void start() override;
};

class test_ch final : public component {
public:
    explicit test_ch(pl_controller& player) : player(player) {}

    void add_p();
    // Shows every enemy object that the fog hides.
    void show_p();

private:
    pl_controller& player;
};

} // namespace vx
