// The player's graphics, sound and control settings. The store is their only state: each change is saved and
// applied at once. The battle's camera and weather read their own keys from it.
#pragma once

#include <array>

namespace vx {

class safeCalculator;
class world;

class geraphic_setting {
public:
    // What "quality" holds, from the lowest to the highest.
    static constexpr std::array quality_levels{0, 2, 3, 5, 6};

    explicit geraphic_setting(world& in);

    // Applies what is stored; on a first run, it first chooses what the device's memory can bear.
    void initilize_setting();

    // A level that does not exist becomes the next lower one.
    void changegraphicsetting(int nm);
    int quality_index() const;

    // 1 is the beauty filter, 2 and 3 the grading profiles. Choosing the active level switches it off.
    void change_post(int nm);
    // No bloom, and level 0.
    void reset_post();
    // Flips the beauty filter alone, through "beutify". A start applies the post level instead, and so does
    // the next choice of a level.
    void change_beutify();

    // For the switches, and for the volumes and speeds.
    void set_flag(const char* key, bool on);
    void set_amount(const char* key, float value);

private:
    void set_first_setting();
    void apply() const;
    void apply_post() const;

    world& in;
    safeCalculator& store;
};

} // namespace vx
