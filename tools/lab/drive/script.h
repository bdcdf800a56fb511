// A play script, read into lines of words. docs/play-scripts.md describes the language.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::lab {

struct script_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct script_word {
    std::string text;
    bool quoted = false;
};

// The words of one command, taken one by one. Taking what is not there throws script_error.
class script_line {
public:
    script_line(std::string_view source, std::string where);

    // "menu.play:12"
    const std::string& where() const { return place; }
    bool done() const { return next == words.size(); }

    script_word word();
    std::string text() { return word().text; }
    float number();
    float number(float fallback) { return done() ? fallback : number(); }
    // Takes the next word only when it is this one.
    bool accept(std::string_view keyword);

private:
    std::vector<script_word> words;
    std::size_t next = 0;
    std::string place;
};

// Without its comments and blank lines, and with its includes in place.
std::vector<script_line> read_script(const std::filesystem::path& file);

} // namespace vx::lab
