/*
 * Loads the effects and music of a folder into two maps. Effects from three files share one map,
 * so a name may occur once among them all; each piece is stored by itself and once more for each
 * variant, as the piece's name, an underscore and the variant's.
 */
#include "engine/audio/sound_library.h"

#include "engine/data/data_node.h"

namespace vx {

sound_library sound_library::load(const std::filesystem::path& folder) {
    sound_library library;
    for (const char* name : {"interface.toml", "battle.toml", "loops.toml"}) {
        const auto file = data_node::load(folder / name);
        for (const auto& entry : file.items())
            if (!library.effects.emplace(entry.key(), recipe::read(entry)).second)
                entry.fail("is defined twice");
        file.reject_unread();
    }

    const auto instruments = data_node::load(folder / "instruments.toml");
    const auto file = data_node::load(folder / "music.toml");
    for (const auto& entry : file["piece"].items()) {
        const auto piece = entry.inherit(file["style"]);
        library.music.emplace(entry.key(), score::read(piece, instruments));
        for (const auto& variant : piece["variants"].texts()) {
            if (!file["variant"][variant])
                piece["variants"].fail("names no variant");
            auto changed = score::read(file["variant"][variant].over(piece), instruments);
            // A haste of 1.25 turns a tempo of 100 into 125.
            changed.tempo *= file["variant"][variant]["haste"].number(1);
            library.music.emplace(entry.key() + '_' + variant, std::move(changed));
        }
    }
    // Checked after all the pieces, because reading them is what reads the instruments.
    file.reject_unread();
    instruments.reject_unread();
    return library;
}

} // namespace vx
