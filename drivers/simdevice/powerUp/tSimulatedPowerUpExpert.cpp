/*
 * Keeps the states that a simulated device's lines and outputs take at power-up. initialize makes
 * one attribute for each setting of the device and its channels, and each attribute has the expert
 * as its committal and retrieval strategy, so writes arrive in commit and reads in retrieve. Both
 * go to one table for the whole process, keyed by device, item and attribute, so that values
 * outlive the expert and are seen by the next one for the same device. verify also commits, after
 * checking all values that the user set. The table lasts until forgetPowerUpStates.
 */
#include "simdevice/powerUp/tSimulatedPowerUpExpert.h"

#include <map>
#include <mutex>
#include <source_location>
#include <tuple>

#include "qwkvra/attributes/powerUp.h"
#include "qwkvra/deviceSettings.h"
#include "qwkvra/physicalChannelUsages.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/experts/channelExperts.h"
#include "simdevice/experts/refusals.h"
#include "zys/interfaces.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedPowerUpExpert);

namespace {

using nQWKVRA100::tAttributeID;

/// A line that can write, so that it can take a state at power-up.
constexpr std::uint32_t kDigitalUsage = kUsageTypeDigitalOutput;

void raiseCode(tStatus2& status, std::int32_t code,
               std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "simdevice", where.file_name(), where.line(), nullptr);
}

/// A power-up setting whose value the device may replace by what it keeps.
template <class T>
class tPowerUpAttribute final : public nQWMEL200::tAttribute<T> {
 public:
  using nQWMEL200::tAttribute<T>::tAttribute;
  // Writes the coerced value alone, so what the user asked for stays as it was set.
  void takeDeviceValue(const T& value) { this->_coerced = value; }
};

/// What the devices keep, by device, item (the channel part of its name) and attribute.
struct tKept {
  // Guards the values, not the table's own creation or deletion.
  std::mutex lock;
  // Whole-number settings are stored as double too, which holds every 32-bit integer exactly, so
  // the cast back in retrieve loses nothing.
  std::map<std::tuple<tSSGUID, tCaseInsensitiveWString, tAttributeID>, double> values;
};

tKept* keptTable = nullptr;

// Makes the table on first use without a lock, so the first call has to come before threads share
// it; enrollPowerUpClasses makes that call.
tKept& kept() {
  if (!keptTable) keptTable = new tKept;
  return *keptTable;
}

bool isDouble(tAttributeID id) { return id == kAttrPowerUpVoltage || id == kAttrPowerUpCurrent; }

// What retrieve reports until something is committed: voltage as the output type, 0 for every
// other setting.
double defaultOf(tAttributeID id) { return id == kAttrPowerUpOutputType ? kPowerUpOutputVoltage : 0; }

constexpr nQWOBK100::tRegistration kPowerUpClasses[] = {
    nQWOBK100::registration<tSimulatedPowerUpExpert>("nQWSIMDEV100::tSimulatedPowerUpExpert"),
};

// Ports are left out even when they can write, because the settings are kept line by line.
bool isDigitalLine(const nQWTVC100::tPhysicalChannelInfo& channel) {
  const auto& usages = channel.getUsageTypes();
  return !channel.isPort() && std::find(usages.begin(), usages.end(), kDigitalUsage) != usages.end();
}

}  // namespace

// Answers false when the configuration cannot be opened. The status is local, so a caller cannot
// tell that from a device without lines that write.
bool hasDigitalLines(const tSSGUID& device) {
  tStatus2 status;
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return false;
  std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
  configuration->getCapabilityAccess().getDevicePhysicalChannels(device, channels, status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  return std::any_of(channels.begin(), channels.end(), isDigitalLine);
}

struct tSimulatedPowerUpExpert::tSetting {
  /// The channel part of the item's name; empty for the device itself.
  tCaseInsensitiveWString item;
  tAttributeID id;
  std::unique_ptr<nQWMEL200::iAttribute> attribute;
};

// Constructor and destructor are defined here, below tSetting, because destroying the owned
// settings needs the complete type.
tSimulatedPowerUpExpert::tSimulatedPowerUpExpert() = default;
tSimulatedPowerUpExpert::~tSimulatedPowerUpExpert() = default;

nQWOBK100::tObject* tSimulatedPowerUpExpert::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal() || type.isEmpty() || !___CPPKRLDynamicCast(type.record()->classID())) return nullptr;
  return static_cast<nQWOBK100::tObject*>(static_cast<nQWMEL200::iDeviceExpert*>(this));
}

// Finds the device's own settings only. Of these initialize makes just the logic family, so the ID
// of a channel setting, such as the power-up voltage, gives null here and has to be asked for by
// name.
nQWMEL200::iAttribute* tSimulatedPowerUpExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  for (const auto& setting : _settings)
    if (setting->item.empty() && setting->id == id) return setting->attribute.get();
  return nullptr;
}

// The type made here must agree with isDouble, on which _check relies as well. The attribute holds
// a plain pointer to this expert as its strategy, so it must not be used after the expert is gone;
// the expert owns it through _settings. When creation fails nothing is added.
void tSimulatedPowerUpExpert::_add(const tCaseInsensitiveWString& item, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMEL200::iAttribute* made = nullptr;
  if (isDouble(id)) {
    auto* attribute =
        nQWMEL200::createAttribute<tPowerUpAttribute<double>>(id, _facade, defaultOf(id), status);
    if (attribute) attribute->setCommittalStrategy(this), attribute->setRetrievalStrategy(this);
    made = attribute;
  } else {
    auto* attribute = nQWMEL200::createAttribute<tPowerUpAttribute<std::int32_t>>(
        id, _facade, static_cast<std::int32_t>(defaultOf(id)), status);
    if (attribute) attribute->setCommittalStrategy(this), attribute->setRetrievalStrategy(this);
    made = attribute;
  }
  if (!made) return;
  _settings.push_back(
      std::make_unique<tSetting>(tSetting{item, id, std::unique_ptr<nQWMEL200::iAttribute>(made)}));
}

void tSimulatedPowerUpExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  _facade = facade;
  if (!deviceObject) return raiseCode(status, kErrorMissingObject);
  if (nZYS::failed(static_cast<nZYS::IzysObject*>(deviceObject)->getID(&_device)))
    return raiseCode(status, kErrorMissingObject);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return;
  std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
  configuration->getDeviceConfiguration().getDeviceIdentifier(_device, _deviceName, status);
  configuration->getCapabilityAccess().getDevicePhysicalChannels(_device, channels, status);
  // Closing the configuration has its own status: an earlier failure is not handed to it, and its
  // outcome does not reach the caller. After a failed lookup the calls of _add below do nothing.
  tStatus2 ending;
  nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
  // A device with one line that writes and one analog output ends up with six settings: one for
  // the device, two for the line and three for the output.
  _add(tCaseInsensitiveWString(), kAttrPowerUpLogicFamily, status);
  for (const nQWTVC100::tPhysicalChannelInfo& channel : channels) {
    if (isDigitalLine(channel)) {
      _add(channel.getName(), kAttrPowerUpDigitalState, status);
      _add(channel.getName(), kAttrPowerUpPullUpPullDown, status);
    } else if (channel.getName().view().starts_with(u"ao")) {
      for (tAttributeID id : {kAttrPowerUpOutputType, kAttrPowerUpVoltage, kAttrPowerUpCurrent})
        _add(channel.getName(), id, status);
    }
  }
}

void tSimulatedPowerUpExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) {}
void tSimulatedPowerUpExpert::verify(tStatus2& status) {
  // A task that is committed hands the device what was set in it: what it verifies it commits, once every
  // value is one that the device can take.
  const auto userSet = [](const tSetting& setting) {
    auto* base = dynamic_cast<nQWMEL200::tAttributeBase*>(setting.attribute.get());
    return base && base->getValueState() == nQWMEL200::kValueStateUserDesired;
  };
  // Two passes, so that one bad value keeps all from being stored: if the voltage of ao1 is out of
  // range, a good one on ao0 is not kept either, since commit does nothing on a fatal status.
  // Settings the user left alone are skipped and do not overwrite what the device keeps.
  for (const auto& setting : _settings)
    if (userSet(*setting)) _check(*setting, status);
  for (const auto& setting : _settings)
    if (userSet(*setting)) commit(*setting->attribute, status);
}

void tSimulatedPowerUpExpert::_check(const tSetting& setting, tStatus2& status) const {
  if (status.isFatal() || !isDouble(setting.id)) return;
  // An output powers up to a voltage or a current that it generates.
  double minimum = 0, maximum = 0;
  // The span follows the attribute, not the output type set on the channel: a voltage is held
  // against the voltage span, a current against the current span. Without a span, any value is
  // accepted.
  const std::int32_t type = setting.id == kAttrPowerUpVoltage ? kPowerUpOutputVoltage : kPowerUpOutputCurrent;
  if (!analogOutputSpan(type, minimum, maximum)) return;
  auto* number = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(setting.attribute.get());
  const double value = number ? number->getUserDesiredValue() : 0;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. The
  // limits themselves are allowed.
  if (!(value >= minimum && value <= maximum))
    refuseSetting(status, tCaseInsensitiveWString(_deviceName.str() + u"/" + setting.item.str()), setting.id,
                  value, {minimum, maximum});
}

// An empty name means the device itself. For item ao0 of Dev1, the names "ao0", "Dev1/ao0" and
// "dev1/AO0" all match.
bool tSimulatedPowerUpExpert::_names(const tSetting& setting, const tCaseInsensitiveWString& name) const {
  if (setting.item.empty()) return name.empty() || name == _deviceName;
  return name == setting.item || name.str() == _deviceName.str() + u"/" + setting.item.str() ||
         tCaseInsensitiveWString(_deviceName.str() + u"/" + setting.item.str()) == name;
}

void tSimulatedPowerUpExpert::getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& name,
                                                 nQWMEL200::tAttributeList& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  bool found = false;
  for (const auto& setting : _settings) {
    if (setting->id != id || !_names(*setting, name)) continue;
    attributes.push_back(setting->attribute.get());
    found = true;
  }
  // A line or output that the device lacks keeps nothing: a write to it must not pass for done. The report
  // names the channel as the device would, the device and the setting that it has no place for.
  if (found) return;
  // A bare "ao7" is reported as "Dev1/ao7"; a name that already has a slash is reported as the
  // caller wrote it.
  const std::u16string named = name.view().find(u'/') == std::u16string_view::npos
                                   ? _deviceName.str() + u"/" + name.str()
                                   : name.str();
  nQWKVRF100::raise(status, kErrorPhysicalChannelNotOnDevice,
                    {{kUsagePhysicalChannel, named},
                     {kUsageDevice, _deviceName.view()},
                     {kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
}

// Appends to the list in the order in which initialize made the settings. An ID that no setting
// has adds nothing and is no error.
void tSimulatedPowerUpExpert::getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  for (const auto& setting : _settings)
    if (setting->id == id) attributes.push_back(setting->attribute.get());
}

// Unlike getNamedAttributes, a name that matches nothing raises no error and just adds no names.
void tSimulatedPowerUpExpert::getNamedAttributeOwnerNames(tAttributeID id,
                                                          const tCaseInsensitiveWString& name,
                                                          nQWMEL200::tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  for (const auto& setting : _settings)
    if (setting->id == id && _names(*setting, name))
      names.emplace_back(setting->item.empty() ? _deviceName.str()
                                               : _deviceName.str() + u"/" + setting->item.str());
}

void tSimulatedPowerUpExpert::getAttributeOwnerNames(tAttributeID id, nQWMEL200::tNameList& names,
                                                     tStatus2& status) {
  if (status.isFatal()) return;
  for (const auto& setting : _settings)
    if (setting->id == id)
      names.emplace_back(setting->item.empty() ? _deviceName.str()
                                               : _deviceName.str() + u"/" + setting->item.str());
}

// Matches by address, so an attribute that this expert did not make gives null, and commit and
// retrieve then leave it alone.
const tSimulatedPowerUpExpert::tSetting* tSimulatedPowerUpExpert::_settingOf(
    const nQWMEL200::iAttribute& attribute) const {
  for (const auto& setting : _settings)
    if (setting->attribute.get() == &attribute) return setting.get();
  return nullptr;
}

std::uint32_t tSimulatedPowerUpExpert::commit(nQWMEL200::iAttribute& attribute, tStatus2& status) {
  const tSetting* setting = _settingOf(attribute);
  if (status.isFatal() || !setting) return 0;
  // Checked again although verify has done so, because the attribute can also call commit directly
  // as its strategy. Only a refusal here returns 1; a call skipped above returns 0, as a stored
  // value does.
  _check(*setting, status);
  if (status.isFatal()) return 1;
  double value = 0;
  if (auto* number = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(&attribute))
    value = number->getUserDesiredValue();
  else if (auto* whole = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(&attribute))
    value = whole->getUserDesiredValue();
  std::lock_guard guard(kept().lock);
  // Replaces any earlier value. After 2.5 is committed as the voltage of ao0, retrieve gives 2.5
  // to every expert for this device, as it builds the same key.
  kept().values[{_device, setting->item, setting->id}] = value;
  return 0;
}

void tSimulatedPowerUpExpert::retrieve(nQWMEL200::iAttribute& attribute, tStatus2& status) {
  const tSetting* setting = _settingOf(attribute);
  if (status.isFatal() || !setting) return;
  double value = defaultOf(setting->id);
  {
    // The value is copied out under the lock, which is released before the attribute is touched.
    std::lock_guard guard(kept().lock);
    auto found = kept().values.find({_device, setting->item, setting->id});
    if (found != kept().values.end()) value = found->second;
  }
  // The attribute is of one of the two types, so just one of these casts succeeds.
  if (auto* number = dynamic_cast<tPowerUpAttribute<double>*>(&attribute)) number->takeDeviceValue(value);
  if (auto* whole = dynamic_cast<tPowerUpAttribute<std::int32_t>*>(&attribute))
    whole->takeDeviceValue(static_cast<std::int32_t>(value));
}

void enrollPowerUpClasses() {
  // Makes the table before the class can be created by name.
  kept();
  nQWOBK100::enroll(kPowerUpClasses);
}

void withdrawPowerUpClasses() { nQWOBK100::withdraw(kPowerUpClasses); }

// Drops the values of all devices; the next use of kept starts an empty table. The lock is deleted
// with the table and cannot guard this, so no commit or retrieve may be running.
void forgetPowerUpStates() {
  delete keptTable;
  keptTable = nullptr;
}

}  // namespace nQWSIMDEV100
