/*
 * Turns stream events into software actions, and stores and restores the settings that name the
 * stream and the interval. initialize takes the settings and, when they bring no client action,
 * opens the runtime's channel for the event type. link then finds the stream's linker and attach
 * registers this object's address with it, after which execute posts to the channel. detach needs
 * the linker that unlink drops, so it has to run first.
 */
#include "qwmsrl/events/schedulerActions.h"

#include "qwmarlet/raise.h"
#include "qwobku/streams.h"

namespace nQWMAS100 {
QW_DEFINE_CLASS(iSchedulerActionSupervisor);
}

namespace nQWMSRL100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tSchedulerActionPrimitiveSettings);
QW_DEFINE_CLASS(tSchedulerActionPrimitiveSettings2);
QW_DEFINE_CLASS(tSchedulerActionSupervisor);

template <class tSelf, class tInterval>
void tSchedulerActionSettingsBody<tSelf, tInterval>::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                                   tLongStatus& status) const {
  nQWHXT100::tPrimitiveSettings::writeExternal(writer, status);
  if (status < 0) return;
  writer.writeU64(_schedulerAction, status);
  writer.writeU32(_linkedStreamPrimitiveID, status);
  // The stored width follows the class: 32 bits for the first settings version, 64 for the second.
  // The name and the flag come after it, so data written by one version cannot be read as the
  // other.
  if constexpr (sizeof(tInterval) == 8) {
    writer.writeU64(_intervalInSamples, status);
  } else {
    writer.writeU32(_intervalInSamples, status);
  }
  writer.writeString(_schedulerActionName, status);
  writer.writeU32(_named, status);
}

template <class tSelf, class tInterval>
void tSchedulerActionSettingsBody<tSelf, tInterval>::readExternal(nQWOBK100::iObjectReader& reader,
                                                                  tLongStatus& status) {
  nQWHXT100::tPrimitiveSettings::readExternal(reader, status);
  if (status < 0) return;
  // An action address means something only in the process that wrote it: a read one names no action.
  reader.readU64(status);
  // The address is still read, and thrown away, because the fields after it are found only by
  // passing over its 64 bits.
  _schedulerAction = 0;
  _linkedStreamPrimitiveID = reader.readU32(status);
  if constexpr (sizeof(tInterval) == 8) {
    _intervalInSamples = reader.readU64(status);
  } else {
    _intervalInSamples = reader.readU32(status);
  }
  _schedulerActionName = reader.readString(status);
  _named = reader.readU32(status);
}

template class tSchedulerActionSettingsBody<tSchedulerActionPrimitiveSettings, std::uint32_t>;
template class tSchedulerActionSettingsBody<tSchedulerActionPrimitiveSettings2, std::uint64_t>;

// Without a channel there is nothing to withdraw. Errors of the removal end in a local status, as
// a destructor has no caller to tell.
tSchedulerActionSupervisor::~tSchedulerActionSupervisor() {
  if (!_actions) return;
  tStatus2 dropped;
  _actions->removeEventType(nQWHXT110::kEventSchedulerAction, dropped);
  _actions = nullptr;
  _linker = nullptr;
}

void tSchedulerActionSupervisor::initialize(const nQWHXT100::iPrimitiveSettings& settings,
                                            nQWHXT100::iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  _runtime = &runtime;
  applySettings(settings, status);
  // With a client's action _actions stays null, and execute then returns at once.
  if (status.isFatal() || _external) return;
  tLongStatus code = 0;
  nQWOBK100::tObject* found =
      runtime.queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status);
  auto* actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(found);
  if (!actions) return raise(status, kErrorWrongClass);
  _actions = actions;
  _actions->addEventType(nQWHXT110::kEventSchedulerAction, status);
}

template <class tSettings>
void tSchedulerActionSupervisor::_take(const tSettings& settings) {
  tLongStatus code = 0;
  // An address of 0 becomes a null pointer, which getSchedulerAction takes as "use this object".
  _external =
      reinterpret_cast<nQWWZTL100::iSchedulerAction*>(static_cast<std::uintptr_t>(settings._schedulerAction));
  _primitiveID = settings.getRuntimePrimitiveID(code);
  _linkedStreamPrimitiveID = settings._linkedStreamPrimitiveID;
  _intervalInSamples = settings._intervalInSamples;
}

void tSchedulerActionSupervisor::applySettings(const nQWHXT100::iPrimitiveSettings& settings,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  const auto& object = static_cast<const nQWOBK100::tObject&>(settings);
  // The class is tested at run time. _take serves both versions because their field names agree,
  // and it widens the 32-bit interval of the first to 64 bits.
  if (const auto* second = nQWOBK100::classCast<tSchedulerActionPrimitiveSettings2>(&object))
    return _take(*second);
  if (const auto* first = nQWOBK100::classCast<tSchedulerActionPrimitiveSettings>(&object))
    return _take(*first);
  raise(status, kErrorWrongClass);
}

void tSchedulerActionSupervisor::link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal() || _linkedStreamPrimitiveID == nQWHXT100::kNoPrimitiveID) return;
  nQWHXT100::iPrimitiveSupervisor* stream = lookup.getSupervisor(_linkedStreamPrimitiveID, status);
  _linker = nQWOBK100::classCast<iEveryNSamplesEventGeneratorLinker>(stream);
  if (!_linker) raise(status, kErrorWrongClass);
}

void tSchedulerActionSupervisor::attach(tStatus2& status) {
  if (status.isFatal() || !_linker) return;
  // The stream divides by the interval; an action every 0 samples means nothing.
  if (_intervalInSamples == 0) return raise(status, kErrorInvalidArgument);
  _linker->linkEveryNSamplesEvent(
      reinterpret_cast<std::uintptr_t>(static_cast<nQWWZTL100::iSchedulerAction*>(this)), _intervalInSamples,
      status);
}

void tSchedulerActionSupervisor::detach(tStatus2& status) {
  if (!_linker) return;
  // Unlinking runs under its own status, so that an error already in the caller's cannot keep the
  // registration alive; merge then adds the outcome.
  tStatus2 own;
  _linker->unlinkEveryNSamplesEvent(own);
  nQWKVRF100::merge(status, own);
}

void tSchedulerActionSupervisor::unlink(tStatus2&) { _linker = nullptr; }

void tSchedulerActionSupervisor::control(std::uint32_t code, nQWHXT100::iControlParameterBlock*,
                                         nQWHXT100::iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal() || code != kControlGetSchedulerAction || !output) return;
  if (nQWHXT100::refusedToPeer(status)) return;
  // The cast comes before the conversion to a number because the class has several bases: the
  // receiver turns the number back into an iSchedulerAction pointer, which can differ from the
  // object's own address.
  output->writeU64(reinterpret_cast<std::uintptr_t>(static_cast<nQWWZTL100::iSchedulerAction*>(this)),
                   status);
}

nQWWZTL100::iSchedulerAction* tSchedulerActionSupervisor::getSchedulerAction() {
  return _external ? _external : static_cast<nQWWZTL100::iSchedulerAction*>(this);
}

// Has no status to report through, so errors of building or writing the action are dropped. The
// count is read before the write and its pointer is not kept.
void tSchedulerActionSupervisor::execute(std::uint64_t* count, std::uint64_t) {
  if (!_actions || !count) return;
  tStatus2 dropped;
  tSchedulerActionSoftwareAction action(*count, _primitiveID, dropped);
  _actions->write(action, dropped);
}

}  // namespace nQWMSRL100
