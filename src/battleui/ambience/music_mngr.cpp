#include "battleui/ambience/music_mngr.h"

#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"

namespace vx {
namespace {

constexpr int veteran_xp = 1'500'000;
constexpr float clear_lead = 1000;

} // namespace

void music_mngr::awake() {
    set_music(player.match.nm_country);
    player.scores.on_health_changed.subscribe(*this, [this] { follow_lead(); });
}

// Every faction has its battle track and a faster version of it.
void music_mngr::set_music(int nm) {
    music_mode = music_mode_enum::difmusic;
    if (const auto* faction = player.items.faction(nm))
        play_music(world(), "battle_" + faction->code);
}

void music_mngr::set_music_pro(int nm) {
    if (const auto* faction = player.items.faction(nm)) {
        play_music(world(), "battle_" + faction->code + "_pro");
        music_mode = music_mode_enum::promusic;
    }
}

// The controller's `set_music_pro`, on every change of the two teams' health. Once the match is over, the
// result screen has stopped the music, and a late loss must not start it again under it.
void music_mngr::follow_lead() {
    if (player.match.game_end || player.settings.GetInt("music_pro", 0) == 1 ||
        player.settings.GetInt("xp", 0) < veteran_xp)
        return;
    const int own = team_index(player.match.team_tag);
    const float lead = player.scores.health(own).value - player.scores.health(1 - own).value;
    if (lead > clear_lead && music_mode == music_mode_enum::difmusic)
        set_music_pro(player.match.nm_country);
    else if (-lead > clear_lead && music_mode == music_mode_enum::promusic)
        set_music(player.match.nm_country);
}

} // namespace vx
