/*
 * Turns a scene name into a number and registers a builder under that number with the scene
 * loader. When a scene is opened, build_scene replaces the shared test bench, lets a frame pass
 * and then calls the scene's builder, which creates marker objects, adds probes to them and wires
 * up a panel. The probes get their player, flags and catalogue entries from the bench, so it has
 * to exist before a builder runs. The names and the builders are two arrays matched by position.
 */
#include "devtest/developer_scenes.h"

#include <array>
#include <filesystem>
#include <memory>

#include "core/content/catalogue.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "devtest/collision_probes.h"
#include "devtest/frame_probes.h"
#include "devtest/missile_probes.h"
#include "devtest/money_probes.h"
#include "devtest/movement_probes.h"
#include "devtest/probe_panel.h"
#include "devtest/store_probes.h"
#include "devtest/test_bench.h"
#include "engine/data/data_node.h"
#include "engine/device/device_info.h"
#include "engine/graphics/shapes.h"
#include "engine/navigation/navigation.h"
#include "engine/scene_loader.h"
#include "engine/space/collider.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "online/online_services.h"
#include "protocol/web_api.h"
#include "startup/download/image_downloader.h"
#include "startup/reports/trace_error.h"

namespace vx {
namespace {

// After the map scenes, which are numbered from 2.
constexpr int first_developer_scene = 100;

// The position in this list is the scene's offset from first_developer_scene and also picks the
// entry of `builders`, so both arrays must keep the same order. "store" is at position 5 and
// becomes scene 105.
constexpr std::array<std::string_view, 7> names{"movement", "missiles", "explosions", "collisions",
                                                "money",    "store",    "frame_rate"};

using scene_builder = void (*)(world&, test_bench&);

// A point on the ground mesh near a wanted one, so that a probe's target can be reached.
vec3 on_ground(world& in, vec3 wanted) {
    // Without navigation, or when no nearest point is found, the wanted point comes back
    // unchanged, so callers get a usable position but not a promise that it can be reached.
    auto* ways = in.find<navigation>();
    const auto found = ways ? ways->nearest_point(wanted, 60, nav_area::ground) : std::nullopt;
    return found.value_or(wanted);
}

// A point a little way from the local player's flag, towards the enemy's.
vec3 ahead_of_flag(test_bench& bench, float distance) {
    // Normalised so that `distance` is a true length: 20 gives a point 20 from the flag however
    // far apart the two flags are. They must not stand at the same spot, since a zero vector has
    // no direction.
    const vec3 towards = flat(bench.enemy_flag() - bench.my_flag());
    return bench.my_flag() + glm::normalize(towards) * distance;
}

// Gives each probe an object of its own to sit on, named so that it can be told apart in the
// world.
object& marker(world& in, std::string name, vec3 at) {
    return in.create(std::move(name), pose{at});
}

// A ring on the ground, so that a probe's target or agent can be seen.
object& ringed(object& marked, color tint) {
    auto& ring = marked.add<ring_view>();
    ring.radius = 2.5f;
    ring.tint = tint;
    return marked;
}

std::string my_netid(const test_bench& bench) {
    return bench.match.mynetid;
}

// Each call asks the player for a new id, so several units of the same entry stay distinct. The
// unit is owned by the local player and belongs to the bench's team.
strct_obj_base& put_unit(test_bench& bench, const catalogue_entry& item, vec3 at) {
    pl_controller& player = *bench.player;
    const std::string me = my_netid(bench);
    return spawn(player, item, {player.crt_uniq_id(me), me, bench.match.team_tag}, pose{at});
}

// Puts up to four units in a row across x, at offsets -9, -3, 3 and 9, taken from cards 1 to 4. A
// faction with three ground cards yields two units, as the loop stops when i + 1 reaches the size.
// The match's country must name a known faction, because the lookup is dereferenced unchecked.
void build_movement(world& in, test_bench& bench) {
    const auto& mine = *bench.player->items.faction(bench.match.nm_country);
    // Card 0 of a factory is its construction vehicle, which is no tank.
    for (int i = 0; i < 4 && i + 1 < std::ssize(mine.ground); ++i)
        put_unit(bench, *mine.ground[std::size_t(i) + 1],
                 on_ground(in, ahead_of_flag(bench, 20) + vec3(i * 6 - 9, 0, 0)));

    // Both movement probes below share this target. It lies 90 ahead of the flag, well beyond the
    // units at 20 and the walker at 16, so that there is a path to watch.
    object& target = ringed(marker(in, "target", on_ground(in, ahead_of_flag(bench, 90))), rgb(0xffb938));
    auto& tanks =
        marker(in, "test_move_all_tank", on_ground(in, ahead_of_flag(bench, 12))).add<test_move_all_tank>();
    tanks.target = target;

    object& walker = ringed(marker(in, "test_move", on_ground(in, ahead_of_flag(bench, 16))), rgb(0x5cb8f5));
    walker.add<nav_agent>(nav_area::ground);
    walker.add<test_move>().target = target;

    if (auto* panel = probe_panel(tanks.self(), "movement probes")) {
        const handle<test_move_all_tank> probe = tanks;
        // Wraps a member function into a button callback, so that the seven buttons share one
        // check. The handle is tested at the press, and a press after the probe has gone does
        // nothing.
        const auto key = [probe](void (test_move_all_tank::*call)()) {
            return [probe, call] {
                if (probe)
                    (probe.get()->*call)();
            };
        };
        probe_button(*panel, "btn_space", "Space: all tanks to the target",
                     key(&test_move_all_tank::run_all));
        probe_button(*panel, "btn_f", "F: path to the target", key(&test_move_all_tank::key_f));
        probe_button(*panel, "btn_g", "G: obstacle at the target", key(&test_move_all_tank::key_g));
        probe_button(*panel, "btn_h", "H: nearest ground point", key(&test_move_all_tank::key_h));
        probe_button(*panel, "btn_j", "J: nearest point, then both tests", key(&test_move_all_tank::key_j));
        probe_button(*panel, "btn_k", "K: free point near the target", key(&test_move_all_tank::key_k));
        probe_button(*panel, "btn_rings", "Rings: free point on rings round the target",
                     key(&test_move_all_tank::rings));
    }
}

// Fills the probe's two lists before any button can use them. The entries are plain pointers into
// the player's catalogue, which must therefore outlive the probe. A missile's number on the panel
// is its position in the order in which the catalogue lists missiles.
void build_missiles(world& in, test_bench& bench) {
    auto& probe = marker(in, "test_all_missile", bench.my_flag()).add<test_all_missile>(*bench.player);
    probe.target = ringed(marker(in, "target", on_ground(in, ahead_of_flag(bench, 30))), rgb(0xffb938));
    for (const auto& entry : bench.player->items.entries())
        if (entry->kind == entry_kind::missile)
            probe.all_missiles.push_back(entry.get());
    const auto& mine = *bench.player->items.faction(bench.match.nm_country);
    probe.all_obj.insert(probe.all_obj.end(), mine.ground.begin(), mine.ground.end());

    // The probe stays in the scene even without a panel; its field pointers are then not set here,
    // and its methods test them before use.
    auto* panel = probe_panel(probe.self(), "missile probes");
    if (!panel)
        return;
    const handle<test_all_missile> kept = probe;
    const auto call = [kept](void (test_all_missile::*what)()) {
        return [kept, what] {
            if (kept)
                (kept.get()->*what)();
        };
    };
    probe.txt_name = &panel->add<ui::label>().named("txt_name");
    probe.inp_nm = &panel->add<ui::text_input>("inp_nm", "number").text("0");
    // Starts from the probe's own count, so that the first launch reads back the same number
    // unless the field has been edited.
    probe.inp_count =
        &panel->add<ui::text_input>("inp_count", "count").text(std::to_string(probe.count_missile));
    probe.inp_circle = &panel->add<ui::text_input>("inp_circle", "radius").text("20");
    auto& steps = panel->add<ui::row>().left_to_right();
    steps.add<ui::button>("prev", "<", call(&test_all_missile::prev));
    steps.add<ui::button>("lunch", "Launch", call(&test_all_missile::lunch));
    steps.add<ui::button>("next", ">", call(&test_all_missile::next));
    auto& objects = panel->add<ui::row>().left_to_right();
    objects.add<ui::button>("prevobj", "<", call(&test_all_missile::prevobj));
    objects.add<ui::button>("create_obj", "Objects", call(&test_all_missile::create_obj));
    objects.add<ui::button>("nextobj", ">", call(&test_all_missile::nextobj));
    panel->add<ui::button>("homing", "Homing", call(&test_all_missile::homing));
}

// Sets up two probes around one centre: a ring of 6 effects at radius 12, which puts them 60
// degrees apart, and a pair that plays two effects side by side for comparison. The pair stands 40
// apart along x and 25 off the centre along z, clear of the ring.
void build_explosions(world& in, test_bench& bench) {
    const vec3 centre = on_ground(in, ahead_of_flag(bench, 40));
    auto& ring = marker(in, "test_Explode", centre).add<test_Explode>();
    ring.pos_explode = centre;
    ring.nm_explode = 6;
    ring.radius = 12;

    auto& pair = marker(in, "test_Explode compare", centre).add<test_Explode>();
    pair.compare_explode = true;
    pair.time_to_explode = 4;
    pair.obj_explode_before = "explosion";
    pair.obj_explode_after = "big_explosion";
    pair.pos_explode1 = centre + vec3(-20, 0, 25);
    pair.pos_explode2 = centre + vec3(20, 0, 25);
}

void build_collisions(world& in, test_bench& bench) {
    const vec3 centre = on_ground(in, ahead_of_flag(bench, 30));
    auto& first = marker(in, "box1", centre).add<collider>(vec3(4, 2, 4));
    // The centres are 3 apart along x while each box is given 4 there, so the two overlap.
    auto& second = marker(in, "box2", centre + vec3(3, 0, 0)).add<collider>(vec3(4, 2, 4));
    auto& pair = marker(in, "test_colider", centre).add<test_colider>();
    // Both handles have to be set before the probe's start() runs, as it logs an error and
    // compares nothing if either is empty.
    pair.box1 = first;
    pair.box2 = second;

    auto& sea =
        marker(in, "test_distance_colider", bench.my_flag()).add<test_distance_colider>(*bench.player);
    sea.myflag = bench.my_flag();
    const auto& mine = *bench.player->items.faction(bench.match.nm_country);
    // A faction without ships leaves this null, and the search then finds sites without placing
    // anything.
    sea.ship = mine.ships.empty() ? nullptr : mine.ships.front();

    auto& timing = marker(in, "test_scr", centre).add<test_scr>(*bench.player);
    timing.box = first;
    if (auto* panel = probe_panel(timing.self(), "collision probes")) {
        const handle<test_scr> kept = timing;
        const pl_controller* player = bench.player;
        const std::string me = my_netid(bench);
        // Stops at the first object whose owner is the local player, so one press reports at most
        // one object. If the player owns none, the press does nothing.
        probe_button(*panel, "detect", "Tell the computer of my first unit", [kept, player, me] {
            for (auto* each : player->all_objs.all())
                if (kept && each->uid.owner == me)
                    return kept.get()->detect(each->uid.id);
        });
    }
}

void build_money(world& in, test_bench& bench) {
    auto& holder = marker(in, "test_money", bench.my_flag());
    auto& money = holder.add<test_money>();
    auto& cheats = holder.add<test_ch>(*bench.player);
    auto* panel = probe_panel(holder, "money probes");
    if (!panel)
        return;
    money.txt_price = &panel->add<ui::label>("قیمت: 1250000 تومان، پیش از این 1250000").named("txt_price");
    auto& purse = panel->add<ui::label>().named("purse");
    const pl_controller* player = bench.player;
    // Read again each frame, so a change to the purse shows here without the code that made it
    // having to know of this label.
    purse.each_frame(
        [&purse, player] { purse.text(ui::escape(std::to_string(player->money.get_safe_money()))); });
    const handle<test_money> kept_money = money;
    const handle<test_ch> kept_cheats = cheats;
    probe_button(*panel, "chch", "Group the price's digits", [kept_money] {
        if (kept_money)
            kept_money.get()->chch();
    });
    // Empty until the button is pressed, and then holds the sum as it was at the last press,
    // unlike the purse label above.
    auto& persian = panel->add<ui::label>().named("purse_persian");
    probe_button(*panel, "persian_digits", "The purse in Persian digits", [&persian, player] {
        persian.text(ui::escape(FormatNumberPersian(player->money.get_safe_money())));
    });
    probe_button(*panel, "add_p", "Add 1000", [kept_cheats] {
        if (kept_cheats)
            kept_cheats.get()->add_p();
    });
    probe_button(*panel, "show_p", "Show the enemy", [kept_cheats] {
        if (kept_cheats)
            kept_cheats.get()->show_p();
    });
}

// Reads its input texts from the data folder but writes the result to the profile folder, which
// leaves the shipped texts as they are. The probes sit on one object and the downloader on
// another, whose panel also carries the button for the record probe.
void build_store(world& in, test_bench& bench) {
    const auto& profile = in.service<device_info>().profile_folder;
    auto& holder = marker(in, "store probes", bench.my_flag());
    holder.add<PreferencesPerformanceTest>();
    holder.add<chk_all_game>().folderPath = profile / "all_match";
    auto& translate = holder.add<test_translate>();
    translate.inputFileName = data_folder() / "devtest" / "texts_uk.txt";
    translate.replacementsFileName = data_folder() / "devtest" / "replacements.txt";
    translate.outputFileName = profile / "texts_fa.txt";
    const handle<testjsno> record = holder.add<testjsno>();

    // The server's own downloads hold the picture that its news points at.
    auto& fetch = marker(in, "image_downloader", bench.my_flag()).add<image_downloader>();
    // The parts are joined as they are, with no separator added, so each must bring the slashes
    // that it needs.
    fetch.imageURL = in.service<online_services>().host.address.web + web_script::downloads + "news.png";
    if (auto* panel = probe_panel(fetch.self(), "picture probes")) {
        fetch.targetRenderer = panel->add<ui::picture>().named("downloaded").size(320, 115);
        fetch.progressSlider = panel->add<ui::progress_bar>().named("download_bar").width(320);
        fetch.progressText = panel->add<ui::label>().named("download_text");
        probe_button(*panel, "post_record", "Ask for the record by form", [record] {
            if (record)
                record.get()->post();
        });
        // The second crash service's test report ends the app, as a crash would.
        if (in.find_service<TraceError>())
            probe_button(*panel, "test_report", "Send a test report and quit", [&in] {
                // Looked up again at the press instead of being kept from the check above, so that
                // no pointer to the service has to stay valid while the panel is open.
                if (auto* reports = in.find_service<TraceError>())
                    reports->LoadGameData();
            });
    }
}

void build_frame_rate(world& in, test_bench& bench) {
    auto& holder = marker(in, "frame probes", bench.my_flag());
    auto& fps = holder.add<advanced_fps>();
    holder.add<QuickGCCheck>();
    auto& network = holder.add<test_internet>();
    auto& flags = holder.add<test_flag>();
    // Five colours, one more than test_flag has fixed tints, so that the last flag shows the case
    // where a flag's own colour is used.
    flags.all_flag = {rgb(0xd8d0c0), rgb(0x3a6ea5), rgb(0xc8a040), rgb(0x6a8a4a), rgb(0x8a4a6a)};
    // Without a panel both `txt` pointers stay null, and the probes go on filling their `shown`
    // strings.
    if (auto* panel = probe_panel(holder, "frame probes")) {
        fps.txt = &panel->add<ui::label>().named("txt").heading();
        network.txt = &panel->add<ui::label>().named("txt_internet");
    }
}

// Sized by `names`, so one builder too many does not compile. One too few does compile and leaves
// a null pointer at the end, which build_scene would call.
constexpr std::array<scene_builder, names.size()> builders{build_movement,   build_missiles, build_explosions,
                                                           build_collisions, build_money,    build_store,
                                                           build_frame_rate};

} // namespace

// The array lasts as long as the program, so the span may be kept.
std::span<const std::string_view> developer_scene_names() {
    return names;
}

// The match is exact and case-sensitive: "movement" gives 100, "frame_rate" gives 106, and
// "Movement" gives nothing.
std::optional<int> developer_scene(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return first_developer_scene + int(i);
    return std::nullopt;
}

namespace {

using bench_holder = std::shared_ptr<std::unique_ptr<test_bench>>;

// The holder is taken by value, so the coroutine keeps its own share of it across the wait.
routine build_scene(world& in, bench_holder bench, scene_builder build) {
    // Destroys the former bench first. Assigning alone would construct the new one while the old
    // one was still alive.
    bench->reset();
    *bench = std::make_unique<test_bench>(in, bench_options{.computer_difficulty = 1});
    in.scenes().set_progress(0.8f);
    // Gives the loader a frame between the bench and the probes, in which the new progress can be
    // shown.
    co_await in.scenes().next_frame();
    build(in, **bench);
}

} // namespace

void define_developer_scenes(world& in) {
    // The bench outlives the scene's objects, which the world destroys first.
    const auto bench = std::make_shared<std::unique_ptr<test_bench>>();
    // The scenes share the one holder, so opening another developer scene replaces the bench and
    // there are not two at once. The builder is copied into the closure, as `i` is gone by the
    // time a scene is opened.
    for (std::size_t i = 0; i < names.size(); ++i)
        in.scenes().define(first_developer_scene + int(i),
                           [&in, bench, build = builders[i]] { return build_scene(in, bench, build); });
}

} // namespace vx
