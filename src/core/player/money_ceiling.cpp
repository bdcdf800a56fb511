#include "core/player/money_ceiling.h"

#include <algorithm>

namespace vx {
namespace {

// A cut of up to half a minute, and the delay of a building's first payment on this copy after its owner's,
// hide at most this much of the income that this copy saw.
constexpr double income_window = 60;
// What this copy may never see at all: a tanker's load unloaded on the owner's copy alone, or the bounty of a
// kill that only the owner's copy made.
constexpr std::int64_t unseen_income = 3000;

} // namespace

void money_ceiling::start(const std::string& netid, int money) {
    purses[netid] = {.most = money};
}

void money_ceiling::earn(const std::string& netid, int amount, double now) {
    auto found = purses.find(netid);
    if (found == purses.end() || amount <= 0)
        return;
    purse& of = found->second;
    of.most += amount;
    of.recent.emplace_back(now, amount);
    of.recent_total += amount;
}

void money_ceiling::receive(const std::string& netid, int amount) {
    if (auto found = purses.find(netid); found != purses.end() && amount > 0)
        found->second.most += amount;
}

bool money_ceiling::spend(const std::string& netid, int amount, double now) {
    auto found = purses.find(netid);
    if (found == purses.end() || amount <= 0)
        return true;
    purse& of = found->second;
    if (amount > of.most + lead(of, now))
        return false;
    of.most -= amount;
    return true;
}

void money_ceiling::spent(const std::string& netid, int amount) {
    if (auto found = purses.find(netid); found != purses.end() && amount > 0)
        found->second.most -= amount;
}

std::int64_t money_ceiling::counted(const std::string& netid) const {
    const auto found = purses.find(netid);
    return found == purses.end() ? 0 : found->second.most;
}

std::int64_t money_ceiling::lead(purse& of, double now) {
    while (!of.recent.empty() && of.recent.front().first < now - income_window) {
        of.recent_total -= of.recent.front().second;
        of.recent.pop_front();
    }
    return unseen_income + of.recent_total;
}

} // namespace vx
