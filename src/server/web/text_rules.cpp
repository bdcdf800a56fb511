#include "server/web/text_rules.h"

#include <algorithm>
#include <vector>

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

std::string to_utf8(char32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | code >> 6);
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | code >> 12);
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | code >> 18);
        bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

bool is_unfit_to_show(char32_t code) {
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    const bool breaks_or_turns = (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return control || breaks_or_turns || code == '<' || code == '>' || code == 0xFFFD;
}

// Blanks, letters that draw nothing, and the stroke and vowel marks of Persian script.
bool is_filler(char32_t code) {
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {' ', ' '},       {0xA0, 0xA0},       {0xAD, 0xAD},      {0x34F, 0x34F},     {0x61C, 0x61C},
        {0x640, 0x640},   {0x64B, 0x652},     {0x115F, 0x1160},  {0x180B, 0x180F},   {0x2000, 0x200F},
        {0x202F, 0x202F}, {0x205F, 0x206F},   {0x2800, 0x2800},  {0x3000, 0x3000},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},  {0xE0000, 0xE0FFF}, {0x17B4, 0x17B5},
        {0xFFF9, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}};
    return std::ranges::any_of(ranges,
                               [code](auto range) { return code >= range.first && code <= range.second; });
}

bool is_control(char32_t code) {
    const bool c0_or_c1 = code < 0x20 || (code >= 0x7F && code < 0xA0);
    const bool breaks_or_turns = (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                                 code == 0x200E || code == 0x200F || code == 0x061C;
    return c0_or_c1 || breaks_or_turns;
}

// The forms in which Arabic script draws each letter alone, first, in the middle and last, which text may
// also hold as letters of their own: runs of forms of one letter.
struct letter_forms {
    char32_t first, last, letter;
};
constexpr letter_forms drawn_forms[] = {
    {0xFB50, 0xFB51, 0x671}, {0xFB52, 0xFB55, 0x67B}, {0xFB56, 0xFB59, 0x67E}, {0xFB5A, 0xFB5D, 0x680},
    {0xFB5E, 0xFB61, 0x67A}, {0xFB62, 0xFB65, 0x67F}, {0xFB66, 0xFB69, 0x679}, {0xFB6A, 0xFB6D, 0x6A4},
    {0xFB6E, 0xFB71, 0x6A6}, {0xFB72, 0xFB75, 0x684}, {0xFB76, 0xFB79, 0x683}, {0xFB7A, 0xFB7D, 0x686},
    {0xFB7E, 0xFB81, 0x687}, {0xFB82, 0xFB83, 0x68D}, {0xFB84, 0xFB85, 0x68C}, {0xFB86, 0xFB87, 0x68E},
    {0xFB88, 0xFB89, 0x688}, {0xFB8A, 0xFB8B, 0x698}, {0xFB8C, 0xFB8D, 0x691}, {0xFB8E, 0xFB91, 0x6A9},
    {0xFB92, 0xFB95, 0x6AF}, {0xFB96, 0xFB99, 0x6B3}, {0xFB9A, 0xFB9D, 0x6B1}, {0xFB9E, 0xFB9F, 0x6BA},
    {0xFBA0, 0xFBA3, 0x6BB}, {0xFBA4, 0xFBA5, 0x6C0}, {0xFBA6, 0xFBA9, 0x6C1}, {0xFBAA, 0xFBAD, 0x6BE},
    {0xFBAE, 0xFBAF, 0x6D2}, {0xFBB0, 0xFBB1, 0x6D3}, {0xFBD3, 0xFBD6, 0x6AD}, {0xFBD7, 0xFBD8, 0x6C7},
    {0xFBD9, 0xFBDA, 0x6C6}, {0xFBDB, 0xFBDC, 0x6C8}, {0xFBDD, 0xFBDD, 0x677}, {0xFBDE, 0xFBDF, 0x6CB},
    {0xFBE0, 0xFBE1, 0x6C5}, {0xFBE2, 0xFBE3, 0x6C9}, {0xFBE4, 0xFBE7, 0x6D0}, {0xFBE8, 0xFBE9, 0x649},
    {0xFBFC, 0xFBFF, 0x6CC}, {0xFE80, 0xFE80, 0x621}, {0xFE81, 0xFE82, 0x622}, {0xFE83, 0xFE84, 0x623},
    {0xFE85, 0xFE86, 0x624}, {0xFE87, 0xFE88, 0x625}, {0xFE89, 0xFE8C, 0x626}, {0xFE8D, 0xFE8E, 0x627},
    {0xFE8F, 0xFE92, 0x628}, {0xFE93, 0xFE94, 0x629}, {0xFE95, 0xFE98, 0x62A}, {0xFE99, 0xFE9C, 0x62B},
    {0xFE9D, 0xFEA0, 0x62C}, {0xFEA1, 0xFEA4, 0x62D}, {0xFEA5, 0xFEA8, 0x62E}, {0xFEA9, 0xFEAA, 0x62F},
    {0xFEAB, 0xFEAC, 0x630}, {0xFEAD, 0xFEAE, 0x631}, {0xFEAF, 0xFEB0, 0x632}, {0xFEB1, 0xFEB4, 0x633},
    {0xFEB5, 0xFEB8, 0x634}, {0xFEB9, 0xFEBC, 0x635}, {0xFEBD, 0xFEC0, 0x636}, {0xFEC1, 0xFEC4, 0x637},
    {0xFEC5, 0xFEC8, 0x638}, {0xFEC9, 0xFECC, 0x639}, {0xFECD, 0xFED0, 0x63A}, {0xFED1, 0xFED4, 0x641},
    {0xFED5, 0xFED8, 0x642}, {0xFED9, 0xFEDC, 0x643}, {0xFEDD, 0xFEE0, 0x644}, {0xFEE1, 0xFEE4, 0x645},
    {0xFEE5, 0xFEE8, 0x646}, {0xFEE9, 0xFEEC, 0x647}, {0xFEED, 0xFEEE, 0x648}, {0xFEEF, 0xFEF0, 0x649},
    {0xFEF1, 0xFEF4, 0x64A}};
// The ligatures of lam and alef, drawn as one letter: forms of lam followed by forms of alef.
constexpr char32_t lam_alef_first = 0xFEF5, lam_alef_last = 0xFEFC;
constexpr char32_t alef_of_lam_alef[] = {0x622, 0x623, 0x625, 0x627};

// The letter that a look-alike stands for, in lower case; 0 for a sign that stands for none. With
// `letters_only`, only letters and marks are folded: what a digit, a sign or a stop is drawn as stays.
char32_t folded(char32_t code, bool letters_only = false) {
    constexpr std::pair<char32_t, char32_t> singles[] = {
        // Cyrillic and Greek letters that are drawn like Latin ones
        {U'а', 'a'},
        {U'в', 'b'},
        {U'е', 'e'},
        {U'ё', 'e'},
        {U'к', 'k'},
        {U'м', 'm'},
        {U'н', 'h'},
        {U'о', 'o'},
        {U'р', 'p'},
        {U'с', 'c'},
        {U'т', 't'},
        {U'у', 'u'}, // the Cyrillic u, though it is drawn like a y
        {U'х', 'x'},
        {U'ѕ', 's'},
        {U'і', 'i'},
        {U'ї', 'i'},
        {U'ј', 'j'},
        {U'Ј', 'j'},
        {U'һ', 'h'},
        {U'Һ', 'h'},
        {U'ԛ', 'q'},
        {U'ԝ', 'w'},
        {U'ӏ', 'i'},
        {U'Ӏ', 'i'},
        {U'ԁ', 'd'},
        {U'ɡ', 'g'},
        {U'ᴜ', 'u'},
        {U'ᴄ', 'c'},
        {U'А', 'a'},
        {U'В', 'b'},
        {U'Е', 'e'},
        {U'К', 'k'},
        {U'М', 'm'},
        {U'Н', 'h'},
        {U'О', 'o'},
        {U'Р', 'p'},
        {U'С', 'c'},
        {U'Т', 't'},
        {U'У', 'y'},
        {U'Х', 'x'},
        {U'Ѕ', 's'},
        {U'І', 'i'},
        {U'α', 'a'},
        {U'β', 'b'},
        {U'ε', 'e'},
        {U'η', 'n'},
        {U'ι', 'i'},
        {U'κ', 'k'},
        {U'ν', 'v'},
        {U'ο', 'o'},
        {U'ρ', 'p'},
        {U'τ', 't'},
        {U'υ', 'u'},
        {U'χ', 'x'},
        {U'Α', 'a'},
        {U'Β', 'b'},
        {U'Ε', 'e'},
        {U'Η', 'h'},
        {U'Ι', 'i'},
        {U'Κ', 'k'},
        {U'Μ', 'm'},
        {U'Ν', 'n'},
        {U'Ο', 'o'},
        {U'Ρ', 'p'},
        {U'Τ', 't'},
        {U'Υ', 'y'},
        {U'Χ', 'x'},
        {U'Ζ', 'z'},
        // Latin letters with marks
        {U'ß', 's'},
        {U'ç', 'c'},
        {U'Ç', 'c'},
        {U'ñ', 'n'},
        {U'Ñ', 'n'},
        {U'ý', 'y'},
        {U'ÿ', 'y'},
        {U'Ý', 'y'},
        {U'ø', 'o'},
        {U'Ø', 'o'},
        {U'ı', 'i'},
        {U'ſ', 's'},
        {U'ɑ', 'a'},
        // small capitals
        {U'ᴀ', 'a'},
        {U'ʙ', 'b'},
        {U'ᴅ', 'd'},
        {U'ᴇ', 'e'},
        {U'ꜰ', 'f'},
        {U'ɢ', 'g'},
        {U'ʜ', 'h'},
        {U'ɪ', 'i'},
        {U'ᴊ', 'j'},
        {U'ᴋ', 'k'},
        {U'ʟ', 'l'},
        {U'ᴍ', 'm'},
        {U'ɴ', 'n'},
        {U'ᴏ', 'o'},
        {U'ᴘ', 'p'},
        {U'ꞯ', 'q'},
        {U'ʀ', 'r'},
        {U'ꜱ', 's'},
        {U'ᴛ', 't'},
        {U'ᴠ', 'v'},
        {U'ᴡ', 'w'},
        {U'ʏ', 'y'},
        {U'ᴢ', 'z'},
        // letters written small above or below the line
        {U'ᵃ', 'a'},
        {U'ᵇ', 'b'},
        {U'ᶜ', 'c'},
        {U'ᵈ', 'd'},
        {U'ᵉ', 'e'},
        {U'ᶠ', 'f'},
        {U'ᵍ', 'g'},
        {U'ʰ', 'h'},
        {U'ⁱ', 'i'},
        {U'ʲ', 'j'},
        {U'ᵏ', 'k'},
        {U'ˡ', 'l'},
        {U'ᵐ', 'm'},
        {U'ⁿ', 'n'},
        {U'ᵒ', 'o'},
        {U'ᵖ', 'p'},
        {U'ʳ', 'r'},
        {U'ˢ', 's'},
        {U'ᵗ', 't'},
        {U'ᵘ', 'u'},
        {U'ᵛ', 'v'},
        {U'ʷ', 'w'},
        {U'ˣ', 'x'},
        {U'ʸ', 'y'},
        {U'ᶻ', 'z'},
        {U'ᴬ', 'a'},
        {U'ᴮ', 'b'},
        {U'ᴰ', 'd'},
        {U'ᴱ', 'e'},
        {U'ᴳ', 'g'},
        {U'ᴴ', 'h'},
        {U'ᴵ', 'i'},
        {U'ᴶ', 'j'},
        {U'ᴷ', 'k'},
        {U'ᴸ', 'l'},
        {U'ᴹ', 'm'},
        {U'ᴺ', 'n'},
        {U'ᴼ', 'o'},
        {U'ᴾ', 'p'},
        {U'ᴿ', 'r'},
        {U'ᵀ', 't'},
        {U'ᵁ', 'u'},
        {U'ᵂ', 'w'},
        {U'ₐ', 'a'},
        {U'ₑ', 'e'},
        {U'ₒ', 'o'},
        {U'ₓ', 'x'},
        {U'ₕ', 'h'},
        {U'ₖ', 'k'},
        {U'ₗ', 'l'},
        {U'ₘ', 'm'},
        {U'ₙ', 'n'},
        {U'ₚ', 'p'},
        {U'ₛ', 's'},
        {U'ₜ', 't'},
        // Roman numerals, and the letter-like signs that the mathematical alphabets leave out
        {U'Ⅰ', 'i'},
        {U'Ⅴ', 'v'},
        {U'Ⅹ', 'x'},
        {U'Ⅼ', 'l'},
        {U'Ⅽ', 'c'},
        {U'Ⅾ', 'd'},
        {U'Ⅿ', 'm'},
        {U'ⅰ', 'i'},
        {U'ⅴ', 'v'},
        {U'ⅹ', 'x'},
        {U'ⅼ', 'l'},
        {U'ⅽ', 'c'},
        {U'ⅾ', 'd'},
        {U'ⅿ', 'm'},
        {U'ℓ', 'l'},
        {U'ℯ', 'e'},
        {U'ℴ', 'o'},
        {U'ℎ', 'h'},
        {U'ℂ', 'c'},
        {U'ℍ', 'h'},
        {U'ℕ', 'n'},
        {U'ℙ', 'p'},
        {U'ℚ', 'q'},
        {U'ℝ', 'r'},
        {U'ℤ', 'z'},
        {U'ℬ', 'b'},
        {U'ℰ', 'e'},
        {U'ℱ', 'f'},
        {U'ℋ', 'h'},
        {U'ℐ', 'i'},
        {U'ℒ', 'l'},
        {U'ℳ', 'm'},
        {U'ℛ', 'r'},
        {U'ℭ', 'c'},
        {U'ℌ', 'h'},
        {U'ℑ', 'i'},
        {U'ℜ', 'r'},
        {U'ℨ', 'z'},
        // digits and signs that stand for letters; l and 1 are told apart by no reader
        {'0', 'o'},
        {'1', 'i'},
        {'l', 'i'},
        {'|', 'i'},
        {'!', 'i'},
        {'3', 'e'},
        {'4', 'a'},
        {'@', 'a'},
        {'5', 's'},
        {'$', 's'},
        {'7', 't'},
        {'8', 'b'},
        {'9', 'g'},
        // Arabic forms of Persian letters
        {0x643, U'ک'},
        {0x64A, U'ی'},
        {0x649, U'ی'},
        {0x626, U'ی'},
        {0x629, U'ه'},
        {0x6C0, U'ه'},
        {0x623, U'ا'},
        {0x625, U'ا'},
        {0x622, U'ا'},
        {0x671, U'ا'},
        {0x624, U'و'}};
    constexpr std::pair<char32_t, std::u32string_view> marked[] = {
        {'a', U"àáâãäåāăą"}, {'e', U"èéêëēėęě"}, {'i', U"ìíîïīį"},  {'o', U"òóôõöōő"}, {'u', U"ùúûüūůűų"},
        {'a', U"ÀÁÂÃÄÅĀĂĄ"}, {'e', U"ÈÉÊËĒĖĘĚ"}, {'i', U"ÌÍÎÏĪĮİ"}, {'o', U"ÒÓÔÕÖŌŐ"}, {'u', U"ÙÚÛÜŪŮŰŲ"}};

    for (const auto& [first, last, letter] : drawn_forms)
        if (code >= first && code <= last)
            code = letter;
    // Marks drawn over the letter before them, as in "u\u0301" for "ú"
    constexpr std::pair<char32_t, char32_t> marks[] = {
        {0x300, 0x36F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
    // The stops, dots and dashes of other scripts, put between letters as the plain ones are
    constexpr std::pair<char32_t, char32_t> stops[] = {
        {0xA1, 0xA9},     {0xAB, 0xB1},     {0xB4, 0xB4},     {0xB6, 0xB8},     {0xBB, 0xBF},
        {0xD7, 0xD7},     {0xF7, 0xF7},     {0x60C, 0x60C},   {0x61B, 0x61B},   {0x61F, 0x61F},
        {0x66A, 0x66D},   {0x6D4, 0x6D4},   {0x2010, 0x2027}, {0x2030, 0x205E}, {0x2E00, 0x2E7F},
        {0x3001, 0x303F}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6B}};
    const auto in = [code](auto range) { return code >= range.first && code <= range.second; };
    if (std::ranges::any_of(marks, in) || (!letters_only && std::ranges::any_of(stops, in)))
        return 0;
    if (code >= 0xFF01 && code <= 0xFF5E) // full-width forms
        code -= 0xFF01 - '!';
    if (code >= 0x24B6 && code <= 0x24CF) // circled letters
        code = 'a' + (code - 0x24B6);
    if (code >= 0x24D0 && code <= 0x24E9)
        code = 'a' + (code - 0x24D0);
    // Letters in brackets, in squares and circles drawn full or open, and the letters of flags
    for (const char32_t a : {0x249C, 0x1F130, 0x1F150, 0x1F170, 0x1F1E6})
        if (code >= a && code < a + 26)
            code = 'a' + (code - a);
    if (code >= 0x1D400 && code <= 0x1D6A3) // mathematical letters: thirteen alphabets of 52
        code = 'a' + (code - 0x1D400) % 52 % 26;
    if (code >= 0x1D7CE && code <= 0x1D7FF && !letters_only)
        code = '0' + (code - 0x1D7CE) % 10;
    if (code >= 0x6F0 && code <= 0x6F9 && !letters_only) // Persian and Arabic digits
        code = '0' + (code - 0x6F0);
    if (code >= 0x660 && code <= 0x669 && !letters_only)
        code = '0' + (code - 0x660);
    if (code >= 'A' && code <= 'Z')
        code += 'a' - 'A';

    for (const auto& [from, to] : singles)
        if (code == from && !(letters_only && from < 0x80)) // the plain ones are digits and signs
            return to;
    for (const auto& [to, forms] : marked)
        if (forms.find(code) != forms.npos)
            return to;
    if (code < 0x80 && !(code >= 'a' && code <= 'z') && !letters_only)
        return 0; // the stops, dashes and stars put between letters
    return code;
}

// In a name, what a reader cannot tell from a letter in the fonts that show it: a capital I from an l, a 1 or
// a stroke, and a 0 from an O. Since case does not count, i stands for all of the first.
char32_t drawn_as_letter(char32_t code) {
    return code == 'l' || code == 'L' || code == '1' || code == '|' ? 'i' : code == '0' ? 'o' : code;
}

} // namespace

std::string strip_controls(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        const letter next = take_letter(text);
        if (next.code == '\t' || next.code == '\n' || next.code == '\r' || next.code == 0x2028 ||
            next.code == 0x2029)
            shown += ' ';
        else if (!is_control(next.code) || (next.code == 0 && next.bytes != std::string_view("", 1)))
            shown += next.bytes; // a byte that is not UTF-8 is left for clean_text
    }
    return shown;
}

std::string escape_controls(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        const letter next = take_letter(text);
        const bool whole = next.code != 0 || next.bytes == std::string_view("", 1);
        if (whole && !is_control(next.code)) {
            shown += next.bytes;
        } else {
            constexpr char digits[] = "0123456789abcdef";
            const char32_t code = whole ? next.code : 0xFFFD;
            shown += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                shown += digits[code >> shift & 0xF];
        }
    }
    return shown;
}

std::u32string word_key(std::string_view text) {
    const std::string key = name_key(text);
    std::u32string folded_key;
    for (std::string_view rest = key; !rest.empty();)
        if (const char32_t letter = folded(take_letter(rest).code))
            folded_key += letter;
    return folded_key;
}

bool holds_word(std::u32string_view text, std::u32string_view word) {
    // Both as runs of one letter: each run of the word needs a run of the text at least as long.
    using run = std::pair<char32_t, std::size_t>;
    const auto runs_of = [](std::u32string_view letters) {
        std::vector<run> runs;
        for (const char32_t each : letters)
            if (!runs.empty() && runs.back().first == each)
                ++runs.back().second;
            else
                runs.push_back({each, 1});
        return runs;
    };
    const std::vector<run> in_text = runs_of(text), in_word = runs_of(word);
    if (in_word.empty())
        return false;
    for (std::size_t start = 0; start + in_word.size() <= in_text.size(); ++start) {
        bool found = true;
        for (std::size_t i = 0; found && i < in_word.size(); ++i)
            found = in_text[start + i].first == in_word[i].first &&
                    in_text[start + i].second >= in_word[i].second;
        if (found)
            return true;
    }
    return false;
}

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

    const std::u32string text_key = word_key(key);
    const auto occurs = [&](std::string_view word) { return holds_word(text_key, word_key(word)); };
    return std::ranges::any_of(built_in_forbidden_words, occurs) ||
                   std::ranges::any_of(forbidden_words, occurs)
               ? text_verdict::bad_word
               : text_verdict::fine;
}

std::string name_key(std::string_view name) {
    std::string key;
    while (!name.empty()) {
        const letter next = take_letter(name);
        if (next.code == 0)
            key += next.bytes; // a byte that is not UTF-8, or NUL, for the judge to refuse
        else if (next.code >= lam_alef_first && next.code <= lam_alef_last)
            key += to_utf8(0x644) + to_utf8(folded(alef_of_lam_alef[(next.code - lam_alef_first) / 2], true));
        else if (const char32_t shown = is_filler(next.code) ? 0 : folded(next.code, true))
            key += to_utf8(drawn_as_letter(shown));
    }
    return lower_case(key);
}

} // namespace vx::web
