#pragma once

/// The watchdog timer of the simulated multifunction device, the one expert of a watchdog task. It holds
/// the timer's timeout, and for each of the device's lines that a task names, the state that the line
/// takes when the timer expires: digital lines a level, analog outputs a state and a value, counters a
/// state. Control action 0 starts the timer again from now, action 1 clears an expiration and stops the
/// timer until the next action 0. Whether the timer has expired since it was last started reads as an
/// attribute. The device has one timer: a task holds it from its reserve until its resources go back, and
/// while one holds it another task's reserve and control actions are refused. Created by class name; used
/// by the task's one caller thread.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "qwmel/interfaces/capabilities.h"
#include "simdevice/experts/channelExperts.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/experts/tChannelFreeDeviceExpert.h"

namespace nQWSIMDEV100 {

class tSimulatedWatchdogExpert final : public tChannelFreeDeviceExpert,
                                       public virtual nQWMEL200::iWatchdogExpert,
                                       public virtual nQWMEL200::iDeviceExpertMultiAttributeAccessor,
                                       public virtual nQWMEL200::iResourceController {
  QW_CLASS(tSimulatedWatchdogExpert, tChannelFreeDeviceExpert, nQWMEL200::iWatchdogExpert,
           nQWMEL200::iDeviceExpertMultiAttributeAccessor, nQWMEL200::iResourceController)
 public:
  tSimulatedWatchdogExpert();
  ~tSimulatedWatchdogExpert() override;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  /// The timeout and the expiration flag; null for other IDs.
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;

  /// A watchdog task has no channels: -200452.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;

  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

  /// Starts the timer again from now; -229640 naming the device and the task when another task holds it.
  void controlWatchdogAction0(tStatus2& status) override;
  /// Clears an expiration and stops the timer; -229640 as action 0.
  void controlWatchdogAction1(tStatus2& status) override;

  void applySettings(tStatus2& status) override;
  /// Takes the device's timer for the task; -229640 naming the device and the task that holds it, and
  /// then nothing changes.
  void reserve(tStatus2& status) override;
  void commit(tStatus2& status) override;
  void start(tStatus2& status) override;
  void stop(tStatus2& status) override;
  void uncommit(tStatus2& status) override;
  /// Gives the timer back.
  void unreserve(tStatus2& status) override;
  void abort(tStatus2& status) override;
  /// The task returns to reserved, and keeps the timer.
  void fallBack(tStatus2& status) override;

  /// The expiration attribute of the ID on the named line ("Dev1/port0/line3", "Dev1/ao1", "Dev1/ctr0"):
  /// digital lines hold the level, analog outputs the state and the value, counters the state. -200170
  /// for a name that is not a channel of the device, -200452 for an attribute of another family.
  void getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& lineName,
                          nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  /// The attributes of the ID on every line that a task has named so far.
  void getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  void getNamedAttributeOwnerNames(tAttributeID id, const tCaseInsensitiveWString& lineName,
                                   nQWMEL200::tNameList& names, tStatus2& status) override;
  void getAttributeOwnerNames(tAttributeID id, nQWMEL200::tNameList& names, tStatus2& status) override;

 private:
  /// Whether the timer runs and its timeout has passed since it was last started.
  bool _hasExpired() const;
  /// The entries of the lines that a name means, each named with the device as the device spells it: a
  /// port's lines one by one, a line however it is written. -200170 for a name of no channel of the device,
  /// -200452 for one of a family that does not take the attribute.
  std::vector<tCaseInsensitiveWString> _lineNames(const tCaseInsensitiveWString& name, tAttributeID id,
                                                  tStatus2& status);
  /// The attributes of the lines that a name means, each made when a task first names it.
  std::vector<tAttributeStore*> _linesNamed(const tCaseInsensitiveWString& name, tAttributeID id,
                                            tStatus2& status);
  /// Whether the line's name names no device or this one; a device whose name is unknown takes any.
  bool _isOwnLine(const tCaseInsensitiveWString& name);
  /// The device's name as the configuration holds it; empty when it is not known.
  const tCaseInsensitiveWString& _nameOfDevice();
  /// -200220 naming the device by the name it had and the task, once the device has left this machine's
  /// configuration; a device that is still there is known by the name it has now.
  void _refuseWhenDeviceGone(tStatus2& status);
  /// -229640 when another task holds the device's timer; with `take`, the timer is this task's after.
  void _holdTimer(bool take, tStatus2& status);

  nQWMEL200::iTaskFacade* _facade = nullptr;
  tSSGUID _device{};
  tCaseInsensitiveWString _deviceName;
  tAttributeStore _attributes;
  std::map<tCaseInsensitiveWString, std::unique_ptr<tAttributeStore>> _lines;
  std::optional<std::chrono::steady_clock::time_point> _started;
};

}  // namespace nQWSIMDEV100
