// A deck's cards. The template view builds each place's preset and launches what is parked. The custom view
// opens pickers instead, and "change all" moves every parked aircraft on to its next weapon. Nothing here is
// sent: a new load travels with the aircraft's next launch.
#pragma once

#include "core/cards/card_face.h"
#include "core/objects/match_component.h"

namespace vx {

class blueprint;
class shelter_deck;
struct strct_pos_airport;

enum class viewmode { attack, custome, solochange };

class deck_views final : public match_component {
public:
    struct definition {
        explicit definition(blueprint& plan);

        // The weapons that "change all" steps through.
        std::vector<const catalogue_entry*> list_all_missiles_airplane;
    };

    explicit deck_views(const definition& rules) : rules(rules) {}

    viewmode myiewmode = viewmode::attack;

    // The template view (show_card_template), which works on every copy. A launch card is one that is not
    // `is_btn`.
    std::vector<card_face> card_row();
    // The present view, for the owner's panel: the template view, or the custom view (show_card_custome).
    // The change-all view (show_card_changer) re-arms and then draws the template view.
    std::vector<card_face> panel_row();
    // The view-mode card (set_customize_card); each of its choices stands for one of its buttons.
    card_face customize_card();
    // Numbers that are no view mode are ignored.
    void change_customize(int nm);
    // Whether the model can carry a weapon with this stock key that is unlimited or in stock.
    bool chk_airplane_have_missile(const catalogue_entry& model, const std::string& key_count_missile) const;

    // The launch card of the fast bar: the load as it stands, shown by its first weapon's own picture,
    // stock and reach, even when that is spent, and nothing re-armed. The deck's fixed ring only where
    // `fixed_ring`. With `unlimited_by_setting` the weapon is unlimited by its setting rather than by its
    // record. A drone's is its template view's.
    card_face fast_face(const strct_pos_airport& place, bool fixed_ring, bool unlimited_by_setting);

    card_face create_face(const strct_pos_airport& place, int nm_model, int nm_missile = 0);

private:
    struct preset {
        int nm_dif_airplane = 0, nm_dif_missile = 0;
    };

    void awake() override;
    card_face template_face(const strct_pos_airport& place);
    card_face launch_face(const strct_pos_airport& place);
    card_face custom_face(const strct_pos_airport& place);
    preset& preset_of(const strct_pos_airport& place);
    void change_all_missiles();
    bool fit(const strct_pos_airport& shelter, const catalogue_entry& weapon);

    const definition& rules;
    shelter_deck* deck = nullptr;
    std::vector<preset> presets;
    std::size_t nm_refmissile = 0;
};

} // namespace vx
