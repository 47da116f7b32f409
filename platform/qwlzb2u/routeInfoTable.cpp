/*
 * Keeps numbers and texts in separate maps, so one ID can hold a value of both kinds at once.
 * Setters overwrite, and initialize clears both maps.
 */
#include "qwlzb2u/routeInfoTable.h"

namespace nQWLZB220 {

tRouteInfoTable::tRouteInfoTable(nQWSDX100::tStatus2&) {}
tRouteInfoTable::~tRouteInfoTable() = default;

void tRouteInfoTable::initialize(nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return;
  _numbers.clear();
  _texts.clear();
}

std::uint32_t tRouteInfoTable::getU32(tRouteInfoU32ID id, nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  // A lookup with find, unlike operator[], does not add an entry for an ID that was never set.
  auto found = _numbers.find(id);
  return found == _numbers.end() ? 0 : found->second;
}

void tRouteInfoTable::setU32(tRouteInfoU32ID id, std::uint32_t value, nQWSDX100::tStatus2& status) {
  if (status.isNotFatal()) _numbers[id] = value;
}

void tRouteInfoTable::getString(tRouteInfoStringID id, nQWKVRS100::tCaseInsensitiveWString& value,
                                nQWSDX100::tStatus2& status) {
  // An error already held leaves `value` untouched, whereas an unset ID overwrites it with the
  // empty text.
  if (status.isFatal()) return;
  auto found = _texts.find(id);
  value = found == _texts.end() ? nQWKVRS100::tCaseInsensitiveWString() : found->second;
}

void tRouteInfoTable::setString(tRouteInfoStringID id, nQWKVRS100::tCaseInsensitiveWString value,
                                nQWSDX100::tStatus2& status) {
  if (status.isNotFatal()) _texts[id] = std::move(value);
}

}  // namespace nQWLZB220
