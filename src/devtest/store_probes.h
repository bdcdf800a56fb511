// Probes of what the game keeps and fetches: the preference store's speed, a search through saved matches,
// the merge of a translation file and the download of a player record.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/device/http_client.h"
#include "engine/scene.h"
#include "online/record/get_data_result.h"

namespace vx {

class PreferencesPerformanceTest final : public component {
private:
    void start() override;
};

// Logs each text file under the folder, at any depth, that holds the sample.
class chk_all_game final : public component {
public:
    std::filesystem::path folderPath = "all_match";
    std::string sample;
    std::vector<std::filesystem::path> found;

    void Starter();

private:
    void start() override { Starter(); }
};

// Puts the translations of the replacements file into a copy of the input file.
class test_translate final : public component {
public:
    std::filesystem::path inputFileName = "texts_uk.txt";
    std::filesystem::path replacementsFileName = "replacements.txt";
    std::filesystem::path outputFileName = "texts_fa.txt";

    // False, with the reason in the log, when a file cannot be read or written.
    bool merge();

private:
    void start() override { merge(); }
};

// Downloads the test account's player record from the test script.
class testjsno final : public component {
public:
    std::optional<get_data_result> pl;
    bool finished = false;

    // The same request as a form, whose reply is read as it comes.
    void post() { run(post_data()); }

private:
    void start() override { run(get_data()); }
    routine get_data();
    routine post_data();
    // The GET comes back as a list of one record, the form as the record itself.
    routine ask(http_request request, std::string failure, bool list_of_one);
    std::string test_account() const;
};

} // namespace vx
