/*
 * Streams one address into one file on a worker thread, with the HTTP client handing the answer
 * back through begin(), write() and wanted(). The first answer's head is weighed against the file
 * on disk, and `next` records the outcome: write at once, do nothing, or ask again for the missing
 * rest. transfer() then turns the flags, `problem` and the reply into a single error text. Callers
 * steer a run only through atomic flags, and the transfer figures belong to the worker.
 */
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

// Multiplying first keeps the integer division from giving 0: 512 of 2048 bytes is 51200 / 2048 =
// 25.
int OnProgressChangedEvent::Progress() const {
    return TotalBytesToReceive > 0
               ? int(std::min<std::int64_t>(BytesReceived * 100 / TotalBytesToReceive, 100))
               : 0;
}

DownloadClient::DownloadClient(http_client& http, std::string url, std::filesystem::path DownloadLocation,
                               DownloadMode mode, bool DownloadAnyway)
    : DownloadClient(http, std::move(url), std::move(DownloadLocation), mode, std::vector<char>(chunk_size),
                     DownloadAnyway) {}

DownloadClient::DownloadClient(http_client& http, std::string url, std::filesystem::path DownloadLocation,
                               DownloadMode mode, std::vector<char> Buffer, bool DownloadAnyway)
    : http(http), _url(std::move(url)), _downloadLocation(std::move(DownloadLocation)), _mode(mode),
      _DownloadAnyway(DownloadAnyway), _Buffer(std::move(Buffer)) {
    // An empty buffer would make each chunk empty, and the loop in write() would never end.
    if (_Buffer.empty())
        _Buffer.resize(chunk_size);
}

void DownloadClient::StartDownloadAsync() {
    // Two runs at once would write the same file.
    if (_isbusy || running)
        return;
    if (AsyncThread.joinable())
        AsyncThread.join();
    running = true;
    stopped = false;
    AsyncThread = std::jthread([this, busy = http.mark_in_flight()]() mutable {
        const auto error = transfer();
        if (!error.empty())
            _isbusy = false;
        if (DownloadCompletedEvent)
            DownloadCompletedEvent({error, error.empty() && _Cancelled});
        busy.reset();
        // This falls last, so a start from inside the completion event does nothing.
        running = false;
    });
}

// Gives what went wrong, if anything.
std::string DownloadClient::transfer() {
    next = plan::undecided;
    problem.clear();
    BytesDownloaded = 0;
    TotalBytesToDownload = -1;
    TotalBytesThisSession = 0;
    last_heard = steady_clock::now();
    auto request = http_request::get(_url);
    auto reply = http.stream(request, *this);
    // begin() has turned the first answer down and left the file's size in BytesDownloaded. With
    // 4000 of 10000 bytes on disk, the second request starts at byte 4000.
    if (next == plan::resume) {
        request.range_from = BytesDownloaded;
        log_debug("Request Headers: Range: bytes=" + std::to_string(BytesDownloaded) + "-");
        reply = http.stream(request, *this);
    }
    // Closing flushes what is still buffered, so a full disk may show only here.
    if (file.is_open() && (file.close(), file.fail()))
        problem = "Cannot write " + _downloadLocation.string();

    if (stopped)
        return std::string(stop_error);
    // These come before the reply, since a stream cut short by our own refusal need not leave an
    // ok reply.
    if (!problem.empty() || _Cancelled || next == plan::nothing)
        return problem;
    if (!reply.ok())
        return reply.error.empty() ? "The server refused the download" : reply.error;
    return TotalBytesToDownload >= 0 && BytesDownloaded != TotalBytesToDownload
               ? "The download ended before the file was whole"
               : "";
}

bool DownloadClient::begin(const http_reply& head) {
    // An error page must not take the place of the bytes that are already there.
    if (head.protocol_error()) {
        problem = "HTTP " + std::to_string(head.status);
        return false;
    }
    // A partial answer gives the length of the rest only, so it is handled before
    // TotalBytesToDownload is overwritten: 4000 + 6000 must equal the 10000 seen first.
    if (next == plan::resume && head.status == partial_content) {
        if (head.content_length < 0 || BytesDownloaded + head.content_length == TotalBytesToDownload)
            return open_file(head, true);
        problem = "The server sent another part of the file than was asked for";
        return false;
    }
    TotalBytesToDownload = head.content_length;
    // Any other answer to the range request is taken to bring the whole file, so it is written
    // from the start.
    if (next == plan::resume) {
        if (WarningEvent)
            WarningEvent("Server does not support resumable download");
        return open_file(head, false);
    }

    std::error_code missing;
    BytesDownloaded = std::int64_t(std::filesystem::file_size(_downloadLocation, missing));
    if (_mode == DownloadMode::NonResumable || missing)
        return open_file(head, false);
    log_debug("File exists: size=" + std::to_string(BytesDownloaded) +
              " TotalBytesToDownload=" + std::to_string(TotalBytesToDownload));
    // With DownloadAnyway and 10000 bytes announced, a file of 10000 is left alone, 4000 is
    // resumed and 12000 is rewritten. An unknown length is -1, so any file there counts as longer
    // and is rewritten.
    if (!_DownloadAnyway || BytesDownloaded == TotalBytesToDownload) {
        log_debug("File Already Exsists");
        next = plan::nothing;
    } else if (BytesDownloaded < TotalBytesToDownload)
        next = plan::resume;
    else
        return open_file(head, false); // a longer file is not this one
    return false;
}

bool DownloadClient::open_file(const http_reply& head, bool append) {
    next = plan::write;
    if (!append)
        BytesDownloaded = 0;
    file.open(_downloadLocation, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!file)
        problem = "Cannot write " + _downloadLocation.string();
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
        // A cancel or a stop also ends a pause; otherwise a paused worker could never be joined.
        while (paused && !_Cancelled && !stopped)
            std::this_thread::sleep_for(20ms);
        const auto chunk = bytes.substr(0, _Buffer.size());
        std::ranges::copy(chunk, _Buffer.begin());
        if (_Cancelled || stopped)
            return false;
        _isbusy = true;
        if (!file.write(_Buffer.data(), std::ssize(chunk)))
            return false;
        bytes.remove_prefix(chunk.size());
        BytesDownloaded += std::ssize(chunk);
        TotalBytesThisSession += std::ssize(chunk);
        report(false);
    }
    // Taken after the loop, so that a pause in it does not count as the server's silence.
    last_heard = steady_clock::now();
    return true;
}

bool DownloadClient::wanted() {
    if (steady_clock::now() - last_heard > longest_silence)
        problem = "The server has stopped sending";
    return problem.empty() && !_Cancelled && !stopped;
}

void DownloadClient::report(bool pausing) {
    if (ProgressChangedEvent)
        ProgressChangedEvent({BytesDownloaded, std::max<std::int64_t>(TotalBytesToDownload, 0),
                              TotalBytesThisSession, pausing});
}

} // namespace vx
