#pragma once

/// One component of a channel's device path: the component's GUID, the names of its physical channels,
/// the identifier of the endpoint device and whether the component is itself the endpoint. And a cursor
/// over a list of configurations in which each follows its parent: it starts at the last one and steps to
/// the parent.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tGUID.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tNameVector = std::vector<tCaseInsensitiveWString>;

class tPhysicalChannelConfiguration {
 public:
  /// No names, a null GUID, no endpoint.
  tPhysicalChannelConfiguration();
  /// The same; -50352 in `status` when it cannot be allocated.
  explicit tPhysicalChannelConfiguration(tStatus2& status);
  tPhysicalChannelConfiguration(const nQWOBK100::tGUID& componentGUID,
                                const tNameVector& physicalChannelNames, tStatus2& status);
  tPhysicalChannelConfiguration(const tPhysicalChannelConfiguration& other);
  tPhysicalChannelConfiguration& operator=(const tPhysicalChannelConfiguration& other);
  virtual ~tPhysicalChannelConfiguration();

  /// A copy on the heap, owned by the caller; null with -50352 when it cannot be allocated.
  tPhysicalChannelConfiguration* clone(tStatus2& status) const;

  /// Equal names in the same order (without regard to case) and the same component GUID; the endpoint
  /// takes no part.
  std::uint32_t operator==(const tPhysicalChannelConfiguration& other) const;
  std::uint32_t operator!=(const tPhysicalChannelConfiguration& other) const { return !(*this == other); }

  /// The accessors neither read nor write the status.
  tNameVector& getPhysicalChannelNameVtrRef(tStatus2& status);
  const tNameVector& getPhysicalChannelNameVtrRef(tStatus2& status) const;
  const nQWOBK100::tGUID& getComponentGUIDRef(tStatus2& status) const;
  const tCaseInsensitiveWString& getEndpointDeviceIdentifierRef(tStatus2& status) const;
  std::uint32_t isEndpoint(tStatus2& status) const;

  void setComponentGUID(const nQWOBK100::tGUID& componentGUID, tStatus2& status);
  void setIsEndpoint(std::uint32_t isEndpoint, tStatus2& status);
  void setEndpointDeviceIdentifier(const tCaseInsensitiveWString& identifier, tStatus2& status);
  /// No names, a null GUID, no endpoint.
  void makeEmpty(tStatus2& status);

 private:
  struct tRecord {
    nQWOBK100::tGUID componentGUID;
    tCaseInsensitiveWString endpointDeviceIdentifier;
    std::uint32_t isEndpoint = 0;
  };

  static std::unique_ptr<tRecord> _makeRecord() noexcept;
  /// The record, made now if an earlier allocation failed; null when it still cannot be.
  tRecord* _ensureRecord(tStatus2& status);

  tNameVector _physicalChannelNames;
  std::unique_ptr<tRecord> _record;
};

using tPhysicalChannelConfigurationList = std::list<tPhysicalChannelConfiguration>;

/// A cursor into a list that it does not own; the list must keep its elements while the cursor is used.
/// A new cursor is the null cursor, which refers to no configuration.
class tPhysicalChannelConfigurationItr {
 public:
  using tPosition = tPhysicalChannelConfigurationList::const_iterator;

  tPhysicalChannelConfigurationItr() = default;
  explicit tPhysicalChannelConfigurationItr(tStatus2&) {}
  tPhysicalChannelConfigurationItr(const tPhysicalChannelConfigurationItr& other);
  /// Copies the positions; the own status stays.
  tPhysicalChannelConfigurationItr& operator=(const tPhysicalChannelConfigurationItr& other);

  /// A heap copy with a fresh own status; null with -50352 when it cannot be allocated.
  tPhysicalChannelConfigurationItr* clone(tStatus2& status) const;

  /// The last configuration of a non-empty list; an empty list leaves the cursor as it was.
  void initialize(const tPhysicalChannelConfigurationList& configurations, tStatus2& status);
  void initialize(tPosition current, tPosition first, tStatus2& status);

  bool isNull() const { return !_valid; }
  /// The configuration at the cursor, which must not be null.
  const tPhysicalChannelConfiguration& getPhysicalChannelConfigurationRef(tStatus2& status) const;
  /// The cursor on the parent: the null cursor at the first configuration (or on a null cursor); a copy of
  /// this one when the status holds an error.
  tPhysicalChannelConfigurationItr getParentPhysicalChannelConfigurationItr(tStatus2& status) const;

  const tStatus2& getStatus() const { return _status; }
  void clearStatus(tStatus2& status);

 private:
  tPosition _current{};
  tPosition _first{};
  bool _valid = false;
  tStatus2 _status;
};

}  // namespace nQWMEL200
