// The one schema of both databases, as a list of migrations.
#pragma once

namespace vx::storage {

class transaction;

// Applies the steps that the database has not seen. Throws when it was made by a newer server.
void migrate(transaction& t);

} // namespace vx::storage
