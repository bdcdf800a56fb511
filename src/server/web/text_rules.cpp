#include "server/web/text_rules.h"

#include <algorithm>

namespace vx::web {
namespace {

// Only words that are not also part of ordinary names; an operator adds more in the config file.
constexpr std::string_view built_in_forbidden_words[] = {"fuck", "bitch", "nigger",
                                                         "کسکش", "کونده", "مادرجنده"};

struct letter {
    char32_t code = 0; // 0 for a byte that is not UTF-8
    std::string_view bytes;
};

letter take_letter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC0 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF8 ? 4
                                             : 0;
    constexpr char32_t least_code[] = {0, 0, 0x80, 0x800, 0x10000};

    bool valid = length > 0 && length <= text.size();
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = (text[i] & 0xC0) == 0x80;
        code = code << 6 | (text[i] & 0x3F);
    }
    valid = valid && code >= least_code[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);

    const letter taken{valid ? code : 0, text.substr(0, valid ? length : 1)};
    text.remove_prefix(taken.bytes.size());
    return taken;
}

bool is_unfit_to_show(char32_t code) {
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    const bool breaks_or_turns = (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return control || breaks_or_turns || code == '<' || code == '>' || code == 0xFFFD;
}

bool is_filler(char32_t code) {
    constexpr char32_t tatweel = 0x640;
    return code == ' ' || code == 0xA0 || code == tatweel || (code >= 0x2000 && code <= 0x200F) ||
           code == 0xFEFF;
}

} // namespace

std::string clean_text(std::string_view text, std::size_t max_letters) {
    std::string clean;
    for (std::size_t count = 0; !text.empty() && count < max_letters; ++count) {
        const letter next = take_letter(text);
        clean += next.code ? next.bytes : "\uFFFD";
    }
    return clean;
}

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    return lower;
}

text_verdict judge_public_text(std::string_view text, std::size_t max_letters,
                               const std::vector<std::string>& forbidden_words) {
    const std::string key = name_key(text);
    if (key.empty())
        return text_verdict::invalid;
    for (std::size_t count = 1; !text.empty(); ++count)
        if (count > max_letters || is_unfit_to_show(take_letter(text).code))
            return text_verdict::invalid;

    const auto occurs = [&](std::string_view word) {
        const std::string word_key = name_key(word);
        return !word_key.empty() && key.find(word_key) != key.npos;
    };
    return std::ranges::any_of(built_in_forbidden_words, occurs) ||
                   std::ranges::any_of(forbidden_words, occurs)
               ? text_verdict::bad_word
               : text_verdict::fine;
}

std::string name_key(std::string_view name) {
    constexpr char32_t arabic_kaf = 0x643, arabic_yeh = 0x64A;
    std::string key;
    while (!name.empty()) {
        const letter next = take_letter(name);
        if (!is_filler(next.code))
            key += next.code == arabic_kaf ? "ک" : next.code == arabic_yeh ? "ی" : next.bytes;
    }
    return lower_case(key);
}

} // namespace vx::web
