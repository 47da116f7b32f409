/*
 * Wraps a client's action in an adapter and hands it to the scheduler when a matching software
 * action arrives. An expert is attached first, which gives it a facade and primitive IDs; its
 * primitives are then installed, updated and removed through that facade, and the software actions
 * they post come back to handleSoftwareAction. The done expert reacts to the action type alone,
 * while the other two also compare the observer ID with that of their own scheduler-action
 * primitive. The every-N-samples expert leaves placement to one of two linkers, which read the
 * sample count from the expert, so that count must be current before a linker is called.
 */
#include "qwmsai/events/eventObserverExperts.h"

#include <new>
#include <vector>

#include "qwkpwu/controlOperation.h"
#include "qwkpwu/softwareActions.h"
#include "qwkvra/eventAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streamExtras.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/experts/providers.h"
#include "qwmsl/buffers/iSchedulerAction.h"

namespace nQWMSAI100 {

QW_DEFINE_CLASS(tDoneEventObserverExpert);
QW_DEFINE_CLASS(tEveryNSamplesEventObserverExpert);
QW_DEFINE_CLASS(tSignalEventObserverExpert);

namespace {

using nQWKVRF100::raise;
using nQWOBK100::registration;

/// Where the embedded linker places its two primitives: the stream's side and the devices' side.
constexpr std::uint32_t kStreamEnvironment = 1;
// Also the kind that a signal expert falls back to when the devices do not name one.
constexpr std::uint32_t kDeviceEnvironment = 2;

// The names are spelled out as strings, so renaming a class or its namespace means changing its
// entry by hand.
const nQWOBK100::tRegistration kEventObserverClasses[] = {
    registration<tDoneEventObserverExpert>("nQWMSAI100::tDoneEventObserverExpert"),
    registration<tEveryNSamplesEventObserverExpert>("nQWMSAI100::tEveryNSamplesEventObserverExpert"),
    registration<tSignalEventObserverExpert>("nQWMSAI100::tSignalEventObserverExpert"),
};

/// A new adapter over `action`, or null without one; -50352 when it cannot be made.
template <class tAdapter, class... tArguments>
tAdapter* makeAdapter(tStatus2& status, tArguments... arguments) {
  // Callers test the action for null themselves; this only refuses to build on a status that
  // already failed.
  if (status.isFatal()) return nullptr;
  auto* adapter = new (std::nothrow) tAdapter(arguments...);
  // The nothrow form returns null instead of throwing, so running out of memory reaches the caller
  // as a status like any other failure.
  if (!adapter) raise(status, kErrorOutOfMemory);
  return adapter;
}

nQWHXT100::tEnvironmentID environmentOf(std::uint32_t kind, tStatus2& status) {
  std::int32_t code = 0;
  nQWHXT100::tEnvironmentID environment(kind, &code);
  // The constructor reports through a plain integer, which is moved into the status here. An
  // environment is returned even then, so callers have to go by the status. Used as an argument of
  // a facade call, this runs before the call's body starts.
  if (code != 0) raise(status, code);
  return environment;
}

std::uint32_t runtimeIDOf(const nQWHXT100::iPrimitiveSettings& settings) {
  // The code is dropped: callers get whatever ID the settings answer with and cannot tell a failed
  // read from a good one.
  nQWOBK100::tLongStatus code = 0;
  return settings.getRuntimePrimitiveID(code);
}

void setRuntimeIDOf(nQWHXT100::iPrimitiveSettings& settings, std::uint32_t id) {
  nQWOBK100::tLongStatus code = 0;
  settings.setRuntimePrimitiveID(id, code);
}

// Both tests are needed: scheduler actions of other observers have the same type and differ only
// in the ID.
bool isObserverEvent(const nQWHXT110::tSoftwareAction& action, std::uint32_t observer) {
  return action.getEventType() == nQWHXT110::kEventSchedulerAction && action.getObserverID() == observer;
}

bool isDone(const nQWHXT110::tSoftwareAction& action) {
  return action.getEventType() == nQWHXT110::kEventDone ||
         action.getEventType() == nQWHXT110::kEventClientDone;
}

/// Terminals are only counted: the linker asks whether they changed.
class tTerminalCounter final : public nQWMSEL200::tTerminalAdder {
 public:
  void add(const nQWMSEL200::tTerminal* const&, tStatus2&) override {}
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> eventObserverClasses() {
  // The span views the static table without copying it, so it stays valid as long as the program
  // runs.
  return kEventObserverClasses;
}

// Done.

tDoneEventObserverExpert::tDoneEventObserverExpert(iDoneEventAction* action, tStatus2& status) {
  // Without an action the adapter stays null, and handleSoftwareAction then ignores everything it
  // is offered.
  if (action) _adapter = makeAdapter<nQWMAS100::tDoneEventActionAdapter>(status, action);
}

void tDoneEventObserverExpert::attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  if (status.isFatal()) return;
  _context = facade;
  if (!_context) return raise(status, kErrorMissingObject);
  // No primitive is ever placed under this ID; it only gives the expert an identity for
  // getObserverID to return.
  _observerID = _context->allocatePrimitiveID(status);
}

void tDoneEventObserverExpert::applyEnabledState(tStatus2& status) {
  // Forgets an earlier failure whether the expert was enabled or disabled, so the next end is
  // reported.
  if (!status.isFatal()) _errorDelivered = 0;
}

// Done and status actions concern the whole task, whichever primitive posted them.
void tDoneEventObserverExpert::handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                                                    nQWMAS100::iEventActionScheduler& scheduler,
                                                    tStatus2& status) {
  if (status.isFatal() || !_enabled || !_adapter) return;
  if (isDone(action)) {
    // A run that failed has been reported already: its end is not reported again.
    if (!_errorDelivered) scheduler.scheduleEventAction(action, _adapter, status);
    // One suppressed end uses up the flag. For example, a fatal status sets it to 1, the end that
    // follows is skipped and resets it to 0, and the end of the next run is delivered.
    _errorDelivered = 0;
  } else if (action.getEventType() == nQWHXT110::kEventStatus) {
    // The run's error is read into a status of its own. Reading it into the caller's would make
    // delivering the event look like a failure of this call.
    tStatus2 carried;
    nQWHXT110::tSoftwareActionForStatusEvent::getStatusOfStatusEvent(action, carried);
    // Warnings and successes are not delivered, and they leave the flag as it was.
    if (!carried.isFatal()) return;
    // The failure of a run, which the device's stream reports without knowing the task, names the task
    // to the client, as a failed read or write of the task does.
    nQWMEL200::nameDescribedTask(_context, carried);
    // A new action is built because the one received still holds the error without the task's
    // name. It keeps the original observer ID and lives only until this call returns.
    scheduler.scheduleEventAction(nQWHXT110::tSoftwareActionForStatusEvent(action.getObserverID(), carried),
                                  _adapter, status);
    // Set after scheduling, whatever the outcome, so the end that follows this error is not
    // reported a second time.
    _errorDelivered = 1;
  } else {
    // Another kind of action between the error and the end clears the flag, and that end is then
    // delivered.
    _errorDelivered = 0;
  }
}

// Done and status actions are accepted from whichever primitive posts them, so there is nothing to
// place, change or take away.
void tDoneEventObserverExpert::installEventPrimitives(tStatus2&) {}
void tDoneEventObserverExpert::updateEventPrimitives(tStatus2&) {}
void tDoneEventObserverExpert::removeEventPrimitives(tStatus2&) {}

std::uint32_t tDoneEventObserverExpert::getObserverID(tStatus2&) { return _observerID; }

// The decoupled linker.

void tEventGeneratorLinkerDecoupledFromStreamingStrategy::initialize(nQWMEL200::iTaskFacade* context,
                                                                     nQWMAS100::iTask* task,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  _context = context;
  _task = task;
  if (!_context) return raise(status, kErrorMissingObject);
  // The ID is fixed here, before anything is placed, and later updates leave it alone. The
  // observer ID therefore stays the same for as long as this linker is in use.
  setRuntimeIDOf(_settings, _context->allocatePrimitiveID(status));
  _settings._intervalInSamples = _expert.getSampleCount();
}

nQWHXT100::tEnvironmentID tEventGeneratorLinkerDecoupledFromStreamingStrategy::_readPlacement(
    tStatus2& status) {
  std::uint32_t linked = nQWHXT100::kNoPrimitiveID;
  std::uint32_t kind = 0;
  if (_task) {
    // A missing link is tolerated, so its failure stays in a local status and the settings keep
    // their previous link. The environment is read into the caller's status instead, because
    // without it the primitive cannot be placed.
    tStatus2 read;
    getMasterTimingAttributeU32(*_task, {}, kAttrEveryNSamplesEventLinkedPrimitive, linked, read);
    if (!read.isFatal()) _settings._linkedStreamPrimitiveID = linked;
    getMasterTimingAttributeU32(*_task, {}, kAttrEveryNSamplesEventEnvironment, kind, status);
  }
  return environmentOf(kind, status);
}

// A linker taken over at a reconfiguration places the interval that the devices hold now.
void tEventGeneratorLinkerDecoupledFromStreamingStrategy::addPrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  _settings._intervalInSamples = _expert.getSampleCount();
  // Has to come before the facade call: it writes the link into the settings and yields the
  // environment that removePrimitives will need later.
  _placed = _readPlacement(status);
  _context->addPrimitiveSettings(_settings, kSchedulerActionSupervisorName, _placed, status);
}

// The primitive goes from where it was placed: devices that no longer ask for it may no longer say where.
void tEventGeneratorLinkerDecoupledFromStreamingStrategy::removePrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  std::uint32_t id = runtimeIDOf(_settings);
  _context->removePrimitiveSettings(id, _placed, status);
}

void tEventGeneratorLinkerDecoupledFromStreamingStrategy::updatePrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  _settings._intervalInSamples = _expert.getSampleCount();
  // Interval, link and environment are all read afresh, and the remembered place moves along, so
  // that a later removal looks where the primitive was last put.
  _placed = _readPlacement(status);
  _context->changePrimitiveSettings(_settings, _placed, 1, status);
}

std::uint32_t tEventGeneratorLinkerDecoupledFromStreamingStrategy::getEventObserverID(tStatus2& status) {
  return status.isFatal() ? kNoObserver : runtimeIDOf(_settings);
}

// The embedded linker.

tEventGeneratorLinkerEmbeddedInStreamingStrategy::tEventGeneratorLinkerEmbeddedInStreamingStrategy(
    tEveryNSamplesEventObserverExpert& expert)
    : _expert(expert), _supervisor(new nQWMSRL100::tEveryNSamplesEventSupervisorSettings()) {}

void tEventGeneratorLinkerEmbeddedInStreamingStrategy::destroySettings(
    nQWMSRL100::tEveryNSamplesEventSupervisorSettings* settings) {
  // The deleter of the owning pointer comes through here as well, so supervisor settings are
  // destroyed in one place. Null is allowed.
  delete settings;
}

void tEventGeneratorLinkerEmbeddedInStreamingStrategy::initialize(nQWMEL200::iTaskFacade* context,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  _context = context;
  if (!_context) return raise(status, kErrorMissingObject);
  const std::uint32_t signaller = _context->allocatePrimitiveID(status);
  const std::uint32_t supervisor = _context->allocatePrimitiveID(status);
  // Both IDs are obtained before either is stored, so a failed allocation leaves both settings
  // objects as they were.
  if (status.isFatal()) return;
  setRuntimeIDOf(_settings, signaller);
  setRuntimeIDOf(*_supervisor, supervisor);
  // This ties the pair together: the supervisor watches the stream and signals this primitive,
  // which posts the event. That is why getEventObserverID answers with the signaller's ID and not
  // the supervisor's.
  _supervisor->setEventFiredSignalerID(signaller, status);
  _supervisor->setEventIntervalInSamples(_expert.getSampleCount(), status);
}

void tEventGeneratorLinkerEmbeddedInStreamingStrategy::_linkToStream(tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSEL200::iStreamExpert* stream = _expert.getStreamExpert();
  const std::uint32_t buffered = stream ? stream->getSelectedPrimitiveID() : nQWHXT100::kNoPrimitiveID;
  // A task without a stream expert and one whose stream has selected no primitive end in the same
  // error, since neither gives the supervisor anything to count on.
  if (buffered == nQWHXT100::kNoPrimitiveID) return raise(status, kErrorEveryNLinkerMissing);
  _supervisor->setBufferedStreamSupervisorID(buffered, status);
}

void tEventGeneratorLinkerEmbeddedInStreamingStrategy::addPrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  _supervisor->setEventIntervalInSamples(_expert.getSampleCount(), status);
  // The stream is asked at each placement and not at initialize, so the link follows the primitive
  // selected by then. If there is none, the return below leaves before either primitive is added.
  _linkToStream(status);
  if (status.isFatal()) return;
  _context->addPrimitiveSettings(*_supervisor, _supervisor->getSupervisorName(status),
                                 environmentOf(kStreamEnvironment, status), status);
  _context->addPrimitiveSettings(_settings, kSchedulerActionSupervisorName,
                                 environmentOf(kDeviceEnvironment, status), status);
}

void tEventGeneratorLinkerEmbeddedInStreamingStrategy::removePrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  std::uint32_t supervisor = runtimeIDOf(*_supervisor);
  // The supervisor goes before the signaller it refers to. Both environments are built from the
  // constants used when adding, so no place has to be remembered here.
  _context->removePrimitiveSettings(supervisor, environmentOf(kStreamEnvironment, status), status);
  std::uint32_t signaller = runtimeIDOf(_settings);
  _context->removePrimitiveSettings(signaller, environmentOf(kDeviceEnvironment, status), status);
}

void tEventGeneratorLinkerEmbeddedInStreamingStrategy::updatePrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  const std::uint64_t samples = _expert.getSampleCount();
  // Compares the interval last given to the supervisor with the expert's present one. If N goes
  // from 1000 to 500 with unchanged terminals, the interval is set, the stream link is kept and
  // both primitives are changed. If N stays at 1000 and no terminal changed, the method returns
  // without calling the facade.
  const bool intervalChanged = _supervisor->getEventIntervalInSamples(status) != samples;
  if (intervalChanged) _supervisor->setEventIntervalInSamples(samples, status);
  std::uint32_t terminalsChanged = 0;
  // Without a provider the change mark stays 0, and only a new interval can cause an update.
  if (nQWMSEL200::iTerminalProviderExpert* terminals = _expert.getTerminalProvider()) {
    tTerminalCounter counted;
    terminals->getTerminals(counted, terminalsChanged, status);
  }
  // Changed terminals can mean that the stream selected another primitive, so the link is looked
  // up again even when the interval is the same.
  if (terminalsChanged)
    _linkToStream(status);
  else if (!intervalChanged)
    return;
  if (status.isFatal()) return;
  _context->changePrimitiveSettings(*_supervisor, environmentOf(kStreamEnvironment, status), 1, status);
  _context->changePrimitiveSettings(_settings, environmentOf(kDeviceEnvironment, status), 1, status);
}

std::uint32_t tEventGeneratorLinkerEmbeddedInStreamingStrategy::getEventObserverID(tStatus2& status) {
  return status.isFatal() ? kNoObserver : runtimeIDOf(_settings);
}

// Every N samples.

tEveryNSamplesEventObserverExpert::tEveryNSamplesEventObserverExpert()
    : _decoupled(*this), _embedded(*this) {}

// Members are initialised in declaration order, so both linkers are built before the task, stream
// and terminal pointers are set. Their constructors may keep the reference to this expert but must
// not read those pointers through it.
tEveryNSamplesEventObserverExpert::tEveryNSamplesEventObserverExpert(
    std::uint64_t samples, tAttributeID attribute, iEveryNSamplesEventAction* action, nQWMAS100::iTask* task,
    nQWMSEL200::iTerminalProviderExpert* terminals, nQWMSEL200::iStreamExpert* stream, tStatus2& status)
    : _samples(samples),
      _attribute(attribute),
      _decoupled(*this),
      _embedded(*this),
      _task(task),
      _stream(stream),
      _terminals(terminals) {
  if (action) _adapter = makeAdapter<nQWMAS100::tEveryNSamplesEventActionAdapter>(status, action, samples);
}

iObserverExpertPrimitiveSettingsStrategy* tEveryNSamplesEventObserverExpert::_chooseLinker() {
  // With no task there are no attributes to ask, which leaves the embedded linker.
  if (!_task) return &_embedded;
  // The devices ask for a stand-alone primitive by answering both placement attributes.
  tStatus2 asked;
  // The two values are not used here; only whether both can be read matters. The decoupled linker
  // reads them again when it places its primitive, and a failed read selects the embedded linker
  // without reaching the caller.
  std::uint32_t linked = nQWHXT100::kNoPrimitiveID;
  std::uint32_t kind = 0;
  getMasterTimingAttributeU32(*_task, {}, kAttrEveryNSamplesEventLinkedPrimitive, linked, asked);
  getMasterTimingAttributeU32(*_task, {}, kAttrEveryNSamplesEventEnvironment, kind, asked);
  if (!asked.isFatal()) return &_decoupled;
  return &_embedded;
}

void tEveryNSamplesEventObserverExpert::attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  if (status.isFatal()) return;
  _context = facade;
  // Both linkers get their IDs now although one is used, so that an update can switch to the other
  // without attaching again. If either fails, no linker becomes current and the expert has no
  // observer ID.
  _decoupled.initialize(facade, _task, status);
  _embedded.initialize(facade, status);
  if (!status.isFatal()) _current = _chooseLinker();
}

void tEveryNSamplesEventObserverExpert::applyEnabledState(tStatus2& status) {
  if (status.isFatal() || _enabled) return;
  if (_task) setTimingAttributeU64(*_task, _attribute, 0, status);
  // With N at 1000, disabling writes 0 to the devices, to this count and to the adapter. Enabling
  // again only sets the flag: events are dropped until updateEventPrimitives reads a count other
  // than 0 from the devices.
  _samples = 0;
  if (_adapter) _adapter->setSampleCount(0, status);
}

void tEveryNSamplesEventObserverExpert::handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                                                             nQWMAS100::iEventActionScheduler& scheduler,
                                                             tStatus2& status) {
  if (status.isFatal() || !_adapter || !_enabled || _samples == 0) return;
  // The ID is that of the current linker, so after a switch, actions carrying the former linker's
  // ID no longer match.
  if (!isObserverEvent(action, getObserverID(status))) return;
  scheduler.scheduleEventAction(action, _adapter, status);
}

void tEveryNSamplesEventObserverExpert::installEventPrimitives(tStatus2& status) {
  if (!status.isFatal() && _current) _current->addPrimitives(status);
}

void tEveryNSamplesEventObserverExpert::updateEventPrimitives(tStatus2& status) {
  if (status.isFatal()) return;
  // The devices' value replaces the one given at registration. It must be read before a linker is
  // called, because the linkers take their interval from getSampleCount.
  if (_task) getMasterTimingAttributeU64(*_task, {}, _attribute, _samples, status);
  if (_adapter) _adapter->setSampleCount(_samples, status);
  if (status.isFatal()) return;
  iObserverExpertPrimitiveSettingsStrategy* chosen = _chooseLinker();
  if (!chosen) return raise(status, kErrorMissingObject);
  if (chosen == _current) return _current->updatePrimitives(status);
  // The old linker's primitives are removed before the new one's are added, so the same events are
  // not set up twice.
  if (_current) _current->removePrimitives(status);
  chosen->addPrimitives(status);
  // From here on getObserverID answers with the new linker's ID.
  _current = chosen;
}

void tEveryNSamplesEventObserverExpert::removeEventPrimitives(tStatus2& status) {
  if (!status.isFatal() && _current) _current->removePrimitives(status);
}

std::uint32_t tEveryNSamplesEventObserverExpert::getObserverID(tStatus2& status) {
  if (status.isFatal() || !_current) return kNoObserver;
  return _current->getEventObserverID(status);
}

// Signal.

tSignalEventObserverExpert::tSignalEventObserverExpert(nQWWZTL100::iSchedulerAction& action)
    : _outside(&action) {}

tSignalEventObserverExpert::tSignalEventObserverExpert(nQWWZTL100::iSchedulerAction& action,
                                                       std::uint32_t environment)
    : _outside(&action), _environment(environment) {}

// The flag, not the name, marks the expert as bound; takesPartInDelivery tests the flag alone.
tSignalEventObserverExpert::tSignalEventObserverExpert(std::uint32_t environment, const std::string& host)
    : _environment(environment), _host(host), _hostBound(1) {}

bool tSignalEventObserverExpert::takesPartInDelivery(tStatus2& status) const {
  if (status.isFatal()) return true;
  if (_hostBound) return false;
  // A client's adapter makes the answer true even beside a supplied action. A supplied action
  // alone gives false, and an expert with neither gives true.
  return _adapter || !_outside;
}

std::uint32_t tSignalEventObserverExpert::isEnabled(tStatus2& status) const {
  // An expert outside delivery always reports 1, whatever setEnabled stored.
  return takesPartInDelivery(status) ? _enabled : 1;
}

void tSignalEventObserverExpert::initialize(nQWMAS100::iTask* task, iSignalEventAction* action,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  _task = task;
  if (action) _adapter = makeAdapter<nQWMAS100::tSignalEventActionAdapter>(status, action);
  std::uint32_t kind = 0;
  tStatus2 read;
  if (_task) getMasterTimingAttributeU32(*_task, {}, kAttrSignalEventEnvironment, kind, read);
  // A failed read is no error here, since the default kind takes its place. The kind is stored
  // because installing and removing both use it and must name the same environment.
  _environment = _task && !read.isFatal() ? kind : kDeviceEnvironment;
}

void tSignalEventObserverExpert::attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  if (status.isFatal()) return;
  _context = facade;
  if (!_context) return raise(status, kErrorMissingObject);
  setRuntimeIDOf(_settings, _context->allocatePrimitiveID(status));
  if (status.isFatal()) return;
  // The settings carry the action's address as a number, which has a meaning only within this
  // process.
  _settings._schedulerAction = reinterpret_cast<std::uintptr_t>(_outside);
  _settings._schedulerActionName = _host;
  _settings._named = _hostBound;
}

void tSignalEventObserverExpert::applyEnabledState(tStatus2& status) {
  // Experts bound to a host or to a supplied action leave the devices' observer attribute
  // untouched, as does an enabled expert.
  if (status.isFatal() || !takesPartInDelivery(status) || _enabled || !_task) return;
  setTimingAttributeU32(*_task, kAttrSignalEventObserver, kNoObserver, status);
}

void tSignalEventObserverExpert::handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                                                      nQWMAS100::iEventActionScheduler& scheduler,
                                                      tStatus2& status) {
  if (status.isFatal() || !takesPartInDelivery(status) || !_adapter || !_enabled) return;
  if (!isObserverEvent(action, getObserverID(status))) return;
  scheduler.scheduleEventAction(action, _adapter, status);
}

void tSignalEventObserverExpert::installEventPrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  // Placed even when the expert is disabled or has no client action; those conditions are checked
  // when an action arrives.
  _context->addPrimitiveSettings(_settings, kSchedulerActionSupervisorName,
                                 environmentOf(_environment, status), status);
}

// The settings are complete after attach and the environment after initialize, so a
// reconfiguration has nothing to renew.
void tSignalEventObserverExpert::updateEventPrimitives(tStatus2&) {}

void tSignalEventObserverExpert::removeEventPrimitives(tStatus2& status) {
  if (status.isFatal() || !_context) return;
  std::uint32_t id = runtimeIDOf(_settings);
  _context->removePrimitiveSettings(id, environmentOf(_environment, status), status);
}

std::uint32_t tSignalEventObserverExpert::getObserverID(tStatus2& status) {
  return status.isFatal() ? kNoObserver : runtimeIDOf(_settings);
}

}  // namespace nQWMSAI100
