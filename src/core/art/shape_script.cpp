/*
 * Turns a script's text into a tree of statements. The parser takes one token at a time: block
 * gathers tokens into the open statement and calls itself for a braced block, while add sorts a
 * token into verb, option or word. Nothing is evaluated here, so words and option values stay as
 * written. A leading takes statement is then split off as the kit's parameters.
 */
#include "core/art/shape_script.h"

#include <algorithm>

#include "engine/data/data_node.h"

namespace vx {
namespace {

class parser {
public:
    explicit parser(const data_node& source) : source(source), text(source.text("")) {}

    std::vector<shape_statement> block(bool nested) {
        std::vector<shape_statement> all;
        shape_statement open;
        // Blank lines and repeated separators leave a statement without a verb, which is dropped
        // here. The reset is needed because the moved-from statement is used again.
        const auto close = [&] {
            if (!open.verb.empty())
                all.push_back(std::move(open));
            open = {};
        };
        for (;;) {
            const std::string token = next();
            if (token.empty() || token == "}") {
                // The outermost block must end with the text and a nested one with a closing
                // brace; the other two pairings are errors.
                if (nested == token.empty())
                    fail("its braces do not match");
                close();
                return all;
            }
            if (token == "{") {
                if (open.verb.empty())
                    fail("a block needs a statement before it");
                // The brace must be on its statement's line, since a newline closes the statement.
                // The block's end closes it too, so what follows starts a new one.
                open.block = block(true);
                close();
            } else if (token == ";" || token == "\n") {
                close();
            } else {
                add(open, token);
            }
        }
    }

private:
    void add(shape_statement& to, const std::string& token) const {
        if (to.verb.empty()) {
            to.verb = token;
            to.line = line;
        } else if (token[0] == '@') {
            // Tested before the equals sign, so a token starting with @ is a position whatever
            // else it holds. Other options split at their first equals sign.
            to.options.push_back({"at", token.substr(1)});
        } else if (const auto equals = token.find('='); equals != std::string::npos) {
            to.options.push_back({token.substr(0, equals), token.substr(equals + 1)});
        } else {
            to.words.push_back(token);
        }
    }

    // Empty at the end.
    std::string next() {
        at = std::min(text.find_first_not_of(" \t\r", at), text.size());
        // A comment is recognised only where a token would start, and it stops short of the
        // newline, which must still close the statement.
        if (text.compare(at, 2, "//") == 0)
            at = std::min(text.find('\n', at), text.size());
        if (at == text.size())
            return {};
        line += text[at] == '\n';
        // The lower bound of at + 1 gives a mark its one character, so the position moves on with
        // each token; the upper bound covers a last token with nothing after it.
        const std::size_t end = std::clamp(text.find_first_of(" \t\r\n;{}", at), at + 1, text.size());
        const bool is_mark = std::string_view("\n;{}").find(text[at]) != std::string_view::npos;
        const std::string token = text.substr(at, is_mark ? 1 : end - at);
        at += token.size();
        return token;
    }

    [[noreturn]] void fail(std::string_view problem) const {
        source.fail("line " + std::to_string(line) + ": " + std::string(problem));
    }

    const data_node& source;
    std::string text;
    std::size_t at = 0;
    int line = 1;
};

} // namespace

const std::string* shape_statement::find(std::string_view option_name) const {
    const auto found = std::ranges::find(options, option_name, &option::name);
    return found == options.end() ? nullptr : &found->value;
}

shape_script shape_script::parse(const data_node& text) {
    shape_script script{.statements = parser(text).block(false), .place = text.where()};
    // Only a takes in first place is treated this way; later on it stays an ordinary statement.
    if (!script.statements.empty() && script.statements[0].verb == "takes") {
        script.parameters = std::move(script.statements[0].options);
        script.statements.erase(script.statements.begin());
    }
    return script;
}

} // namespace vx
