// Fills a message from fuzz input. Its texts are mostly ones that mean something to the receiver,
// so that it gets past the checks at the door; now and then its bytes are damaged as well.
#pragma once

#include "protocol/codec.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace vx {

class message_maker {
public:
    message_maker(FuzzedDataProvider& input, const std::vector<std::string>& words)
        : input(input), words(words) {}

    // One of the messages, as a packet.
    template <class... Message>
    bytes any_of() {
        constexpr bytes (message_maker::*makers[])() = {&message_maker::make<Message>...};
        bytes packet = (this->*input.PickValueInArray(makers))();
        if (rarely())
            packet[input.ConsumeIntegralInRange<std::size_t>(0, packet.size() - 1)] =
                input.ConsumeIntegral<std::uint8_t>();
        if (rarely())
            packet.resize(input.ConsumeIntegral<std::uint8_t>());
        return packet;
    }

    void operator()(auto&... values) { (fill(values), ...); }

private:
    template <class Message>
    bytes make() {
        Message message;
        Message::wire(message, *this);
        return encode(message);
    }

    bool rarely() { return input.ConsumeIntegral<std::uint8_t>() >= 240; }
    int below(std::size_t limit) { return input.ConsumeIntegralInRange<int>(0, static_cast<int>(limit) - 1); }

    void fill(bool& value) { value = input.ConsumeBool(); }
    void fill(std::uint16_t& value) { value = static_cast<std::uint16_t>(below(5)); }
    void fill(std::uint8_t& value) { value = input.ConsumeIntegral<std::uint8_t>(); }
    void fill(int& value) { value = rarely() ? input.ConsumeIntegral<int>() : below(3); }
    void fill(float& value) { value = rarely() ? input.ConsumeFloatingPoint<float>() : 1; }
    void fill(tracker_mode& mode) { mode = static_cast<tracker_mode>(below(6)); }
    void fill(std::string& text) {
        text = rarely() ? input.ConsumeRandomLengthString() : words[below(words.size())];
    }

    template <class T>
    void fill(std::vector<T>& list) {
        list.resize(rarely() ? below(40) : 1);
        for (T& entry : list)
            fill(entry);
    }

    template <class T>
    void fill(std::optional<T>& value) {
        if (!rarely())
            fill(value.emplace());
    }

    template <class Record>
    void fill(Record& record) {
        fields(record, [this](const char*, auto& value) { this->fill(value); });
    }

    FuzzedDataProvider& input;
    const std::vector<std::string>& words;
};

} // namespace vx
