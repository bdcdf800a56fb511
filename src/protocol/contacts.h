// Phone numbers and e-mail addresses: what counts as one, on the sign-in screens and on the server alike.
#pragma once

#include <string>
#include <string_view>

namespace vx {

enum class contact_kind { phone, email };

std::string_view trim_blanks(std::string_view text);

// Trims, and turns Persian and Arabic-Indic digits into "0" to "9".
std::string NormalizeDigits(std::string_view text);
bool IsValidIranianMobile(std::string_view text);
bool IsValidEmail(std::string_view text);

// The one spelling under which a contact is kept ("09" and nine digits, or a lower-case address); empty when
// the text is not such a contact.
std::string canonical_contact(contact_kind kind, std::string_view text);

} // namespace vx
