/*
 * Keeps the signed-in account in the store and the proofs of verified contacts in a map. The
 * constructor exchanges the stored account when the server differs from the last one, so each
 * server has its own login. sign_in and sign_out rewrite the stored keys first and raise their
 * events afterwards, so subscribers find the new state.
 */
#include "online/account/account_session.h"

#include "core/safe_calculator.h"

namespace vx {
namespace {

// Everything else about an account comes back with its record.
constexpr const char* account_keys[] = {"email", "login_token", "name", "singup", "quest", "match_reports"};

} // namespace

account_session::account_session(back_end& host) : host(host) {
    safeCalculator& store = host.store;
    // The id alone is whatever a server claims; with the address, none can fish for another's token.
    // A server on this machine may come back on another port.
    const bool local = host.address.web.starts_with("http://127.0.0.1:");
    const std::string server = host.address.id + '@' + (local ? "local" : host.address.web);
    // On the first start the default is the present server, so nothing is moved.
    const std::string last = store.GetString("account_server", server);
    if (last != server) {
        // The values are put aside under the old server's prefix, then replaced by those of the
        // new one. A server not seen before yields empty values, so no login is carried over to
        // it.
        for (const char* key : account_keys) {
            store.set_chksum(last + '/' + key, store.GetString(key, ""), false);
            store.set_chksum(key, store.GetString(server + '/' + key, ""), false);
        }
    }
    store.set_chksum("account_server", server);
}

void account_session::sign_in(sign_in_kind kind, const std::string& account_id, const std::string& name,
                              const std::string& token) {
    safeCalculator& store = host.store;
    // Worked out before the writes below, which replace the very id and guest mark compared here.
    const bool changed = account_id != host.account_id();
    const bool guest = kind == sign_in_kind::new_guest, converted = !changed && host.is_guest() && !guest;
    store.set_chksum("email", account_id, false);
    store.set_chksum("login_token", token, false);
    store.set_chksum("name", name, false);
    store.set_chksum("quest", guest ? 1 : 0, false);
    store.set_chksum("singup", guest ? 0 : 1, false);
    // A new account or guest begins from zero; an existing account keeps its counters.
    if (kind != sign_in_kind::existing_account) {
        for (const char* progress : {"xp", "wincount", "looscount", "noendgame"})
            store.set_chksum(progress, 0, false);
        store.set_chksum("quality", 5, false);
    }
    if (changed)
        store.set_chksum("match_reports", "", false);
    store.flush();
    // At most one event is raised: a guest who gets another id counts as changed, not converted,
    // and signing in again to the same full account raises none.
    if (changed)
        on_account_changed();
    else if (converted)
        on_guest_converted();
}

// Only the two marks are cleared; the id, token and name stay in the store.
void account_session::sign_out() {
    host.store.set_chksum("quest", 0, false);
    host.store.set_chksum("singup", 0);
    on_signed_out();
}

void account_session::keep_proof(contact_kind kind, const std::string& contact, std::string proof) {
    // Filing and lookup both use the canonical form, so a contact written differently still finds
    // its proof. A newer proof replaces the older.
    proofs[canonical_contact(kind, contact)] = std::move(proof);
}

std::string account_session::proof_of(contact_kind kind, const std::string& contact) const {
    const auto found = proofs.find(canonical_contact(kind, contact));
    return found == proofs.end() ? "" : found->second;
}

} // namespace vx
