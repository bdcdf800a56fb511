/*
 * Exercises a shared purse and the text forms of amounts. When the money probe starts, it lets a
 * hundred threads change one atomic balance by amounts drawn beforehand, then compares the result
 * with a sum worked out on a single thread. The text functions group thousands and swap Latin
 * digits for Persian ones, and the price button uses the grouping. A second component acts on the
 * local player, giving money and revealing enemy objects.
 */
#include "devtest/money_probes.h"

#include <charconv>
#include <thread>

#include <fmt/core.h>

#include "core/myfunc_helper.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "menu/format_number.h"

namespace vx {

std::string FormatNumbersInText(const std::string& text) {
    const auto first = text.find_first_of("0123456789");
    if (first == std::string::npos)
        return text;
    const auto last = text.find_first_not_of("0123456789", first);
    const std::string run = text.substr(first, last == std::string::npos ? std::string::npos : last - first);
    int value = 0;
    // A run too large for an int, such as 9999999999, makes from_chars report an error, and the
    // text goes back untouched.
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    if (error != std::errc() || end != run.data() + run.size())
        return text;
    const std::string grouped = grouped_digits(value, ",");
    std::string result;
    std::size_t from = 0;
    for (auto at = text.find(run); at != std::string::npos; at = text.find(run, from)) {
        result.append(text, from, at - from).append(grouped);
        from = at + run.size();
    }
    return result.append(text, from);
}

std::string ConvertToPersianDigits(const std::string& text) {
    static constexpr const char* persian[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string result;
    // Working byte by byte is enough for UTF-8: no byte of a multi-byte character falls in the
    // ASCII range, so other letters pass through whole.
    for (const char each : text)
        if (each >= '0' && each <= '9')
            result += persian[each - '0'];
        else
            result += each;
    return result;
}

std::string FormatNumberPersian(int number) {
    return ConvertToPersianDigits(grouped_digits(number, ","));
}

void test_money::start() {
    world().service<safeCalculator>().set_chksum("money", std::to_string(money.load()));
    run_threads();
}

bool test_money::run_threads() {
    initialMoney = money.load();
    // The amounts are drawn before any thread starts, so the generator is used from one thread
    // only and the sum can be worked out again afterwards.
    std::vector<int> amounts;
    for (int i = 0; i < thread_count; ++i)
        amounts.push_back(world().random.range(1, 100));

    // The log belongs to the main thread, so each thread leaves its line here.
    std::vector<std::string> lines(thread_count);
    {
        // Leaving this block joins every jthread, so the lines and the balance are final when they
        // are read below.
        std::vector<std::jthread> threads;
        for (int i = 0; i < thread_count; ++i)
            threads.emplace_back([this, i, amount = amounts[std::size_t(i)], &line = lines[std::size_t(i)]] {
                // Both fetch calls return the balance from before the change, so the amount is
                // applied once more to log what this thread left behind: 10000 with 40 added logs
                // 10040.
                if (i % 2 == 0)
                    line = fmt::format("پول اضافه شد: {0}, مقدار فعلی: {1}", amount,
                                       money.fetch_add(amount) + amount);
                else
                    line = fmt::format("پول کم شد: {0}, مقدار فعلی: {1}", amount,
                                       money.fetch_sub(amount) - amount);
            });
    }
    for (const auto& line : lines)
        log_info(world(), line);

    // The order in which the threads ran does not matter to a sum. From 10000, amounts of 40 and
    // 15 for threads 0 and 1 give 10025.
    int expected = initialMoney;
    for (int i = 0; i < thread_count; ++i)
        expected += i % 2 == 0 ? amounts[std::size_t(i)] : -amounts[std::size_t(i)];
    if (expected == money.load()) {
        log_info(world(), "هیچ تداخلی رخ نداده است. مقدار پول نهایی صحیح است.");
        return true;
    }
    log_error(world(), fmt::format("تداخل رخ داده است! مقدار واقعی: {0}, مقدار مورد انتظار: {1}",
                                   money.load(), expected));
    return false;
}

// Pressing it again changes nothing: in "12,500" the first run of digits is "12", which has no
// thousands to group.
void test_money::chch() {
    if (txt_price)
        txt_price->text(FormatNumbersInText(txt_price->text()));
}

void test_ch::add_p() {
    player.money.add_safe_money(1000);
}

void test_ch::show_p() {
    for (auto* each : player.all_objs.all())
        if (each->uid.teamtag != player.match.team_tag)
            myfunc_helper::show_enemy(each);
}

} // namespace vx
