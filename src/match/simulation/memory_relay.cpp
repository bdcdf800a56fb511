/*
 * Carries commands between simulated worlds as letters in one queue, timed in physics steps. A
 * world's sink wraps each command with the `pl_controller` handler that will take it, `due`
 * decides whether it is lost and when it arrives, and `send` queues it. Nothing is delivered until
 * `step` moves the clock and empties the front of the queue. The relay keeps bare pointers to the
 * joined worlds, so they must live as long as it is stepped.
 */
#include "match/simulation/memory_relay.h"

#include <algorithm>
#include <cmath>

#include "core/player/pl_controller.h"

namespace vx {

class memory_relay::sink final : public command_sink {
public:
    sink(memory_relay& relay, const world& from) : relay(relay), from(from) {}

    bool sv_send_data_card(strct_card card) override { return post(&pl_controller::set_data_card, card); }
    bool sv_set_builder_item(buiding_strc placed) override {
        return post(&pl_controller::spawn_build_item, placed);
    }
    void sv_send_data_skin(const strct_data_skin& skin) override {
        post(&pl_controller::set_data_skin, skin);
    }
    void sv_send_data_sticker(const strct_sticker& sticker) override {
        post(&pl_controller::set_data_sticker, sticker);
    }
    void sv_send_money(strct_money report) override { post(&pl_controller::set_data_money, report); }
    void sv_send_disable_obj(const object_event& what) override { post(&pl_controller::disable_obj, what); }
    void sv_send_explode_obj(const object_event& what) override { post(&pl_controller::explode_obj, what); }
    void sv_send_explode_airplane(const object_event& what) override {
        post(&pl_controller::explode_airplane, what);
    }
    void sv_send_data_pos_rot(const position_report& unit) override {
        post(&pl_controller::set_data_pos_rot, unit, unreliable);
    }
    void sv_send_data_pos_rot_tanker(const position_report& unit) override {
        post(&pl_controller::set_data_pos_rot_tanker, unit, unreliable);
    }
    void sv_send_oil_owner(const capture_event& taken) override {
        post(&pl_controller::set_oil_owner, taken, unreliable);
    }
    void sv_send_zone_owner(const capture_event& taken) override {
        post(&pl_controller::set_zone_owner, taken, unreliable);
    }

    void send_pointer(const strct_pointer& marker) override {
        post([](pl_controller& to, const strct_pointer& shown) { to.on_pointer(shown); }, marker);
    }

    // This handler takes two arguments and `post` carries one record, so the owner's name travels
    // inside the lambda.
    void sv_send_data_pl_oil(const std::string& owner, float total) override {
        post([owner](pl_controller& to, float oil) { to.set_data_pl_oil(owner, oil); }, total, unreliable);
    }

private:
    static constexpr bool unreliable = false;

    // The handler and a copy of the record go into the letter, since the caller's record may be
    // gone by the time it arrives. The answer is true even for a letter that was lost, so a sender
    // can't notice the loss.
    template <class Handler, class Record>
    bool post(Handler handler, const Record& record, bool reliable = true) {
        if (const auto due = relay.due(reliable))
            relay.send(from, *due,
                       [handler, record](pl_controller& to) { std::invoke(handler, to, record); });
        return true;
    }

    memory_relay& relay;
    const world& from;
};

// Times are rounded to whole steps: if a step were 0.02 s, a latency of 0.06 s would be 3. The
// delay is at least one step, or a command sent by a handler would be delivered within the same
// `step`, which might then never finish. `cut_to` builds on `cut_from`, which must stay declared
// before it.
memory_relay::memory_relay(const network& poor)
    : delay(std::max(1l, std::lround(poor.latency.count() / step_time))),
      lag(std::lround(poor.peer_lag.count() / step_time)),
      cut_from(std::lround(poor.cut_begins.count() / step_time)),
      cut_to(cut_from + std::lround(poor.cut.count() / step_time)), loss(poor.loss), dice(poor.seed) {}

std::optional<long> memory_relay::due(bool reliable) {
    const bool cut_off = now >= cut_from && now < cut_to;
    if (!reliable) {
        // The dice move on with each unreliable letter, even during a cut, so the same seed and
        // the same sends lose the same letters. The top 24 bits make a fraction from 0 to just
        // under 1: a loss of 0 drops nothing by chance, and a loss of 1 drops everything.
        dice = dice * 6364136223846793005u + 1442695040888963407u;
        if (cut_off || float(dice >> 40) / float(1 << 24) < loss)
            return std::nullopt;
    }
    // Numbered commands wait in the sender's outbox, and go once the cut is over; those sent just before it
    // are held at the server until then. Letters so stay in the order of their sending.
    const long arrives = now + delay;
    // With a delay of 3 and a cut from step 10 to 20, a letter sent at 5 arrives at 8. One sent at
    // 8 would arrive at 11, inside the cut, so it comes at 23, as does a numbered one sent at 12.
    return cut_off || (arrives >= cut_from && arrives < cut_to) ? std::max(arrives, cut_to + delay) : arrives;
}

std::unique_ptr<command_sink> memory_relay::join(world& device) {
    worlds.push_back(&device);
    return std::make_unique<sink>(*this, device);
}

void memory_relay::send(const world& from, long due, const std::function<void(pl_controller&)>& deliver) {
    // Without a lag, one letter serves all worlds and joins the back of the queue, so letters
    // leave in the order of their sending.
    if (lag == 0)
        return on_the_way.push_back({due, deliver});
    // The sender's copy and the others' copy are separate letters: due at 8 with a lag of 5, the
    // sender hears it at 8 and the rest at 13. Each goes in behind letters due at the same step,
    // which keeps those in order.
    for (letter each : {letter{due, deliver, &from}, letter{due + lag, deliver, nullptr, &from}}) {
        const auto later = std::ranges::upper_bound(on_the_way, each.due, {}, &letter::due);
        on_the_way.insert(later, std::move(each));
    }
}

void memory_relay::step() {
    ++now;
    while (!on_the_way.empty() && on_the_way.front().due <= now) {
        // The letter is taken off the queue before delivery, because a handler may send commands
        // that change the queue.
        const letter next = std::move(on_the_way.front());
        on_the_way.pop_front();
        // Whether a world's match has ended is checked on arrival, so letters already on their way
        // no longer reach it.
        for (auto* each : worlds)
            if (auto& player = pl_controller::of(*each);
                !player.match.game_end && (!next.only || next.only == each) && next.skip != each)
                next.deliver(player);
    }
}

} // namespace vx
