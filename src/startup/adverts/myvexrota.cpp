#include "startup/adverts/myvexrota.h"

#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pictures.h"
#include "engine/world.h"

namespace vx {

// A request that brings nothing only leaves nothing ready; the last video's id stays.
void myvexrota::Requestreward() {
    network.load(advert_kind::rewarded, [this](advert_reply reply) {
        ad_reward_ready = bool(reply.loaded);
        if (!reply.loaded)
            return;
        _responseId_reward = std::move(*reply.loaded);
        Show_reward();
    });
}

// It shows whatever video was fetched last; with none, the network answers with its error.
void myvexrota::Show_reward() {
    audience.on_message(advert_text::preparing);
    network.show(_responseId_reward, [this](advert_ending ending) {
        ad_reward_ready = false;
        if (!ending.error.empty())
            return audience.on_message(advert_text::failed + ending.error);
        if (ending.rewarded)
            audience.on_reward();
        // Every closing says so, a rewarded one too.
        audience.on_message(advert_text::cancelled);
    });
}

void myvexrota::Request_interst_ad() {
    if (ad_vid_normal_ready)
        return Show_interst_ad();
    network.load(advert_kind::interstitial, [this](advert_reply reply) {
        ad_vid_normal_ready = bool(reply.loaded);
        if (!reply.loaded)
            return;
        _responseId_vid_normal = std::move(*reply.loaded);
        Show_interst_ad();
    });
}

// The network opens an advert as it is shown, so it is no longer ready from then on.
void myvexrota::Show_interst_ad() {
    if (!std::exchange(ad_vid_normal_ready, false))
        return;
    network.show(_responseId_vid_normal, [this](advert_ending) { ad_vid_normal_ready = false; });
}

void myvexrota::request_banner_ad() {
    network.load(advert_kind::banner, [this](advert_reply reply) {
        if (!reply.loaded) {
            hide_banner();
            return log_info(home, "Error " + reply.error);
        }
        log_info(home, "On Response " + reply.loaded->id);
        _responseIdbanner = std::move(reply.loaded);
        Showbanner();
    });
}

void myvexrota::Showbanner() {
    if (!_responseIdbanner || _responseIdbanner->picture.empty()) {
        hide_banner();
        return log_info(home, "onError no banner to show");
    }
    if (imgbanner) {
        imgbanner->bytes(_responseIdbanner->picture).on_tap = _responseIdbanner->on_click;
        imgbanner->visible(true);
    }
    log_info(home, "onOpenAd " + _responseIdbanner->zone);
}

bool myvexrota::chkimgbanneravaible() const {
    const auto* screen = home.find_service<ui::canvas>();
    return imgbanner || (screen && screen->find("banner"));
}

void myvexrota::hide_banner() {
    if (imgbanner)
        imgbanner->visible(false);
}

} // namespace vx
