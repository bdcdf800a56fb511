// Login tokens, one-time codes and the proofs that codes earn. Only their hashes are kept; the hashes of
// codes, which are short, and the game servers' keys are under the server's key (`key`), which the database
// never holds.
#pragma once

#include "server/storage/accounts.h"

namespace vx::storage {

// A token that no game has brought for this long lapses (a guest's may be taken back, below); each start of
// the game renews it.
inline constexpr int token_lifetime_days = 90;

// Each sign-in gets its own token; the oldest is forgotten once an account has signed in on many devices.
std::string issue_token(transaction& t, std::string_view key, int uid, timestamp now);
std::optional<account> account_by_token(transaction& t, std::string_view token, timestamp now);
// At the start of the game: the token lives on, tied to the device that brought it. A token from before the
// game servers' keys gets one.
void renew_token(transaction& t, std::string_view key, std::string_view token, std::string_view device,
                 timestamp now);
// A guest has no contact to sign in again with, so its token, lapsed for want of use, is taken back at the
// start of the game on the device that it was last tied to; elsewhere it stays lapsed, as a member's does.
std::optional<account> revive_guest_token(transaction& t, std::string_view token, std::string_view device,
                                          timestamp now);
// Gives tokens from before expiry a full lifetime from now.
void date_undated_tokens(transaction& t, timestamp now);

// The sign-in (a token's hash) whose game key made this pass for a connection admitted with `cookie`, which
// nobody has shown before; see protocol/game_pass.h.
std::optional<std::string> sign_in_by_pass(transaction& t, std::string_view key, const account& player,
                                           std::string_view pass, std::uint32_t cookie, timestamp now);
bool sign_in_holds(transaction& t, int uid, std::string_view sign_in, timestamp now);
// A device on which an account banned from the game was made or signed in.
bool device_is_banned(transaction& t, std::string_view device);
bool sign_in_device_is_banned(transaction& t, std::string_view sign_in);

inline constexpr int code_lifetime_minutes = 10;
// Strangers may try about 250 codes an hour at one contact (see the web's code scripts), which would find one
// of six digits with a chance of 89% in a year, and finds one of eight with a chance of 2%.
inline constexpr int code_digits = 8;
// Each requester (an address) gets its own code for a contact, and has a few tries at it; nobody else can
// try it, so a stranger's requests and wrong guesses neither replace nor spend the owner's code.
inline constexpr int code_tries_per_requester = 5;
// A requester that proved a contact is known as its owner for this long.
inline constexpr int known_requester_days = 90;

// Replaces this requester's earlier code for the contact; other requesters' codes stand.
std::string issue_code(transaction& t, std::string_view key, std::string_view contact,
                       std::string_view requester, timestamp now);
enum class code_verdict { right, wrong, none };
// Tries the requester's own code. A code is gone after the right answer, which also ends the contact's other
// codes, or after too many wrong ones.
code_verdict try_code(transaction& t, std::string_view key, std::string_view contact, std::string_view code,
                      std::string_view requester, timestamp now);
// Whether this requester has given a right code for the contact in the last `known_requester_days`.
bool requester_is_known(transaction& t, std::string_view contact, std::string_view requester, timestamp now);

// A proof says that its bearer held the contact a moment ago.
std::string issue_proof(transaction& t, std::string_view contact, timestamp now);
bool proof_holds(transaction& t, std::string_view proof, std::string_view contact, timestamp now);
void spend_proofs(transaction& t, std::string_view contact);

// Counts one use of something that may happen `limit` times in `period` seconds; false when none is left.
bool use_allowance(transaction& t, std::string_view name, int limit, int period, timestamp now);
// Whether such a use is left, without counting one.
bool allowance_left(transaction& t, std::string_view name, int limit, timestamp now);

} // namespace vx::storage
