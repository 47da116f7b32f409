#pragma once

/// The synchronisation strategy of a task whose channels live on one root device: nothing is shared, the
/// device's own control operations go into the task's sequences, and the task-level buffer, device and
/// timing accessors answer with that device's attributes. Created by name and owned by the task's
/// strategy broker. Used by the task's one caller thread.

#include "qwmas/interfaces/syncInterfaces.h"

namespace nQWMAS100 {

class tSingleRootDeviceExpertSynchronizationStrategy : public virtual iSynchronizationStrategy,
                                                       public virtual iBufferAttributeAccessor,
                                                       public virtual iMultiDeviceBufferAttributeAccessor,
                                                       public virtual iMultiDeviceDeviceAttributeAccessor,
                                                       public virtual iMultiDeviceTimingExpert {
  QW_CLASS(tSingleRootDeviceExpertSynchronizationStrategy, iSynchronizationStrategy, iBufferAttributeAccessor,
           iMultiDeviceBufferAttributeAccessor, iMultiDeviceDeviceAttributeAccessor, iMultiDeviceTimingExpert)
 public:
  void initialize(iSyncStrategyTaskFacade* facade, tStatus2& status) override;
  void reset(tStatus2&) override {}
  bool isApplicable(tStatus2& status) override { return status.isNotFatal(); }
  void beginVerify(tStatus2&) override {}
  void endVerify(tStatus2&) override {}
  void getControlOperations(tControlOperationPtrAdder& commit, tControlOperationPtrAdder& start,
                            tControlOperationPtrAdder& stop, tControlOperationPtrAdder& uncommit,
                            tStatus2& status) override;
  std::uint32_t getPrimitiveID(tStatus2& status) override;
  void saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  nQWOBK100::tObject* queryDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  nQWMEL200::iAttribute* getBufferAttribute(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                            tStatus2& status) override;
  void getBufferAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                           tAttributeVector& attributes, tStatus2& status) override;
  nQWMEL200::iAttribute* getMasterBufferAttribute(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                                  tStatus2& status) override;

  void getNamedDeviceAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                tAttributeVector& attributes, tStatus2& status) override;
  void getDeviceAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override;
  void getAvailableDeviceAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override;

  void getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                tAttributeVector& attributes, tStatus2& status) override;
  void getTimingAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedClockMasterTimingAttribute(tAttributeID id,
                                                            const tCaseInsensitiveWString& qualifier,
                                                            tStatus2& status) override;
  nQWMEL200::iAttribute* getClockMasterTimingAttribute(tAttributeID id, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedTriggerMasterTimingAttribute(tAttributeID id,
                                                              const tCaseInsensitiveWString& qualifier,
                                                              tStatus2& status) override;
  nQWMEL200::iAttribute* getTriggerMasterTimingAttribute(tAttributeID id, tStatus2& status) override;

 private:
  /// The first root device, or null (no error) while the task has none.
  nQWMEL200::iDeviceExpertAccessor* _firstDevice(tStatus2& status);
  /// The one root device; -200477 without one, -200558 with several.
  nQWMEL200::iDeviceExpertAccessor* _onlyDevice(tStatus2& status);
  nQWMEL200::iTimingExpert* _onlyTimingExpert(tStatus2& status);
  void _raiseSeveralDevices(tStatus2& status);

  iSyncStrategyTaskFacade* _facade = nullptr;
};

}  // namespace nQWMAS100
