#include "startup/download/download_client.h"

#include <algorithm>

namespace vx {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr std::size_t chunk_size = 4096;
constexpr int partial_content = 206;
constexpr auto longest_silence = 60s;

} // namespace

int OnProgressChangedEvent::Progress() const {
    return TotalBytesToReceive > 0
               ? int(std::min<std::int64_t>(BytesReceived * 100 / TotalBytesToReceive, 100))
               : 0;
}

DownloadClient::DownloadClient(http_client& http, std::string url, std::filesystem::path location,
                               DownloadMode mode, bool DownloadAnyway)
    : DownloadClient(http, std::move(url), std::move(location), mode, std::vector<char>(chunk_size),
                     DownloadAnyway) {}

DownloadClient::DownloadClient(http_client& http, std::string url, std::filesystem::path location,
                               DownloadMode mode, std::vector<char> Buffer, bool DownloadAnyway)
    : http(http), url(std::move(url)), location(std::move(location)), mode(mode),
      download_anyway(DownloadAnyway), buffer(std::move(Buffer)) {
    if (buffer.empty())
        buffer.resize(chunk_size);
}

void DownloadClient::StartDownloadAsync() {
    if (worker.joinable())
        return;
    worker = std::jthread([this, busy = http.mark_in_flight()]() mutable {
        const auto error = transfer();
        if (DownloadCompletedEvent)
            DownloadCompletedEvent({error, error.empty() && cancelled});
        busy.reset();
    });
}

// Gives what went wrong, if anything.
std::string DownloadClient::transfer() {
    last_heard = steady_clock::now();
    auto request = http_request::get(url);
    auto reply = http.stream(request, *this);
    if (next == plan::resume) {
        request.range_from = on_disk;
        log_debug("Request Headers: Range: bytes=" + std::to_string(on_disk) + "-");
        reply = http.stream(request, *this);
    }
    if (file.is_open() && (file.close(), file.fail()))
        problem = "Cannot write " + location.string();

    if (stopped)
        return std::string(stop_error);
    if (!problem.empty() || cancelled || next == plan::nothing)
        return problem;
    if (!reply.ok())
        return reply.error.empty() ? "The server refused the download" : reply.error;
    return total >= 0 && on_disk != total ? "The download ended before the file was whole" : "";
}

bool DownloadClient::begin(const http_reply& head) {
    // An error page must not take the place of the bytes that are already there.
    if (head.protocol_error()) {
        problem = "HTTP " + std::to_string(head.status);
        return false;
    }
    if (next == plan::resume && head.status == partial_content) {
        if (head.content_length < 0 || on_disk + head.content_length == total)
            return open_file(head, true);
        problem = "The server sent another part of the file than was asked for";
        return false;
    }
    total = head.content_length;
    if (next == plan::resume) {
        if (WarningEvent)
            WarningEvent("Server does not support resumable download");
        return open_file(head, false);
    }

    std::error_code missing;
    on_disk = std::int64_t(std::filesystem::file_size(location, missing));
    if (mode == DownloadMode::NonResumable || missing)
        return open_file(head, false);
    log_debug("File exists: size=" + std::to_string(on_disk) +
              " TotalBytesToDownload=" + std::to_string(total));
    if (!download_anyway || on_disk == total) {
        log_debug("File Already Exsists");
        next = plan::nothing;
    } else if (on_disk > 0 && on_disk < total)
        next = plan::resume;
    else
        return open_file(head, false); // a longer file is not this one
    return false;
}

bool DownloadClient::open_file(const http_reply& head, bool append) {
    next = plan::write;
    if (!append)
        on_disk = 0;
    file.open(location, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!file)
        problem = "Cannot write " + location.string();
    log_debug("Response Headers: Content-Length: " + std::to_string(head.content_length));
    log_debug("Response Status: " + std::to_string(head.status));
    return bool(file);
}

void DownloadClient::log_debug(const std::string& line) {
    if (debug && DebugEvent)
        DebugEvent(line);
}

bool DownloadClient::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (paused)
            report(true);
        while (paused && !cancelled && !stopped)
            std::this_thread::sleep_for(20ms);
        const auto chunk = bytes.substr(0, buffer.size());
        std::ranges::copy(chunk, buffer.begin());
        if (cancelled || stopped || !file.write(buffer.data(), std::ssize(chunk)))
            return false;
        bytes.remove_prefix(chunk.size());
        on_disk += std::ssize(chunk);
        this_session += std::ssize(chunk);
        report(false);
    }
    last_heard = steady_clock::now();
    return true;
}

bool DownloadClient::wanted() {
    if (steady_clock::now() - last_heard > longest_silence)
        problem = "The server has stopped sending";
    return problem.empty() && !cancelled && !stopped;
}

void DownloadClient::report(bool pausing) {
    if (ProgressChangedEvent)
        ProgressChangedEvent({on_disk, std::max<std::int64_t>(total, 0), this_session, pausing});
}

} // namespace vx
