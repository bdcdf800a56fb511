/*
 * Splits a script into lines of words and hands the words out one at a time. Includes are read
 * where they stand, which gives one flat list in running order. Each line keeps a cursor that only
 * moves forward, so callers must ask for arguments in the order written.
 */
#include "lab/drive/script.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace vx::lab {
namespace {

void read_into(std::vector<script_line>& lines, const std::filesystem::path& file, int depth) {
    constexpr int deepest = 16;
    std::ifstream in(file);
    if (!in || std::filesystem::is_directory(file))
        throw script_error("cannot read the script " + file.string());
    // The first file has depth 0, so sixteen levels of includes pass and the seventeenth is
    // refused, which ends a cycle.
    if (depth > deepest)
        throw script_error(file.string() + " includes itself");
    int number = 0;
    for (std::string source; std::getline(in, source);) {
        script_line line(source, file.filename().string() + ":" + std::to_string(++number));
        if (line.accept("include"))
            read_into(lines, file.parent_path() / line.text(), depth + 1);
        else if (!line.done())
            lines.push_back(std::move(line));
    }
}

} // namespace

script_line::script_line(std::string_view source, std::string where) : place(std::move(where)) {
    constexpr std::string_view blanks = " \t\r";
    // A # starts a comment only where a word would begin, so a#b stays one word.
    for (std::size_t at = source.find_first_not_of(blanks); at != source.npos && source[at] != '#';) {
        const bool quoted = source[at] == '"';
        const std::size_t end = quoted ? source.find('"', ++at) : source.find_first_of(blanks, at);
        if (quoted && end == source.npos)
            throw script_error(place + ": a quotation is not closed");
        words.push_back({std::string(source.substr(at, end - at)), quoted});
        // Adding quoted steps over the closing quote. An unquoted last word has end at npos, which
        // ends the loop.
        at = source.find_first_not_of(blanks, end + quoted);
    }
}

script_word script_line::word() {
    if (done())
        throw script_error("the line ends too soon");
    return words[next++];
}

float script_line::number() {
    const std::string digits = text();
    const char* end = digits.data() + digits.size();
    float value = 0;
    const auto read = std::from_chars(digits.data(), end, value);
    // Refuses trailing characters, as in 12px, and the inf and nan that from_chars accepts.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value))
        throw script_error("\"" + digits + "\" is not a number");
    return value;
}

bool script_line::accept(std::string_view keyword) {
    // A quoted word is never a keyword, so "to" in quotes can still name a widget.
    const bool found = !done() && !words[next].quoted && words[next].text == keyword;
    next += found;
    return found;
}

std::vector<script_line> read_script(const std::filesystem::path& file) {
    std::vector<script_line> lines;
    read_into(lines, file, 0);
    return lines;
}

} // namespace vx::lab
