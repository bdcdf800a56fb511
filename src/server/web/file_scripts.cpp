// What anyone may fetch: the settings file, downloads and the home page.
#include "protocol/web_api.h"
#include "server/config.h"
#include "server/web/scripts.h"

#include <algorithm>
#include <cctype>

namespace vx::web {
namespace {

// Only plain names count, so nothing outside the folder can be asked for.
std::optional<std::filesystem::path> offered_file(const site& at, std::string_view name) {
    // The parameter is an unsigned char because isalnum is undefined for negative values, which a
    // plain char may hold for bytes above 127. Neither slash nor backslash is in the set.
    const auto plain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; };
    // A leading dot is refused as well, which rules out ".." and hidden files; an empty name would
    // stand for the folder itself.
    if (name.empty() || name.front() == '.' || !std::ranges::all_of(name, plain))
        return std::nullopt;
    // With an error code to fill, the check answers false for an unreadable path instead of
    // throwing.
    std::error_code unreadable;
    const auto path = at.config.downloads() / name;
    return std::filesystem::is_regular_file(path, unreadable) ? std::optional(path) : std::nullopt;
}

} // namespace

reply settings_file(const site& at, const request&) {
    return {.body = at.game.settings_file, .content_type = "application/json; charset=utf-8"};
}

reply file_size_script(const site& at, const request& asked) {
    const auto file = offered_file(at, asked.field("filename"));
    return word(file ? std::to_string(std::filesystem::file_size(*file)) : "select file");
}

reply download(const site& at, const request& asked) {
    // What follows the prefix is the file's name. substr throws when the path is shorter than the
    // prefix, so route only paths that begin with it here.
    const auto file = offered_file(at, asked.path.substr(std::string_view(web_script::downloads).size()));
    return file ? reply{.content_type = "application/octet-stream", .file = *file} : not_found();
}

reply home_page(const site& at, const request&) {
    const std::string& contact = at.config.support_contact;
    return word("زرمیتان\n\n" +
                (contact.empty() ? "برای پشتیبانی با مدیر این سرور تماس بگیرید." : "پشتیبانی: " + contact));
}

} // namespace vx::web
