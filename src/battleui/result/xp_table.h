// What a match earned: damage dealt, buildings lost and buildings placed, each counted up, and their total.
#pragma once

#include <array>

#include "engine/ui/containers.h"

namespace vx {

namespace ui {
class label;
}

class xp_table final : public ui::column {
public:
    static constexpr int rows = 3;

    // Everything is transparent until it is asked for.
    explicit xp_table(std::array<int, rows> counts);

    void show_header();
    void show_titles();
    void showline(int row);
    void show_total(int earned);
    void show_total(std::string_view in_words);

private:
    struct line {
        ui::widget* all;
        ui::label *count, *sum;
    };

    routine showline_enum(int row);

    std::array<int, rows> counts;
    std::array<line, rows> lines;
    ui::widget *header, *titles, *foot;
    ui::label* txt_totalxp_earned_result;
};

// Makes the widget transparent, and then lets it appear.
void fade_in(ui::widget& target, seconds delay = 0s, seconds duration = 1s);

} // namespace vx
