#pragma once

/// The expert configurations of a device path: the brokered class name of each expert, the physical
/// channel it serves (whose component GUID is the expert's device) and the capabilities GUID that asks
/// its initializer for the device's configuration-store object. Value classes with an own status that
/// collects allocation failures of assignment. Used by one thread at a time.

#include <cstdint>
#include <list>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwobku/tGUID.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tExpertConfiguration {
 public:
  tExpertConfiguration();
  explicit tExpertConfiguration(tStatus2& status);
  tExpertConfiguration(const tExpertConfiguration& other);
  tExpertConfiguration& operator=(const tExpertConfiguration& other);
  ~tExpertConfiguration();

  tExpertConfiguration* clone(tStatus2& status) const;

  const std::string& getExpertNameRef(tStatus2&) const { return _expertName; }
  nQWMEL200::tPhysicalChannelConfiguration& getPhysicalChannelConfigurationRef(tStatus2&) {
    return _physicalChannel;
  }
  const nQWMEL200::tPhysicalChannelConfiguration& getPhysicalChannelConfigurationRef(tStatus2&) const {
    return _physicalChannel;
  }
  const nQWOBK100::tGUID& getExpertCapabilitiesGUID() const { return _capabilities; }
  void setExpertName(const std::string& name, tStatus2& status);
  void setPhysicalChannelConfiguration(const nQWMEL200::tPhysicalChannelConfiguration& configuration,
                                       tStatus2& status);
  void setExpertCapabilitiesGUID(const nQWOBK100::tGUID& capabilities, tStatus2& status);

  const tStatus2& getStatus() const { return _status; }
  void clearStatus(tStatus2& status);

 private:
  std::string _expertName;
  nQWMEL200::tPhysicalChannelConfiguration _physicalChannel;
  nQWOBK100::tGUID _capabilities;
  tStatus2 _status;
};

/// Equal in capabilities GUID, name (case significant) and physical channel.
bool operator==(const tExpertConfiguration& left, const tExpertConfiguration& right);

using tExpertPath = std::list<tExpertConfiguration>;

/// A device and the path of experts that serve it, the root device's expert first.
class tDevicePathSpecification {
 public:
  tDevicePathSpecification() = default;
  explicit tDevicePathSpecification(tStatus2&) {}
  tDevicePathSpecification(const tDevicePathSpecification& other);
  tDevicePathSpecification& operator=(const tDevicePathSpecification& other);

  tDevicePathSpecification* clone(tStatus2& status) const;

  void setName(const tCaseInsensitiveWString& name, tStatus2& status);
  const tCaseInsensitiveWString& getNameRef(tStatus2&) const { return _name; }
  tExpertPath& getExpertConfigurationListRef(tStatus2&) { return _experts; }
  const tExpertPath& getExpertConfigurationListRef(tStatus2&) const { return _experts; }

  const tStatus2& getStatus() const { return _status; }
  void clearStatus(tStatus2& status);

 private:
  tCaseInsensitiveWString _name;
  tExpertPath _experts;
  tStatus2 _status;
};

/// Compares the device names only, ignoring case.
bool operator==(const tDevicePathSpecification& left, const tDevicePathSpecification& right);

}  // namespace nQWMAS100
