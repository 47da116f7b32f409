#pragma once

/// The task-level timing and buffer attributes that span a task's root devices, as its synchronisation
/// strategy hands them out. Declared here, below the task layer, because the stream experts size buffers
/// through them too. An empty qualifier means none. Every operation takes the status last and does
/// nothing when it holds an error; used by the task's one caller thread.

#include <vector>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

using tAttributeVector = std::vector<nQWMEL200::iAttribute*>;

class iMultiDeviceBufferAttributeAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iMultiDeviceBufferAttributeAccessor, nQWOBK100::tObject)
 public:
  /// One attribute per root device, appended; -200452 when it does not apply.
  virtual void getBufferAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                   tAttributeVector& attributes, tStatus2& status) = 0;
  virtual nQWMEL200::iAttribute* getMasterBufferAttribute(tAttributeID id,
                                                          const tCaseInsensitiveWString& qualifier,
                                                          tStatus2& status) = 0;
};

class iMultiDeviceTimingExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iMultiDeviceTimingExpert, nQWOBK100::tObject)
 public:
  virtual void getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                        tAttributeVector& attributes, tStatus2& status) = 0;
  /// One entry per root device, null where a device has none.
  virtual void getTimingAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) = 0;
  virtual nQWMEL200::iAttribute* getNamedClockMasterTimingAttribute(tAttributeID id,
                                                                    const tCaseInsensitiveWString& qualifier,
                                                                    tStatus2& status) = 0;
  /// The task-level attribute.
  virtual nQWMEL200::iAttribute* getClockMasterTimingAttribute(tAttributeID id, tStatus2& status) = 0;
  virtual nQWMEL200::iAttribute* getNamedTriggerMasterTimingAttribute(
      tAttributeID id, const tCaseInsensitiveWString& qualifier, tStatus2& status) = 0;
  /// Through the strategy's second choice of device; -200452 when it does not apply.
  virtual nQWMEL200::iAttribute* getTriggerMasterTimingAttribute(tAttributeID id, tStatus2& status) = 0;
};

/// Whatever hands out the current synchronisation strategy's accessors (above), or null for a class it
/// does not offer.
class iStrategyInterfaceProvider {
 public:
  virtual ~iStrategyInterfaceProvider() = default;
  virtual nQWOBK100::tObject* queryStrategyInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
};

}  // namespace nQWMAS100
