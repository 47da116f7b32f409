#include "qwmsrl/events/tEveryNSamplesEventSupervisor.h"

#include "qwkvra/status/streamExtras.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwosku/memBlock.h"
#include "qwosku/sysInfo.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tEveryNSamplesEventSupervisorSettings);
QW_DEFINE_CLASS(tEveryNSamplesEventSupervisor);

void tEveryNSamplesEventSupervisorSettings::_refuse(tLongStatus& status) {
  if (status >= 0) status = kErrorNotSerialisable;
}

void tEveryNSamplesEventSupervisor::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                               nQWHXT100::iPrimitiveRuntime&, tStatus2& status) {
  if (status.isFatal()) return;
  applySettings(settings, status);
}

void tEveryNSamplesEventSupervisor::applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2&) {
  const auto* mine = nQWOBK100::classCast<tEveryNSamplesEventSupervisorSettings>(
      &static_cast<const nQWOBK100::tObject&>(settings));
  if (mine) _settings = *mine;
}

void tEveryNSamplesEventSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal()) return;
  const std::uint64_t interval = _settings.getEventIntervalInSamples(status);
  // The stream divides by the interval; an action every 0 samples means nothing.
  if (interval == 0) return raise(status, kErrorInvalidArgument);
  // A stream or signaller that is not found is told by the codes below, not by the lookup's.
  tStatus2 lookedUp;
  _bufferedStream = lookup.getSupervisor(_settings.getBufferedStreamSupervisorID(status), lookedUp);
  nQWHXT100::iPrimitiveSupervisor* signaller =
      lookup.getSupervisor(_settings.getEventFiredSignalerID(status), lookedUp);
  // The signaller answers with the address of its action, which the stream then calls: whatever
  // primitive the settings name, only a scheduler action is asked.
  if (!nQWOBK100::classCast<tSchedulerActionSupervisor>(signaller)) return raise(status, kErrorWrongClass);

  std::uint64_t reply = 0;
  nQWHXT100::tFixedSizeControlParameterBlock block(&reply, sizeof reply);
  signaller->control(kControlGetSchedulerAction, nullptr, &block, status);
  std::uint64_t action = block.readU64(status);
  if (status.isFatal()) return;

  if (nQWOSK100::tOSKSysInfo::getPlatformPointerSizeInBytes() > 4) {
    auto* linker = nQWOBK100::classCast<iEveryNSamplesEventGeneratorLinkerEx>(_bufferedStream);
    if (!linker) return raise(status, kErrorEveryNLinkerMissing);
    linker->linkEveryNSamplesEvent(action, interval, status);
  } else {
    auto* linker = nQWOBK100::classCast<iEveryNSamplesEventGeneratorLinker>(_bufferedStream);
    if (!linker) return raise(status, kErrorEveryNLinkerMissing);
    linker->linkEveryNSamplesEvent(static_cast<std::uintptr_t>(action), interval, status);
  }
}

void tEveryNSamplesEventSupervisor::unlink(tStatus2& status) {
  if (auto* linker = nQWOBK100::classCast<iEveryNSamplesEventGeneratorLinker>(_bufferedStream))
    linker->unlinkEveryNSamplesEvent(status);
}

}  // namespace nQWMSRL100
