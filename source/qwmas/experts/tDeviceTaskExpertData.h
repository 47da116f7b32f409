#pragma once

/// The expert data of a device task: a task without channels that drives the experts of its devices
/// directly (a watchdog timer, the power-up states). Each device comes with the path of experts from its
/// root device down to it; adding it creates those experts in the task's device-expert tree. Devices are
/// only added, in order, and go with the task. Owned by its device task; used by the task's one caller
/// thread.

#include <list>
#include <memory>
#include <unordered_map>

#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/interfaces/channelInterfaces.h"

namespace nQWMAS100 {

/// One device of the task: what was added, and the device's own expert (owned by the tree).
struct tDevicePathInstanceData {
  tDevicePathSpecification specification;
  nQWMEL200::iDeviceExpert* deviceExpert = nullptr;
};

class tDeviceTaskExpertData : public tTaskExpertData, public virtual iDevicePathManager {
  QW_CLASS(tDeviceTaskExpertData, tTaskExpertData, iDevicePathManager)
 public:
  /// Holds one reference on the session, given back when the expert data goes.
  /// Takes the session as tTaskExpertData does.
  tDeviceTaskExpertData(nQWMS100::iStorageSession*& session, tStatus2& status);
  /// Without a session, for the object broker's factory.
  tDeviceTaskExpertData();
  ~tDeviceTaskExpertData() override;
  tDeviceTaskExpertData(const tDeviceTaskExpertData&) = delete;
  tDeviceTaskExpertData& operator=(const tDeviceTaskExpertData&) = delete;

  /// Binds the task and its synchronisation to this expert data: not verified afterwards (event 0).
  void initialize(nQWMEL200::iTaskFacade* facade, tObserverManager* observers,
                  tTaskStateObserverRegistrarImplementation* registrar, tStatus2& status);

  /// The device path manager answers for itself; the rest goes where every task sends it.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  /// -200477 without a device.
  void verify(tStatus2& status) override;

  /// -229670 for a device name (ignoring case) already in the task. A failure leaves no entry behind;
  /// experts made before it stay in the tree.
  void addDevicePath(const tDevicePathSpecification& path, tStatus2& status) override;
  /// -200452 (with the ID) at the first device that has no such attribute; those before stay appended.
  void getDeviceAttributes(tAttributeID id, tAttributeList& attributes, tStatus2& status) override;
  /// The same over the named devices in their order; -229669 for a name that is not a device of the task.
  void getDeviceAttributes(const tNameList& deviceNames, tAttributeID id, tAttributeList& attributes,
                           tStatus2& status) override;
  /// In the order of adding, as they were given.
  void getDeviceNames(tNameList& names, tStatus2& status) override;

  /// Forgets every device, then the experts and the session.
  void clear(tStatus2& status);

 private:
  void _reserveDevicePaths();
  struct tNameHash {
    std::size_t operator()(const tCaseInsensitiveWString& name) const { return name.hash(); }
  };

  void _appendAttribute(const tDevicePathInstanceData& device, tAttributeID id, tAttributeList& attributes,
                        tStatus2& status);
  /// Takes an entry that failed out of the map and the list again.
  void _forget(tDevicePathInstanceData* device);

  std::unordered_map<tCaseInsensitiveWString, tDevicePathInstanceData*, tNameHash> _devicePathsByName;
  std::list<std::unique_ptr<tDevicePathInstanceData>> _devicePaths;
};

}  // namespace nQWMAS100
