#pragma once

/// The power-up expert of the simulated devices: the settings that a device keeps for its power-up, one
/// set per digital line (state, pull-up or pull-down), per analog output channel (output type, voltage,
/// current) and one logic family for the device. A task that verifies hands the device every value set in
/// it, a set on a live task reaches it at once, and a read fetches what the device keeps, which lasts, per
/// device, while the library runs. The device's power-up functions reach the expert through a temporary
/// device task. Items are named as physical channels
/// ("Dev1/port0/line3", "Dev1/ao0"). Used by the task's one caller thread.

#include <memory>
#include <vector>

#include "qwmel/attributes/iAttribute.h"
#include "qwosku/types.h"
#include "simdevice/experts/tChannelFreeDeviceExpert.h"

namespace nQWSIMDEV100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Whether the device has a digital line, whose power-up state the expert keeps.
bool hasDigitalLines(const tSSGUID& device);

class tSimulatedPowerUpExpert final : public tChannelFreeDeviceExpert,
                                      public virtual nQWMEL200::iDeviceExpertMultiAttributeAccessor,
                                      private nQWMEL200::iAttributeCommittalStrategy,
                                      private nQWMEL200::iAttributeRetrievalStrategy {
  QW_CLASS(tSimulatedPowerUpExpert, tChannelFreeDeviceExpert, nQWMEL200::iDeviceExpertMultiAttributeAccessor)
 public:
  tSimulatedPowerUpExpert();
  ~tSimulatedPowerUpExpert() override;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  /// The device's logic family; null for another ID.
  nQWMEL200::iAttribute* getAttribute(nQWKVRA100::tAttributeID id, tStatus2& status) override;
  /// Learns the device from its store object and makes the attributes of its lines and outputs.
  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;

  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

  void verify(tStatus2& status) override;

  void getNamedAttributes(nQWKVRA100::tAttributeID id, const tCaseInsensitiveWString& name,
                          nQWMEL200::tAttributeList& attributes, tStatus2& status) override;
  void getAttributes(nQWKVRA100::tAttributeID id, nQWMEL200::tAttributeList& attributes,
                     tStatus2& status) override;
  void getNamedAttributeOwnerNames(nQWKVRA100::tAttributeID id, const tCaseInsensitiveWString& name,
                                   nQWMEL200::tNameList& names, tStatus2& status) override;
  void getAttributeOwnerNames(nQWKVRA100::tAttributeID id, nQWMEL200::tNameList& names,
                              tStatus2& status) override;

 private:
  struct tSetting;
  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  void retrieve(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  void _add(const tCaseInsensitiveWString& item, nQWKVRA100::tAttributeID id, tStatus2& status);
  const tSetting* _settingOf(const nQWMEL200::iAttribute& attribute) const;
  /// -200077 naming the output, the attribute, the value and the span for a voltage or a current that the
  /// output does not generate.
  void _check(const tSetting& setting, tStatus2& status) const;
  /// Whether the setting belongs to the item of the name, given with or without its device.
  bool _names(const tSetting& setting, const tCaseInsensitiveWString& name) const;

  nQWMEL200::iTaskFacade* _facade = nullptr;
  tSSGUID _device{};
  tCaseInsensitiveWString _deviceName;
  std::vector<std::unique_ptr<tSetting>> _settings;
};

void enrollPowerUpClasses();
void withdrawPowerUpClasses();
/// Forgets what every device keeps; the library's stop calls it.
void forgetPowerUpStates();

}  // namespace nQWSIMDEV100
