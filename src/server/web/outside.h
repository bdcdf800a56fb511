// The server's calls to other services: delivering codes, and asking the sign-in provider about a token.
#pragma once

#include "protocol/contacts.h"

#include <optional>
#include <string>

namespace vx {
struct server_config;
}

namespace vx::web {

// Call once before any thread uses the functions below.
void prepare_outside_calls();

enum class delivery { sent, left_in_outbox, failed };

delivery deliver_code(const server_config& config, contact_kind kind, const std::string& contact,
                      const std::string& code);

// The address that the provider vouches for, if the identity token is good and was made for this game.
std::optional<std::string> email_of_identity_token(const server_config& config, const std::string& token);

} // namespace vx::web
