// `gallery DIR [MODEL...]`: checks every model, and writes a sheet of each faction's and of each map.

#include <algorithm>
#include <map>
#include <set>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "buildings/game_content.h"
#include "desktop/gl/target.h"
#include "desktop/interface/painter.h"
#include "desktop/interface/text_shaper.h"
#include "desktop/render/stage.h"
#include "engine/graphics/shapes.h"
#include "engine/ui/canvas.h"
#include "lab/commands.h"
#include "lab/map_sheets.h"

namespace vx::lab {
namespace {

constexpr int sheet_width = 1960;

// Whatever the colours, two models with the same triangles have the same print.
std::size_t shape_print(const mesh& shape) {
    std::string bytes;
    for (const vertex& each : shape.vertices)
        bytes.append(reinterpret_cast<const char*>(&each.position), sizeof each.position);
    return std::hash<std::string>()(bytes);
}

class photographer {
public:
    explicit photographer(std::size_t skin_number) : skin_number(skin_number) {
        set.options.post_effects = false;
        set.eye.field_of_view = 24;
    }

    void write_sheet(const std::vector<model_ptr>& models, int columns, const std::filesystem::path& file) {
        const glm::ivec2 tile{sheet_width / columns, sheet_width / columns * 4 / 5};
        auto sheet = gl::snapshot::blank(tile * glm::ivec2(columns, (int(models.size()) - 1) / columns + 1));
        for (int i = 0; const auto& each : models) {
            sheet.paste(picture(each, tile), tile * glm::ivec2(i % columns, i / columns));
            ++i;
        }
        sheet.save_png(file);
    }

private:
    gl::snapshot picture(const model_ptr& shown, glm::ivec2 size) {
        const bool afloat = shown->find_anchor("wake") || shown->find_anchor("pos_extract");
        const bool faces_camera = shown->find_anchor("front");
        const float lowest = shown->bounds.center.y - shown->bounds.half_size.y;
        object& ground = set.add_ground(600, afloat ? rgb(0x2f7590) : rgb(0x87906c));
        object& subject = set.world.create(
            "model", {{0, afloat ? 0 : std::max(-lowest, 0.f), 0}, euler(0, faces_camera ? 20 : 235, 0)});
        auto& view = subject.add<model_view>(shown);
        view.skin = shown->skins[std::min(skin_number, shown->skins.size() - 1)];
        view.trim = rgb(0x2f7be8);
        frame(subject.world_pose(), shown->mesh, float(size.x) / float(size.y));
        object& caption = add_caption(shown->id);
        set.run_for(20ms);

        const gl::target tile(size);
        tile.bind();
        set.renderer.draw(size);
        canvas.set_screen_size(size);
        captions.paint(canvas, size);
        const auto taken = gl::snapshot::take(size);
        caption.destroy();
        subject.destroy();
        ground.destroy();
        set.world.settle();
        return taken;
    }

    // Just in front of the lens, at the foot of the picture.
    object& add_caption(const std::string& text) {
        const float half = 2 * std::tan(glm::radians(set.eye.field_of_view / 2));
        object& made =
            set.world.create("caption", {set.eye.self().world_pose().point({0, -half * 0.86f, 2})});
        auto& label = made.add<label_view>();
        label.text = text;
        label.height = half * 0.15f;
        return made;
    }

    void frame(const pose& placed, const mesh& shape, float aspect) {
        const quat rotation = euler(40, 0, 0);
        vec3 low(1e9f), high(-1e9f);
        for (const vertex& each : shape.vertices) {
            const vec3 seen = glm::conjugate(rotation) * placed.point(each.position);
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
        const float half = std::max((high.x - low.x) / aspect, high.y - low.y) * 0.63f;
        const float distance = half / std::tan(glm::radians(set.eye.field_of_view / 2));
        set.eye.self().set_pose(
            {rotation * ((low + high) / 2.f - vec3(0, half * 0.08f, distance)), rotation});
    }

    stage set;
    text_shaper shaper;
    ui::canvas canvas{set.world, &shaper};
    painter captions{shaper, set.renderer};
    std::size_t skin_number;
};

void write_gallery(const std::filesystem::path& folder, const std::vector<std::string>& only,
                   std::size_t skin) {
    const game_content content;
    content.plans.check_models();

    // Sheets by faction code. What is in no faction's catalogue goes on a sheet of its own.
    std::map<std::string, std::vector<model_ptr>> sheets;
    if (only.empty()) {
        for (const auto& entry : content.items.entries())
            if (entry->model == entry->id)
                sheets[content.items.faction(entry->faction)->code].push_back(content.models.get(entry->id));
        for (const auto& id : content.models.ids())
            if (!content.items.find(id))
                sheets["other"].push_back(content.models.get(id));
    }
    for (const auto& id : only)
        sheets["chosen"].push_back(content.models.get(id));

    std::size_t count = 0;
    std::set<std::size_t> shapes;
    {
        photographer camera(skin);
        for (const auto& [name, models] : sheets) {
            camera.write_sheet(models, only.empty() ? 7 : 4, folder / fmt::format("models_{}.png", name));
            count += models.size();
            for (const auto& each : models)
                shapes.insert(shape_print(each->mesh));
            const auto& largest =
                *std::ranges::max(models, {}, [](auto& m) { return m->mesh.indices.size(); });
            fmt::print("{}: {} models; the largest is {}, with {} triangles\n", name, models.size(),
                       largest.id, largest.mesh.indices.size() / 3);
        }
    }
    const int maps = only.empty() ? write_map_sheets(folder) : 0;
    fmt::print("{{\"models\": {}, \"distinct_meshes\": {}, \"maps\": {}}}\n", count, shapes.size(), maps);
}

} // namespace

void add_gallery(CLI::App& lab) {
    auto folder = std::make_shared<std::filesystem::path>();
    auto only = std::make_shared<std::vector<std::string>>();
    auto skin = std::make_shared<std::size_t>(0);
    auto* command = lab.add_subcommand("gallery", "Checks the models, and draws them and the maps on sheets");
    command->add_option("DIR", *folder, "Where the sheets go")->required();
    command->add_option("MODEL", *only, "Only these models, larger");
    command->add_option("--skin", *skin, "The number of the skin that they wear");
    command->callback([=] { write_gallery(*folder, *only, *skin); });
}

} // namespace vx::lab
