/*
 * Decodes a message from its bytes: numbers have a fixed size with the lowest byte first, and
 * strings and blocks follow a two-byte length. All bytes are drawn through take, which yields
 * nothing once failed is set. Later reads then give zeros and empty values without touching the
 * data, so a caller can read a whole record and ask finished() once at the end.
 */
#include "protocol/wire_reader.h"

#include "protocol/tracker_mode_names.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vx {
namespace {

// Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
bool is_utf8(byte_view text) {
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
    // decodes to 0, below the 0x80 for two bytes, and so is overlong.
    constexpr std::uint32_t least_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t at = 0; at < text.size();) {
        const std::uint8_t lead = text[at++];
        // The leading one bits give the length: 0 for ASCII, 3 for E2. A count of 1 is a
        // continuation byte with no lead before it.
        const int length = std::countl_one(lead);
        if (length == 0)
            continue;
        if (length == 1 || length > 4)
            return false;
        // Keeps the payload bits of the lead. For E2 82 AC the mask is 0x0F, which leaves 2; the
        // loop then makes 0x82 and finally 0x20AC.
        std::uint32_t code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if (at == text.size() || (text[at] & 0xC0) != 0x80)
                return false;
            code = code << 6 | (text[at++] & 0x3F);
        }
        if (code < least_of_length[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

} // namespace

// All or nothing: a request for more than is left consumes no byte and fails the reader, and
// failed is never cleared.
byte_view wire_reader::take(std::size_t size) {
    failed |= size > rest.size();
    if (failed)
        return {};
    const byte_view taken = rest.first(size);
    rest = rest.subspan(size);
    return taken;
}

std::uint32_t wire_reader::read_number(std::size_t size) {
    const byte_view digits = take(size);
    std::uint32_t number = 0;
    // Goes by the bytes obtained, not by size, so a failed take gives 0. The bytes 34 12 give
    // 0x1234.
    for (std::size_t i = 0; i < digits.size(); ++i)
        number |= std::uint32_t{digits[i]} << (8 * i);
    return number;
}

std::size_t wire_reader::read_count() {
    return read_number(2);
}

void wire_reader::read(bool& value) {
    const std::uint32_t number = read_number(1);
    // Only 0 and 1 are booleans; any other byte fails the message.
    failed |= number > 1;
    value = number == 1;
}

void wire_reader::read(std::uint16_t& value) {
    value = static_cast<std::uint16_t>(read_number(2));
}

void wire_reader::read(int& value) {
    value = static_cast<int>(read_number(4));
}

void wire_reader::read(float& value) {
    value = std::bit_cast<float>(read_number(4));
    failed |= !std::isfinite(value);
}

void wire_reader::read(std::string& text) {
    const byte_view letters = take(read_count());
    failed |= !is_utf8(letters);
    text.assign(letters.begin(), letters.end());
}

void wire_reader::read(bytes& block) {
    const byte_view content = take(read_count());
    block.assign(content.begin(), content.end());
}

void wire_reader::read(tracker_mode& mode) {
    std::string name;
    read(name);
    const auto found = std::ranges::find(tracker_mode_names, name);
    // The position of the name is the value of the enumeration, so the table must keep its order.
    // An unknown name leaves mode as it was.
    if (found == tracker_mode_names.end())
        failed = true;
    else
        mode = static_cast<tracker_mode>(found - tracker_mode_names.begin());
}

void wire_reader::read(strct_data_skin& skin) {
    int count = 0;
    (*this)(skin.uid_base, skin.skin_nm, count);
    // The count is sent ahead of the list, and for zero the list is missing altogether, so reading
    // it regardless would eat the bytes of the next field.
    if (count > 0)
        read(skin.selected_sub_nm);
    // The list must hold just as many entries as announced. This also refuses a negative count,
    // which no size can equal.
    failed |= count != std::ssize(skin.selected_sub_nm);
}

} // namespace vx
