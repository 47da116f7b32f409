#pragma once

/// What the task model and the measurement interface see of the experts that know a device's behaviour:
/// they hand out attribute objects by ID (owned by the expert), create and destroy channel experts, save
/// their user settings and take part in verification. Experts are brokered classes of device libraries,
/// created by class name. Operations that this library gives no content are named for where they are
/// called; device libraries define what they do. Every operation takes the status last and does nothing,
/// or returns null or 0, when the status already holds an error.

#include <cstdint>
#include <list>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwobku/streams.h"
#include "qwobku/tObject.h"

namespace nZYS {
class IzysUnknown;
}

namespace nQWMEL200 {

class iTaskFacade;
class tPhysicalChannelConfiguration;

using tAttributeList = std::vector<iAttribute*>;
using tPhysicalChannelConfigurationList = std::list<tPhysicalChannelConfiguration>;

/// The task-level timing attributes of a device.
class iTimingExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iTimingExpert, nQWOBK100::tObject)
 public:
  /// Device-defined; the experts of this library answer -50256.
  virtual void configureTiming(nQWOBK100::tObject* first, nQWOBK100::tObject* second, tStatus2& status) = 0;
  /// The attribute for the ID on the devices named; with an empty list, as `getAttribute`.
  virtual iAttribute* getNamedAttribute(tAttributeID id, const tNameList& deviceNames, tStatus2& status) = 0;
  /// The same object for every request of one ID; null for an ID that the expert does not know.
  virtual iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
  /// Device-defined; the experts of this library answer -50256.
  virtual void prepareTiming(nQWOBK100::tObject* argument, tStatus2& status) = 0;
  virtual void releaseTiming(nQWOBK100::tObject* argument, tStatus2& status) = 0;
  /// Writes the record of every user-desired attribute of the expert.
  virtual void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) = 0;
};

/// One channel of a task.
class iChannelExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iChannelExpert, nQWOBK100::tObject)
 public:
  /// Device-defined; the experts of this library answer -50256.
  virtual void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) = 0;
  virtual iAttribute* getNamedAttribute(tAttributeID id, const tNameList& deviceNames, tStatus2& status) = 0;
  virtual iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
  /// The broker object of the expert's part that offers `type` (as the device expert's), or null.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
  /// Device-defined; the experts of this library answer -50256.
  virtual void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) = 0;
  /// The channel's user-desired attributes, for the saved channel settings.
  virtual void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) = 0;
};

/// What the measurement interface may ask of any device expert.
class iDeviceExpertAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iDeviceExpertAccessor, nQWOBK100::tObject)
 public:
  /// The broker object of the expert's part that offers `type`; null, without an error, when it has none.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
  virtual iAttribute* getNamedAttribute(tAttributeID id, const tNameList& deviceNames, tStatus2& status) = 0;
  /// The device attribute for the ID; null for an ID the device does not know (the caller reports it).
  virtual iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
};

/// A device of a task's device-expert tree.
class iDeviceExpert : public virtual iDeviceExpertAccessor {
  QW_CLASS(iDeviceExpert, iDeviceExpertAccessor)
 public:
  /// Binds the expert to its task; the facade becomes the owner of its attributes. The expert gives the
  /// device object of the configuration store (may be null) back with its release.
  virtual void initialize(iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) = 0;
  /// The expert is linked below `parent` in the device tree.
  virtual void linkToParent(iDeviceExpert* parent, tStatus2& status) = 0;
  /// `child` is linked below the expert.
  virtual void linkChild(iDeviceExpert* child, tStatus2& status) = 0;
  /// A new channel expert for the channel, owned by this expert and bound to its task facade.
  virtual iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& channelName,
                                              const tPhysicalChannelConfigurationList& configurations,
                                              tStatus2& status) = 0;
  /// Deletes the channel expert of that name through its class.
  virtual void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) = 0;
  /// The device's user-desired attributes, for the saved state of the device experts.
  virtual void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) = 0;
  /// At the start of verification, children before parents.
  virtual void beginVerification(tStatus2& status) = 0;
  /// On each root device, between the synchronisation strategy's begin and end of verification.
  virtual void verify(tStatus2& status) = 0;
  /// After the root devices' verification, parents first.
  virtual void endVerification(tStatus2& status) = 0;
};

/// Attributes of one ID on several devices of one expert, and the devices they belong to.
class iDeviceExpertMultiAttributeAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iDeviceExpertMultiAttributeAccessor, nQWOBK100::tObject)
 public:
  /// Appends the attributes for the ID on the named device.
  virtual void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& deviceName,
                                  tAttributeList& attributes, tStatus2& status) = 0;
  /// The same on every device.
  virtual void getAttributes(tAttributeID id, tAttributeList& attributes, tStatus2& status) = 0;
  /// Appends the name of the device of each attribute that `getNamedAttributes` gives, in the same order.
  virtual void getNamedAttributeOwnerNames(tAttributeID id, const tCaseInsensitiveWString& deviceName,
                                           tNameList& names, tStatus2& status) = 0;
  /// The same for `getAttributes`.
  virtual void getAttributeOwnerNames(tAttributeID id, tNameList& names, tStatus2& status) = 0;
};

/// The channel-level counterpart: attributes of one ID on the physical channels of a channel.
class iChannelExpertMultiAttributeAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iChannelExpertMultiAttributeAccessor, nQWOBK100::tObject)
 public:
  virtual void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& physicalChannelName,
                                  tAttributeList& attributes, tStatus2& status) = 0;
  virtual void getAttributes(tAttributeID id, tAttributeList& attributes, tStatus2& status) = 0;
  virtual void getNamedAttributeOwnerNames(tAttributeID id,
                                           const tCaseInsensitiveWString& physicalChannelName,
                                           tNameList& names, tStatus2& status) = 0;
  virtual void getAttributeOwnerNames(tAttributeID id, tNameList& names, tStatus2& status) = 0;
};

}  // namespace nQWMEL200
