// Runs the start-up scene. It leads straight to the menu, unless the setting "data_file" names a file:
// that one is first checked against the web host, and downloaded when it is missing or differs.
#pragma once

#include <filesystem>

#include "engine/scene.h"

namespace vx {

class DownloadManager;
class start_up_view;
struct download_status;
struct http_reply;

class game_data_chk final : public component {
public:
    game_data_chk();
    ~game_data_chk() override;

private:
    enum class file_state { no_storage, missing, present };

    void start() override;
    void update(float dt) override;

    void chk_data_validate();
    file_state checkOBBFile();
    routine chk_file_size();
    void wait_for_player(std::string_view message);
    void chkupdateavaible();
    routine uptavaible();
    task<http_reply> ask_host(std::string path);

    routine download_obb();
    void show_download(const download_status& status);
    void end_download(std::string_view outcome);
    void pause_dl();
    void ignore_valid_obb();
    routine chk_scne_loaded();
    routine reset_with_time(seconds delay);
    routine loadingprp(int numlvl, seconds delay);

    handle<start_up_view> view;
    std::filesystem::path expPath;
    std::string file_name;
    std::unique_ptr<DownloadManager> downloader;
    bool is_downloading = false;
    bool update_checked = false;
    routine_slot download_start;
};

} // namespace vx
