/*
 * Probes of stored and downloaded data, each a component that does its work when it starts and
 * reports in the log. One times the preference store, one searches a folder of text files for a
 * sample, and one merges translations into a copy of a file. The last sends a request for a player
 * record, as a GET at the start or as a form on demand; both ways end in the same routine, which
 * parses the reply, fills the record and raises the finished flag.
 */
#include "devtest/store_probes.h"

#include <chrono>
#include <fstream>
#include <map>

#include <fmt/core.h>

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/device/preference_store.h"
#include "engine/log.h"
#include "engine/world.h"
#include "online/online_services.h"
#include "protocol/json_value.h"
#include "protocol/web_api.h"

namespace vx {
namespace {

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Carriage returns are stripped too, so lines from files with Windows endings compare equal to
// others. A blank line gives an empty string.
std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r\n") - first + 1);
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty list, so callers
// can tell them apart.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The account whose record is asked for; without it, the signed-in one. The back end answers only with that
// account's login token.
constexpr char test_account_setting[] = "test_usernameplayer";

} // namespace

void PreferencesPerformanceTest::start() {
    auto& store = world().service<preference_store>();
    auto started = std::chrono::steady_clock::now();
    store.flush();
    log_info(world(), fmt::format("زمان ذخیرهسازی: {0} میلیثانیه", milliseconds_since(started)));
    // The clock is restarted so that the flush does not count towards the read.
    started = std::chrono::steady_clock::now();
    [[maybe_unused]] const auto value = store.get("dummy_key");
    log_info(world(), fmt::format("زمان خواندن یک کلید: {0} میلیثانیه", milliseconds_since(started)));
}

void chk_all_game::Starter() {
    namespace fs = std::filesystem;
    // Starting again gives a fresh list instead of adding to the old one.
    found.clear();
    std::error_code error;
    if (!fs::is_directory(folderPath, error))
        return log_error(world(), "The specified folder does not exist: " + folderPath.string());
    // The overloads that take an error code keep the walk from throwing. An error ends it, the
    // matches found so far stay in the list, and the reason is logged after the loop.
    for (auto walk = fs::recursive_directory_iterator(folderPath, error); !error && walk != fs::end(walk);
         walk.increment(error)) {
        if (!walk->is_regular_file() || walk->path().extension() != ".txt")
            continue;
        // Binary mode keeps the bytes as they are on disk, so the sample must match line endings
        // exactly if it holds any.
        std::ifstream in(walk->path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (text.find(sample) != std::string::npos) {
            found.push_back(walk->path());
            log_info(world(), walk->path().filename().string());
        }
    }
    if (error)
        log_error(world(), "Could not read " + folderPath.string() + ": " + error.message());
}

bool test_translate::merge() {
    const auto replacements = read_lines(replacementsFileName);
    const auto input = read_lines(inputFileName);
    if (!replacements || !input) {
        log_error(world(), "Cannot read " + (replacements ? inputFileName : replacementsFileName).string());
        return false;
    }
    std::map<std::string, std::string> translation;
    // Lines are paired by position, id first and text second, so a single blank line between pairs
    // shifts those after it and they are not recognised. An unpaired last line is ignored, and a
    // repeated id keeps its last text.
    for (std::size_t i = 0; i + 1 < replacements->size(); i += 2) {
        const std::string& id = (*replacements)[i];
        const std::string& text = (*replacements)[i + 1];
        if (trimmed(id).starts_with("msgid") && trimmed(text).starts_with("msgstr"))
            translation[trimmed(id)] = text;
    }

    std::ofstream out(outputFileName, std::ios::trunc);
    const auto translated_id = [&translation](const std::string& clean) {
        return clean.starts_with("msgid") && translation.contains(clean);
    };
    for (std::size_t i = 0; i < input->size(); ++i) {
        const std::string& line = (*input)[i];
        const std::string clean = trimmed(line);
        // The whole trimmed msgid line is the key, quotes included. For input lines msgid "Yes"
        // and msgstr "", the id is written trimmed, the replacement's msgstr line follows it, and
        // the next input line is skipped unread.
        if (translated_id(clean)) {
            out << clean << '\n' << translation[clean] << '\n';
            ++i; // the input's own msgstr gives way
        } else if (clean.starts_with("msgstr")) {
            out << (i > 0 && translated_id(trimmed((*input)[i - 1])) ? line : clean) << '\n';
        } else {
            out << line << '\n';
        }
    }
    // Closing first flushes what is buffered, so a write that fails only at the end still shows in
    // the stream's state.
    out.close();
    if (!out) {
        log_error(world(), "Cannot write " + outputFileName.string());
        return false;
    }
    log_info(world(), "ترجمه انجام شد! فایل خروجی در: " + outputFileName.string());
    return true;
}

std::string testjsno::test_account() const {
    const auto& host = world().service<online_services>().host;
    return world().service<safeCalculator>().GetString(test_account_setting, host.account_id());
}

routine testjsno::get_data() {
    auto& host = world().service<online_services>().host;
    const http_request request =
        host.get(web_script::record_test, {{"stuff", "getdatapl"},
                                           {"sckey", host.address.keys.record_test},
                                           {"system", world().service<device_info>().device_id},
                                           {"usernameplayer", test_account()}});
    co_await ask(request, "testjsno: ", true);
}

routine testjsno::post_data() {
    auto& host = world().service<online_services>().host;
    // Lowered before sending, so that whoever waits on the flag does not take an earlier reply for
    // this one.
    finished = false;
    const http_request request =
        host.form(web_script::record_test, {{"keyc", host.address.keys.record_test},
                                            {"system", world().service<device_info>().device_id},
                                            {"usernameplayer", test_account()}});
    co_await ask(request, "say khata rokh dade error ", false);
}

// Neither form logs the record, which is the account's own.
routine testjsno::ask(http_request request, std::string failure, bool list_of_one) {
    const http_reply reply = co_await world().service<online_services>().host.send(request);
    if (!reply.ok()) {
        log_info(world(), failure + reply.error);
        // A failed request holds the flag back for one second more. The record keeps whatever it
        // held before.
        co_await wait(1s);
        finished = true;
        co_return;
    }
    // A list of one loses only its own brackets, so that none inside the record is lost.
    std::string_view body = reply.body;
    // For example, [{"a":[1]}] becomes {"a":[1]}, with the inner list intact. The view points into
    // the reply, which outlives the parsing below.
    if (list_of_one && body.starts_with('[') && body.ends_with(']'))
        body = body.substr(1, body.size() - 2);
    if (const auto record = json_value::parse(body); record && record->is_object())
        pl = get_data_result::from_json(*record, {});
    else
        log_error(world(), "testjsno: the reply is not a player record");
    // The flag means only that the request is over; it is raised for an unusable reply as well.
    finished = true;
}

} // namespace vx
