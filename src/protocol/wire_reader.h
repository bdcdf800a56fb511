// Takes values and records from a message that nobody has vouched for. The first thing that is wrong
// (too few bytes, broken UTF-8, a number that is not finite) fails the reader for good.
#pragma once

#include "protocol/bytes.h"
#include "protocol/fields.h"

#include <optional>

namespace vx {

class wire_reader {
public:
    explicit wire_reader(byte_view data) : rest(data) {}

    void operator()(auto&... values) { (read(values), ...); }
    // Everything read so far was sound, and no byte is left over.
    bool finished() const { return !failed && rest.empty(); }

private:
    void read(bool& value);
    void read(std::uint16_t& value);
    void read(int& value);
    void read(float& value);
    void read(std::string& text);
    void read(bytes& block);
    void read(tracker_mode& mode);
    void read(strct_data_skin& skin);
    std::size_t read_count();
    std::uint32_t read_number(std::size_t size);
    byte_view take(std::size_t size);

    // The list grows only as entries prove to be there, whatever the count claims.
    template <class T>
    void read(std::vector<T>& list) {
        for (std::size_t left = read_count(); left > 0 && !failed; --left)
            read(list.emplace_back());
    }

    template <class T>
    void read(std::optional<T>& value) {
        bool present = false;
        read(present);
        if (present)
            read(value.emplace());
    }

    template <class Record>
    void read(Record& record) {
        fields(record, [this](const char*, auto& value) { this->read(value); });
    }

    byte_view rest;
    bool failed = false;
};

} // namespace vx
