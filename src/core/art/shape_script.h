// The text in which models are written (see docs/models.md), parsed into statements:
//     box 2,1,3 @0,0.5,0 bevel=0.1 dark mirror
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class data_node;

struct shape_statement {
    struct option {
        std::string name, value;
    };

    std::string verb;
    std::vector<std::string> words;
    std::vector<option> options; // `@x,y,z` is the option "at"
    std::vector<shape_statement> block;
    int line = 0;

    // Null when it was not given.
    const std::string* find(std::string_view option_name) const;
};

struct shape_script {
    // A kit's parameters with their defaults, from its `takes` statement.
    std::vector<shape_statement::option> parameters;
    std::vector<shape_statement> statements;
    std::string place;

    // An absent node gives an empty script. Throws content_error.
    static shape_script parse(const data_node& text);
};

} // namespace vx
