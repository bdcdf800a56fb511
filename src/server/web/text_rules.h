// What the server accepts as text from outside, and as a name that other players will see.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx::web {

// Replaces NUL and bytes that are not UTF-8, neither of which PostgreSQL stores, and cuts after
// `max_letters`.
std::string clean_text(std::string_view text, std::size_t max_letters = std::string::npos);
std::string lower_case(std::string_view text);
// What others are shown of a player's text: without the controls that drive a terminal, end a line or turn
// the text around it (NUL, ESC, CR, LF, DEL, the bidirectional overrides and isolates). Tabs and line ends
// become blanks. Bytes that are not UTF-8 stay, for clean_text.
std::string strip_controls(std::string_view text);

// What an operator's terminal prints of a stranger's text: each control that could drive it, end a line or
// turn the text around it (those of strip_controls, tabs too) written out as \uXXXX, which keeps a JSON text
// JSON; a byte that is not UTF-8 as \ufffd.
std::string escape_controls(std::string_view text);

enum class text_verdict { fine, invalid, bad_word };

inline constexpr std::size_t max_name_letters = 24;

// One line that is not empty, with no markup and nothing that turns the text around it.
text_verdict judge_public_text(std::string_view text, std::size_t max_letters,
                               const std::vector<std::string>& forbidden_words);

// The same for names that look the same: case, blanks, the Arabic forms of Persian letters, the forms in
// which Arabic script draws a letter, marks over letters, and letters of other scripts and forms (full-width,
// mathematical, circled) that are drawn like Latin ones do not count, nor does a 0 for an O, or an l, a 1 or
// a | for an I. Other digits and signs count as drawn.
std::string name_key(std::string_view name);
// Broader still, for forbidden words: letters of other scripts that look Latin, digits and signs that stand
// for letters (0 for o, 1 and l for i, @ for a) and the stops between letters do not count either.
std::u32string word_key(std::string_view text);
// Whether the word occurs in the text, when a letter that it has once may be repeated in the text.
bool holds_word(std::u32string_view text_key, std::u32string_view word_key);

} // namespace vx::web
