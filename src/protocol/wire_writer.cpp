/*
 * Appends each value to one growing byte buffer. Integers go least significant byte first; text,
 * blocks and lists follow a 16-bit count. Floats, tracker modes and skins are reduced to these
 * simpler forms before they reach the buffer.
 */
#include "protocol/wire_writer.h"

#include "protocol/tracker_mode_names.h"

#include <bit>

namespace vx {

void wire_writer::write(bool value) {
    data.push_back(value ? 1 : 0);
}

void wire_writer::write(std::uint16_t value) {
    data.push_back(static_cast<std::uint8_t>(value));
    data.push_back(static_cast<std::uint8_t>(value >> 8));
}

void wire_writer::write(int value) {
    // The cast to unsigned comes before the shift, so 258 gives 02 01 00 00 and -1 gives four
    // bytes of FF.
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
}

void wire_writer::write(float value) {
    write(std::bit_cast<int>(value));
}

void wire_writer::write(const std::string& text) {
    write_count(text.size());
    data.insert(data.end(), text.begin(), text.end());
}

void wire_writer::write(const bytes& block) {
    write_count(block.size());
    data.insert(data.end(), block.begin(), block.end());
}

void wire_writer::write(tracker_mode mode) {
    write(std::string(tracker_mode_names.at(static_cast<std::size_t>(mode))));
}

void wire_writer::write(const strct_data_skin& skin) {
    (*this)(skin.uid_base, skin.skin_nm, static_cast<int>(skin.selected_sub_nm.size()));
    // A five-letter name goes out as the int 5, then the 16-bit count 5, then its letters; an
    // empty one ends at the int 0.
    if (!skin.selected_sub_nm.empty())
        write(skin.selected_sub_nm);
}

// A count beyond 16 bits makes the message longer than max_message_size, so nobody will misread it.
void wire_writer::write_count(std::size_t count) {
    write(static_cast<std::uint16_t>(count));
}

} // namespace vx
