// The account that this profile is signed in to, and the proofs of contacts that it has earned in this run.
// A profile keeps one account for each back end, so trying another server costs nothing.
#pragma once

#include <map>

#include "online/back_end.h"
#include "protocol/contacts.h"

namespace vx {

enum class sign_in_kind { new_account, new_guest, existing_account };

class account_session {
public:
    // Puts aside the account of the back end that was used last, and takes out that of this one.
    explicit account_session(back_end& host);

    void sign_in(sign_in_kind kind, const std::string& account_id, const std::string& name,
                 const std::string& token);
    // For when the back end no longer knows the token: the sign-in screens come back.
    void sign_out();

    // Another account has been signed in to, so what was downloaded belongs to somebody else.
    event<> on_account_changed;
    // The guest account is a full one now, so a server that was told otherwise at sign-in must hear it again.
    event<> on_guest_converted;
    event<> on_signed_out;

    void keep_proof(contact_kind kind, const std::string& contact, std::string proof);
    // Empty when there is none.
    std::string proof_of(contact_kind kind, const std::string& contact) const;

private:
    back_end& host;
    std::map<std::string, std::string> proofs;
};

} // namespace vx
