/*
 * Plays a device's calibration manager, adjuster, data collector, storage and accessory on top of
 * one record per device, which the managers of the process share. An external calibration opens
 * with a password and yields a handle, gathers constants in the record's pending map through its
 * adjustment steps, and moves them into the committed constants when it is closed with the keep
 * action. Record access runs through withRecord or withKeptRecord, both under one lock; the second
 * also writes the file and undoes the change when that fails. A manager's own members hold its
 * handle, its last set-up and its storage state.
 */
#include "simdevice/calibration/simulatedCalibration.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <span>

#include "os/registry.h"
#include "qwavl/tValue.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/status/calibration.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmuck/parseUtilities.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/calibration/keptCalibration.h"
#include "simdevice/experts/channelReservations.h"
#include "simdevice/experts/refusals.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedCalibration);

namespace {

constexpr const char* kComponent = "simdevice";
constexpr std::string_view kPasswordKey = "SOFTWARE\\Quorwell\\Simulated Devices\\Calibration";
constexpr std::string_view kPasswordName = "ExternalCalibrationPassword";
constexpr std::int32_t kExternalKind = 0;
constexpr std::int32_t kSelfKind = 1;
// What procedureOf answers when a step has no procedure or one that cannot be read as an integer.
constexpr std::int32_t kNoProcedure = 0;
/// The lowest temperature there is, in degrees Celsius.
constexpr double kAbsoluteZero = -273.15;
/// The highest calibration temperature that a device records: none works, or survives, above it.
constexpr double kHighestCalibrationTemperature = 150.0;
constexpr std::u16string_view kAccessoryChannels[] = {u"cal0", u"cal1", u"cal2", u"cal3"};

// The default argument is evaluated where raiseCode is called, so the status carries the caller's
// file and line rather than this function's.
void raiseCode(tStatus2& status, std::int32_t code,
               std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, kComponent, where.file_name(), where.line(), nullptr);
}

// The lock guards the map and the records in it. A std::map does not move its entries when others
// are added, so a reference to one record stays good while the lock is held.
struct tRecords {
  std::mutex lock;
  std::map<tSSGUID, tCalibrationRecord> devices;
};

/// Made on first use and freed when the device library stops, never by the process's exit.
tRecords* records = nullptr;
// Guards the pointer itself, while the mutex inside tRecords guards what it points to; the pointer
// has to be settled before that inner lock can be taken.
std::mutex recordsMaking;

tRecords& allRecords() {
  std::lock_guard making(recordsMaking);
  if (!records) records = new tRecords;
  return *records;
}

/// Handles are unique in the process, whichever device opens the session.
std::atomic<std::uint32_t> nextHandle{0x5CA10001};

std::u16string configuredPassword() {
  nOS::tRegistryValue value;
  if (nOS::readRegistryValue(kPasswordKey, kPasswordName, value) == nOS::tRegistryRead::found &&
      value.type == nOS::tRegistryType::string)
    return value.text;
  return {};
}

/// The device's record, read from what the device kept the first time that this process asks for it.
tCalibrationRecord& recordOf(tRecords& all, const tSSGUID& device) {
  // try_emplace leaves an existing record alone and says whether it made one, so the file is read
  // here once for a record made. What another process writes later is picked up when a session
  // opens, which reads the file again.
  auto [found, made] = all.devices.try_emplace(device);
  if (made) readKeptCalibration(device, found->second);
  tCalibrationRecord& record = found->second;
  // Asked again while the password is empty, so a value configured later is picked up.
  // hasOwnPassword stops this once a client has changed the password, even to an empty one.
  if (!record.hasOwnPassword && record.password.empty()) record.password = configuredPassword();
  return record;
}

/// Runs `body` on the device's record under the lock.
template <class tBody>
auto withRecord(const tSSGUID& device, tBody body) {
  tRecords& all = allRecords();
  // The mutex is not recursive: a body that calls withRecord, withKeptRecord or _sessionOpen would
  // block on itself. The auto return type hands the result out by value, not as a reference into
  // the record.
  std::lock_guard guard(all.lock);
  return body(recordOf(all, device));
}

/// Runs `body`, which changes what the device keeps, on its record under the lock, and keeps the record.
/// False, with the record as it was before, when the record cannot be kept: a device that cannot store
/// its calibration has not changed it.
template <class tBody>
[[nodiscard]] bool withKeptRecord(const tSSGUID& device, tBody body) {
  tRecords& all = allRecords();
  std::lock_guard guard(all.lock);
  tCalibrationRecord& record = recordOf(all, device);
  // The copy covers the whole record. The file is written while the lock is held, so users of
  // other devices' records also wait until the change is either kept or taken back.
  const tCalibrationRecord before = record;
  body(record);
  if (writeKeptCalibration(device, record)) return true;
  record = before;
  return false;
}

/// The value that an adjustment step sets: its adjustment value, else the value of the express modules'
/// adjustments, else 0.
double adjustedValue(const nQWCAL100::tCalibrationContext& step) {
  // The first key whose value converts to a double wins: with 5.0 under kCalKeyAdjustmentValue and
  // 2.0 under kCalKeyValue10718 the answer is 5.0. A value that does not convert passes the turn
  // to the next key.
  for (tAttributeID key : {kCalKeyAdjustmentValue, kCalKeyValue10718}) {
    if (const nQWAVL100::iValue* value = step.find(key)) {
      tStatus2 reading;
      nQWAVL100::tValue<double> number(*value, reading);
      if (reading.isNotFatal()) return number.getValue();
    }
  }
  return 0.0;
}

/// Whether the step records the calibration temperature (mode 15919).
bool recordsTemperature(const nQWCAL100::tCalibrationContext& step) {
  // A step without a mode, or with one that does not read as an integer, is not a temperature
  // step.
  const nQWAVL100::iValue* mode = step.find(kCalKeyMode);
  if (!mode) return false;
  tStatus2 reading;
  const std::int32_t value = nQWAVL100::tValue<std::int32_t>(*mode, reading).getValue();
  return reading.isNotFatal() && value == kCalModeTemperature;
}

// An absent procedure and an unreadable one give the same answer, so _checkStep looks up the key
// itself to tell them apart.
std::int32_t procedureOf(const nQWCAL100::tCalibrationContext& step) {
  const nQWAVL100::iValue* value = step.find(kCalKeyProcedure);
  if (!value) return kNoProcedure;
  tStatus2 reading;
  nQWAVL100::tValue<std::int32_t> code(*value, reading);
  return reading.isNotFatal() ? code.getValue() : kNoProcedure;
}

/// The procedures that a simulated device knows: those that the calibration functions send on their own,
/// and the calibration functions that a client names.
constexpr std::int32_t kKnownProcedures[] = {kCalProcedureVSeries,
                                             kCalProcedureGVKAnalogInput,
                                             kCalProcedureGVKAnalogOutput,
                                             kCalProcedureGVKTimebase,
                                             kCalProcedureRSeries,
                                             kCalProcedureTSeries,
                                             kCalProcedureWSeries,
                                             kCalProcedureUSeries,
                                             kCalProcedureDuvaneModelB,
                                             kCalProcedureDuvaneModelL,
                                             kCalProcedureDuvaneGroupAAdjust,
                                             kCalProcedureDuvaneGroupASetup,
                                             kCalProcedureModelSSetup,
                                             kCalProcedureGVKCoupledAnalogInput,
                                             kCalProcedureDuvaneModelM,
                                             kCalProcedureDuvaneModelJSetup,
                                             kCalProcedureDuvaneModelJAdjust,
                                             kCalProcedureJXNTimebase,
                                             kCalProcedureGVKModelQ,
                                             kCalProcedureGVKOutputTimebaseSetup,
                                             kCalProcedureGVKOutputTimebaseAdjust,
                                             kCalProcedureModelRSetup,
                                             kCalProcedureDuvaneModelKAdjust,
                                             kCalProcedureDuvaneModelKSetup,
                                             kCalProcedureGVKModelNAdjust,
                                             kCalProcedureGVKModelNSetup,
                                             kCalProcedureDuvaneModelCAdjust,
                                             kCalProcedureDuvaneModelCSetup,
                                             kCalProcedureDuvaneModelDAdjust,
                                             kCalProcedureDuvaneModelDSetup,
                                             kCalProcedureDuvaneModelEAdjust,
                                             kCalProcedureDuvaneModelESetup,
                                             kCalProcedureDuvaneModelFAdjust,
                                             kCalProcedureDuvaneModelFSetup,
                                             kCalProcedureGVKModelP,
                                             kCalProcedureDuvaneModelH,
                                             kCalProcedureDuvaneModelG,
                                             kCalProcedureModuleModelA,
                                             kSimulatedCalFunctionSetup,
                                             kSimulatedCalFunctionPoints,
                                             kSimulatedCalFunctionAdjust};

/// The first value of the map that is a number of neither sign's infinity nor NaN, as its key; 0 when all
/// are finite.
tAttributeID firstNonFiniteValue(const nQWCAL100::tCalibrationContext& step, double& found) {
  // Looks at doubles and lists of doubles; values of other types are passed over. Since 0 means
  // that nothing was found, the comma expressions store the offending number in found before they
  // return its key.
  for (const auto& [key, value] : step.entries()) {
    std::int32_t code = 0;
    if (auto* number = nQWAVL100::castToValue<double>(value.get(), code);
        number && !std::isfinite(number->getValue()))
      return found = number->getValue(), key;
    code = 0;
    if (auto* list = nQWAVL100::castToValue<std::vector<double>>(value.get(), code))
      for (double each : list->getValue())
        if (!std::isfinite(each)) return found = each, key;
  }
  return 0;
}

/// The device's name in this machine's configuration; empty when it cannot be read.
nQWKVRS100::tCaseInsensitiveWString deviceNameOf(const tSSGUID& device) {
  // Failures stay in the local status and show as an empty name, which _refuseRemovedDevice takes
  // to mean that the device is gone. The configuration is initialised and finalised within the
  // call.
  nQWKVRS100::tCaseInsensitiveWString name;
  tStatus2 reading;
  nQWTVC100::tTVCConfiguration* configuration =
      nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, reading);
  if (!configuration) return name;
  configuration->getDeviceConfiguration().getDeviceIdentifier(device, name, reading);
  nQWTVC100::tTVCConfiguration::finalize(configuration, reading);
  return name;
}

/// The names that name a channel the device does not have: the part after the last slash of each name,
/// unless it is a channel number or the name is the device's own.
std::vector<nQWKVRS100::tCaseInsensitiveWString> foreignNames(const tSSGUID& device,
                                                              const nQWMUCK100::tNameList& names,
                                                              tStatus2& status) {
  std::vector<nQWKVRS100::tCaseInsensitiveWString> foreign;
  // An empty answer can also mean that the channels could not be read, so it says nothing about
  // the names until the status has been checked.
  if (status.isFatal()) return foreign;
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return foreign;
  std::vector<nQWTVC100::tPhysicalChannelInfo> channels;
  const nQWKVRS100::tCaseInsensitiveWString deviceName = deviceNameOf(device);
  configuration->getCapabilityAccess().getDevicePhysicalChannels(device, channels, status);
  // A failure to finalise goes to a status of its own, and the configuration is finalised even
  // when reading the channels failed.
  tStatus2 ending;
  nQWTVC100::tTVCConfiguration::finalize(configuration, ending);
  if (status.isFatal()) return foreign;
  for (const nQWKVRS100::tCaseInsensitiveWString& name : names) {
    // The device's own name stands for all its channels.
    if (name == deviceName) continue;
    const std::u16string_view whole = name.view();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // taken: "Dev1/ai0" and "ai0" both give "ai0".
    const std::u16string_view channel = whole.substr(whole.find_last_of(u'/') + 1);
    // A part made of digits alone, as in "Dev1/3", passes without a look at the device's channels.
    // An empty part does not pass here and is looked up like a name.
    if (!channel.empty() &&
        std::all_of(channel.begin(), channel.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      continue;
    const nQWKVRS100::tCaseInsensitiveWString wanted(channel);
    const bool held =
        std::any_of(channels.begin(), channels.end(), [&](const nQWTVC100::tPhysicalChannelInfo& info) {
          const auto& aliases = info.getAliases();
          return info.getName() == wanted ||
                 std::find(aliases.begin(), aliases.end(), wanted) != aliases.end();
        });
    // The name goes back as the client gave it, device part included, for use in the error.
    if (!held) foreign.push_back(name);
  }
  return foreign;
}

/// The names of the step's channel text that name a channel the device does not have.
std::vector<nQWKVRS100::tCaseInsensitiveWString> foreignChannels(const tSSGUID& device,
                                                                 const nQWCAL100::tCalibrationContext& step,
                                                                 tStatus2& status) {
  const nQWAVL100::iValue* value = step.find(kAttrPhysicalChannels);
  std::int32_t code = 0;
  auto* text = nQWAVL100::castToValue<nQWKVRS100::tCaseInsensitiveWString>(
      const_cast<nQWAVL100::iValue*>(value), code);
  // A step that names no channels as text has no foreign ones; a fatal status gives the same empty
  // answer.
  if (!text || status.isFatal()) return {};
  nQWMUCK100::tNameList names;
  nQWMUCK100::parseColonSyntaxStringToListW(text->getValue(), names, status);
  return foreignNames(device, names, status);
}

// Compares the whole name without regard to case, so "CAL0" matches while "Dev1/cal0" does not.
bool isAccessoryChannel(const nQWKVRS100::tCaseInsensitiveWString& name) {
  return std::any_of(
      std::begin(kAccessoryChannels), std::end(kAccessoryChannels),
      [&](std::u16string_view channel) { return name == nQWKVRS100::tCaseInsensitiveWString(channel); });
}

}  // namespace

// The caller gets a copy taken under the lock, which later calls do not change.
tCalibrationRecord getCalibrationRecord(const tSSGUID& device) {
  return withRecord(device, [](tCalibrationRecord& record) { return record; });
}

// The lowest and highest of these, -10 and 10, also bound the reference values and ranges that
// _checkReferenceValue lets through.
std::vector<double> simulatedAdjustmentPoints() { return {-10.0, -5.0, 0.0, 5.0, 10.0}; }

// Clears the record's side alone. A manager that opened the session still has _inSession set, but
// _sessionOpen now answers false, so its steps are refused and its close ends the session without
// keeping anything.
void endCalibrationSession(const tSSGUID& device) {
  withRecord(device, [](tCalibrationRecord& record) {
    record.sessions.clear();
    record.pending.clear();
    record.connectedChannels.clear();
  });
}

// The next use makes new records and reads them from the files, so open sessions, logged calls and
// changed passwords are lost. No other call may be using a record meanwhile, because the mutex
// that it holds is deleted too.
void forgetCalibrationRecords() {
  std::lock_guard making(recordsMaking);
  delete records;
  records = nullptr;
}

nQWOBK100::tObject* tSimulatedCalibration::faceOf(const nQWOBK100::tClass& type) {
  if (type.isEmpty() || !___CPPKRLDynamicCast(type.record()->classID())) return nullptr;
  // Going by way of iCalibrationManager settles on one tObject base, so the pointer is the same
  // whichever type was asked for.
  return static_cast<nQWOBK100::tObject*>(static_cast<nQWCAL110::iCalibrationManager*>(this));
}

tSimulatedCalibration::~tSimulatedCalibration() {
  // A manager that goes away ends its session, as a device does when its client lets go of it.
  if (_inSession)
    withRecord(_device, [&](tCalibrationRecord& record) {
      // Adjustments still pending go with the session: closeExternalCalibration is what moves them
      // to the committed constants.
      std::erase(record.sessions, _session);
      record.pending.clear();
      record.connectedChannels.clear();
    });
}

// Two things must agree: the manager has a session, and the record still lists its handle, which
// endCalibrationSession may have cleared in between.
bool tSimulatedCalibration::_sessionOpen() const {
  return _inSession && withRecord(_device, [&](tCalibrationRecord& record) {
           return std::find(record.sessions.begin(), record.sessions.end(), _session) !=
                  record.sessions.end();
         });
}

bool tSimulatedCalibration::_refuseRemovedDevice(tStatus2& status) {
  // A device without a name in the configuration is taken as removed. The error carries the name
  // saved at the start of the session, since the configuration no longer has one to give.
  if (status.isFatal() || !_inSession || !deviceNameOf(_device).empty()) return false;
  nQWKVRF100::raise(status, kErrorDeviceNotFound, {{kUsageDevice, _sessionDeviceName.view()}});
  return true;
}

// The checks run in a fixed order and the first failure ends them. A step may leave out its
// procedure. impliedMode is the mode that a step without one is taken to have; adjust by handle
// passes kCalModeAdjust.
void tSimulatedCalibration::_checkStep(const tCalibrationContext& step, tStatus2& status,
                                       std::int32_t impliedMode) {
  if (status.isFatal() || _refuseRemovedDevice(status)) return;
  double value = 0.0;
  // This comes before the range checks because NaN compares false with both limits and would pass
  // them.
  if (const tAttributeID key = firstNonFiniteValue(step, value)) {
    // The report names the channels of the step, where it names any, and the span that the key takes.
    std::int32_t code = 0;
    const auto* channels = nQWAVL100::castToValue<nQWKVRS100::tCaseInsensitiveWString>(
        const_cast<nQWAVL100::iValue*>(step.find(kAttrPhysicalChannels)), code);
    const auto [least, greatest] = _allowedSpan(step, key, impliedMode);
    if (channels)
      return nQWKVRF100::raise(status, kErrorInvalidArgument,
                               {{kUsagePhysicalChannel, channels->getValue().view()},
                                {kUsageAttribute, nQWKVRF100::tPropertyID{key}},
                                {kUsageRequestedValue, value},
                                {kUsageMinimum, least},
                                {kUsageMaximum, greatest}});
    return nQWKVRF100::raise(status, kErrorInvalidArgument,
                             {{kUsageAttribute, nQWKVRF100::tPropertyID{key}},
                              {kUsageRequestedValue, value},
                              {kUsageMinimum, least},
                              {kUsageMaximum, greatest}});
  }
  // Both limits are accepted: 150.0 passes and 150.5 is refused. A step with this mode but no
  // adjustment value counts as 0.
  if (recordsTemperature(step) &&
      (adjustedValue(step) < kAbsoluteZero || adjustedValue(step) > kHighestCalibrationTemperature))
    return refuseSetting(status, {}, kCalKeyAdjustmentValue, adjustedValue(step),
                         {kAbsoluteZero, kHighestCalibrationTemperature});
  const nQWAVL100::iValue* given = step.find(kCalKeyProcedure);
  const std::int32_t procedure = procedureOf(step);
  // Looked up only when the step gives a procedure. One that does not read as an integer is
  // searched for as kNoProcedure.
  if (given && std::find(std::begin(kKnownProcedures), std::end(kKnownProcedures), procedure) ==
                   std::end(kKnownProcedures))
    return nQWKVRF100::raise(status, kErrorInvalidArgument,
                             {{kUsageAttribute, nQWKVRF100::tPropertyID{kCalKeyProcedure}},
                              {kUsageRequestedValue, procedure},
                              {kUsageAllowedValues, std::span<const std::int32_t>(kKnownProcedures)}});
  const auto foreign = foreignChannels(_device, step, status);
  // The first foreign name stands for the rest in the report. When the channels cannot be read the
  // list is empty and the failure is already in the status.
  if (!foreign.empty())
    return nQWKVRF100::raise(status, kErrorPhysicalChannelNotOnDevice,
                             {{kUsagePhysicalChannel, foreign.front().view()}});
  if (procedure == kSimulatedCalFunctionSetup || procedure == kSimulatedCalFunctionAdjust)
    _checkReferenceValue(step, status, impliedMode);
}

// Gives the limits for the report on a non-finite value and refuses nothing itself. For the set-up
// function with channels, kCalKeyRangeFirst gives -10 and 10; a key without limits of its own
// gives the whole range of finite doubles.
std::pair<double, double> tSimulatedCalibration::_allowedSpan(const tCalibrationContext& step,
                                                              tAttributeID key,
                                                              std::int32_t impliedMode) const {
  if (key == kCalKeyAdjustmentValue && recordsTemperature(step))
    return {kAbsoluteZero, kHighestCalibrationTemperature};
  const std::int32_t procedure = procedureOf(step);
  if ((procedure == kSimulatedCalFunctionSetup || procedure == kSimulatedCalFunctionAdjust) &&
      step.find(kAttrPhysicalChannels)) {
    // A mode in the step takes precedence over the implied one, as in _checkReferenceValue.
    std::int32_t mode = impliedMode;
    if (const nQWAVL100::iValue* given = step.find(kCalKeyMode)) {
      tStatus2 reading;
      mode = nQWAVL100::tValue<std::int32_t>(*given, reading).getValue();
    }
    const bool reference = (mode == kCalModeSetup16037 && key == kCalKeySetupValue) ||
                           (mode == kCalModeAdjust && key == kCalKeyAdjustmentValue);
    if (reference || key == kCalKeyRangeFirst || key == kCalKeyRangeSecond) {
      const std::vector<double> points = simulatedAdjustmentPoints();
      const auto [least, greatest] = std::minmax_element(points.begin(), points.end());
      // The two values are copied out before the vector that the iterators point into goes away.
      return {*least, *greatest};
    }
  }
  // Any finite value.
  return {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
}

void tSimulatedCalibration::_checkReferenceValue(const tCalibrationContext& step, tStatus2& status,
                                                 std::int32_t impliedMode) {
  std::int32_t code = 0;
  const auto* channels = nQWAVL100::castToValue<nQWKVRS100::tCaseInsensitiveWString>(
      const_cast<nQWAVL100::iValue*>(step.find(kAttrPhysicalChannels)), code);
  // Without channels named in the step there is nothing here to check, and the limits of the
  // channels do not apply.
  if (!channels) return;
  const std::vector<double> points = simulatedAdjustmentPoints();
  const auto [least, greatest] = std::minmax_element(points.begin(), points.end());
  // The channels measure only within the span of the adjustment points: a range beyond it cannot be used.
  for (const tAttributeID key : {kCalKeyRangeFirst, kCalKeyRangeSecond}) {
    code = 0;
    const auto* end = nQWAVL100::castToValue<double>(const_cast<nQWAVL100::iValue*>(step.find(key)), code);
    // The ends may lie on the limits: a range from -10 to 10 passes, and one from -10 to 12 is
    // refused for its second key.
    if (end && (end->getValue() < *least || end->getValue() > *greatest))
      return refuseSetting(status, channels->getValue(), key, end->getValue(), {*least, *greatest});
  }
  code = 0;
  const auto* given =
      nQWAVL100::castToValue<std::int32_t>(const_cast<nQWAVL100::iValue*>(step.find(kCalKeyMode)), code);
  // With no mode given or implied there is no telling which key holds the reference value, so
  // neither is checked.
  if (!given && impliedMode == 0) return;
  const std::int32_t mode = given ? given->getValue() : impliedMode;
  // The reference value of a set-up, and the value that an adjustment of the channels applies.
  const std::pair<std::int32_t, tAttributeID> referenceKeys[] = {{kCalModeSetup16037, kCalKeySetupValue},
                                                                 {kCalModeAdjust, kCalKeyAdjustmentValue}};
  for (const auto& [stepMode, key] : referenceKeys) {
    if (mode != stepMode) continue;
    code = 0;
    const auto* value = nQWAVL100::castToValue<double>(const_cast<nQWAVL100::iValue*>(step.find(key)), code);
    // In kCalModeAdjust an adjustment value of 12 is refused and 10 passes; a value under the
    // other mode's key is not looked at.
    if (value && (value->getValue() < *least || value->getValue() > *greatest))
      return refuseSetting(status, channels->getValue(), key, value->getValue(), {*least, *greatest});
  }
}

// The name is looked up at the time of the error, so it is empty for a device that has left the
// configuration.
void tSimulatedCalibration::_refuse(tStatus2& status, std::int32_t code, std::source_location where) {
  nQWKVRF100::raise(status, code, {{kUsageDevice, deviceNameOf(_device).view()}}, where);
}

// Logs a call in the record and is also the gate for calls that need a session: it raises an error
// when none is open or the device is gone. A step that _checkStep refused arrives with a fatal
// status and leaves no entry. The set-up and adjustment steps therefore check the status after
// this call, before they change anything.
void tSimulatedCalibration::_record(const char* operation, std::uint32_t handle,
                                    const tCalibrationContext& map, bool needsSession, tStatus2& status) {
  if (status.isFatal()) return;
  if (needsSession && !_sessionOpen()) return _refuse(status, kErrorCalibrationNoSession);
  if (needsSession && _refuseRemovedDevice(status)) return;
  withRecord(_device, [&](tCalibrationRecord& record) { record.calls.push_back({operation, handle, map}); });
}

// ---- the manager

void tSimulatedCalibration::initExternalCalibration(const std::u16string& password, std::uint32_t& handle,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  // A second session is refused naming the device that is calibrating already, and the session open on it
  // where this process opened it.
  const auto refuseBusy = [&](std::uint32_t open = 0,
                              std::source_location where = std::source_location::current()) {
    // 0 stands for a session whose handle is not known here, as when another process holds the
    // device.
    if (!open)
      return nQWKVRF100::raise(status, kErrorInvalidArgument, {{kUsageDevice, deviceNameOf(_device).view()}},
                               where);
    nQWKVRF100::raise(status, kErrorInvalidArgument,
                      {{kUsageDevice, deviceNameOf(_device).view()}, {kUsageCalibrationSession, open}},
                      where);
  };
  if (_inSession) return refuseBusy(_session);
  // Asked before the lock file, as a busy lock cannot tell which handle is open.
  const std::uint32_t openHere = withRecord(_device, [](tCalibrationRecord& record) {
    return record.sessions.empty() ? 0u : record.sessions.front();
  });
  if (openHere) return refuseBusy(openHere);
  // The device calibrates in one session at a time, whichever manager or process opened it.
  bool busy = false;
  // The pointer stays local until the session is open, so the refusals below give the lock up
  // again. A null pointer without busy does not stop the session.
  std::unique_ptr<nOS::tFileLock> held = takeSessionLock(_device, busy);
  if (busy) return refuseBusy();
  enum class tOpening { opened, busy, refused };
  std::uint32_t open = 0;
  const tOpening opening = withRecord(_device, [&](tCalibrationRecord& record) {
    // Looked at again, because another thread may have opened a session since the first look. This
    // test, the password and the new entry share one hold of the record's lock, so two threads
    // cannot both get through.
    if (!record.sessions.empty()) {
      open = record.sessions.front();
      return tOpening::busy;
    }
    // Compared before anything changes, so a refusal leaves the record as it was.
    if (record.password != password) return tOpening::refused;
    // What another process's session kept since this one read the device.
    readKeptCalibration(_device, record);
    _session = nextHandle.fetch_add(1);
    record.sessions.push_back(_session);
    record.pending.clear();
    return tOpening::opened;
  });
  if (opening == tOpening::busy) return refuseBusy(open);
  if (opening == tOpening::refused) return _refuse(status, kErrorCalibrationPasswordRefused);
  // _inSession has to be set before _record runs, since that call asks _sessionOpen and would
  // refuse the session just opened.
  _inSession = true;
  _sessionDeviceName = deviceNameOf(_device);
  _sessionLock = std::move(held);
  handle = _session;
  _record("initExternalCalibration", _session, {}, true, status);
}

void tSimulatedCalibration::closeExternalCalibration(nQWCAL100::tEndCalAction action,
                                                     const std::uint32_t& handle, tStatus2& status) {
  if (status.isFatal()) return;
  // A handle that belongs to another manager is unknown here, even when its session is open on the
  // same device.
  if (!_inSession || handle != _session) return _refuse(status, kErrorCalibrationHandleUnknown);
  // A session that a reset of the device ended, or of a device that was removed from the configuration,
  // has nothing to keep: a close that would keep it is refused, so that no half-done calibration is stored.
  const bool reset = !_sessionOpen();
  // The error is gathered apart from the caller's status, so that a discard on a removed device
  // can end without one.
  tStatus2 removed;
  if (reset || _refuseRemovedDevice(removed)) {
    // The record's side, the manager's side and the lock are all released before the action is
    // looked at, so the session is over even when the close reports an error.
    withRecord(_device, [&](tCalibrationRecord& record) {
      std::erase(record.sessions, handle);
      record.pending.clear();
      record.connectedChannels.clear();
    });
    _inSession = false;
    _session = 0;
    _sessionLock.reset();
    if (action == kEndCalActionDiscard) return;
    if (reset) return _refuse(status, kErrorCalibrationNoSession);
    return nQWKVRF100::merge(status, removed);
  }
  // An action that the device does not know keeps nothing: the session ends as a discarded one, and the
  // close reports the action.
  const bool known = action == kEndCalActionKeep || action == kEndCalActionDiscard;
  const bool keep = known && action != kEndCalActionDiscard;
  tCalibrationContext closing;
  // The log entry carries the action under the procedure key, with the discard action in place of
  // an unknown one.
  closing.set(kCalKeyProcedure, known ? action : kEndCalActionDiscard, status);
  // Logged while the handle is still listed: after the erase below, _record would refuse for want
  // of a session.
  _record("closeExternalCalibration", handle, closing, true, status);
  // The session ends whether or not what it adjusted can be kept.
  const tConstants pending = withRecord(_device, [&](tCalibrationRecord& record) {
    std::erase(record.sessions, handle);
    // Taken out under this lock and merged under the next one, as withKeptRecord takes the same
    // mutex and cannot be called from in here. The clear that follows makes sure that the
    // moved-from map is empty.
    tConstants adjusted = std::move(record.pending);
    record.pending.clear();
    record.connectedChannels.clear();
    return adjusted;
  });
  // A discard stops at the first operand and leaves the committed constants, the dates and the
  // file alone.
  const bool kept = !keep || withKeptRecord(_device, [&](tCalibrationRecord& record) {
    // The old state is saved before the merge, which replaces single constants: with committed
    // A=1, B=2 and pending B=3, committed becomes A=1, B=3 and previous holds A=1, B=2.
    record.previous = record.committed;
    record.previousExternalTime = record.externalTime;
    record.previousExternalTemperature = record.externalTemperature;
    for (const auto& [key, value] : pending) record.committed[key] = value;
    record.externalTime = tSSTimeAbsolute::now();
    // _adjustConstant stores a recorded temperature among the pending constants under this key. It
    // becomes the calibration's temperature and is then erased, because it is no constant; without
    // it kSimulatedDeviceTemperature is used.
    const tConstantKey temperature{kCalModeTemperature, u""};
    const auto recorded = pending.find(temperature);
    record.externalTemperature = recorded != pending.end() ? recorded->second : kSimulatedDeviceTemperature;
    record.committed.erase(temperature);
  });
  // The record is then as it was before the merge, but the pending constants are gone, so the
  // calibration has to be done again.
  if (!kept) _refuse(status, kErrorCalibrationNotKept);
  _inSession = false;
  _session = 0;
  _sessionLock.reset();
  static constexpr std::int32_t kEndActions[] = {kEndCalActionKeep, kEndCalActionDiscard};
  // Reported last, when the session has already ended.
  if (!known)
    nQWKVRF100::raise(status, kErrorInvalidArgument,
                      {{kUsageDevice, deviceNameOf(_device).view()},
                       {kUsageArgumentName, std::u16string_view(u"action")},
                       {kUsageRequestedValue, action},
                       {kUsageAllowedValues, std::span<const std::int32_t>(kEndActions)}});
}

tSSTimeAbsolute tSimulatedCalibration::getCalibrationTime(std::int32_t kind, tStatus2& status) {
  if (status.isFatal()) return {};
  if (kind != kExternalKind && kind != kSelfKind) {
    raiseCode(status, kErrorInvalidArgument);
    return {};
  }
  return withRecord(_device, [&](tCalibrationRecord& record) {
    return kind == kExternalKind ? record.externalTime : record.selfTime;
  });
}

// The temperature in degrees Celsius of the external calibration for kind 0, or of the
// self-calibration for kind 1; another kind raises an error and gives 0.
double tSimulatedCalibration::getCalibrationF64(std::int32_t kind, tStatus2& status) {
  if (status.isFatal()) return 0.0;
  if (kind != kExternalKind && kind != kSelfKind) {
    raiseCode(status, kErrorInvalidArgument);
    return 0.0;
  }
  return withRecord(_device, [&](tCalibrationRecord& record) {
    return kind == kExternalKind ? record.externalTemperature : record.selfTemperature;
  });
}

void tSimulatedCalibration::changeExternalCalibrationPassword(const std::u16string& password,
                                                              const std::u16string& newPassword,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  // Comparing and replacing happen under one hold of the lock, and no session is needed.
  // hasOwnPassword keeps recordOf from bringing back the configured password. withRecord is enough
  // because the password does not go to the file, so the change lasts as long as the record in
  // memory.
  const bool changed = withRecord(_device, [&](tCalibrationRecord& record) {
    if (record.password != password) return false;
    record.password = newPassword;
    record.hasOwnPassword = true;
    return true;
  });
  if (!changed) _refuse(status, kErrorCalibrationPasswordRefused);
}

std::u16string tSimulatedCalibration::get1861(tStatus2& status) {
  if (status.isFatal()) return {};
  return withRecord(_device, [](tCalibrationRecord& record) { return record.text6241; });
}

void tSimulatedCalibration::set1861(const std::u16string& value, tStatus2& status) {
  if (status.isNotFatal() &&
      !withKeptRecord(_device, [&](tCalibrationRecord& record) { record.text6241 = value; }))
    _refuse(status, kErrorCalibrationNotKept);
}

// The value comes from the kept file's 6428 line or, without one, from the record's default.
std::uint32_t tSimulatedCalibration::get191C(tStatus2& status) {
  if (status.isFatal()) return 0;
  return withRecord(_device, [](tCalibrationRecord& record) { return record.number6428; });
}

std::uint32_t tSimulatedCalibration::isCalibrationSupported(tStatus2& status) {
  return status.isFatal() ? 0 : 1;
}

void tSimulatedCalibration::selfCalibrate(tStatus2& status) {
  if (status.isFatal()) return;
  // A task's samples would be taken while the device calibrates: a task that holds the device refuses it.
  std::u16string task, channel;
  if (findTaskHoldingDevice(_device, task, channel))
    return nQWKVRF100::raise(status, kErrorPhysicalChannelReservedByAnotherTask,
                             {{kUsageDevice, deviceNameOf(_device).view()},
                              {kUsageTaskName, std::u16string_view{task}},
                              {kUsagePhysicalChannel, std::u16string_view{channel}}});
  // Needs no external session, hence the handle 0. The entry stays even if the change below cannot
  // be kept, as it is in the record before withKeptRecord makes its copy.
  _record("selfCalibrate", 0, {}, false, status);
  const bool kept = withKeptRecord(_device, [](tCalibrationRecord& record) {
    // The count, the date and the temperature change; the committed constants are left alone.
    ++record.selfCalibrations;
    record.selfTime = tSSTimeAbsolute::now();
    record.selfTemperature = kSimulatedDeviceTemperature;
  });
  if (!kept) _refuse(status, kErrorCalibrationNotKept);
}

std::uint32_t tSimulatedCalibration::get1868(tStatus2& status) {
  if (status.isFatal()) return 0;
  return withRecord(_device, [](tCalibrationRecord& record) { return record.number6248; });
}

void tSimulatedCalibration::restoreLastExternalCalibrationConstants(tStatus2& status) {
  if (status.isFatal()) return;
  _record("restoreLastExternalCalibrationConstants", 0, {}, false, status);
  // The constants come back with the date and temperature of the calibration that made them.
  const bool kept = withKeptRecord(_device, [](tCalibrationRecord& record) {
    // The two sets are not swapped: previous stays as it is, so restoring twice gives the same
    // result as once. After calibrations that gave 1 and then 2, committed goes from 2 to 1 and
    // previous remains 1.
    record.committed = record.previous;
    record.externalTime = record.previousExternalTime;
    record.externalTemperature = record.previousExternalTemperature;
  });
  if (!kept) _refuse(status, kErrorCalibrationNotKept);
}

nQWOBK100::tObject* tSimulatedCalibration::getCalibrationInterface(const nQWOBK100::tClass& type,
                                                                   tStatus2& status) {
  return status.isFatal() ? nullptr : faceOf(type);
}

// ---- the adjuster

void tSimulatedCalibration::setAttribute(std::uint32_t handle, tAttributeID attribute,
                                         const nQWAVL100::iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_inSession || handle != _session) return _refuse(status, kErrorCalibrationHandleUnknown);
  // Values gather in _recorded until the next setup or adjust by handle uses them up.
  _recorded.setValue(attribute, value, status);
}

void tSimulatedCalibration::setup(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_inSession || handle != _session) return _refuse(status, kErrorCalibrationHandleUnknown);
  setup(_recorded, status);
  // Cleared whether or not the set-up was accepted; an accepted one lives on in _lastSetup.
  _recorded.clear();
}

void tSimulatedCalibration::adjust(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_inSession || handle != _session) return _refuse(status, kErrorCalibrationHandleUnknown);
  // An adjustment that records no values of its own adjusts by those of the set-up before it, as the
  // adjuster's set-up and adjustment steps of one call share them.
  const tCalibrationContext values = _recorded.empty() ? _lastSetup : _recorded;
  _checkStep(values, status, kCalModeAdjust);
  // The log gets what the client recorded for this step, which may be empty, while the check and
  // the adjustment work on values.
  _record("adjust", _session, _recorded, true, status);
  // Cleared before the status is looked at, so a refused adjustment does not leave its values to
  // the next one. values is a copy and is not affected.
  _recorded.clear();
  if (status.isFatal()) return;
  _adjustConstant(values);
  ++_adjustmentsSinceSetup;
}

double tSimulatedCalibration::getTemperature(tStatus2& status) {
  return status.isFatal() ? 0.0 : kSimulatedDeviceTemperature;
}

// ---- the data collector

void tSimulatedCalibration::setup(const tCalibrationContext& step, tStatus2& status) {
  // A fatal status from the check makes _record return at once, so one look at the status after
  // both is enough.
  _checkStep(step, status);
  _record("setup", _session, step, true, status);
  if (status.isFatal()) return;
  // Later calls build on this copy: adjust by handle can take its values, _constantKeys its
  // channels and getResults its entries. A refused set-up leaves the earlier one in force.
  _lastSetup = step;
  _adjustmentsSinceSetup = 0;
}

void tSimulatedCalibration::getResults(tCalibrationContext& results, tStatus2& status) {
  if (status.isFatal()) return;
  // The answer starts as a copy of the last set-up, which replaces what results held; the number
  // of adjustments since then and the temperature are added to it.
  results = _lastSetup;
  results.set(kCalKeyResult12412, _adjustmentsSinceSetup, status);
  results.set(kCalKeyWaveformFirst, kSimulatedDeviceTemperature, status);
}

void tSimulatedCalibration::_adjustConstant(const tCalibrationContext& step) {
  // A temperature goes under its own key without a channel; other steps give the same value to the
  // channels named. With 5.0 for Dev1/ai0 and Dev1/ai1, pending gets one entry for ai0 and one for
  // ai1 under the step's procedure, both 5.0. A second adjustment of a channel overwrites the
  // first.
  const std::vector<tConstantKey> keys = recordsTemperature(step)
                                             ? std::vector<tConstantKey>{{kCalModeTemperature, u""}}
                                             : _constantKeys(procedureOf(step), step);
  const double value = adjustedValue(step);
  withRecord(_device, [&](tCalibrationRecord& record) {
    for (const tConstantKey& key : keys) record.pending[key] = value;
  });
}

// Looks for channels in the step, then in the last set-up, and falls back to one key with an empty
// channel for the whole device. The answer therefore has at least one key, which getAsFoundErrors
// relies on when it takes the front.
std::vector<tConstantKey> tSimulatedCalibration::_constantKeys(std::int32_t procedure,
                                                               const tCalibrationContext& step) const {
  std::vector<tConstantKey> keys;
  for (const tCalibrationContext* named : {&step, &_lastSetup}) {
    std::int32_t code = 0;
    const auto* text = nQWAVL100::castToValue<nQWKVRS100::tCaseInsensitiveWString>(
        const_cast<nQWAVL100::iValue*>(named->find(kAttrPhysicalChannels)), code);
    if (!text) continue;
    // Parsing errors stay in this local status; a text that yields no names lets the search move
    // on.
    tStatus2 parsing;
    nQWMUCK100::tNameList names;
    nQWMUCK100::parseColonSyntaxStringToListW(text->getValue(), names, parsing);
    for (const nQWKVRS100::tCaseInsensitiveWString& name : names) {
      const std::u16string_view whole = name.view();
      std::u16string channel(whole.substr(whole.find_last_of(u'/') + 1));
      // Capitals from A to Z are lowered, so that Dev1/AI0 and Dev1/ai0 give the same key.
      for (char16_t& unit : channel)
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
      keys.emplace_back(procedure, std::move(channel));
    }
    if (!keys.empty()) return keys;
  }
  return {{procedure, u""}};
}

// Unlike adjust by handle, this takes its value from the step alone, and a step without one
// adjusts to 0. The channels can still come from the last set-up.
void tSimulatedCalibration::adjust(const tCalibrationContext& step, tStatus2& status) {
  _checkStep(step, status);
  _record("adjust", _session, step, true, status);
  if (status.isFatal()) return;
  _adjustConstant(step);
  ++_adjustmentsSinceSetup;
}

void tSimulatedCalibration::getAdjustmentPoints(const tCalibrationContext& step, nQWAVL100::iValue** points,
                                                tStatus2& status) {
  // The points of a procedure that the device does not know would be another's.
  _checkStep(step, status);
  _record("getAdjustmentPoints", _session, step, true, status);
  // A null points is accepted and leaves the call logged. Otherwise the caller receives an object
  // made with new, to which nothing here keeps a pointer.
  if (status.isFatal() || !points) return;
  *points = new nQWAVL100::tValue<std::vector<double>>(simulatedAdjustmentPoints());
}

void tSimulatedCalibration::getAsFoundErrors(const tCalibrationContext& step, double* first, double* second,
                                             double* third, tStatus2& status) {
  _record("getAsFoundErrors", _session, step, true, status);
  if (status.isFatal()) return;
  const double value = adjustedValue(step);
  // With several channels named, the first one alone is compared.
  const tConstantKey key = _constantKeys(procedureOf(step), step).front();
  // The comparison is with the committed constants, so adjustments of the open session do not show
  // until it is closed and kept. A constant that is not there counts as 0.
  const double committed = withRecord(_device, [&](tCalibrationRecord& record) {
    auto found = record.committed.find(key);
    return found == record.committed.end() ? 0.0 : found->second;
  });
  // For a value of 5.0 and a committed constant of 4.5 the first result is 0.5 and the second 5.0;
  // a null pointer skips its result.
  if (first) *first = value - committed;
  if (second) *second = value;
  if (third) *third = value - kSimulatedDeviceTemperature;
}

void tSimulatedCalibration::getCalibrationInfo(const tCalibrationContext& step, std::int32_t kind,
                                               tCalibrationContext& answer, tStatus2& status) {
  // Works without a session and is logged before the kind is checked, so a call with a refused
  // kind is in the log too.
  _record("getCalibrationInfo", _session, step, false, status);
  if (status.isFatal()) return;
  if (kind != kCalInfoAdjustmentPoints) return raiseCode(status, kErrorInvalidArgument);
  answer.set(kCalKeyAdjustmentPoints, simulatedAdjustmentPoints(), status);
}

// ---- the storage

bool tSimulatedCalibration::_storageStep(tStorageState from, tStorageState to, tStatus2& status) {
  if (status.isFatal()) return false;
  // The states run closed, open, areaSelected, then reading or writing, then ended. A call out of
  // order raises an error and leaves the state where it was.
  if (_storage != from) {
    _refuse(status, kErrorCalibrationStorageOutOfOrder);
    return false;
  }
  _storage = to;
  return true;
}

void tSimulatedCalibration::openStorage(tStatus2& status) {
  _storageStep(tStorageState::closed, tStorageState::open, status);
}

// Works from any state and even with a fatal status, so a client can start over after an error. It
// is also the way out of the ended state: a second transaction needs close, open and select again.
void tSimulatedCalibration::closeStorage(tStatus2&) { _storage = tStorageState::closed; }

void tSimulatedCalibration::selectArea(std::int32_t area, tStatus2& status) {
  if (status.isNotFatal() && area != kCalStorageArea) return raiseCode(status, kErrorInvalidArgument);
  _storageStep(tStorageState::open, tStorageState::areaSelected, status);
}

void tSimulatedCalibration::beginRead(tStatus2& status) {
  _storageStep(tStorageState::areaSelected, tStorageState::reading, status);
}

void tSimulatedCalibration::beginWrite(tStatus2& status) {
  _storageStep(tStorageState::areaSelected, tStorageState::writing, status);
}

void tSimulatedCalibration::endTransaction(tStatus2& status) {
  if (status.isFatal()) return;
  // Two states may come before this one, so they are checked here instead of in _storageStep,
  // which takes a single one.
  if (_storage != tStorageState::reading && _storage != tStorageState::writing)
    return _refuse(status, kErrorCalibrationStorageOutOfOrder);
  _storage = tStorageState::ended;
}

namespace {

/// The record's field that the storage keeps under the attribute; -50150 for any other attribute.
template <class tBody>
void storedField(tCalibrationRecord& record, tAttributeID attribute, tBody body, tStatus2& status) {
  // Reading and writing both come through here, so an attribute added to this switch becomes
  // readable and writable at once. body is called with fields of different types and has to be
  // generic.
  switch (attribute) {
    case kAttrSelfCalibrationTime:
      return body(record.selfTime);
    case kAttrSelfCalibrationTemperature:
      return body(record.selfTemperature);
    case kAttrStoredCalibrationNumber12373:
      return body(record.stored12373);
    case kAttrStoredCalibrationTime12374:
      return body(record.stored12374);
    default:
      status.setCodeByRule(kErrorInvalidArgument, kComponent, __FILE__, __LINE__, nullptr);
  }
}

}  // namespace

void tSimulatedCalibration::writeValue(const tCalibrationContext& what, const nQWAVL100::iValue& value,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  if (_storage != tStorageState::writing || what.size() != 1)
    return _refuse(status, kErrorCalibrationStorageOutOfOrder);
  _record("writeValue", 0, what, false, status);
  // The map names the attribute by its single key; the value stored under that key is not used.
  const tAttributeID attribute = what.entries().begin()->first;
  const bool kept = withKeptRecord(_device, [&](tCalibrationRecord& record) {
    storedField(
        record, attribute,
        [&](auto& field) {
          // When the conversion or a check below makes the status fatal, the field keeps its old
          // value, and the unchanged record is written to the file all the same.
          nQWAVL100::tValue<std::decay_t<decltype(field)>> typed(value, status);
          if constexpr (std::is_same_v<std::decay_t<decltype(field)>, double>) {
            // A temperature is a finite number of degrees Celsius, not below absolute zero.
            const double degrees = typed.getValue();
            // -273.15 is accepted and -300 refused. NaN has to be caught first, since it would
            // pass the comparison with absolute zero.
            if (status.isNotFatal() && !std::isfinite(degrees))
              nQWKVRF100::raise(
                  status, kErrorInvalidArgument,
                  {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}, {kUsageRequestedValue, degrees}});
            else if (status.isNotFatal() && degrees < kAbsoluteZero)
              refuseSetting(status, {}, attribute, degrees, {kAbsoluteZero, {}});
          }
          if (status.isNotFatal()) field = typed.getValue();
        },
        status);
  });
  if (!kept) _refuse(status, kErrorCalibrationNotKept);
}

void tSimulatedCalibration::readValue(const tCalibrationContext& what, nQWAVL100::iValue& value,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  if (_storage != tStorageState::reading || what.size() != 1)
    return _refuse(status, kErrorCalibrationStorageOutOfOrder);
  const tAttributeID attribute = what.entries().begin()->first;
  // withRecord is enough for reading, as nothing changes and the file need not be written.
  withRecord(_device, [&](tCalibrationRecord& record) {
    storedField(
        record, attribute,
        [&](auto& field) {
          value.assignFrom(nQWAVL100::tValue<std::decay_t<decltype(field)>>(field), status);
        },
        status);
  });
}

// ---- the accessory

void tSimulatedCalibration::connectChannels(const nQWKVRS100::tCaseInsensitiveWString& first,
                                            const nQWKVRS100::tCaseInsensitiveWString& second,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  if (!_sessionOpen()) return _refuse(status, kErrorCalibrationNoSession);
  // The accessory routes one of its channels to a channel of the device, either way round; anything else
  // is refused and the routing stays as it was.
  const nQWKVRS100::tCaseInsensitiveWString deviceName = deviceNameOf(_device);
  for (const nQWKVRS100::tCaseInsensitiveWString* text : {&first, &second}) {
    if (isAccessoryChannel(*text)) continue;
    // The status has to be checked before an empty answer counts as approval of the name.
    const auto foreign = foreignNames(_device, {*text}, status);
    if (status.isFatal()) return;
    if (text->empty() || !foreign.empty())
      return nQWKVRF100::raise(status, kErrorPhysicalChannelNotOnDevice,
                               {{kUsagePhysicalChannel, text->view()}, {kUsageDevice, deviceName.view()}});
  }
  // Equal answers mean two accessory channels or two that are not: cal0 with cal1 is refused,
  // while cal0 with Dev1/ai0 goes on.
  if (isAccessoryChannel(first) == isAccessoryChannel(second))
    return nQWKVRF100::raise(status, kErrorInvalidArgument,
                             {{kUsageDevice, deviceName.view()},
                              {kUsagePhysicalChannel, first.view()},
                              {kUsagePhysicalChannel, second.view()}});
  withRecord(_device, [&](tCalibrationRecord& record) {
    // A new pair replaces the earlier one and keeps the order in which the caller named the two.
    record.connectedChannels = {std::u16string(first.view()), std::u16string(second.view())};
  });
}

void tSimulatedCalibration::disconnectChannels(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_sessionOpen()) return _refuse(status, kErrorCalibrationNoSession);
  withRecord(_device, [](tCalibrationRecord& record) { record.connectedChannels.clear(); });
}

void tSimulatedCalibration::getPossibleConnections(
    const nQWKVRS100::tCaseInsensitiveWString& channel,
    std::vector<nQWKVRS100::tCaseInsensitiveWString>& connections, tStatus2& status) {
  if (status.isFatal()) return;
  // Only a channel of the device can be routed to the accessory.
  const auto foreign = foreignNames(_device, {channel}, status);
  if (status.isFatal()) return;
  if (channel.empty() || !foreign.empty())
    return nQWKVRF100::raise(
        status, kErrorPhysicalChannelNotOnDevice,
        {{kUsagePhysicalChannel, channel.view()}, {kUsageDevice, deviceNameOf(_device).view()}});
  // The names are added to what the list already holds. The answer is the same whichever channel
  // of the device was asked about, and asking needs no session.
  for (std::u16string_view accessory : kAccessoryChannels)
    connections.emplace_back(std::u16string(accessory));
}

void tSimulatedCalibration::setBridgeOutput(double value, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_sessionOpen()) return _refuse(status, kErrorCalibrationNoSession);
  // Any finite number is an output that the accessory's bridge can be told.
  constexpr double kLargestFinite = std::numeric_limits<double>::max();
  if (!std::isfinite(value))
    return nQWKVRF100::raise(status, kErrorInvalidArgument,
                             {{kUsageDevice, deviceNameOf(_device).view()},
                              {kUsageRequestedValue, value},
                              {kUsageMaximum, kLargestFinite},
                              {kUsageMinimum, -kLargestFinite}});
  // withRecord suffices, as the file has no line for the bridge output; the value is gone once the
  // records in memory are.
  withRecord(_device, [&](tCalibrationRecord& record) { record.bridgeOutput = value; });
}

std::uint32_t tSimulatedCalibration::get2FEB(tStatus2& status) {
  if (status.isFatal()) return 0;
  return withRecord(_device, [](tCalibrationRecord& record) { return record.accessory12267; });
}

// A failed write brings back the old value, so get2FEB does not answer with one that was not kept.
void tSimulatedCalibration::set2FEB(std::uint32_t value, tStatus2& status) {
  if (status.isNotFatal() &&
      !withKeptRecord(_device, [&](tCalibrationRecord& record) { record.accessory12267 = value; }))
    _refuse(status, kErrorCalibrationNotKept);
}

// The value comes from the kept file's 12268 line or, without one, from the record's default.
std::uint32_t tSimulatedCalibration::get2FEC(tStatus2& status) {
  if (status.isFatal()) return 0;
  return withRecord(_device, [](tCalibrationRecord& record) { return record.accessory12268; });
}

}  // namespace nQWSIMDEV100
