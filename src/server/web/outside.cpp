/*
 * Delivers login codes by mail, by SMS or into a local folder, and asks an identity provider which
 * email address a token stands for. Each network call builds its own `transfer`, which sets the
 * common limits first, then takes the options of its protocol and blocks in `perform` until the
 * exchange ends or times out. Failures come back as return values, and the callers here turn them
 * into a delivery state or an empty result.
 */
#include "server/web/outside.h"

#include "server/config.h"
#include "server/storage/credentials.h"
#include "server/storage/secrets.h"

#include <curl/curl.h>
#include <fmt/chrono.h>
#include <spdlog/spdlog.h>

#include <fstream>

namespace vx::web {
namespace {

constexpr long time_out_seconds = 15;
constexpr std::size_t max_reply = 64 * 1024;

class transfer {
public:
    // libcurl keeps the address of `received`, so a transfer must stay where it was built. Without
    // signals, time-outs are fit for a process with several threads; with FAILONERROR, an HTTP
    // status of 400 or more makes `perform` fail.
    transfer(const std::string& url, const char* protocols) {
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, protocols);
        set(CURLOPT_TIMEOUT, time_out_seconds);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_FAILONERROR, 1L);
        set(CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        set(CURLOPT_WRITEDATA, &received);
        set(
            CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t, std::size_t size, void* text) {
                // Any count other than `size` makes libcurl abort: a reply of 65,536 bytes passes,
                // one byte more fails the transfer.
                return static_cast<std::string*>(text)->append(data, size).size() <= max_reply ? size : 0;
            });
    }

    // libcurl reads the value as a variadic argument of the option's type, so numbers must be
    // passed as long, hence 1L and the casts.
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle.get(), option, value);
    }

    // libcurl does not copy the list, so the member keeps it alive. Call this once per transfer: a
    // second call frees the list that the first option still points to.
    void set_list(CURLoption option, const std::string& only_entry) {
        list.reset(curl_slist_append(nullptr, only_entry.c_str()));
        set(option, list.get());
    }

    // Makes the request a POST. The body must be copied, since `form` ends with this call. Fields
    // a = "1 2" and b = "x&y" become a=1%202&b=x%26y.
    void set_form(std::initializer_list<std::pair<std::string, std::string>> fields) {
        std::string form;
        for (const auto& [name, value] : fields)
            form += (form.empty() ? "" : "&") + escape(name) + '=' + escape(value);
        set(CURLOPT_COPYPOSTFIELDS, form.c_str());
    }

    // Logs the purpose and libcurl's error text, not the recipient or the message, which may hold
    // a code.
    bool perform(std::string_view purpose) {
        const CURLcode outcome = curl_easy_perform(handle.get());
        if (outcome != CURLE_OK)
            spdlog::warn("{} failed: {}", purpose, curl_easy_strerror(outcome));
        return outcome == CURLE_OK;
    }

    std::string received;

private:
    std::string escape(const std::string& text) {
        const std::unique_ptr<char, decltype(&curl_free)> escaped(
            curl_easy_escape(handle.get(), text.data(), static_cast<int>(text.size())), curl_free);
        return escaped.get();
    }

    // Declared before the handle so that it is destroyed after it, as the handle may still point
    // to the list.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
};

bool send_mail(const server_config& config, const std::string& address, const std::string& text) {
    const mail_config& mail = config.mail;
    const std::string message =
        fmt::format("Date: {:%a, %d %b %Y %H:%M:%S} +0000\r\nFrom: Vantorix <{}>\r\nTo: <{}>\r\n"
                    "Message-ID: <{}@{}>\r\nSubject: Vantorix\r\nMIME-Version: 1.0\r\n"
                    "Content-Type: text/plain; charset=utf-8\r\n"
                    "Content-Transfer-Encoding: 8bit\r\n\r\n{}\r\n",
                    fmt::gmtime(static_cast<std::time_t>(config.clock())), mail.from, address,
                    storage::random_text(24), config.public_host, text);
    // A view into `message` that the read callback shortens as it sends; both must outlive
    // `perform`.
    std::string_view unsent = message;

    transfer smtp(mail.url, "smtp,smtps");
    // Codes and the password leave this machine only under TLS.
    if (!is_private_channel("http" + mail.url.substr(std::string_view("smtp").size())))
        smtp.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!mail.user.empty()) {
        smtp.set(CURLOPT_USERNAME, mail.user.c_str());
        smtp.set(CURLOPT_PASSWORD, mail.password.c_str());
    }
    smtp.set(CURLOPT_MAIL_FROM, mail.from.c_str());
    smtp.set_list(CURLOPT_MAIL_RCPT, address);
    smtp.set(CURLOPT_UPLOAD, 1L);
    smtp.set(CURLOPT_READDATA, &unsent);
    smtp.set(
        CURLOPT_READFUNCTION, +[](char* buffer, std::size_t, std::size_t room, void* rest) {
            auto& remaining = *static_cast<std::string_view*>(rest);
            // Copies at most `room` bytes. Once nothing is left it returns 0, which tells libcurl
            // that the mail is complete.
            const std::size_t copied = remaining.copy(buffer, room);
            remaining.remove_prefix(copied);
            return copied;
        });
    return smtp.perform("sending mail");
}

bool send_sms(const sms_config& sms, const std::string& number, const std::string& text) {
    transfer gateway(sms.url, "http,https");
    if (!sms.authorization.empty())
        gateway.set_list(CURLOPT_HTTPHEADER, "Authorization: " + sms.authorization);
    gateway.set_form({{sms.number_field, number}, {sms.text_field, text}});
    return gateway.perform("sending an SMS");
}

bool leave_in_outbox(const server_config& config, const std::string& contact, const std::string& text) {
    namespace fs = std::filesystem;
    fs::create_directories(config.outbox());
    // The files hold codes in plain text, so only the owner may enter the folder.
    fs::permissions(config.outbox(), fs::perms::owner_all);

    const auto expired =
        fs::file_time_type::clock::now() - std::chrono::minutes(storage::code_lifetime_minutes);
    // Another call may remove a file between the listing and these steps; with an error code that
    // is passed over instead of thrown.
    std::error_code gone_already;
    for (const auto& entry : fs::directory_iterator(config.outbox()))
        if (entry.last_write_time(gone_already) < expired)
            fs::remove(entry, gone_already);

    // Named by a hash, since an address may hold a slash; a new code replaces the contact's last.
    std::ofstream file(config.outbox() / (storage::hash_of(contact).substr(0, 16) + ".txt"));
    // The flush comes before the check, so a failed write counts as a failure here and is not lost
    // when the file closes.
    return static_cast<bool>(file << "To: " << contact << '\n' << text << std::endl);
}

} // namespace

void prepare_outside_calls() {
    // Run this once at start-up, before other threads use libcurl, as global initialisation is not
    // thread-safe in every build of it.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

// The outbox serves only a kind of contact whose service has no URL configured. A configured
// service that fails gives `failed`, with no fall back to the outbox.
delivery deliver_code(const server_config& config, contact_kind kind, const std::string& contact,
                      const std::string& code) {
    const std::string text = "کد ورود شما به زرمیتان: " + code;
    if (kind == contact_kind::email && !config.mail.url.empty())
        return send_mail(config, contact, text) ? delivery::sent : delivery::failed;
    if (kind == contact_kind::phone && !config.sms.url.empty())
        return send_sms(config.sms, contact, text) ? delivery::sent : delivery::failed;
    return leave_in_outbox(config, contact, text) ? delivery::left_in_outbox : delivery::failed;
}

// Empty when no client id is configured, the provider refuses the token or a claim does not hold.
std::optional<std::string> email_of_identity_token(const server_config& config, const std::string& token) {
    if (config.provider.client_id.empty() || token.empty())
        return std::nullopt;
    transfer provider(config.provider_token_info_url, "http,https");
    provider.set_form({{"id_token", token}});
    if (!provider.perform("checking an identity token"))
        return std::nullopt;

    const json_value claims = json_value::parse(provider.received).value_or(json_value());
    // The claim is accepted as a JSON boolean or as the string "true".
    const bool verified = claims["email_verified"].flag() || claims["email_verified"].text() == "true";
    std::string email = canonical_contact(contact_kind::email, claims["email"].text());
    // The audience must be our own client id, or a token issued to another application would log
    // its owner in here.
    if (claims["aud"].text() != config.provider.client_id || !verified || email.empty())
        return std::nullopt;
    return email;
}

} // namespace vx::web
