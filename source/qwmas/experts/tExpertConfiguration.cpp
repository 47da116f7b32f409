/*
 * Copies, changes and compares the configurations that make up a device path. A failed allocation
 * becomes a status instead of an exception: setters and clone report it in the caller's status,
 * while assignment, which has no status parameter, notes it in the target's own. The copy
 * constructors go through assignment, so they follow the same rule. A caller that copies by value
 * therefore has to ask the copy's getStatus whether its name or list is complete.
 */
#include "qwmas/experts/tExpertConfiguration.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

namespace {

/// Stores `value` in `target`; a failed allocation leaves target as it was and answers false.
template <class T>
bool assign(T& target, const T& value) noexcept {
  // The function is noexcept, so an exception other than bad_alloc ends the process.
  try {
    target = value;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void noteOutOfMemory(tStatus2& status) { raise(status, kErrorOutOfMemory); }

// Only a failed allocation of the object itself, or one that its copying lets escape, reaches the
// caller's status. A name that could not be stored is noted in the clone's own status, and the
// clone is still returned. The caller owns the result.
template <class T>
T* cloneOf(const T& original, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  try {
    return new T(original);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(status);
    return nullptr;
  }
}

}  // namespace

tExpertConfiguration::tExpertConfiguration() = default;

tExpertConfiguration::tExpertConfiguration(tStatus2& status) : _physicalChannel(status) {}

tExpertConfiguration::tExpertConfiguration(const tExpertConfiguration& other) { *this = other; }

// The status of `other` is not taken over, and an error already noted here stays until
// clearStatus. After a failed name the other members are still copied, so the target can hold its
// old name beside the new channel and GUID.
tExpertConfiguration& tExpertConfiguration::operator=(const tExpertConfiguration& other) {
  if (this == &other) return *this;
  if (!assign(_expertName, other._expertName)) noteOutOfMemory(_status);
  _physicalChannel = other._physicalChannel;
  _capabilities = other._capabilities;
  return *this;
}

tExpertConfiguration::~tExpertConfiguration() = default;

tExpertConfiguration* tExpertConfiguration::clone(tStatus2& status) const { return cloneOf(*this, status); }

void tExpertConfiguration::setExpertName(const std::string& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (!assign(_expertName, name)) noteOutOfMemory(status);
}

void tExpertConfiguration::setPhysicalChannelConfiguration(
    const nQWMEL200::tPhysicalChannelConfiguration& configuration, tStatus2& status) {
  // The non-const getter hands out this very member, so a caller may edit it in place and pass it
  // back; that is then no assignment at all.
  if (status.isFatal() || &configuration == &_physicalChannel) return;
  _physicalChannel = configuration;
}

void tExpertConfiguration::setExpertCapabilitiesGUID(const nQWOBK100::tGUID& capabilities, tStatus2& status) {
  if (status.isFatal() || &capabilities == &_capabilities) return;
  _capabilities = capabilities;
}

void tExpertConfiguration::clearStatus(tStatus2& status) {
  if (status.isNotFatal()) _status.clear();
}

// Of the physical channel, the component GUID, the endpoint mark and the endpoint device
// identifier count. The objects' own statuses do not.
bool operator==(const tExpertConfiguration& left, const tExpertConfiguration& right) {
  tStatus2 ignored;
  const auto& a = left.getPhysicalChannelConfigurationRef(ignored);
  const auto& b = right.getPhysicalChannelConfigurationRef(ignored);
  return left.getExpertCapabilitiesGUID() == right.getExpertCapabilitiesGUID() &&
         left.getExpertNameRef(ignored) == right.getExpertNameRef(ignored) &&
         a.getComponentGUIDRef(ignored) == b.getComponentGUIDRef(ignored) &&
         a.isEndpoint(ignored) == b.isEndpoint(ignored) &&
         a.getEndpointDeviceIdentifierRef(ignored) == b.getEndpointDeviceIdentifierRef(ignored);
}

tDevicePathSpecification::tDevicePathSpecification(const tDevicePathSpecification& other) { *this = other; }

tDevicePathSpecification& tDevicePathSpecification::operator=(const tDevicePathSpecification& other) {
  if (this == &other) return *this;
  // A name that cannot be stored is noted, and the list is copied all the same.
  if (!assign(_name, other._name)) noteOutOfMemory(_status);
  // Elements are assigned in place, missing ones appended, surplus ones dropped.
  try {
    // With three experts here and two in the source, two are assigned and the third is erased.
    // With one here and three in the source, one is assigned and two are appended. If an append
    // fails, the list stays shortened to what was copied so far.
    auto target = _experts.begin();
    auto source = other._experts.begin();
    for (; target != _experts.end() && source != other._experts.end(); ++target, ++source) *target = *source;
    _experts.erase(target, _experts.end());
    for (; source != other._experts.end(); ++source) _experts.push_back(*source);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(_status);
  }
  return *this;
}

tDevicePathSpecification* tDevicePathSpecification::clone(tStatus2& status) const {
  return cloneOf(*this, status);
}

void tDevicePathSpecification::setName(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (!assign(_name, name)) noteOutOfMemory(status);
}

void tDevicePathSpecification::clearStatus(tStatus2& status) {
  if (status.isNotFatal()) _status.clear();
}

bool operator==(const tDevicePathSpecification& left, const tDevicePathSpecification& right) {
  tStatus2 ignored;
  return left.getNameRef(ignored) == right.getNameRef(ignored);
}

}  // namespace nQWMAS100
