/*
 * Sends a GET for the picture, accepts the reply by its first bytes and hands the body to the
 * target widget. The same progress routine serves the zero at the start and each share the
 * transfer reports.
 */
#include "startup/download/image_downloader.h"

#include "engine/device/http_client.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/ui/pictures.h"
#include "engine/ui/progress_bar.h"
#include "engine/world.h"

namespace vx {

void image_downloader::start() {
    const auto arrived = [this](http_reply reply) {
        // Judged by content, so an error page sent with a good status is logged and never reaches
        // the widget.
        const bool is_picture = reply.body.starts_with("\x89PNG") || reply.body.starts_with("\xff\xd8\xff");
        if (!reply.ok() || !is_picture)
            log_error(world(),
                      "Failed to download image: " + (reply.ok() ? "not a PNG or JPEG file" : reply.error));
        else if (targetRenderer)
            targetRenderer->bytes(std::move(reply.body));
    };
    show_progress(0);
    world().service<http_client>().send(*this, http_request::get(imageURL), arrived,
                                        [this](float share) { show_progress(share); });
}

void image_downloader::show_progress(float share) {
    if (progressSlider)
        progressSlider->value(share);
    // The cast drops the fraction: a share of 0.456 reads "45%".
    if (progressText)
        progressText->text(std::to_string(int(share * 100)) + '%');
}

} // namespace vx
