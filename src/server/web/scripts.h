// The back end's scripts. By the time one runs, its method and request key have been checked.
#pragma once

#include "server/web/site.h"

namespace vx::web {

reply main_script(const site& at, const request& asked);
reply record_test_script(const site& at, const request& asked);
// What the main script answers in place of an operation that it will not run.
reply main_script_refusal(const request& asked);

reply signup_script(const site& at, const request& asked);
reply send_phone_code_script(const site& at, const request& asked);
reply verify_phone_code_script(const site& at, const request& asked);
reply send_email_code_script(const site& at, const request& asked);
reply verify_email_code_script(const site& at, const request& asked);

reply invite_script(const site& at, const request& asked);
reply battle_pass_script(const site& at, const request& asked);
reply previous_battle_pass_script(const site& at, const request& asked);
reply news_script(const site& at, const request& asked);
reply friends_script(const site& at, const request& asked);
reply clan_script(const site& at, const request& asked);

reply report_script(const site& at, const request& asked);
reply error_log_script(const site& at, const request& asked);

reply settings_file(const site& at, const request& asked);
reply file_size_script(const site& at, const request& asked);
reply download(const site& at, const request& asked);
reply home_page(const site& at, const request& asked);

} // namespace vx::web
