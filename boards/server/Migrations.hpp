#pragma once
#include "boards/server/Sql.hpp"

namespace boards {

// Brings the database up to the newest schema; safe when several servers start at once.
// Returns the schema version it is at.
int applyMigrations(SqlSession& session);

} // namespace boards
