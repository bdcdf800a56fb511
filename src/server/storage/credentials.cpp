/*
 * Issues and checks what players prove themselves with: tokens, passes for game servers, codes
 * sent for a contact, and proofs. A token leaves here once in plain and is found by its hash
 * afterwards. That hash also names the sign-in: sign_in_by_pass returns it, and sign_in_holds and
 * sign_in_device_is_banned take it. Expiry is strict throughout, so a row whose time equals `now`
 * has lapsed.
 */
#include "server/storage/credentials.h"

#include "protocol/game_pass.h"
#include "server/storage/secrets.h"

namespace vx::storage {
namespace {

constexpr int secret_length = 43; // 256 bits
constexpr int tokens_per_account = 10;
// Long enough to prove a second contact and to think of a name.
constexpr int proof_lifetime = 15 * 60;
constexpr timestamp token_lifetime = token_lifetime_days * 24 * 3600;
// A token is dated again at most this often, so that each start of the game does not write.
constexpr timestamp renewal_step = 24 * 3600;

// Takes lowercase hex digits only: '7' gives 7 and 'c' gives 12.
int hex_value(char digit) {
    return digit <= '9' ? digit - '0' : digit - 'a' + 10;
}

// The game key is kept under a pad that only the server's key makes, so a copy of the database forges no
// pass.
std::string wrapped(std::string_view key, std::string_view token_hash, std::string_view game_key) {
    // The hash gives each token a pad of its own. XOR undoes itself, so the same call wraps and
    // unwraps: key digit a (10) with pad digit 3 gives 9, and 9 with 3 gives a again.
    const std::string pad = keyed_hash_of(key, "game key of " + std::string(token_hash));
    std::string out(game_key.size(), '0');
    for (std::size_t i = 0; i < game_key.size() && i < pad.size(); ++i)
        out[i] = "0123456789abcdef"[hex_value(game_key[i]) ^ hex_value(pad[i])];
    return out;
}

// Looks both at the device a banned account was made on and at those its tokens were last tied to.
// Lapsed tokens count too, as their expiry is not asked.
bool device_hash_is_banned(transaction& t, std::string_view device_hash) {
    return t.exists("select 1 from accounts where ban <> 0 and device = ?", device_hash) ||
           t.exists("select 1 from tokens join accounts on accounts.uid = tokens.uid "
                    "where accounts.ban <> 0 and tokens.device = ?",
                    device_hash);
}

} // namespace

std::string issue_token(transaction& t, std::string_view key, int uid, timestamp now) {
    std::string token = random_text(secret_length);
    const std::string hash = hash_of(token);
    const int serial = t.value<int>("select max(serial) from tokens where uid = ?", uid).value_or(0) + 1;
    t.execute("insert into tokens (hash, uid, serial, expires_at, game_key) values (?, ?, ?, ?, ?)", hash,
              uid, serial, now + token_lifetime, wrapped(key, hash, game_key_of(token)));
    // Serials rise by one with each sign-in, so the eleventh deletes serial 1 and leaves 2 to 11.
    t.execute("delete from tokens where uid = ? and serial <= ?", uid, serial - tokens_per_account);
    return token;
}

std::optional<account> account_by_token(transaction& t, std::string_view token, timestamp now) {
    const auto uid =
        t.value<int>("select uid from tokens where hash = ? and expires_at > ?", hash_of(token), now);
    return uid ? account_by_uid(t, *uid) : std::nullopt;
}

void renew_token(transaction& t, std::string_view key, std::string_view token, std::string_view device,
                 timestamp now) {
    const std::string hash = hash_of(token);
    // Writes only if the token was last dated more than a day ago, when its expiry is less than 89
    // days off. A lapsed token is not brought back here.
    t.execute("update tokens set expires_at = ? where hash = ? and expires_at > ? and expires_at < ?",
              now + token_lifetime, hash, now, now + token_lifetime - renewal_step);
    // Also after the server's key has changed, which leaves the kept one unreadable.
    const std::string game_key = wrapped(key, hash, game_key_of(token));
    t.execute("update tokens set game_key = ? where hash = ? and game_key <> ?", game_key, hash, game_key);
    if (!device.empty())
        t.execute("update tokens set device = ? where hash = ? and device <> ?", hash_of(device), hash,
                  hash_of(device));
}

std::optional<account> revive_guest_token(transaction& t, std::string_view token, std::string_view device,
                                          timestamp now) {
    if (device.empty())
        return std::nullopt;
    const std::string hash = hash_of(token);
    // Matches only a lapsed token, and only on the device whose hash renew_token stored last.
    const auto uid = t.value<int>("select uid from tokens where hash = ? and expires_at <= ? and device = ?",
                                  hash, now, hash_of(device));
    auto owner = uid ? account_by_uid(t, *uid) : std::nullopt;
    if (!owner || !owner->is_guest())
        return std::nullopt;
    t.execute("update tokens set expires_at = ? where hash = ?", now + token_lifetime, hash);
    return owner;
}

// An expiry of 0 marks an undated token, which account_by_token would take as lapsed.
void date_undated_tokens(transaction& t, timestamp now) {
    t.execute("update tokens set expires_at = ? where expires_at = 0", now + token_lifetime);
}

std::optional<std::string> sign_in_by_pass(transaction& t, std::string_view key, const account& player,
                                           std::string_view pass, std::uint32_t cookie, timestamp now) {
    for (
        const auto& [hash, kept_key, last] : t.rows<std::string, std::string, std::int64_t>(
            "select hash, game_key, last_pass from tokens where uid = ? and expires_at > ? and game_key <> ''",
            player.uid, now)) {
        // Wrapping the kept key again gives the plain one, with which the pass is checked. If the
        // last pass accepted under this token had counter 5, another with 5 or less is refused,
        // and one with 6 is accepted and stored as the new mark.
        const auto counter = game_pass_counter(wrapped(key, hash, kept_key), player.username, pass, cookie);
        // A pass that was seen before, by whoever listened on the way, proves nothing.
        if (counter && *counter > last &&
            t.execute("update tokens set last_pass = ? where hash = ? and last_pass < ?", *counter, hash,
                      *counter) > 0)
            return hash;
    }
    return std::nullopt;
}

bool sign_in_holds(transaction& t, int uid, std::string_view sign_in, timestamp now) {
    return t.exists("select 1 from tokens where hash = ? and uid = ? and expires_at > ?", sign_in, uid, now);
}

bool device_is_banned(transaction& t, std::string_view device) {
    return !device.empty() && device_hash_is_banned(t, hash_of(device));
}

bool sign_in_device_is_banned(transaction& t, std::string_view sign_in) {
    const auto device = t.value<std::string>("select device from tokens where hash = ?", sign_in);
    // The stored value is a hash already, so it must not be hashed again.
    return device && !device->empty() && device_hash_is_banned(t, *device);
}

std::string issue_code(transaction& t, std::string_view key, std::string_view contact,
                       std::string_view requester, timestamp now) {
    std::string code = random_text(code_digits, alphabet::digits);
    const std::string salt = random_text(secret_length);
    // Removing the earlier code also drops its count of tries, so the new one starts from 0.
    t.execute("delete from codes where (contact = ? and requester = ?) or expires_at <= ?", contact,
              requester, now);
    t.execute(
        "insert into codes (contact, requester, salt, hash, tries, expires_at) values (?, ?, ?, ?, 0, ?)",
        contact, requester, salt, keyed_hash_of(key, salt + code), now + code_lifetime_minutes * 60);
    return code;
}

code_verdict try_code(transaction& t, std::string_view key, std::string_view contact, std::string_view code,
                      std::string_view requester, timestamp now) {
    const auto kept = first(t.rows<std::string, std::string>(
        "select salt, hash from codes where contact = ? and requester = ? and expires_at > ? and tries < ?",
        contact, requester, now, code_tries_per_requester));
    if (!kept)
        return code_verdict::none;
    const auto& [salt, hash] = *kept;
    if (!same_secret(hash, keyed_hash_of(key, salt + std::string(code)))) {
        // After five wrong guesses the lookup above finds nothing, so even the right code then
        // gives `none`. The count lasts only if the transaction commits: a caller that throws on a
        // wrong code would undo it.
        t.execute("update codes set tries = tries + 1 where contact = ? and requester = ?", contact,
                  requester);
        return code_verdict::wrong;
    }
    t.execute("delete from codes where contact = ?", contact);
    // The old row goes first so that the insert starts the 90 days afresh.
    t.execute("delete from known_requesters where (contact = ? and requester = ?) or until <= ?", contact,
              requester, now);
    t.execute("insert into known_requesters values (?, ?, ?)", contact, requester,
              now + known_requester_days * 24 * 3600);
    return code_verdict::right;
}

bool requester_is_known(transaction& t, std::string_view contact, std::string_view requester, timestamp now) {
    return t.exists("select 1 from known_requesters where contact = ? and requester = ? and until > ?",
                    contact, requester, now);
}

std::string issue_proof(transaction& t, std::string_view contact, timestamp now) {
    std::string proof = random_text(secret_length);
    t.execute("delete from proofs where expires_at <= ?", now);
    t.execute("insert into proofs values (?, ?, ?)", hash_of(proof), contact, now + proof_lifetime);
    return proof;
}

// Leaves the proof in place, so it can be shown again until it lapses or spend_proofs removes it.
bool proof_holds(transaction& t, std::string_view proof, std::string_view contact, timestamp now) {
    return t.exists("select 1 from proofs where hash = ? and contact = ? and expires_at > ?", hash_of(proof),
                    contact, now);
}

void spend_proofs(transaction& t, std::string_view contact) {
    t.execute("delete from proofs where contact = ?", contact);
}

// The period starts at the first use. With a limit of 3 and a period of 3600, a first use at 1000
// sets the renewal at 4600. A fourth use before then changes no row and gives false; at 4600 the
// row is deleted and counting restarts.
bool use_allowance(transaction& t, std::string_view name, int limit, int period, timestamp now) {
    t.execute("delete from allowances where renews_at <= ?", now);
    t.execute("insert into allowances values (?, 0, ?) on conflict do nothing", name, now + period);
    return t.execute("update allowances set used = used + 1 where name = ? and used < ?", name, limit) > 0;
}

// A row past its renewal counts as absent, since it stays until use_allowance next deletes it.
bool allowance_left(transaction& t, std::string_view name, int limit, timestamp now) {
    return !t.exists("select 1 from allowances where name = ? and renews_at > ? and used >= ?", name, now,
                     limit);
}

} // namespace vx::storage
