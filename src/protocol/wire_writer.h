// Appends values and records to a message, in the form that docs/protocol.md describes.
#pragma once

#include "protocol/bytes.h"
#include "protocol/fields.h"

#include <optional>

namespace vx {

class wire_writer {
public:
    // The comma fold runs from left to right, so the order of the arguments is their order in the
    // message.
    void operator()(const auto&... values) { (write(values), ...); }
    bytes take() { return std::move(data); }

private:
    void write(bool value);
    void write(std::uint16_t value);
    void write(int value);
    void write(float value);
    void write(const std::string& text);
    void write(const bytes& block);
    void write(tracker_mode mode);
    void write(const strct_data_skin& skin);
    void write_count(std::size_t count);

    template <class T>
    void write(const std::vector<T>& list) {
        write_count(list.size());
        for (const T& entry : list)
            write(entry);
    }

    template <class T>
    void write(const std::optional<T>& value) {
        // One byte, 1 or 0, tells whether a value follows.
        write(value.has_value());
        if (value)
            write(*value);
    }

    template <class Record>
    void write(const Record& record) {
        // Each member comes back to the overloads above, so nested records and lists unfold by
        // recursion. The member's name is dropped, which leaves the order in fields as the only
        // thing that tells members apart.
        fields(record, [this](const char*, const auto& value) { this->write(value); });
    }

    bytes data;
};

} // namespace vx
