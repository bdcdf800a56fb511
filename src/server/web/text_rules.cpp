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

// Blanks, letters that draw nothing, and the stroke and vowel marks of Persian script.
bool is_filler(char32_t code) {
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {' ', ' '},       {0xA0, 0xA0},     {0xAD, 0xAD},     {0x34F, 0x34F},    {0x61C, 0x61C},
        {0x640, 0x640},   {0x64B, 0x652},   {0x115F, 0x1160}, {0x180B, 0x180F},  {0x2000, 0x200F},
        {0x202F, 0x202F}, {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000},  {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xE0000, 0xE0FFF}};
    return std::ranges::any_of(ranges,
                               [code](auto range) { return code >= range.first && code <= range.second; });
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
