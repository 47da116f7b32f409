#include "simdevice/experts/tSimulatedWatchdogExpert.h"

#include "qwms/hardware/tvcConfigInstance.h"
#include "qwtvcu/tTVCConfiguration.h"

#include <algorithm>
#include <limits>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "simdevice/experts/channelReservations.h"
#include "zys/interfaces.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedWatchdogExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;

namespace {

/// Whether the timer has expired since it was last started: 1 or 0, read only by convention.
constexpr tAttributeID kAttrWatchdogHasExpired = kAttrRuntime8616;

constexpr double kLowestState = std::numeric_limits<std::int32_t>::min();
constexpr double kHighestState = std::numeric_limits<std::int32_t>::max();

// clang-format off
constexpr tAttributeRow kTimerRows[] = {
    {kAttrWatchdogTimeout,    tValueKind::kF64, 10.0, 0.0, 4294967.0},
    {kAttrWatchdogHasExpired, tValueKind::kU32, 0, 0, 1},
};
constexpr tAttributeRow kDigitalLineRows[] = {
    {kAttrWatchdogDigitalOutputExpirationState, tValueKind::kI32, 0, kLowestState, kHighestState},
};
constexpr tAttributeRow kAnalogOutputRows[] = {
    {kAttrWatchdogAnalogOutputExpirationState, tValueKind::kI32, 0, kLowestState, kHighestState},
    {kAttrWatchdogAnalogOutputExpirationValue, tValueKind::kF64, 0.0, -10.0, 10.0},
};
constexpr tAttributeRow kCounterRows[] = {
    {kAttrWatchdogCounterOutputExpirationState, tValueKind::kI32, 0, kLowestState, kHighestState},
};
// clang-format on

std::span<const tAttributeRow> lineRows(tChannelFamily family) {
  switch (family) {
    case tChannelFamily::kDigital:
      return kDigitalLineRows;
    case tChannelFamily::kAnalogOutput:
      return kAnalogOutputRows;
    case tChannelFamily::kCounter:
      return kCounterRows;
    default:
      return {};
  }
}

bool isLineAttribute(tAttributeID id) {
  for (std::span<const tAttributeRow> rows :
       {std::span<const tAttributeRow>(kDigitalLineRows), std::span<const tAttributeRow>(kAnalogOutputRows),
        std::span<const tAttributeRow>(kCounterRows)})
    for (const tAttributeRow& row : rows)
      if (row.id == id) return true;
  return false;
}

}  // namespace

tSimulatedWatchdogExpert::tSimulatedWatchdogExpert() : _attributes([](tAttributeID) {}) {}

tSimulatedWatchdogExpert::~tSimulatedWatchdogExpert() { releaseWatchdogTimer(this); }

nQWOBK100::tObject* tSimulatedWatchdogExpert::queryInterface(const nQWOBK100::tClass& type,
                                                             tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iWatchdogExpert::staticGetClass(ignored) ||
      type == nQWMEL200::iDeviceExpertMultiAttributeAccessor::staticGetClass(ignored))
    return this;
  if (type == nQWMEL200::iResourceController::staticGetClass(ignored))
    return static_cast<nQWMEL200::iResourceController*>(this);
  return nullptr;
}

iAttribute* tSimulatedWatchdogExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (id == kAttrWatchdogHasExpired)
    _attributes.setDefaultUnlessUserSet<std::uint32_t>(id, _hasExpired() ? 1 : 0, status);
  return _attributes.find(id);
}

void tSimulatedWatchdogExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  _facade = facade;
  if (auto* object = static_cast<nZYS::IzysObject*>(deviceObject)) object->getID(&_device);
  _attributes.create(kTimerRows, facade, status);
  // The name that the device has now is the one that a refusal gives once it has left the configuration.
  _nameOfDevice();
}

nQWMEL200::iChannelExpert* tSimulatedWatchdogExpert::createChannelExpert(
    const tCaseInsensitiveWString&, const nQWMEL200::tPhysicalChannelConfigurationList&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorAttributeNotSupported);
  return nullptr;
}

void tSimulatedWatchdogExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _attributes.exportUserDesiredValues(writer, status);
}

void tSimulatedWatchdogExpert::controlWatchdogAction0(tStatus2& status) {
  _refuseWhenDeviceGone(status);
  _holdTimer(false, status);
  if (status.isFatal()) return;
  _started = std::chrono::steady_clock::now();
}

void tSimulatedWatchdogExpert::controlWatchdogAction1(tStatus2& status) {
  _refuseWhenDeviceGone(status);
  _holdTimer(false, status);
  if (status.isFatal()) return;
  _started.reset();
}

void tSimulatedWatchdogExpert::applySettings(tStatus2&) {}
void tSimulatedWatchdogExpert::reserve(tStatus2& status) {
  _refuseWhenDeviceGone(status);
  _holdTimer(true, status);
}
void tSimulatedWatchdogExpert::commit(tStatus2&) {}
// A task committed before its device was taken from the configuration does not start on it.
void tSimulatedWatchdogExpert::start(tStatus2& status) { _refuseWhenDeviceGone(status); }
void tSimulatedWatchdogExpert::stop(tStatus2&) {}
void tSimulatedWatchdogExpert::uncommit(tStatus2&) {}
void tSimulatedWatchdogExpert::unreserve(tStatus2&) { releaseWatchdogTimer(this); }
void tSimulatedWatchdogExpert::abort(tStatus2&) { releaseWatchdogTimer(this); }
void tSimulatedWatchdogExpert::fallBack(tStatus2&) {}

void tSimulatedWatchdogExpert::_holdTimer(bool take, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string task, host;
  try {
    describeHoldingTask(_facade, task, host);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  holdWatchdogTimer(this, host, _device, _nameOfDevice().view(), task, take, status);
}

void tSimulatedWatchdogExpert::_refuseWhenDeviceGone(tStatus2& status) {
  if (status.isFatal() || _device == tSSGUID{} || _deviceName.empty()) return;
  std::u16string task, host;
  try {
    describeHoldingTask(_facade, task, host);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // Only this machine's configuration tells whether its device has gone.
  if (!host.empty()) return;
  tStatus2 finding;
  nQWTVC100::tTVCConfiguration* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", finding);
  if (!configuration) return;
  tCaseInsensitiveWString name;
  configuration->getDeviceConfiguration().getDeviceIdentifier(_device, name, finding);
  if (finding.isFatal())
    return raise(status, kErrorDeviceNotFound,
                 {{kUsageDevice, _deviceName.view()}, {kUsageTaskName, std::u16string_view{task}}});
  // A device renamed in the configuration is the same device, known from now on by its new name.
  if (!name.empty()) _deviceName = name;
}

bool tSimulatedWatchdogExpert::_hasExpired() const {
  if (!_started) return false;
  const std::chrono::duration<double> timeout(_attributes.value<double>(kAttrWatchdogTimeout, 0.0));
  return std::chrono::steady_clock::now() - *_started >= timeout;
}

const tCaseInsensitiveWString& tSimulatedWatchdogExpert::_nameOfDevice() {
  if (_deviceName.empty() && _device != tSSGUID{}) {
    tStatus2 naming;
    if (auto* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", naming))
      configuration->getDeviceConfiguration().getDeviceIdentifier(_device, _deviceName, naming);
    if (naming.isFatal()) _deviceName.clear();
  }
  return _deviceName;
}

bool tSimulatedWatchdogExpert::_isOwnLine(const tCaseInsensitiveWString& name) {
  const std::u16string_view device = devicePart(name.view());
  if (device.empty()) return true;
  const tCaseInsensitiveWString& own = _nameOfDevice();
  return own.empty() || own == tCaseInsensitiveWString(device);
}

std::vector<tCaseInsensitiveWString> tSimulatedWatchdogExpert::_lineNames(const tCaseInsensitiveWString& name,
                                                                          tAttributeID id, tStatus2& status) {
  std::vector<tCaseInsensitiveWString> names;
  if (status.isFatal()) return names;
  tChannelFamily family{};
  std::vector<std::u16string> channels;
  if (!_isOwnLine(name) || !findChannelFamily(name.view(), family) ||
      !spellPhysicalChannels(name.view(), channels)) {
    raise(status, kErrorPhysicalChannelNotOnDevice, {{kUsagePhysicalChannel, name}});
    return names;
  }
  const std::span<const tAttributeRow> rows = lineRows(family);
  if (std::none_of(rows.begin(), rows.end(), [&](const tAttributeRow& row) { return row.id == id; })) {
    raise(status, kErrorAttributeNotSupported,
          {{kUsagePhysicalChannel, name}, {kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
    return names;
  }
  // One entry per line, however the task spells it or the port that holds it.
  const tCaseInsensitiveWString& device = _nameOfDevice();
  for (const std::u16string& channel : channels)
    names.emplace_back(device.empty() ? channel : device.str() + u"/" + channel);
  return names;
}

std::vector<tAttributeStore*> tSimulatedWatchdogExpert::_linesNamed(const tCaseInsensitiveWString& name,
                                                                    tAttributeID id, tStatus2& status) {
  std::vector<tAttributeStore*> lines;
  try {
    for (const tCaseInsensitiveWString& each : _lineNames(name, id, status)) {
      std::unique_ptr<tAttributeStore>& line = _lines[each];
      if (!line) {
        line = std::make_unique<tAttributeStore>([](tAttributeID) {});
        tChannelFamily family{};
        findChannelFamily(each.view(), family);
        line->create(lineRows(family), _facade, status);
      }
      if (status.isFatal()) return {};
      lines.push_back(line.get());
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return {};
  }
  return lines;
}

void tSimulatedWatchdogExpert::getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& lineName,
                                                  nQWMEL200::tAttributeList& attributes, tStatus2& status) {
  for (tAttributeStore* line : _linesNamed(lineName, id, status))
    if (status.isNotFatal()) attributes.push_back(line->find(id));
}

void tSimulatedWatchdogExpert::getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  if (!isLineAttribute(id)) {
    if (iAttribute* attribute = getAttribute(id, status)) attributes.push_back(attribute);
    return;
  }
  for (const auto& [name, line] : _lines)
    if (iAttribute* attribute = line->find(id)) attributes.push_back(attribute);
}

void tSimulatedWatchdogExpert::getNamedAttributeOwnerNames(tAttributeID id,
                                                           const tCaseInsensitiveWString& lineName,
                                                           nQWMEL200::tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  // A name of no line of the device names itself, as the report of its refusal does.
  try {
    tStatus2 naming;
    std::vector<tCaseInsensitiveWString> lines = _lineNames(lineName, id, naming);
    if (naming.isFatal()) lines = {lineName};
    for (tCaseInsensitiveWString& each : lines) names.push_back(std::move(each));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tSimulatedWatchdogExpert::getAttributeOwnerNames(tAttributeID id, nQWMEL200::tNameList& names,
                                                      tStatus2& status) {
  if (status.isFatal()) return;
  for (const auto& [name, line] : _lines)
    if (line->find(id)) names.push_back(name);
}

}  // namespace nQWSIMDEV100
