#include "simdevice/sync/tSynchronisedDeviceExpert.h"

#include <cmath>
#include <cstdlib>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/synchronizationValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "simdevice/sync/tControlLog.h"
#include "zys/interfaces.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSynchronisedDeviceExpertBase);

namespace {

constexpr double kI32Span = 2147483647.0;
/// Roles take any value of the device's span of enumeration values.
constexpr double kRoleSpan = 20000;

/// The edges of a trigger: rising or falling, or the edge that a follower takes from its master.
constexpr std::int32_t kTriggerEdges[] = {kEdgeRising, kEdgeFalling, kFollowerTriggerEdge};
/// An analyser's wait is given in sample periods, timebase ticks or seconds.
constexpr std::int32_t kDurationUnits[] = {kDurationSamplePeriods, kDurationTicks, kDurationSeconds};
/// A synchronised device uses burst handshaking only when asked to; its setting is "none" until then.
constexpr std::int32_t kHandshakingSettings[] = {kBurstHandshakingSetting10152, kTriggerNone};

// clang-format off
/// What every synchronised device has: a 20 MHz timebase that it runs from or exports, a reference clock that
/// it can lock to (none until it is given one), a sample clock that
/// an empty or onboard source takes from that timebase, trigger sources that start on its first PFI line,
/// its rank as a timebase and its roles in shared timebases and triggers, the edges of both triggers (also
/// the edge that a follower takes from its master), and the gate that lets a simulated device take part in
/// the task's commit, start, stop and uncommit sequences. The signal event that a task writes to every
/// device is the common one, which hears no observer until one registers.
constexpr tAttributeRow kSynchronisedRows[] = {
    {kAttrSampleClockSource,                 tValueKind::kClockSource, 0, 0, 0, u"ai/SampleClockTimebase"},
    {kAttrSampleClockTimebaseSource,         tValueKind::kText, 0, 0, 0, u"20MHzTimebase"},
    {kAttrSampleClockTimebaseRate,           tValueKind::kF64, 20e6, 1, 100e6},
    {kAttrReferenceClockSource,              tValueKind::kText, 0, 0, 0, u""},
    {kAttrReferenceClockRate,                tValueKind::kF64, 10e6, 1, 100e6},
    {kAttrTimebaseRank,                      tValueKind::kI32, 10, 0, kI32Span},
    {kAttrTimebaseRole,                      tValueKind::kI32, 0, 0, kRoleSpan},
    {kAttrStartTriggerRole,                  tValueKind::kI32, 0, 0, kRoleSpan},
    {kAttrReferenceTriggerRole,              tValueKind::kI32, 0, 0, kRoleSpan},
    {kAttrDigitalEdgeStartTriggerSource,     tValueKind::kText, 0, 0, 0, u"PFI0"},
    {kAttrDigitalEdgeReferenceTriggerSource, tValueKind::kText, 0, 0, 0, u"PFI0"},
    {kAttrDigitalEdgeStartTriggerEdge,       tValueKind::kI32, 0, 0, 0, nullptr, false, kTriggerEdges},
    {kAttrDigitalEdgeReferenceTriggerEdge,   tValueKind::kI32, 0, 0, 0, nullptr, false, kTriggerEdges},
    {kAttrBurstHandshakingSetting4966,       tValueKind::kI32, kTriggerNone, 0, 0, nullptr, false, kHandshakingSettings},
    {kAttrControlGate,                       tValueKind::kU32, 1, 1, 1},
};

/// The one frequency of a dynamic-signal device's converter timebase: its own oscillator's, and so that of
/// another such device's timebase that it takes.
constexpr double kConverterTimebaseHertz = 26214400;

/// A dynamic-signal device clocks its converters from a timebase of its own, which it can share or take
/// from another device, aligns them with a sync pulse, and delays its data by the time its filters take.
constexpr tAttributeRow kDynamicSignalRows[] = {
    {kAttrConverterTimebaseSource, tValueKind::kText, 0, 0, 0, u"OnboardClock"},
    {kAttrConverterTimebaseRate,   tValueKind::kF64, kConverterTimebaseHertz, 1, 100e6},
    {kAttrSyncPulseSource,         tValueKind::kText, 0, 0, 0, u""},
    {kAttrTimingSetting8766,       tValueKind::kF64, 0.00032, 0, 1},
    {kAttrTimingSetting8767,       tValueKind::kF64, 0, 0, 1},
};
/// The one frequency of an analyser's timebase: the backplane's 100 MHz clock, which every analyser locks to.
constexpr double kAnalyserTimebaseHertz = 100e6;

/// An analyser waits a time of its own before it acquires, given in seconds, timebase ticks or sample
/// periods, and runs from a 100 MHz timebase.
constexpr tAttributeRow kAnalyserRows[] = {
    {kAttrSyncDuration6230,      tValueKind::kF64, 0.001, 0, 1e6},
    {kAttrSyncDurationUnits6344, tValueKind::kI32, kDurationSeconds, 0, 0, nullptr, false, kDurationUnits},
    {kAttrConverterTimebaseRate, tValueKind::kF64, kAnalyserTimebaseHertz, 1, 1e9},
    {kAttrTriggerExportRole,     tValueKind::kI32, 0, 0, kRoleSpan},
};
// clang-format on

constexpr const char* kMultifunctionStrategies[] = {"nQWMAS100::tMasterTimebaseSyncStrategy",
                                                    "nQWMAS100::tMixedSyncStrategy"};
constexpr const char* kReferenceClockStrategies[] = {"nQWMAS100::tReferenceClockSyncStrategy",
                                                     "nQWMAS100::tMixedSyncStrategy"};
constexpr const char* kDynamicSignalStrategies[] = {"nQWMAS100::tGVKSampleTimebaseSyncStrategy"};
constexpr const char* kChassisDynamicSignalStrategies[] = {"nQWMAS100::tGVKRefClockSyncStrategy",
                                                           "nQWMAS100::tGVKSampleTimebaseSyncStrategy"};
constexpr const char* kAnalyserStrategies[] = {"nQWMAS100::tQuillonSyncStrategy"};
constexpr const char* kUnsynchronisedStrategies[] = {"nQWMAS100::tOstrel2SyncStrategy"};

/// The terminals whose clocks run at one frequency, and that frequency.
constexpr struct {
  std::u16string_view terminal;
  double rate;
} kFixedRateTerminals[] = {
    {u"20MHzTimebase", 20e6}, {u"100kHzTimebase", 100e3}, {u"10MHzRefClock", 10e6},
    {u"PXI_Clk10", 10e6},     {u"PXIe_Clk100", 100e6},
};

/// The clocks that take a rate beside their source: the device divides or multiplies the source by it.
constexpr struct {
  tAttributeID source;
  tAttributeID rate;
} kRatedClocks[] = {
    {kAttrSampleClockTimebaseSource, kAttrSampleClockTimebaseRate},
    {kAttrReferenceClockSource, kAttrReferenceClockRate},
};

/// The frequency of the terminal, with or without its device, or 0 for one that runs at any.
double fixedRateOf(const tCaseInsensitiveWString& terminal) {
  const std::u16string_view whole = terminal.view();
  const std::size_t slash = whole.rfind(u'/');
  const tCaseInsensitiveWString name(slash == std::u16string_view::npos ? whole : whole.substr(slash + 1));
  for (const auto& [fixed, rate] : kFixedRateTerminals)
    if (name == tCaseInsensitiveWString(fixed)) return rate;
  return 0;
}

}  // namespace

/// The families, by the class names that the catalogue's products give.
constexpr tSyncFamily kMultifunctionFamily{"nQWSIMDEV100::tMultifunctionSyncDeviceExpert",
                                           kMultifunctionStrategies, kSynchronisedRows};
constexpr tSyncFamily kReferenceClockFamily{"nQWSIMDEV100::tReferenceClockDeviceExpert",
                                            kReferenceClockStrategies, kSynchronisedRows};
constexpr tSyncFamily kDynamicSignalFamily{"nQWSIMDEV100::tDynamicSignalDeviceExpert",
                                           kDynamicSignalStrategies, kSynchronisedRows, kDynamicSignalRows,
                                           kConverterTimebaseHertz};
constexpr tSyncFamily kChassisDynamicSignalFamily{"nQWSIMDEV100::tChassisDynamicSignalDeviceExpert",
                                                  kChassisDynamicSignalStrategies, kSynchronisedRows,
                                                  kDynamicSignalRows, kConverterTimebaseHertz};
constexpr tSyncFamily kAnalyserFamily{"nQWSIMDEV100::tAnalyserDeviceExpert", kAnalyserStrategies,
                                      kSynchronisedRows, kAnalyserRows, kAnalyserTimebaseHertz};
constexpr tSyncFamily kUnsynchronisedFamily{"nQWSIMDEV100::tUnsynchronisedDeviceExpert",
                                            kUnsynchronisedStrategies, kSynchronisedRows};

namespace {

constexpr nQWOBK100::tRegistration kSyncExpertClasses[] = {
    nQWOBK100::registration<tSynchronisedDeviceExpert<&kMultifunctionFamily>>(
        kMultifunctionFamily.expertClassName),
    nQWOBK100::registration<tSynchronisedDeviceExpert<&kReferenceClockFamily>>(
        kReferenceClockFamily.expertClassName),
    nQWOBK100::registration<tSynchronisedDeviceExpert<&kDynamicSignalFamily>>(
        kDynamicSignalFamily.expertClassName),
    nQWOBK100::registration<tSynchronisedDeviceExpert<&kChassisDynamicSignalFamily>>(
        kChassisDynamicSignalFamily.expertClassName),
    nQWOBK100::registration<tSynchronisedDeviceExpert<&kAnalyserFamily>>(kAnalyserFamily.expertClassName),
    nQWOBK100::registration<tSynchronisedDeviceExpert<&kUnsynchronisedFamily>>(
        kUnsynchronisedFamily.expertClassName),
};

}  // namespace

void enrollSyncExpertClasses() { nQWOBK100::enroll(kSyncExpertClasses); }
void withdrawSyncExpertClasses() { nQWOBK100::withdraw(kSyncExpertClasses); }

nQWOBK100::tObject* tSynchronisedDeviceExpertBase::queryInterface(const nQWOBK100::tClass& type,
                                                                  tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iSupportedSyncStrategies::staticGetClass(ignored)) return this;
  return tSimulatedDeviceExpert::queryInterface(type, status);
}

void tSynchronisedDeviceExpertBase::initialize(nQWMEL200::iTaskFacade* facade,
                                               nZYS::IzysUnknown* deviceObject, tStatus2& status) {
  if (status.isFatal()) return;
  // The task hands the device's own object of the store.
  if (auto* object = static_cast<nZYS::IzysObject*>(deviceObject)) object->getID(&_device);
  attributeStore().create(_family.ownRows, facade, status);
  attributeStore().create(_family.rows, facade, status);
  tSimulatedDeviceExpert::initialize(facade, deviceObject, status);
}

void tSynchronisedDeviceExpertBase::getSupportedSyncStrategies(nQWMEL200::iItemAdder<std::string>& classNames,
                                                               tStatus2& status) {
  for (const char* name : _family.strategies) {
    if (status.isFatal()) return;
    try {
      classNames.add(name, status);
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
  }
}

void tSynchronisedDeviceExpertBase::verify(tStatus2& status) {
  tSimulatedDeviceExpert::verify(status);
  // A clock or timebase comes from a terminal as the sample clock does: the device's own or one named
  // with its device.
  for (const tAttributeID source : {kAttrSampleClockTimebaseSource, kAttrReferenceClockSource,
                                    kAttrConverterTimebaseSource, kAttrSyncPulseSource}) {
    if (status.isFatal()) return;
    const auto* attribute = attributeStore().typed<tCaseInsensitiveWString>(source);
    if (!attribute) continue;
    const tCaseInsensitiveWString& terminal = attribute->getCoercedValue();
    if (terminal.empty() || terminal == attribute->getDefaultValue() ||
        terminal == tCaseInsensitiveWString(u"OnboardClock"))
      continue;
    _verifyTerminal(source, terminal, status);
  }
  _verifyClockRates(status);
}

void tSynchronisedDeviceExpertBase::_verifyClockRates(tStatus2& status) {
  // A clock from a terminal of one frequency runs at it: another rate would make the device divide a
  // clock that it does not have, and run at another rate than the task reports.
  const auto check = [&](tAttributeID source, tAttributeID rate, double fixed) {
    const auto* terminal = attributeStore().typed<tCaseInsensitiveWString>(source);
    if (status.isFatal() || !terminal || fixed == 0) return;
    const double given = attributeStore().value<double>(rate, fixed);
    if (std::abs(given - fixed) <= fixed * 1e-9) return;
    nQWKVRF100::raise(status, kErrorValueOutOfRange,
                      {{kUsageAttribute, nQWKVRF100::tPropertyID{rate}},
                       {kUsageRequestedValue, given},
                       {kUsageAttribute, nQWKVRF100::tPropertyID{source}},
                       {kUsageAttributeValue, terminal->getCoercedValue().view()},
                       {kUsageMaximum, fixed},
                       {kUsageMinimum, fixed},
                       {kUsageDevice, getDeviceName().view()}});
  };
  for (const auto& [source, rate] : kRatedClocks) {
    const auto* terminal = attributeStore().typed<tCaseInsensitiveWString>(source);
    if (terminal) check(source, rate, fixedRateOf(terminal->getCoercedValue()));
  }
  // The converters of a dynamic-signal device run from its own oscillator or from another such device's,
  // whichever source they take.
  const double converters = _family.converterTimebaseHertz;
  check(kAttrConverterTimebaseSource, kAttrConverterTimebaseRate, converters);
  // An analyser's timebase has no source to take: it is the backplane's clock, which every analyser locks to.
  if (status.isFatal() || converters == 0 ||
      attributeStore().typed<tCaseInsensitiveWString>(kAttrConverterTimebaseSource))
    return;
  const double given = attributeStore().value<double>(kAttrConverterTimebaseRate, converters);
  if (std::abs(given - converters) <= converters * 1e-9) return;
  nQWKVRF100::raise(status, kErrorValueOutOfRange,
                    {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrConverterTimebaseRate}},
                     {kUsageRequestedValue, given},
                     {kUsageMaximum, converters},
                     {kUsageMinimum, converters},
                     {kUsageDevice, getDeviceName().view()}});
}

tRunSettings tSynchronisedDeviceExpertBase::_runSettings() {
  const tAttributeStore& store = attributeStore();
  const auto text = [&](tAttributeID id) {
    auto* attribute = store.typed<tCaseInsensitiveWString>(id);
    return attribute
               ? std::u16string(attribute->getCoercedValue().data(), attribute->getCoercedValue().size())
               : std::u16string();
  };
  std::vector<std::u16string> exports;
  if (auto* list = store.typed<std::vector<tCaseInsensitiveWString>>(kAttrStartTriggerExportTerminals))
    for (const tCaseInsensitiveWString& terminal : list->getCoercedValue())
      exports.emplace_back(terminal.data(), terminal.size());
  return {.sampleRate = store.value<double>(kAttrSampleRate, 0),
          .timebaseSource = text(kAttrSampleClockTimebaseSource),
          .timebaseRate = store.value<double>(kAttrSampleClockTimebaseRate, 0),
          .timebaseRole = store.value<std::int32_t>(kAttrTimebaseRole, 0),
          .referenceClockSource = text(kAttrReferenceClockSource),
          .referenceClockRate = store.value<double>(kAttrReferenceClockRate, 0),
          .converterTimebaseSource = text(kAttrConverterTimebaseSource),
          .syncPulseSource = text(kAttrSyncPulseSource),
          .commonDelay = store.value<double>(kAttrTimingSetting8767, 0),
          .duration = store.value<double>(kAttrSyncDuration6230, 0),
          .triggerExportRole = store.value<std::int32_t>(kAttrTriggerExportRole, 0),
          .startTriggerKind = store.value<std::int32_t>(kAttrStartTriggerKind, 0),
          .startTriggerSource = text(kAttrDigitalEdgeStartTriggerSource),
          .startTriggerRole = store.value<std::int32_t>(kAttrStartTriggerRole, 0),
          .startTriggerExports = std::move(exports)};
}

void tSynchronisedDeviceExpertBase::commit(tStatus2& status) {
  tSimulatedDeviceExpert::commit(status);
  if (status.isNotFatal()) recordControlEvent({_device, tDeviceStep::kCommit, _runSettings()});
}

void tSynchronisedDeviceExpertBase::start(tStatus2& status) {
  tSimulatedDeviceExpert::start(status);
  if (status.isNotFatal()) recordControlEvent({_device, tDeviceStep::kStart, {}});
}

void tSynchronisedDeviceExpertBase::stop(tStatus2& status) {
  tSimulatedDeviceExpert::stop(status);
  if (status.isNotFatal()) recordControlEvent({_device, tDeviceStep::kStop, {}});
}

void tSynchronisedDeviceExpertBase::uncommit(tStatus2& status) {
  tSimulatedDeviceExpert::uncommit(status);
  if (status.isNotFatal()) recordControlEvent({_device, tDeviceStep::kUncommit, {}});
}

}  // namespace nQWSIMDEV100
