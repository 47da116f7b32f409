#pragma once

/// The modular chassis of a store and the modules in their slots. A chassis is a device instance of its
/// chassis class; a module is a device instance of its module class that records its chassis and its
/// zero-based slot. A simulated (offline) chassis is a phantom device, and so are its modules. Like every
/// part of the hardware configuration this is a view over the store: what it writes is pending until the
/// store is saved.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {

class tTVCConfiguration;

class tZMODConfiguration {
 public:
  explicit tZMODConfiguration(tTVCConfiguration& owner) : _owner(owner) {}

  /// A new chassis of the class, offline when `simulated` is not 0. -50150 for a class that is no chassis.
  tSSGUID createZMODChassis(const tSSGUID& chassisClass, std::uint32_t simulated,
                            nQWSDX100::tStatus2& status);
  /// Removes the chassis and the modules in its slots; the store's code for an unknown chassis.
  void removeZMODChassisObject(const tSSGUID& chassis, nQWSDX100::tStatus2& status);
  /// Every chassis of the store, in creation order.
  void getSavedZMODChassis(std::vector<tSSGUID>& chassis, nQWSDX100::tStatus2& status);
  /// 1 for a simulated chassis.
  std::uint32_t isOfflineZMODChassis(const tSSGUID& chassis, nQWSDX100::tStatus2& status);
  /// The number of slots of the chassis's class.
  std::uint32_t getZMODChassisSlotCount(const tSSGUID& chassis, nQWSDX100::tStatus2& status);

  /// A new module of the class in the zero-based slot, offline with its chassis. -200220 when `chassis`
  /// is no chassis of the store; -50150 for a class that is no module, a slot past the chassis's last or
  /// one that another module holds.
  tSSGUID addZMODModule(const tSSGUID& chassis, const tSSGUID& moduleClass, std::uint32_t slot,
                        nQWSDX100::tStatus2& status);
  /// Removes the module in the slot; -50150 when the slot is empty.
  void removeZMODModuleObject(const tSSGUID& chassis, std::uint32_t slot, nQWSDX100::tStatus2& status);
  /// The null GUID for a module that sits in no chassis.
  tSSGUID getZMODChassisGUIDFromZMODModule(const tSSGUID& module, nQWSDX100::tStatus2& status);
  /// The module's zero-based slot; -50150 when the module does not sit in that chassis.
  std::uint32_t getZMODModuleSlot(const tSSGUID& chassis, const tSSGUID& module, nQWSDX100::tStatus2& status);
  /// The module in the zero-based slot; -50150 when the slot is empty.
  tSSGUID getZMODModuleGUID(const tSSGUID& chassis, std::uint32_t slot, nQWSDX100::tStatus2& status);
  /// The modules of the chassis in slot order.
  void getZMODModules(const tSSGUID& chassis, std::vector<tSSGUID>& modules, nQWSDX100::tStatus2& status);
  /// The module class whose display text (10691, else 10690) is `name`, compared without case; -50150
  /// when no module class has it.
  tSSGUID getZMODModuleCLSIDFromProductDisplayName(const nQWKVRS100::tCaseInsensitiveWString& name,
                                                   nQWSDX100::tStatus2& status);

 private:
  tTVCConfiguration& _owner;
};

}  // namespace nQWTVC100
