/*
 * Keeps one device-path component's channel names directly in the object and its GUID, endpoint
 * identifier and endpoint flag in a heap record that may be missing. Readers answer a missing
 * record with a null GUID, an empty identifier or 0, while setters first try to make it again. The
 * cursor walks a list of such components from the last element back to the first, holding list
 * positions and a validity flag. It has to be initialized from a non-empty list before its
 * configuration is read.
 */
#include "qwmel/channels/tPhysicalChannelConfiguration.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMEL200 {

using nQWKVRF100::raise;

namespace {

// A static object, so that the reference stays valid after the accessor returns.
const nQWOBK100::tGUID& nullGUID() {
  static const nQWOBK100::tGUID empty;
  return empty;
}

}  // namespace

std::unique_ptr<tPhysicalChannelConfiguration::tRecord>
tPhysicalChannelConfiguration::_makeRecord() noexcept {
  return std::unique_ptr<tRecord>(new (std::nothrow) tRecord());
}

// No status to report to: a failed allocation leaves the record null, and the next setter tries
// again.
tPhysicalChannelConfiguration::tPhysicalChannelConfiguration() : _record(_makeRecord()) {}

tPhysicalChannelConfiguration::tPhysicalChannelConfiguration(tStatus2& status) : _record(_makeRecord()) {
  if (!_record) raise(status, kErrorOutOfMemory);
}

tPhysicalChannelConfiguration::tPhysicalChannelConfiguration(const nQWOBK100::tGUID& componentGUID,
                                                             const tNameVector& physicalChannelNames,
                                                             tStatus2& status)
    : tPhysicalChannelConfiguration(status) {
  // Copying the names can throw; the failure goes into the status instead of leaving the
  // constructor. The setter below does nothing once the status holds an error, so the GUID then
  // stays null.
  try {
    _physicalChannelNames = physicalChannelNames;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  setComponentGUID(componentGUID, status);
}

// The record is copied deeply, so the two objects never share one. A source without a record gives
// the copy a fresh, empty one if memory allows.
tPhysicalChannelConfiguration::tPhysicalChannelConfiguration(const tPhysicalChannelConfiguration& other)
    : _physicalChannelNames(other._physicalChannelNames),
      _record(other._record ? std::make_unique<tRecord>(*other._record) : _makeRecord()) {}

tPhysicalChannelConfiguration& tPhysicalChannelConfiguration::operator=(
    const tPhysicalChannelConfiguration& other) {
  if (this == &other) return *this;
  // All copying that can throw happens here, before this object changes; the two moves then take
  // over the results. A failed copy thus leaves the old contents whole.
  tPhysicalChannelConfiguration copy(other);
  _physicalChannelNames = std::move(copy._physicalChannelNames);
  _record = std::move(copy._record);
  return *this;
}

tPhysicalChannelConfiguration::~tPhysicalChannelConfiguration() = default;

tPhysicalChannelConfiguration* tPhysicalChannelConfiguration::clone(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  try {
    return new tPhysicalChannelConfiguration(*this);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

// The names are compared first, then the GUIDs. A missing record counts as a null GUID, so it
// equals a record whose GUID was never set.
std::uint32_t tPhysicalChannelConfiguration::operator==(const tPhysicalChannelConfiguration& other) const {
  tStatus2 unused;
  return _physicalChannelNames == other._physicalChannelNames &&
         getComponentGUIDRef(unused) == other.getComponentGUIDRef(unused);
}

tNameVector& tPhysicalChannelConfiguration::getPhysicalChannelNameVtrRef(tStatus2&) {
  return _physicalChannelNames;
}
const tNameVector& tPhysicalChannelConfiguration::getPhysicalChannelNameVtrRef(tStatus2&) const {
  return _physicalChannelNames;
}
const nQWOBK100::tGUID& tPhysicalChannelConfiguration::getComponentGUIDRef(tStatus2&) const {
  return _record ? _record->componentGUID : nullGUID();
}
const tCaseInsensitiveWString& tPhysicalChannelConfiguration::getEndpointDeviceIdentifierRef(
    tStatus2&) const {
  static const tCaseInsensitiveWString empty;
  return _record ? _record->endpointDeviceIdentifier : empty;
}
std::uint32_t tPhysicalChannelConfiguration::isEndpoint(tStatus2&) const {
  return _record ? _record->isEndpoint : 0;
}

tPhysicalChannelConfiguration::tRecord* tPhysicalChannelConfiguration::_ensureRecord(tStatus2& status) {
  if (!_record) _record = _makeRecord();
  if (!_record) raise(status, kErrorOutOfMemory);
  return _record.get();
}

void tPhysicalChannelConfiguration::setComponentGUID(const nQWOBK100::tGUID& componentGUID,
                                                     tStatus2& status) {
  if (status.isFatal()) return;
  if (tRecord* record = _ensureRecord(status)) record->componentGUID.value = componentGUID.value;
}

void tPhysicalChannelConfiguration::setIsEndpoint(std::uint32_t isEndpoint, tStatus2& status) {
  if (status.isFatal()) return;
  if (tRecord* record = _ensureRecord(status)) record->isEndpoint = isEndpoint;
}

void tPhysicalChannelConfiguration::setEndpointDeviceIdentifier(const tCaseInsensitiveWString& identifier,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  tRecord* record = _ensureRecord(status);
  if (!record) return;
  try {
    record->endpointDeviceIdentifier = identifier;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// The names go even when no record can be made; the status then reports the failure. An existing
// record is overwritten with defaults, not freed.
void tPhysicalChannelConfiguration::makeEmpty(tStatus2& status) {
  if (status.isFatal()) return;
  _physicalChannelNames.clear();
  if (tRecord* record = _ensureRecord(status)) *record = tRecord{};
}

// The own status is not copied: the new cursor starts with a fresh one.
tPhysicalChannelConfigurationItr::tPhysicalChannelConfigurationItr(
    const tPhysicalChannelConfigurationItr& other)
    : _current(other._current), _first(other._first), _valid(other._valid) {}

tPhysicalChannelConfigurationItr& tPhysicalChannelConfigurationItr::operator=(
    const tPhysicalChannelConfigurationItr& other) {
  _current = other._current;
  _first = other._first;
  _valid = other._valid;
  return *this;
}

tPhysicalChannelConfigurationItr* tPhysicalChannelConfigurationItr::clone(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  auto* copy = new (std::nothrow) tPhysicalChannelConfigurationItr(*this);
  if (!copy) raise(status, kErrorOutOfMemory);
  return copy;
}

void tPhysicalChannelConfigurationItr::initialize(const tPhysicalChannelConfigurationList& configurations,
                                                  tStatus2& status) {
  // An empty list has no last element, so stepping back from its end would be invalid.
  if (status.isFatal() || configurations.empty()) return;
  _first = configurations.begin();
  _current = std::prev(configurations.end());
  _valid = true;
}

// Both positions must belong to the same list, with `first` at or before `current`; otherwise the
// walk to the parent would miss its stopping point.
void tPhysicalChannelConfigurationItr::initialize(tPosition current, tPosition first, tStatus2& status) {
  if (status.isFatal()) return;
  _current = current;
  _first = first;
  _valid = true;
}

const tPhysicalChannelConfiguration& tPhysicalChannelConfigurationItr::getPhysicalChannelConfigurationRef(
    tStatus2&) const {
  // Nothing checks the validity flag here, so callers ask `isNull` first.
  return *_current;
}

// With the list A, B, C a cursor starts at C; successive calls give B, then A, then the null
// cursor. An error in the status returns the same position again, so a loop that runs until
// `isNull` must also stop on an error.
tPhysicalChannelConfigurationItr tPhysicalChannelConfigurationItr::getParentPhysicalChannelConfigurationItr(
    tStatus2& status) const {
  if (status.isFatal()) return *this;
  tPhysicalChannelConfigurationItr parent;
  // The first position has no predecessor; this test keeps the step back inside the list.
  if (!_valid || _current == _first) return parent;
  parent._current = std::prev(_current);
  parent._first = _first;
  parent._valid = true;
  return parent;
}

// The caller's status decides, not the own one: an error there keeps the own status as it is.
void tPhysicalChannelConfigurationItr::clearStatus(tStatus2& status) {
  if (status.isNotFatal()) _status.clear();
}

}  // namespace nQWMEL200
