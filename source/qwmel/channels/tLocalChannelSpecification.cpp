/*
 * Keeps the names that specify a channel in a heap-allocated record, beside a status of its own
 * that stores errors from copying. Getters and setters first merge that stored status into the
 * caller's, which is how a failed copy comes to light. When the record could not be allocated,
 * getters hand out shared empty values, so the references they return can be used even after an
 * error.
 */
#include "qwmel/channels/tLocalChannelSpecification.h"

#include <algorithm>
#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMEL200 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

/// Handed out for a specification without data; the writable ones are emptied on every hand-out.
template <class T>
T& emptyValue() {
  // One object per type T serves all specifications without data, so anything written to it is
  // lost at the next hand-out.
  static T empty;
  empty = T{};
  return empty;
}

template <class T>
const T& constEmptyValue() {
  static const T empty;
  return empty;
}

}  // namespace

// Answers null when memory runs out, so every use of `_record` has to be preceded by a null check.
std::unique_ptr<tLocalChannelSpecification::tRecord> tLocalChannelSpecification::_makeRecord(
    tStatus2& status) {
  try {
    return std::make_unique<tRecord>();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

tLocalChannelSpecification::tLocalChannelSpecification(tStatus2& status) : _record(_makeRecord(status)) {}

// There is no status parameter here, so errors go to `_status`. That member must be constructed
// before `_record`, whose initialiser already writes to it.
tLocalChannelSpecification::tLocalChannelSpecification(const tLocalChannelSpecification& other)
    : _record(_makeRecord(_status)) {
  *this = other;
}

tLocalChannelSpecification::~tLocalChannelSpecification() = default;

// The caller owns the result. Only a failure to allocate the object itself reaches `status`; an
// error while its contents are copied is stored in the clone and appears at its next access.
tLocalChannelSpecification* tLocalChannelSpecification::clone(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  try {
    return new tLocalChannelSpecification(*this);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

tLocalChannelSpecification& tLocalChannelSpecification::operator=(const tLocalChannelSpecification& other) {
  // Without this check the next step would empty the source as well.
  if (this == &other) return *this;
  if (_record) *_record = tRecord{};
  merge(_status, other._status);
  // An error already stored here also stops the copy and leaves the record empty, not with its
  // former names.
  if (_status.isFatal() || !_record || !other._record) return *this;
  try {
    // Copying may throw halfway, so it fills a local first; on failure the record stays empty
    // instead of partly filled.
    tRecord copy = *other._record;
    *_record = std::move(copy);
  } catch (const std::bad_alloc&) {
    raise(_status, kErrorOutOfMemory);
  }
  return *this;
}

void tLocalChannelSpecification::_passOn(tStatus2& status) const { merge(status, _status); }

const tCaseInsensitiveWString& tLocalChannelSpecification::getNameRef(tStatus2& status) const {
  _passOn(status);
  return _record ? _record->name : constEmptyValue<tCaseInsensitiveWString>();
}
tCaseInsensitiveWString& tLocalChannelSpecification::getNameRef(tStatus2& status) {
  _passOn(status);
  return _record ? _record->name : emptyValue<tCaseInsensitiveWString>();
}
const tNameList& tLocalChannelSpecification::getScaleNameListRef(tStatus2& status) const {
  _passOn(status);
  return _record ? _record->scaleNames : constEmptyValue<tNameList>();
}
tNameList& tLocalChannelSpecification::getScaleNameListRef(tStatus2& status) {
  _passOn(status);
  return _record ? _record->scaleNames : emptyValue<tNameList>();
}
const tCaseInsensitiveWString& tLocalChannelSpecification::getEndpointDeviceIdentifierRef(
    tStatus2& status) const {
  _passOn(status);
  return _record ? _record->endpointDeviceIdentifier : constEmptyValue<tCaseInsensitiveWString>();
}
tCaseInsensitiveWString& tLocalChannelSpecification::getEndpointDeviceIdentifierRef(tStatus2& status) {
  _passOn(status);
  return _record ? _record->endpointDeviceIdentifier : emptyValue<tCaseInsensitiveWString>();
}
const tNameVector& tLocalChannelSpecification::getPhysicalChannelNameVtrRef(tStatus2& status) const {
  _passOn(status);
  return _record ? _record->physicalChannelNames : constEmptyValue<tNameVector>();
}
tNameVector& tLocalChannelSpecification::getPhysicalChannelNameVtrRef(tStatus2& status) {
  _passOn(status);
  return _record ? _record->physicalChannelNames : emptyValue<tNameVector>();
}

void tLocalChannelSpecification::setName(const tCaseInsensitiveWString& name, tStatus2& status) {
  _passOn(status);
  // A stored error, just merged into `status`, blocks the write too.
  if (status.isFatal() || !_record) return;
  try {
    _record->name = name;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tLocalChannelSpecification::setEndpointDeviceIdentifier(const tCaseInsensitiveWString& identifier,
                                                             tStatus2& status) {
  _passOn(status);
  if (status.isFatal() || !_record) return;
  try {
    _record->endpointDeviceIdentifier = identifier;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tLocalChannelSpecification::clearStatus(tStatus2& status) {
  // A caller that already holds an error leaves the stored status untouched.
  if (status.isNotFatal()) _status.clear();
}

std::uint32_t operator==(const tLocalChannelSpecification& a, const tLocalChannelSpecification& b) {
  // Without a record nothing compares equal, not even a specification with itself. The stored
  // statuses play no part in the comparison.
  if (!a._record || !b._record) return 0;
  const auto& x = *a._record;
  const auto& y = *b._record;
  return x.name == y.name && areNameListsEqual(x.scaleNames, y.scaleNames) &&
         x.endpointDeviceIdentifier == y.endpointDeviceIdentifier &&
         x.physicalChannelNames == y.physicalChannelNames;
}

std::uint32_t operator!=(const tLocalChannelSpecification& a, const tLocalChannelSpecification& b) {
  return !(a == b);
}

bool areNameListsEqual(const tNameList& a, const tNameList& b) {
  // Order counts: {a, b} differs from {b, a}. The sizes are compared first because this form of
  // std::equal would read past the end of a shorter `b`.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace nQWMEL200
