/*
 * Checks which points and objects a card may be used on while it is dragged over the battle map.
 * The fixture puts units and buildings into a test battle, traces vertical rays through a card_aim
 * and lets the tests read its verdict, selection and circle. Battle and face live for a whole test
 * while every drag builds a new aim, so objects on the map and the face's other fields carry over
 * from one check to the next.
 */
#include "battleui/cards/card_aim.h"

#include "core/cards/card_holder.h"
#include "core/map/battle_map.h"
#include "core/objects/hidden.h"
#include "support/battle.h"

namespace vx {
namespace {

struct aiming : testing::Test {
    // Returns the position it was given, so one call both places the object and names the point to
    // aim at. Each call moves newest to the object just placed.
    vec3 put(int slot, std::string_view id, vec3 at, bool revealed = true) {
        newest = battle[0].find(battle.put(slot, id, {at}));
        if (revealed)
            newest->myhide->show_obj(10s);
        return at;
    }
    static ray down_on(vec3 spot) { return {spot + axis::up * 30.f, -axis::up}; }

    // Replaces only the face's card and discards the former aim, so read an earlier result before
    // dragging again. With several points the aim keeps its state between them, as in one
    // continuous drag.
    card_aim& drag(const card_definition& card, std::initializer_list<vec3> over) {
        face.card = card;
        aim.emplace(*battle[0].player, face);
        for (const vec3 spot : over)
            aim->trace(down_on(spot));
        return *aim;
    }
    bool usable(const card_definition& card, vec3 over) { return drag(card, {over}).can_use; }

    static card_definition with(std::initializer_list<bool card_definition::*> flags) {
        card_definition card;
        for (const auto flag : flags)
            card.*flag = true;
        return card;
    }

    test_battle battle;
    // Members are initialised in the order of declaration, so battle has to stay above the two
    // points read from it.
    const vec3 land = battle.flag(0);
    const vec3 sea = battle[0].player->map.definition().starts[0].docks[0].point({0, 0, 14});
    strct_obj_base* newest = nullptr;
    card_face face;
    std::optional<card_aim> aim;
};

using card = card_definition;

TEST_F(aiming, tells_land_from_sea) {
    EXPECT_TRUE(usable({}, land));
    EXPECT_FALSE(usable({}, sea));
    EXPECT_TRUE(usable(with({&card::can_select_sea}), sea));
    EXPECT_FALSE(usable(with({&card::can_select_sea, &card::cant_select_ground}), land));

    put(1, "us_destroyer", sea);
    // The same point refused a plain card above; the ship on it makes it a valid target for a
    // selector.
    EXPECT_TRUE(usable(with({&card::is_selector}), sea));
    const auto no_ships = with({&card::is_selector, &card::cant_select_navy, &card::can_select_sea});
    EXPECT_FALSE(usable(no_ships, sea));
    // The refusal over the ship does not stick once the drag moves on to land.
    EXPECT_TRUE(drag(no_ships, {sea, land}).can_use);
}

TEST_F(aiming, cannot_be_used_before_it_has_met_the_ground) {
    // This card takes land and sea alike, so only the ray that points upwards can be the reason
    // for the refusal.
    drag(with({&card::can_select_sea}), {}).trace({{0, 30, 0}, axis::up});
    EXPECT_FALSE(aim->can_use);
    EXPECT_FALSE(aim->target_pos);
}

TEST_F(aiming, picks_only_what_the_card_is_for) {
    const vec3 unseen = put(1, "us_production_item", land + vec3(-20, 0, 20), false);
    const vec3 headquarters = put(1, "us_base_item", land + vec3(-20, 0, 0));
    const vec3 own = put(0, "ir_anti_air_item", land + vec3(0, 0, 20));
    // Has to be placed last, because the selection check at the end compares with newest.
    const vec3 income = put(1, "us_production_item", land);
    const auto enemy = with({&card::is_selector, &card::must_select_enemy});

    const struct {
        card_definition card;
        vec3 good, bad;
    } cases[] = {
        {enemy, income, unseen},
        {enemy, headquarters, own},
        {with({&card::is_selector, &card::is_selector_building, &card::is_cant_select_base}), own,
         headquarters},
        {with({&card::is_selector, &card::is_find_production}), income, headquarters},
        {with({&card::is_selector, &card::is_find_anti_air}), own, income},
        {with({&card::must_valid_pos}), land + vec3(0, 0, -15), own},
        // The screen leaves the choice between own and enemy buildings to the building that takes the card.
        {with({&card::is_selector, &card::is_selector_building, &card::cant_select_enemy}), income, unseen},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        EXPECT_TRUE(usable(each.card, each.good));
        EXPECT_FALSE(usable(each.card, each.bad));
    }

    // Moving on to a refused own building keeps the earlier selection, but moving on to an
    // unrevealed one clears it.
    EXPECT_EQ(drag(enemy, {income, own}).selected_obj, newest);
    EXPECT_FALSE(drag(enemy, {income, unseen}).selected_obj);
}

TEST_F(aiming, repairs_only_the_damaged) {
    put(0, "ir_base_item", land);
    // This card is refused at full health and again once a repair is running.
    const auto repair = with({&card::is_selector, &card::is_selector_building, &card::must_not_repairing});
    EXPECT_FALSE(usable(repair, land));
    newest->myhealth->act_damage(500, battle.netid(1));
    EXPECT_TRUE(usable(repair, land));
    newest->myhealth->start_tractor_increase_health(false);
    EXPECT_FALSE(usable(repair, land));
}

TEST_F(aiming, must_pass_every_distance) {
    put(0, "ir_base_item", land + vec3(0, 0, 30));
    face.mybase = newest->get<card_holder>();
    card_definition limited;
    limited.is_distance_flag = limited.is_distance_mybase = limited.is_faraway_flag = true;
    limited.distance_flag = 40;
    limited.distance_mybase = 25;
    limited.distance_far_away = 12;

    // 15 from the flag lies between 12 and 40, and 15 from the base is within 25.
    EXPECT_TRUE(usable(limited, land + vec3(0, 0, 15)));
    EXPECT_EQ(aim->circle->radius, 25);
    // Only too near the flag: the circle turns red with the cursor.
    EXPECT_FALSE(usable(limited, land + vec3(0, 0, 10)));
    EXPECT_FALSE(aim->circle->passed);
    // 15 from the flag is fine, but the base is about 33.5 away, beyond 25.
    EXPECT_FALSE(usable(limited, land + vec3(-15, 0, 0)));
    // 15 from the base is fine, but 45 from the flag exceeds 40.
    EXPECT_FALSE(usable(limited, land + vec3(0, 0, 45)));
    EXPECT_FALSE(aim->circle->passed);

    // The last test places the circle; it keeps the radius of the distance to the executing object.
    face.pos_obj = land + vec3(0, 0, 20);
    limited.distance_obj = 50;
    EXPECT_TRUE(usable(limited, land + vec3(0, 0, 15)));
    EXPECT_NE(aim->circle->center, face.pos_obj) << "the object test is not switched on";
    // The point is 5 from pos_obj, well within 50, so the added test changes the circle's centre
    // and not the verdict.
    limited.is_distance_obj = true;
    EXPECT_TRUE(usable(limited, land + vec3(0, 0, 15)));
    EXPECT_EQ(aim->circle->center, face.pos_obj);
    EXPECT_EQ(aim->circle->radius, 25);
}

} // namespace
} // namespace vx
