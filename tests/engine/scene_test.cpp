/*
 * Builds small worlds and checks what they show from outside once time has been moved on by hand
 * with advance or run_for. Most tests hang a probe on an object: it records its field at start,
 * runs a test's own function at each fixed step and at its end, and counts the pings it receives.
 * Handles are used where an object may vanish during the test, because they turn empty with it and
 * can still be asked.
 */
#include <gmock/gmock.h>

#include "engine/event.h"
#include "engine/graphics/camera.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace vx {
namespace {

MATCHER_P(is_near, wanted, "") {
    return glm::distance(vec3(arg), wanted) < 1e-3f;
}

struct ping {
    // The sender owns the counter, so receivers of one message add to a single total although the
    // message itself is const.
    int* heard;
};

struct probe final : component, receiver<ping> {
    // The -1 tells a start that never ran from one that ran while field was still 0.
    int field = 0, field_at_start = -1;
    std::function<void()> each_step, at_end;

    void start() override { field_at_start = field; }
    void fixed_update() override {
        // An empty std::function throws when called, and many tests leave this one unset.
        if (each_step)
            each_step();
    }
    void on_destroy() override {
        if (at_end)
            at_end();
    }
    void receive(const ping& message) override { ++*message.heard; }
};

TEST(scene, starts_a_component_after_its_creators_step) {
    world in;
    probe* made = nullptr;
    // The field is set after add returns, so a start run from inside add would record 0 and not 7.
    // The null check stops later steps from making more.
    in.create("maker").add<probe>().each_step = [&] {
        if (!made)
            (made = &in.create("made").add<probe>())->field = 7;
    };
    in.advance(step_time);
    EXPECT_EQ(made->field_at_start, 7);
}

TEST(scene, destroys_at_the_end_of_the_frame_with_children_and_whatever_they_destroy) {
    world in;
    object& parent = in.create("parent");
    const handle<object> other = in.create("other");
    const handle<probe> child = parent.create_child("child").add<probe>();
    // This asks for a removal while another is under way; the count of 0 below needs both done in
    // the same frame.
    child->at_end = [&] { other->destroy(); };

    parent.destroy();
    EXPECT_TRUE(child);
    in.advance(0.001f);
    EXPECT_FALSE(child);
    EXPECT_FALSE(other);
    EXPECT_EQ(in.object_count(), 0u);
    EXPECT_EQ(in.find<probe>(), nullptr);
}

TEST(scene, messages_reach_active_descendants_and_need_no_receiver) {
    world in;
    int heard = 0;
    object& root = in.create("root");
    root.create_child("a").create_child("b").add<probe>();
    root.create_child("off").add<probe>().self().set_active(false);
    root.send(ping{&heard});
    EXPECT_EQ(heard, 0);
    root.broadcast(ping{&heard});
    EXPECT_EQ(heard, 1);
}

TEST(scene, keeps_the_world_pose_when_reparenting_and_reads_a_zero_rotation_as_none) {
    world in;
    object& deck = in.create("deck", {{10, 0, 0}, euler(0, 90, 0)});
    deck.set_local_scale(vec3(2));
    object& plane = in.create("plane", {{14, 1, 0}, quat(0, 0, 0, 0)});
    EXPECT_THAT(deck.forward(), is_near(axis::right));

    // Deck's forward is world x and its scale 2, so plane, 4 along x and 1 up from it, gets the
    // local position (0, 0.5, 2). With the deck's rotation gone that becomes (0, 1, 4) from (10,
    // 0, 0).
    plane.set_parent(&deck);
    EXPECT_THAT(plane.position(), is_near(vec3(14, 1, 0)));
    EXPECT_THAT(plane.forward(), is_near(axis::forward));
    deck.set_rotation(no_rotation);
    EXPECT_THAT(plane.position(), is_near(vec3(10, 1, 4)));
    EXPECT_THAT(euler_angles(euler(20, -130, 35)), is_near(vec3(20, -130, 35)));
}

// Drawing reads a pose many times in a frame; each read still shows every change made since the last.
TEST(scene, a_drawn_pose_eases_between_steps_and_follows_each_change) {
    world in;
    object& truck = in.create("truck");
    object& gun = truck.create_child("gun");
    gun.set_local_position({0, 0, 1});
    in.advance(0.02f);
    float x = 0;
    // The next two frames step x to 4 and then 8. Half a step later the drawn x is 4 + 0.5 * 4 =
    // 6, and at three quarters it is 7.
    truck.add<probe>().each_step = [&] { truck.set_local_position({x += 4, 0, 0}); };
    in.advance(0.02f);
    in.advance(0.02f);
    in.advance(0.01f);
    EXPECT_THAT(gun.drawn_pose().position, is_near(vec3(6, 0, 1))) << "half way from the last step to this";
    in.advance(0.005f);
    EXPECT_THAT(gun.drawn_pose().position, is_near(vec3(7, 0, 1)));

    // A pose set between steps shows at once, without easing: the quarter turn carries the gun's
    // local (0, 0, 1) to (1, 0, 0).
    truck.set_local_pose({{0, 0, 0}, euler(0, 90, 0)});
    EXPECT_THAT(gun.drawn_pose().position, is_near(vec3(1, 0, 0)));
    truck.set_local_scale(vec3(3));
    EXPECT_THAT(gun.drawn_pose_and_scale().second, is_near(vec3(3)));
    EXPECT_THAT(gun.drawn_pose().position, is_near(vec3(3, 0, 0)));
    // With false the local pose is kept instead of the world pose, so the gun lands on its own (0,
    // 0, 1).
    gun.set_parent(nullptr, false);
    EXPECT_THAT(gun.drawn_pose().position, is_near(vec3(0, 0, 1)));
}

TEST(scene, an_event_reaches_only_listeners_whose_owner_lives_and_may_end_while_raised) {
    auto raised = std::make_unique<event<int>>();
    const trackable kept;
    auto gone = std::make_unique<trackable>();
    std::vector<int> heard;
    raised->subscribe(*gone, [&](int said) { heard.push_back(-said); });
    raised->subscribe(kept, [&](int said) {
        heard.push_back(said);
        // The event is destroyed while its own call is still running, so raising must not touch
        // the event after this listener returns.
        raised.reset();
    });
    gone.reset();
    (*raised)(1);
    EXPECT_EQ(heard, std::vector{1});
    EXPECT_EQ(raised, nullptr);
}

TEST(scene, gives_the_same_steps_at_any_frame_rate) {
    const auto play = [](float frame) {
        world in(5);
        std::vector<int> draws;
        auto& it = in.create("it").add<probe>();
        it.each_step = [&] { draws.push_back(in.random.range(0, 1000)); };
        // Draws are never negative, so -1 marks each firing of the timer and the comparison covers
        // its place among the steps too.
        it.invoke_repeating(0.3s, 0.3s, [&] { draws.push_back(-1); });
        while (draws.size() < 200)
            in.advance(frame);
        // A long frame runs several steps and may overshoot 200, so both lists are cut to one
        // length.
        draws.resize(200);
        return draws;
    };
    EXPECT_EQ(play(1 / 144.f), play(1 / 9.f));
}

TEST(scene, loading_replaces_all_but_kept_objects) {
    world in;
    const handle<object> passing = in.create("passing"), kept = in.create("kept");
    kept->keep_across_scenes();
    in.scenes().define(3, [&]() -> routine {
        in.scenes().set_progress(0.5f);
        co_await in.scenes().wait_real(1s);
    });

    in.scenes().load(3);
    in.run_for(0.5s);
    EXPECT_TRUE(in.scenes().loading());
    EXPECT_EQ(in.scenes().progress(), 0.5f);
    in.run_for(1s);
    EXPECT_FALSE(in.scenes().loading());
    EXPECT_FALSE(passing);
    EXPECT_TRUE(kept);
    EXPECT_THROW(in.scenes().load(9), std::out_of_range);
}

TEST(scene, a_camera_maps_screen_and_world_both_ways) {
    world in;
    auto& eye = in.create("eye", {{0, 30, -20}, euler(50, 0, 0)}).add<camera>();
    // Dividing by 100 loosens the matcher's 0.001 to a tenth of a pixel; going through vec2 drops
    // the depth.
    EXPECT_THAT(vec3(vec2(eye.to_screen(eye.screen_ray({900, 200}).at(40))) / 100.f, 0),
                is_near(vec3(9, 2, 0)));
    EXPECT_GT(eye.to_screen({10, 0, 5}).x, 640);
    // This point lies behind the eye, which shows as a negative z.
    EXPECT_LT(eye.to_screen({0, 60, -80}).z, 0);
}

} // namespace
} // namespace vx
