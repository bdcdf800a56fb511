/*
 * Turns tagged UTF-8 text into letters with weight and colour, and cuts them into lines. Markup is
 * decoded to code points first; tags then change a bold count and a stack of colours, which the
 * letters after them take on. Each line carries a direction flag, and pieces cut from it inherit
 * that flag. Widths come from the metrics passed in, so breaking and eliding need no knowledge of
 * fonts.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "engine/ui/theme.h"

namespace vx::ui {
namespace {

// Arabic-Indic and Persian digits lie inside the first range but are taken out, so a text of such
// digits alone stays left to right.
bool is_right_to_left(const letter& each) {
    const char32_t c = each.code;
    const bool digit = (c >= 0x660 && c <= 0x66c) || (c >= 0x6f0 && c <= 0x6f9);
    return !digit &&
           ((c >= 0x590 && c <= 0x8ff) || (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfefc));
}

std::optional<color> parse_color(std::string_view name) {
    static constexpr std::pair<std::string_view, color> names[] = {
        {"red", theme::danger}, {"green", theme::good},    {"yellow", rgb(0xffe45c)}, {"blue", theme::info},
        {"white", theme::text}, {"accent", theme::accent}, {"muted", theme::muted}};
    for (const auto& [known, value] : names)
        if (known == name)
            return value;

    std::uint32_t hex = 0;
    const char* end = name.data() + name.size();
    // Parsing must reach the last character, so #12x456 is refused instead of being read as 0x12.
    if (!name.starts_with('#') || (name.size() != 7 && name.size() != 9) ||
        std::from_chars(name.data() + 1, end, hex, 16).ptr != end)
        return {};
    // The last two of eight digits are alpha: #ff000080 becomes 0xff0000 at 128/255.
    return name.size() == 7 ? rgb(hex) : rgb(hex >> 8, float(hex & 255) / 255);
}

// The direction is copied, not worked out again, so a line with only digits, cut from an Arabic
// paragraph, still runs right to left.
text_line slice(const text_line& text, std::size_t from, std::size_t to) {
    return {{text.letters.begin() + long(from), text.letters.begin() + long(to)}, text.right_to_left};
}

// Where the line that starts at `from` ends, in a paragraph that ends at `to`.
std::size_t line_end(const text_line& text, std::size_t from, std::size_t to, float max_ems,
                     const text_metrics& metrics) {
    const auto fits = [&](std::size_t end) { return metrics.width(slice(text, from, end)) <= max_ems; };
    if (from == to || fits(to))
        return to;
    std::size_t end = from;
    // Remembers the last space before which the text fits. At half an em a letter and 3 ems of
    // room, "ab cde fgh" ends after "cde", 6 letters in.
    for (std::size_t i = from + 1; i < to; ++i)
        if (text.letters[i].code == ' ') {
            if (!fits(i))
                break;
            end = i;
        }
    // No space fits, so the word itself is cut. One letter is taken even if it is too wide, or
    // break_lines would never move on.
    if (end == from)
        for (++end; end < to && fits(end + 1);)
            ++end;
    return end;
}

} // namespace

std::string escape(std::string_view text) {
    std::string safe;
    // Replacing the opening bracket is enough, as no tag can begin without it; parse_markup turns
    // the lt tag back into a plain bracket.
    for (const char each : text)
        each == '<' ? safe += "<lt>" : safe += each;
    return safe;
}

std::string colored(std::string_view markup, color tint) {
    const auto byte = [](float share) { return int(std::clamp(share, 0.f, 1.f) * 255 + 0.5f); };
    return fmt::format("<color=#{:02x}{:02x}{:02x}>{}</color>", byte(tint.r), byte(tint.g), byte(tint.b),
                       markup);
}

std::string without_tags(std::string_view markup) {
    std::u32string codes;
    for (const auto& each : parse_markup(markup).letters)
        codes += each.code;
    return encode_utf8(codes);
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // The lead byte tells how many bytes should follow, and `least` is the smallest code that
        // needs so many. It exposes overlong forms: C0 AF decodes to 0x2f, below 0x80, and counts
        // as bad.
        int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
        const char32_t least = more == 3 ? 0x10000 : more == 2 ? 0x800 : more == 1 ? 0x80 : 0;
        char32_t code = more ? lead & (0x3f >> more) : lead;
        // A byte that does not continue the sequence is left for the next round, so a cut-off
        // letter does not swallow the one after it.
        for (; more && i < text.size() && (text[i] & 0xc0) == 0x80; --more)
            code = code << 6 | (text[i++] & 0x3f);
        const bool bad = more || (lead & 0xc0) == 0x80 || lead > 0xf4 || code < least || code > 0x10ffff ||
                         (code >= 0xd800 && code <= 0xdfff);
        codes += bad ? U'\ufffd' : code;
    }
    return codes;
}

std::string encode_utf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) {
        int more = code >= 0x10000 ? 3 : code >= 0x800 ? 2 : code >= 0x80 ? 1 : 0;
        // For 0xe9 `more` is 1: the mask gives 0xc0, the top bits add 3 to make C3, and the loop
        // appends A9.
        bytes += char(more ? (0xff80 >> more & 0xff) | code >> 6 * more : code);
        while (more--)
            bytes += char(0x80 | (code >> 6 * more & 0x3f));
    }
    return bytes;
}

text_line parse_markup(std::string_view markup, bool bold) {
    // Limits how far a closing bracket is looked for. The longest form accepted, color=#rrggbbaa,
    // has 15 characters.
    constexpr std::size_t longest_tag = 20;
    const std::u32string codes = decode_utf8(markup);
    text_line line;
    std::vector<color> tints;
    int bold_depth = 0;
    const auto put = [&](char32_t code) {
        line.letters.push_back({code, bold || bold_depth > 0});
        if (!tints.empty())
            line.letters.back().tint = tints.back();
    };
    // False means an unknown tag, whose brackets then show as text. A closing tag without its
    // opening one is taken in but changes nothing.
    const auto apply = [&](std::string_view tag) {
        if (tag == "lt")
            put('<');
        else if (tag == "b" || tag == "/b")
            bold_depth = std::max(0, bold_depth + (tag == "b" ? 1 : -1));
        else if (tag == "/color")
            tints.resize(tints.empty() ? 0 : tints.size() - 1);
        else if (const auto tint = tag.starts_with("color=") ? parse_color(tag.substr(6)) : std::nullopt)
            tints.push_back(*tint);
        else
            return false;
        return true;
    };

    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto ahead = std::u32string_view(codes).substr(i + 1, longest_tag);
        const std::size_t length = codes[i] == '<' ? ahead.find('>') : ahead.npos;
        // `ahead` starts after the bracket, so this lands on the closing one and the loop steps
        // past it. Otherwise control characters are dropped, except line feeds and tabs, which
        // become spaces.
        if (length != ahead.npos && apply(encode_utf8(ahead.substr(0, length))))
            i += length + 1;
        else if (codes[i] >= ' ' || codes[i] == '\n' || codes[i] == '\t')
            put(codes[i] == '\t' ? U' ' : codes[i]);
    }
    line.right_to_left = std::ranges::any_of(line.letters, is_right_to_left);
    return line;
}

text_line plain_line(std::u32string_view text) {
    text_line line;
    for (const char32_t code : text)
        line.letters.push_back({code});
    line.right_to_left = std::ranges::any_of(line.letters, is_right_to_left);
    return line;
}

float text_metrics::width(const text_line& line) const {
    return float(line.letters.size()) / 2;
}

std::vector<float> text_metrics::carets(const text_line& line) const {
    std::vector<float> places;
    // There is one more place than letters. Three letters running right to left give 1.5, 1, 0.5
    // and 0.
    for (std::size_t i = 0; i <= line.letters.size(); ++i)
        places.push_back(float(line.right_to_left ? line.letters.size() - i : i) / 2);
    return places;
}

std::vector<text_line> break_lines(const text_line& text, float max_ems, const text_metrics& metrics) {
    std::vector<text_line> lines;
    // Each round takes one paragraph and then steps over its line feed. Going as far as the size
    // itself gives an empty text, or one that ends in a line feed, its last empty line.
    for (std::size_t from = 0; from <= text.letters.size(); ++from) {
        std::size_t to = from;
        while (to < text.letters.size() && text.letters[to].code != '\n')
            ++to;
        do {
            const std::size_t end = line_end(text, from, to, max_ems, metrics);
            lines.push_back(slice(text, from, end));
            // Spaces at a break belong to neither line.
            for (from = end; from < to && text.letters[from].code == ' ';)
                ++from;
        } while (from < to);
    }
    return lines;
}

text_line elide(text_line line, float max_ems, const text_metrics& metrics) {
    // The ellipsis takes the place, weight and colour of the last letter left: "abcde" with room
    // for three becomes "ab…". A single letter is kept even if it is too wide.
    while (line.letters.size() > 1 && metrics.width(line) > max_ems) {
        line.letters.pop_back();
        line.letters.back().code = U'…';
    }
    return line;
}

} // namespace vx::ui
