#pragma once

/// Synchronisation of a task's root devices: the strategy that a task chooses from the class names its
/// root devices support, the task-side facade through which a strategy sees its task, and the accessors
/// of task-level timing and buffer attributes that span devices. Strategies are brokered classes made by
/// name, owned by the task's strategy broker and deleted through their class. Root devices are addressed
/// by position in the facade's root order. Every operation takes the status last and does nothing when
/// it holds an error. Used by the task's one caller thread.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwmel/interfaces/iItemAdder.h"
#include "qwmel/interfaces/multiDeviceAccessors.h"
#include "qwobku/streams.h"
#include "qwobku/tGUID.h"
#include "qwobku/tObject.h"

namespace nQWMEL200 {
class iDeviceExpertAccessor;
class iTimingExpert;
}  // namespace nQWMEL200

namespace nQWMS100 {
class iStorageSession;
}

namespace nQWMAS100 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class iControlOperation;
class iSyncStrategyTaskFacade;

using tControlOperationPtrAdder = nQWMEL200::iItemAdder<iControlOperation*>;
using tGUIDVector = std::vector<nQWOBK100::tGUID>;

/// No root device or no primitive.
inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFF;

class iSynchronizationStrategy : public virtual nQWOBK100::tObject {
  QW_CLASS(iSynchronizationStrategy, nQWOBK100::tObject)
 public:
  /// Once, by the broker, right after creation; the strategy keeps the facade (not owned).
  virtual void initialize(iSyncStrategyTaskFacade* facade, tStatus2& status) = 0;
  /// Forgets everything derived from the previous root devices.
  virtual void reset(tStatus2& status) = 0;
  virtual bool isApplicable(tStatus2& status) = 0;
  virtual void beginVerify(tStatus2& status) = 0;
  virtual void endVerify(tStatus2& status) = 0;
  /// Adds the strategy's per-device operations; the sequences own what is added.
  virtual void getControlOperations(tControlOperationPtrAdder& commit, tControlOperationPtrAdder& start,
                                    tControlOperationPtrAdder& stop, tControlOperationPtrAdder& uncommit,
                                    tStatus2& status) = 0;
  /// The primitive ID of the designated device's first stream or terminal; kNoIndex for none.
  virtual std::uint32_t getPrimitiveID(tStatus2& status) = 0;
  /// Writes the strategy's timing attributes as attribute records, without the end tag.
  virtual void saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status) = 0;
  /// The multi-device accessors of the strategy, or null.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
  /// Device-level interfaces asked of the whole task (sample-clock and timestamp waits), or null.
  virtual nQWOBK100::tObject* queryDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
};

/// The task as a strategy sees it. The three root lists share one order.
class iSyncStrategyTaskFacade {
 public:
  virtual ~iSyncStrategyTaskFacade() = default;
  /// The task facade adapter, the remote-target accessor or the channel manager; null otherwise.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
  virtual nQWMS100::iStorageSession* getStorageSession() = 0;
  virtual std::uint32_t getNumberOfRootDevices() = 0;
  virtual const tGUIDVector& getRootDeviceGUIDs() = 0;
  virtual void getRootDeviceExpertAccessors(std::vector<nQWMEL200::iDeviceExpertAccessor*>& accessors,
                                            tStatus2& status) = 0;
  virtual void getRootTimingExperts(std::vector<nQWMEL200::iTimingExpert*>& experts, tStatus2& status) = 0;
};

/// An empty qualifier means none.
class iBufferAttributeAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iBufferAttributeAccessor, nQWOBK100::tObject)
 public:
  virtual nQWMEL200::iAttribute* getBufferAttribute(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                                    tStatus2& status) = 0;
};

class iMultiDeviceDeviceAttributeAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iMultiDeviceDeviceAttributeAccessor, nQWOBK100::tObject)
 public:
  virtual void getNamedDeviceAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                        tAttributeVector& attributes, tStatus2& status) = 0;
  /// An error when a root device lacks the attribute.
  virtual void getDeviceAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) = 0;
  /// Only the root devices that have it.
  virtual void getAvailableDeviceAttributes(tAttributeID id, tAttributeVector& attributes,
                                            tStatus2& status) = 0;
};

/// The strategy's accessor, or null with -89000 when it has none.
iMultiDeviceBufferAttributeAccessor* getMultiDeviceBufferAttributeAccessor(iSynchronizationStrategy* strategy,
                                                                           tStatus2& status);
iMultiDeviceDeviceAttributeAccessor* getMultiDeviceDeviceAttributeAccessor(iSynchronizationStrategy* strategy,
                                                                           tStatus2& status);
iMultiDeviceTimingExpert* getMultiDeviceTimingExpert(iSynchronizationStrategy* strategy, tStatus2& status);

}  // namespace nQWMAS100
