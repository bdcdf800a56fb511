// The names that the game and the web back end share: scripts, headers and the main script's operations.
// docs/web-api.md describes each request.
#pragma once

#include <array>
#include <string_view>

namespace vx {

namespace web_script {
inline constexpr char main[] = "/vantorix.php";
inline constexpr char report[] = "/report.php";
inline constexpr char settings_file[] = "/sv_var_s9.txt";
inline constexpr char signup[] = "/vantorix_signup.php";
inline constexpr char send_phone_code[] = "/apt/send_otp.php";
inline constexpr char verify_phone_code[] = "/apt/verify_otp.php";
inline constexpr char send_email_code[] = "/apt/send_email_otp.php";
inline constexpr char verify_email_code[] = "/apt/verify_email_otp.php";
inline constexpr char invite[] = "/vantorix_invite.php";
inline constexpr char battle_pass[] = "/vantorix_battle_pass_s2.php";
inline constexpr char previous_battle_pass[] = "/vantorix_battle_pass_s1.php";
inline constexpr char news[] = "/vantorix_news.php";
inline constexpr char friends[] = "/vantorix_friends.php";
inline constexpr char clan[] = "/vantorix_clan.php";
inline constexpr char error_log[] = "/vantorix_log.php";
inline constexpr char record_test[] = "/testnewcode.php";
inline constexpr char file_size[] = "/chk_file.php";
inline constexpr char downloads[] = "/dl/";
inline constexpr char contact_page[] = "/contact.html";
} // namespace web_script

namespace web_header {
// The request key of the account and code scripts.
inline constexpr char api_key[] = "X-API-KEY";
// Shows that the caller owns the account that the request names.
inline constexpr char login_token[] = "X-Login-Token";
// The proofs that verified codes have earned, separated by commas.
inline constexpr char contact_proof[] = "X-Contact-Proof";
// Ties a match's start, result and bonus together, so that a repeated request is booked once.
inline constexpr char match_id[] = "X-Match-Id";
} // namespace web_header

// The values of "stuff" in the main script.
namespace web_operation {
inline constexpr char check_player[] = "chkuser";
inline constexpr char link_account[] = "link";
inline constexpr char player_record[] = "getdatapl";
inline constexpr char computer_players[] = "getdatabot";
inline constexpr char game_servers[] = "multisvaddress_s9";
inline constexpr char settings_values[] = "getdatasv";
inline constexpr char newest_version[] = "uptavaible";
inline constexpr char cloud_restore[] = "get_data";
inline constexpr char match_start[] = "gamestart";
inline constexpr char match_won[] = "game_end_win";
inline constexpr char match_lost[] = "game_end_loose";
inline constexpr char match_unscored[] = "game_end_unscored";
inline constexpr char bonus_experience[] = "addxp";
inline constexpr char upload_stocks[] = "uptmissile_new";
inline constexpr char rename[] = "changename_new";
inline constexpr char older_rename[] = "changename";
inline constexpr char check_special_name[] = "chkspecialname";
inline constexpr char reserve_special_name[] = "buyspecialname";
inline constexpr char rank[] = "getmyrank";
inline constexpr char season_rank[] = "getmyranks1";
inline constexpr char score_board[] = "getdatascoreboard";
inline constexpr char start_crate[] = "openingsupply";
inline constexpr char open_crate[] = "opensupply";
} // namespace web_operation

// The per-faction statistics of the player record; the faction's index is appended to each.
namespace statistic {
inline constexpr char wins[] = "nmwincountcountry";
inline constexpr char best_win_time[] = "besttimewincountry";
inline constexpr char flawless_wins[] = "countrywitouthexplodebuilding";
inline constexpr char current_streak[] = "lastplywithoutloosecntry";
inline constexpr char longest_streak[] = "mxplywithoutloosecntry";
inline constexpr char most_buildings[] = "maxexplodebuilding";
inline constexpr char most_missiles[] = "mxshoot_missile";

inline constexpr std::array<std::string_view, 7> all{
    wins, best_win_time, flawless_wins, current_streak, longest_streak, most_buildings, most_missiles};
inline constexpr int factions = 9;
} // namespace statistic

inline constexpr int crate_slots = 4;
enum class crate_status { none = 0, closed = 1, opening = 2 };

} // namespace vx
