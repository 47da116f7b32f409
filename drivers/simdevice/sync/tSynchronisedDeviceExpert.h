#pragma once

/// The device experts of the simulated families that take part in tasks with several devices. Each family
/// is a row: the strategies its devices list, their timebase rank and the settings that the strategies
/// route (timebase source and rate, trigger and timebase roles, the values written to every device). The
/// expert is otherwise the simulated multifunction device's, and records every commit, start, stop and
/// uncommit of its device in the control log (tControlLog.h). Created by class name; used by the task's
/// one caller thread.

#include <cstdint>
#include <span>
#include <string>

#include "qwmel/interfaces/capabilities.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "simdevice/sync/tControlLog.h"

namespace nQWSIMDEV100 {

/// One synchronised family: the class name of its expert, the strategies its devices list in the order
/// they are tried, the rows of every synchronised device and the family's own rows (made first).
struct tSyncFamily {
  const char* expertClassName;
  std::span<const char* const> strategies;
  std::span<const tAttributeRow> rows;
  std::span<const tAttributeRow> ownRows = {};
  /// The one frequency that the family's converter timebase runs at; 0 for a family without one.
  double converterTimebaseHertz = 0;
};

class tSynchronisedDeviceExpertBase : public tSimulatedDeviceExpert,
                                      public virtual nQWMEL200::iSupportedSyncStrategies {
  QW_CLASS(tSynchronisedDeviceExpertBase, tSimulatedDeviceExpert, nQWMEL200::iSupportedSyncStrategies)
 public:
  explicit tSynchronisedDeviceExpertBase(const tSyncFamily& family) : _family(family) {}

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  /// Makes the family's rows first, then the common ones; keeps the store object's ID for the log.
  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;
  void getSupportedSyncStrategies(nQWMEL200::iItemAdder<std::string>& classNames, tStatus2& status) override;
  /// Verifies as the multifunction device does, and the sources of the clocks and timebases that the family
  /// holds as the sample clock's: -89129 or -200220 naming the attribute and the terminal, unless a source
  /// holds its default, is empty or is "OnboardClock". A timebase or reference clock whose source runs at
  /// one frequency ("20MHzTimebase", "10MHzRefClock", "PXI_Clk10" ...) must be given that rate: -200077
  /// naming the rate, its value, the source, the rate allowed and the device.
  void verify(tStatus2& status) override;

  void commit(tStatus2& status) override;
  void start(tStatus2& status) override;
  void stop(tStatus2& status) override;
  void uncommit(tStatus2& status) override;

 private:
  tRunSettings _runSettings();
  void _verifyClockRates(tStatus2& status);

  const tSyncFamily& _family;
  tSSGUID _device{};
};

/// The expert class of one family.
template <const tSyncFamily* Family>
class tSynchronisedDeviceExpert final : public tSynchronisedDeviceExpertBase {
  QW_CLASS(tSynchronisedDeviceExpert, tSynchronisedDeviceExpertBase)
 public:
  tSynchronisedDeviceExpert() : tSynchronisedDeviceExpertBase(*Family) {}
};

QW_DEFINE_CLASS_TEMPLATE(template <const tSyncFamily* Family>, tSynchronisedDeviceExpert<Family>);

/// Registers one expert class per family with the object broker; `withdrawSyncExpertClasses` takes them
/// back.
void enrollSyncExpertClasses();
void withdrawSyncExpertClasses();

}  // namespace nQWSIMDEV100
