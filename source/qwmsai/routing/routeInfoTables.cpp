/*
 * Hands out 32-bit handles for route-information tables and forwards attribute reads and writes to
 * the table behind a handle. Open builds and initializes a table, registers it with the shared
 * token manager and records the token in a locked set. The other calls go through findTable(),
 * which consults that set before it asks the token manager for the pointer. Close takes the handle
 * out of the set, then drops the token and deletes the table.
 */
#include "qwmsai/routing/routeInfoTables.h"

#include <memory>
#include <mutex>
#include <set>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storageClasses.h"
#include "qwlzb2u/routeInfoTable.h"
#include "qwmarlet/raise.h"
#include "qwmsai/tasks/taskTokens.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using nQWLZB220::tRouteInfoTable;

/// The handles that an open issued and no close has taken back. Tokens of the shared token manager name
/// objects of every kind; only these name tables.
struct tOpenTables {
  std::mutex lock;
  std::set<std::uint32_t> handles;
};

// Allocated once and never deleted, so the set and its lock remain usable while other static
// objects are being destroyed at exit.
tOpenTables& openTables() {
  static tOpenTables* tables = new tOpenTables;
  return *tables;
}

/// The table of the handle; null with -50020 for a handle that names none.
tRouteInfoTable* findTable(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  {
    // The set must be asked first: a token of another kind of object would resolve to a pointer
    // that the cast below would wrongly treat as a table. The lock covers only this lookup, not
    // the use of the table.
    std::lock_guard hold(openTables().lock);
    if (!openTables().handles.contains(handle)) {
      raise(status, kErrorTokenUnknown);
      return nullptr;
    }
  }
  return static_cast<tRouteInfoTable*>(tTokenManager::getPointer(handle, status));
}

}  // namespace

void MAPIDAQmetaRoutingOpen(std::uint32_t& handle, tStatus2& status) {
  if (status.isFatal()) return;
  std::unique_ptr<tRouteInfoTable> table;
  try {
    table = std::make_unique<tRouteInfoTable>(status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  // The table is null when the allocation failed; the status then holds the out-of-memory error
  // and the next test returns with handle 0.
  if (table) table->initialize(status);
  if (status.isFatal()) {
    handle = 0;
    return;
  }
  // Held over both registrations, so no other thread can see the set between the making of the
  // token and its insertion.
  std::lock_guard hold(openTables().lock);
  const std::uint32_t token = tTokenManager::addPointer(table.get(), status);
  handle = status.isFatal() ? 0 : token;
  if (status.isFatal()) return;
  try {
    openTables().handles.insert(token);
  } catch (const std::bad_alloc&) {
    // The token is withdrawn under a separate status, so a failure in the undoing cannot get in
    // the way of the out-of-memory error.
    tStatus2 undoing;
    tTokenManager::deleteToken(token, undoing);
    handle = 0;
    return raise(status, kErrorOutOfMemory);
  }
  // Ownership passes to the handle only now, after both registrations; on every earlier return the
  // unique_ptr frees the table.
  table.release();
}

void MAPIDAQmetaRoutingGetU32Attribute(std::uint32_t handle, std::uint32_t attribute, std::uint32_t& value,
                                       tStatus2& status) {
  if (tRouteInfoTable* table = findTable(handle, status)) {
    // Read into a local first, so the caller's value stays as it was when the read fails.
    const std::uint32_t read = table->getU32(attribute, status);
    if (status.isNotFatal()) value = read;
  }
}

void MAPIDAQmetaRoutingSetU32Attribute(std::uint32_t handle, std::uint32_t attribute, std::uint32_t value,
                                       tStatus2& status) {
  if (tRouteInfoTable* table = findTable(handle, status)) table->setU32(attribute, value, status);
}

void MAPIDAQmetaRoutingGetStringAttribute(std::uint32_t handle, std::uint32_t attribute,
                                          tCaseInsensitiveWString& value, tStatus2& status) {
  if (tRouteInfoTable* table = findTable(handle, status)) table->getString(attribute, value, status);
}

void MAPIDAQmetaRoutingSetStringAttribute(std::uint32_t handle, std::uint32_t attribute,
                                          const tCaseInsensitiveWString& value, tStatus2& status) {
  if (tRouteInfoTable* table = findTable(handle, status)) table->setString(attribute, value, status);
}

void MAPIDAQmetaRoutingClose(std::uint32_t handle, tStatus2& status) {
  if (handle == 0 || status.isFatal()) return;
  tRouteInfoTable* table = findTable(handle, status);
  if (!table) return;
  {
    // The handle leaves the set before the table is deleted, so later lookups get the
    // unknown-token error rather than a dangling pointer.
    std::lock_guard hold(openTables().lock);
    openTables().handles.erase(handle);
  }
  tTokenManager::deleteToken(handle, status);
  // Runs whatever the token removal reported, since the handle can no longer lead to the table.
  delete table;
}

}  // namespace nQWMSAI100
