// What a computer player builds. Its plan lists the base that it wants in order of importance, and it always
// works on the first thing that is missing, which is also how lost buildings come back.
#pragma once

#include "ai/base_layout.h"

namespace vx {

class base_builder {
public:
    explicit base_builder(ai_seat& seat);

    const base_layout layout;

    // Null when the base is complete.
    const catalogue_entry* next() const;
    // Whether it still lacks the little that it needs to earn and to fight at all.
    bool opening() const { return first_missing() < opening_steps; }
    // Pays and places it. False while it has to wait: for its pause, money, a prerequisite or room.
    bool build(const catalogue_entry& item);
    // The income of the buildings that have been finished.
    void chk_have_production();

private:
    struct step {
        const catalogue_entry* item;
        int count;
        // Set when there was no room for it.
        seconds put_off_until{};
    };

    void draw_up_plan();
    void want(const catalogue_entry* item, int count = 1);
    std::size_t first_missing() const;
    int count_of(const catalogue_entry& item) const;

    ai_seat& seat;
    std::vector<step> plan;
    std::size_t opening_steps = 0;
    seconds next_placement{};
};

} // namespace vx
