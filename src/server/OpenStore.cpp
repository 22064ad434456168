/*
 * Picks the storage backend from the address's prefix and refuses what it doesn't recognise.
 */
#include "server/BoardStore.hpp"

namespace plv::server {

std::unique_ptr<BoardStore> OpenSqliteStore(const std::string &file);
std::unique_ptr<BoardStore> OpenPostgresStore(const std::string &address);

std::unique_ptr<BoardStore> OpenStore(const std::string &address) {
  // A bare "sqlite:" is refused too; "sqlite:a.db" opens "a.db".
  if (address.rfind("sqlite:", 0) == 0 && address.size() > 7)
    return OpenSqliteStore(address.substr(7));
  // The address goes on whole, scheme included.
  if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
    return OpenPostgresStore(address);
  // Not echoed: a PostgreSQL address may hold a password.
  throw StoreError("--db needs sqlite:FILE or postgresql://...");
}

} // namespace plv::server
