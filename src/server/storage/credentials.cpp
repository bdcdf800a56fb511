#include "server/storage/credentials.h"

#include "server/storage/secrets.h"

namespace vx::storage {
namespace {

constexpr int secret_length = 43; // 256 bits
constexpr int code_length = 6;
constexpr int tokens_per_account = 10;
// Long enough to prove a second contact and to think of a name.
constexpr int proof_lifetime = 15 * 60;

} // namespace

std::string issue_token(transaction& t, int uid) {
    std::string token = random_text(secret_length);
    const int serial = t.value<int>("select max(serial) from tokens where uid = ?", uid).value_or(0) + 1;
    t.execute("insert into tokens values (?, ?, ?)", hash_of(token), uid, serial);
    t.execute("delete from tokens where uid = ? and serial <= ?", uid, serial - tokens_per_account);
    return token;
}

std::optional<account> account_by_token(transaction& t, std::string_view token) {
    const auto uid = t.value<int>("select uid from tokens where hash = ?", hash_of(token));
    return uid ? account_by_uid(t, *uid) : std::nullopt;
}

std::string issue_code(transaction& t, std::string_view contact, timestamp now) {
    std::string code = random_text(code_length, alphabet::digits);
    const std::string salt = random_text(secret_length);
    t.execute("delete from codes where contact = ? or expires_at <= ?", contact, now);
    t.execute("insert into codes values (?, ?, ?, 0, ?)", contact, salt, hash_of(salt + code),
              now + code_lifetime_minutes * 60);
    return code;
}

code_verdict try_code(transaction& t, std::string_view contact, std::string_view code, timestamp now) {
    const auto kept = first(t.rows<std::string, std::string>(
        "select salt, hash from codes where contact = ? and expires_at > ? and tries < ?", contact, now,
        code_tries));
    if (!kept)
        return code_verdict::none;
    const auto& [salt, hash] = *kept;
    if (!same_secret(hash, hash_of(salt + std::string(code)))) {
        t.execute("update codes set tries = tries + 1 where contact = ?", contact);
        return code_verdict::wrong;
    }
    t.execute("delete from codes where contact = ?", contact);
    return code_verdict::right;
}

std::string issue_proof(transaction& t, std::string_view contact, timestamp now) {
    std::string proof = random_text(secret_length);
    t.execute("delete from proofs where expires_at <= ?", now);
    t.execute("insert into proofs values (?, ?, ?)", hash_of(proof), contact, now + proof_lifetime);
    return proof;
}

bool proof_holds(transaction& t, std::string_view proof, std::string_view contact, timestamp now) {
    return t.exists("select 1 from proofs where hash = ? and contact = ? and expires_at > ?", hash_of(proof),
                    contact, now);
}

void spend_proofs(transaction& t, std::string_view contact) {
    t.execute("delete from proofs where contact = ?", contact);
}

bool use_allowance(transaction& t, std::string_view name, int limit, int period, timestamp now) {
    t.execute("delete from allowances where renews_at <= ?", now);
    t.execute("insert into allowances values (?, 0, ?) on conflict do nothing", name, now + period);
    return t.execute("update allowances set used = used + 1 where name = ? and used < ?", name, limit) > 0;
}

} // namespace vx::storage
