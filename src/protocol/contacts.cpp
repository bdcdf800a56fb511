/*
 * Reduces a phone number or e-mail address to one stored spelling, or to an empty string when it
 * is not valid. For phones the validity test is that same reduction, so the two cannot disagree.
 * Phone text first goes through NormalizeDigits, while an address is checked as given, blanks
 * included, and then put in lower case. Nothing is kept between calls.
 */
#include "protocol/contacts.h"

#include <algorithm>

namespace vx {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Words of letters, digits and the given symbols, joined by single dots.
bool is_dotted_name(std::string_view text, std::string_view symbols) {
    const auto allowed = [&](char c) {
        return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               symbols.find(c) != symbols.npos;
    };
    // The empty test must come first, as front and back are undefined on an empty view. "a.b"
    // passes; ".a", "a." and "a..b" do not.
    return !text.empty() && text.front() != '.' && text.back() != '.' && text.find("..") == text.npos &&
           std::ranges::all_of(text, allowed);
}

std::string canonical_phone(std::string_view text) {
    std::string number = NormalizeDigits(text);
    std::erase_if(number, [](char c) { return c == ' ' || c == '-'; });
    // "+98 912-000-0000" is "+989120000000" by now and becomes "09120000000". It then starts with
    // "0", so the next test cannot strip it again.
    if (number.starts_with("+98"))
        number.replace(0, 3, "0");
    if (number.starts_with("98"))
        number.replace(0, 2, "0");
    return number.size() == 11 && number.starts_with("09") && std::ranges::all_of(number, is_digit) ? number
                                                                                                    : "";
}

} // namespace

std::string_view trim_blanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string NormalizeDigits(std::string_view text) {
    // Blank text comes back untrimmed, unlike all other input.
    if (trim_blanks(text).empty())
        return std::string(text);
    text = trim_blanks(text);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 the Persian zero is DB B0 and the Arabic-Indic zero D9 A0.
        const int zero = text[i] == '\xDB' ? 0xB0 : text[i] == '\xD9' ? 0xA0 : 0;
        // DB B5 gives 0xB5 - 0xB0 = 5, and both bytes are consumed. Any other pair gives a value
        // outside 0 to 9, and its bytes are copied unchanged.
        const int digit = zero && i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) - zero : -1;
        if (digit >= 0 && digit <= 9) {
            result += static_cast<char>('0' + digit);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool IsValidIranianMobile(std::string_view text) {
    return !canonical_phone(text).empty();
}

bool IsValidEmail(std::string_view text) {
    const auto at = text.find('@');
    // Without the npos test, at + 1 would wrap to 0.
    return at != text.npos && text.size() <= 254 &&
           is_dotted_name(text.substr(0, at), "!#$%&'*+-/=?^_`{|}~") &&
           is_dotted_name(text.substr(at + 1), "-");
}

std::string canonical_contact(contact_kind kind, std::string_view text) {
    if (kind == contact_kind::phone)
        return canonical_phone(text);
    std::string address(IsValidEmail(text) ? text : "");
    for (char& c : address)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    return address;
}

} // namespace vx
