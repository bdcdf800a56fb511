// Messages between players and operators: news one way, and reports of players and errors the other.
#include "server/storage/credentials.h"
#include "server/storage/news.h"
#include "server/storage/operations.h"
#include "server/web/scripts.h"
#include "server/web/text_rules.h"

namespace vx::web {
namespace {

constexpr int reports_per_account_and_hour = 10;
constexpr int errors_per_address_and_hour = 300;
constexpr std::size_t max_field_letters = 4000;

std::string fields_as_json(const request& asked, std::initializer_list<const char*> names) {
    json_value kept = json_value::object();
    for (const char* name : names)
        kept.set(name, clean_text(asked.field(name), max_field_letters));
    return kept.dump();
}

// The most that an error's field keeps, as stored (in JSON, with its escapes): a stranger's upload may hold
// any text, and every error reported costs the operator's table this much.
struct error_field {
    const char* name;
    std::size_t bytes;
};
constexpr error_field error_fields[] = {{"type", 32},        {"logString", 1024},     {"stackTrace", 3072},
                                        {"deviceModel", 64}, {"deviceOSVersion", 64}, {"appVersion", 32},
                                        {"currentTime", 32}};

// The longest start of the field whose JSON text takes at most its bytes.
std::string error_text(const request& asked, const error_field& field) {
    std::string text = clean_text(asked.field(field.name), field.bytes);
    for (std::size_t letters = field.bytes;;) {
        const std::size_t stored = json_value(text).dump().size() - 2; // without its quotes
        if (stored <= field.bytes)
            return text;
        letters = std::max<std::size_t>(letters * field.bytes / stored, 1) - 1;
        text = clean_text(text, letters);
    }
}

} // namespace

reply news_script(const site& at, const request& asked) {
    return at.database.read([&](transaction& t) {
        const auto player = caller_named(t, asked, "email");
        if (!player)
            return forbidden();
        json_value list = json_value::array();
        for (const auto& item : storage::news_for(t, player->username))
            list.push(json_value::object({{"uid", item.number},
                                          {"nm_news", item.number},
                                          {"nm_update", item.revision},
                                          {"is_dm", !item.addressee.empty()},
                                          {"for_user", item.addressee},
                                          {"subject_msg", item.subject},
                                          {"txt_msg", item.body},
                                          {"have_link", !item.link.empty()},
                                          {"link_address", item.link},
                                          {"have_pic", !item.picture.empty()},
                                          {"pic_address", item.picture}}));
        return json(json_value::object({{"list_news", list}}));
    });
}

reply report_script(const site& at, const request& asked) {
    if (auto refused = write_refused(at, asked))
        return *refused;
    return at.database.write([&](transaction& t) {
        const auto player = caller_named(t, asked, "usernameplayer");
        if (!player || !storage::use_allowance(t, "reports by " + player->username,
                                               reports_per_account_and_hour, 3600, at.now()))
            return word("cantupdate");
        storage::add_report(t, storage::report_kind::player,
                            {at.now(), player->username,
                             fields_as_json(asked, {"roomid", "players", "toggles", "report_details"})});
        return word("updated");
    });
}

reply error_log_script(const site& at, const request& asked) {
    if (auto refused = write_refused(at, asked))
        return *refused;
    return at.database.write([&](transaction& t) {
        if (!address_may(t, asked, "errors", errors_per_address_and_hour, at.now()))
            return word("cantupdate");
        const auto player = caller(t, asked);
        json_value kept = json_value::object();
        for (const error_field& field : error_fields)
            kept.set(field.name, error_text(asked, field));
        // A full table gives up first the errors of whoever sent the most: of an account, or else of an
        // address, as the hourly limit counts them.
        storage::add_report(t, storage::report_kind::error,
                            {at.now(), player ? player->username : requester_of(asked), kept.dump()});
        return word("updated");
    });
}

} // namespace vx::web
