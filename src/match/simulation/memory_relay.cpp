#include "match/simulation/memory_relay.h"

#include <cmath>

#include "core/player/pl_controller.h"

namespace vx {

class memory_relay::sink final : public command_sink {
public:
    explicit sink(memory_relay& relay) : relay(relay) {}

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
        post(&pl_controller::set_data_pos_rot, unit);
    }
    void sv_send_data_pos_rot_tanker(const position_report& unit) override {
        post(&pl_controller::set_data_pos_rot_tanker, unit);
    }
    void sv_send_oil_owner(const capture_event& taken) override {
        post(&pl_controller::set_oil_owner, taken);
    }
    void sv_send_zone_owner(const capture_event& taken) override {
        post(&pl_controller::set_zone_owner, taken);
    }

    void send_pointer(const strct_pointer& marker) override {
        post([](pl_controller& to, const strct_pointer& shown) { to.on_pointer(shown); }, marker);
    }

    void sv_send_data_pl_oil(const std::string& owner, float total) override {
        post([owner](pl_controller& to, float oil) { to.set_data_pl_oil(owner, oil); }, total);
    }

private:
    template <class Handler, class Record>
    bool post(Handler handler, const Record& record) {
        relay.on_the_way.push_back({relay.now + relay.delay, [handler, record](pl_controller& to) {
                                        std::invoke(handler, to, record);
                                    }});
        return true;
    }

    memory_relay& relay;
};

memory_relay::memory_relay(seconds latency) : delay(std::max(1l, std::lround(latency.count() / step_time))) {}

std::unique_ptr<command_sink> memory_relay::join(world& device) {
    worlds.push_back(&device);
    return std::make_unique<sink>(*this);
}

void memory_relay::step() {
    ++now;
    while (!on_the_way.empty() && on_the_way.front().due <= now) {
        const letter next = std::move(on_the_way.front());
        on_the_way.pop_front();
        for (auto* each : worlds)
            if (auto& player = pl_controller::of(*each); !player.match.game_end)
                next.deliver(player);
    }
}

} // namespace vx
