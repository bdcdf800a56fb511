// Login tokens, one-time codes and the proofs that codes earn. Only their hashes are kept.
#pragma once

#include "server/storage/accounts.h"

namespace vx::storage {

// Each sign-in gets its own token; the oldest is forgotten once an account has signed in on many devices.
std::string issue_token(transaction& t, int uid);
std::optional<account> account_by_token(transaction& t, std::string_view token);

inline constexpr int code_lifetime_minutes = 10;
inline constexpr int code_tries = 5;

// Replaces the contact's earlier code.
std::string issue_code(transaction& t, std::string_view contact, timestamp now);
enum class code_verdict { right, wrong, none };
// A code is gone after the right answer, or after too many wrong ones.
code_verdict try_code(transaction& t, std::string_view contact, std::string_view code, timestamp now);

// A proof says that its bearer held the contact a moment ago.
std::string issue_proof(transaction& t, std::string_view contact, timestamp now);
bool proof_holds(transaction& t, std::string_view proof, std::string_view contact, timestamp now);
void spend_proofs(transaction& t, std::string_view contact);

// Counts one use of something that may happen `limit` times in `period` seconds; false when none is left.
bool use_allowance(transaction& t, std::string_view name, int limit, int period, timestamp now);

} // namespace vx::storage
