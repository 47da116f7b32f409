#include "qwkpwu/runtime.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "qwkpwu/raise.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwkpwu/runtimeHost.h"
#include "qwkpwu/softwareActionQueue.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/status/tasks.h"
#include "qwobku/objectStreams.h"
#include "qwobku/rpcServer.h"
#include "qwosku/kernelLink.h"

namespace nQWHXT100 {
namespace {

class tChangeList final : public iRuntimeSpecificationChangeList {
 public:
  void add(const iPrimitiveSettings& settings, const std::string& supervisorClassName,
           const tEnvironmentID& environment, tStatus2& status) override {
    _append(kAdd, &settings, settings.getRuntimePrimitiveID(status.code), supervisorClassName, environment, 0,
            status);
  }
  /// A primitive that the list adds and removes again before it is applied never reaches the runtime.
  void remove(std::uint32_t primitiveID, const tEnvironmentID& environment, tStatus2& status) override {
    if (status.isFatal()) return;
    if (tChange* added = _pendingAdd(primitiveID)) {
      auto from = _changes.begin() + (added - _changes.data());
      _changes.erase(std::remove_if(from, _changes.end(),
                                    [&](const tChange& change) { return change.primitiveID == primitiveID; }),
                     _changes.end());
      return;
    }
    _append(kRemove, nullptr, primitiveID, {}, environment, 0, status);
  }
  /// A primitive that the list adds is added with its latest settings, so that a list that a runtime
  /// refused for one primitive's settings is taken once they are corrected.
  void change(const iPrimitiveSettings& settings, const tEnvironmentID& environment, std::uint32_t applyAgain,
              tStatus2& status) override {
    if (status.isFatal()) return;
    const std::uint32_t primitiveID = settings.getRuntimePrimitiveID(status.code);
    if (_pendingAdd(primitiveID)) {
      _append(kChange, &settings, primitiveID, {}, environment, applyAgain, status);
      if (status.isFatal()) return;
      std::shared_ptr<const iPrimitiveSettings> latest = std::move(_changes.back().settings);
      _changes.pop_back();
      _pendingAdd(primitiveID)->settings = std::move(latest);
      return;
    }
    _append(kChange, &settings, primitiveID, {}, environment, applyAgain, status);
  }
  void clear(tStatus2&) override { _changes.clear(); }
  std::span<const tChange> getChanges() const override { return _changes; }

 private:
  void _append(tKind kind, const iPrimitiveSettings* settings, std::uint32_t primitiveID,
               const std::string& name, const tEnvironmentID& environment, std::uint32_t applyAgain,
               tStatus2& status) {
    if (status.isFatal()) return;
    try {
      tChange change{kind, primitiveID, nullptr, name, environment, applyAgain};
      if (settings) {
        // The runtime keeps a clone: the caller may change or destroy its settings afterwards.
        nQWOBK100::tLongStatus code = 0;
        nQWOBK100::iCloneable* clone = settings->clone(code);
        auto* cloned = nQWOBK100::classCast<iPrimitiveSettings>(static_cast<nQWOBK100::tObject*>(clone));
        if (code < 0 || !cloned) {
          nQWOBK100::tLongStatus ignored = 0;
          if (clone) nQWOBK100::deleteThroughClass(clone, ignored);
          return raiseCode(status, code < 0 ? code : kErrorWrongClass);
        }
        change.settings.reset(cloned, [](const iPrimitiveSettings* object) {
          nQWOBK100::tLongStatus ignored = 0;
          nQWOBK100::deleteThroughClass(const_cast<iPrimitiveSettings*>(object), ignored);
        });
      }
      _changes.push_back(std::move(change));
    } catch (const std::bad_alloc&) {
      raiseCode(status, kErrorOutOfMemory);
    }
  }

  /// The latest add of the ID that no removal follows.
  tChange* _pendingAdd(std::uint32_t primitiveID) {
    for (auto change = _changes.rbegin(); change != _changes.rend(); ++change) {
      if (change->primitiveID != primitiveID) continue;
      if (change->kind == kRemove) return nullptr;
      if (change->kind == kAdd) return &*change;
    }
    return nullptr;
  }

  std::vector<tChange> _changes;
};

}  // namespace

iRuntimeSpecificationChangeList* tRuntimeSpecificationChangeListFactory::createChangeList(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto* list = new (std::nothrow) tChangeList;
  if (!list) raiseCode(status, kErrorOutOfMemory);
  return list;
}

void tRuntimeSpecificationChangeListFactory::destroyChangeList(iRuntimeSpecificationChangeList* list,
                                                               tStatus2&) {
  delete list;
}

}  // namespace nQWHXT100

namespace nQWHXT110 {
namespace {

using nQWHXT100::iPrimitiveSettings;
using nQWHXT100::iPrimitiveSupervisorLookup;
using nQWHXT100::iRuntimeSpecificationChangeList;
using nQWHXT100::kNoPrimitiveID;
using nQWHXT100::mergeStatus;
using nQWHXT100::raiseCode;

/// One primitive of a runtime.
struct tPrimitive {
  std::shared_ptr<const iPrimitiveSettings> settings;
  std::string className;
  tEnvironmentID environment;
  iPrimitiveSupervisor* supervisor = nullptr;
};

bool isLocal(const char* hostName) {
  if (!hostName || !*hostName) return true;
  std::string host = hostName;
  if (host == "localhost" || host == "127.0.0.1") return true;
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 && host == name;
}

using tChange = iRuntimeSpecificationChangeList::tChange;

/// What a runtime that serves a peer offers its primitives.
class tServingPeer final : public nQWHXT100::iRuntimeServingPeer {
  QW_CLASS(tServingPeer, nQWHXT100::iRuntimeServingPeer)
 public:
  bool holdBuffer(nQWZYRPCServer100::tBufferBytesHeldForPeer& buffer, std::size_t bytes) override {
    return buffer.hold(bytes);
  }
  std::size_t bufferBound() override { return nQWZYRPCServer100::bufferBytesForAllPeers(); }
};

QW_DEFINE_CLASS(tServingPeer);

class tRuntime final : public iRuntime,
                       public nQWHXT100::iPrimitiveRuntime,
                       public iPrimitiveSupervisorLookup,
                       public iHostedRuntime {
 public:
  /// A runtime of this host's own client, or (`servesPeer`) one that the runtime server hosts for a far
  /// client.
  explicit tRuntime(bool servesPeer = false) : _servesPeer(servesPeer) {}
  /// A runtime whose primitives on `host` live in the runtime server there.
  tRuntime(const std::string& host, tStatus2& status) { _connectionTo(host, status); }

  ~tRuntime() override {
    _stopPulling();
    _endUses();
    tStatus2 local;
    if (_reserved) _unreserveAll(local);
    for (auto& [id, primitive] : _primitives) _destroy(primitive);
    _remotes.clear();
    if (_kernelLink) nQWOSK100::libUnload(_kernelLink, nullptr);
  }

  // What the runtime server drives of a runtime that it hosts for another host.
  iRuntime& runtime() override { return *this; }

  void applyOne(const tChange& change, std::size_t bytes, tStatus2& status) override {
    if (status.isFatal()) return;
    std::unique_lock structure(_structure);
    // An add takes nothing down; a removal or a change may take what a call still uses.
    const bool adds = change.kind == iRuntimeSpecificationChangeList::kAdd;
    const bool wasAborted = adds ? false : _endUses();
    _applyOne(change, bytes, status);
    if (!adds) _aborted = wasAborted;
  }

  void _applyOne(const tChange& change, std::size_t bytes, tStatus2& status) {
    const std::uint32_t id = change.primitiveID;
    const auto known = _bytesForPeer.find(id);
    const std::size_t before = known == _bytesForPeer.end() ? 0 : known->second;
    // The primitives that a peer's runtime holds, and the bytes of their settings, are a share of what the
    // peers of this host hold together.
    const bool room = change.kind == iRuntimeSpecificationChangeList::kAdd ? _heldForPeer.takeOne(bytes)
                      : change.kind == iRuntimeSpecificationChangeList::kChange && bytes > before
                          ? _heldForPeer.takeBytes(bytes - before)
                          : true;
    if (!room) return raiseCode(status, kErrorRemoteCallTooManyObjects);
    std::vector<tUndoStep> undo;
    _roomForUndo(undo, 1, status);
    if (status.isNotFatal()) {
      _apply(change, undo, status);
      _settle(undo, status);
    }
    // A primitive that is there holds the bytes of the change that went through last.
    std::size_t after = before;
    if (!_primitives.contains(id) && !_remoteIDs.contains(id))
      after = 0;
    else if (status.isNotFatal() && change.kind != iRuntimeSpecificationChangeList::kRemove)
      after = bytes;
    try {
      if (after == 0)
        _bytesForPeer.erase(id);
      else
        _bytesForPeer[id] = after;
    } catch (const std::bad_alloc&) {
      after = before;
    }
    _bytesHeldForPeer = _bytesHeldForPeer - before + after;
    _heldForPeer.holdNoMoreThan(static_cast<std::uint32_t>(_primitives.size() + _remoteIDs.size()),
                                _bytesHeldForPeer);
  }

  std::uint32_t primitiveCount() override {
    std::shared_lock structure(_structure);
    return static_cast<std::uint32_t>(_primitives.size() + _remoteIDs.size());
  }

  void runPhase(tRuntimePhase phase, tStatus2& status) override {
    std::unique_lock structure(_structure);
    // A new run begins unaborted; any other phase leaves the runtime as it found it.
    const bool abortedAfter = _endUses() && phase != kPhaseLink;
    _runPhase(phase, status);
    _aborted = abortedAfter;
  }

  void _runPhase(tRuntimePhase phase, tStatus2& status) {
    if (phase <= kPhaseConnect) {
      if (status.isFatal()) return;
      if (phase == kPhaseLink) _queue.resume();
      _runForward(phase, status);
      if (phase == kPhaseConnect && !status.isFatal()) _reserved = _connected = true;
      return;
    }
    if (phase == kPhaseDisconnect) _connected = false;
    _runBackward(phase, status);
    if (phase == kPhaseUnlink) _reserved = false;
  }

  /// A far client's runtime keeps no more actions than its client takes with one call.
  void boundActions(std::size_t actions) { _queue.setBound(actions); }

  void takeActions(std::vector<tSoftwareAction>& actions, std::size_t most, std::uint32_t milliseconds,
                   tStatus2& status) override {
    if (status.isFatal()) return;
    tStatus2 waiting;
    if (_queue.isEmpty(waiting)) _queue.wait(milliseconds, waiting);
    tSoftwareAction action;
    tStatus2 reading;
    while (actions.size() < most && _queue.read(action, reading) == 1 && reading.isNotFatal())
      actions.push_back(action);
  }

  iPrimitiveSupervisor* getSupervisor(const tEnvironmentID&, std::uint32_t primitiveID,
                                      tStatus2& status) override {
    return getSupervisor(primitiveID, status);
  }

  void applyChangeList(const iRuntimeSpecificationChangeList& changes, tStatus2& status) override {
    if (status.isFatal()) return;
    std::unique_lock structure(_structure);
    bool wasReserved = _reserved;
    // Supervisors keep pointers to one another and applySettings may replace them: a reserved runtime
    // runs down, takes the changes and comes up again, so that every primitive ends linked anew.
    if (wasReserved && !changes.getChanges().empty()) _unreserveAll(status);
    // A list is taken whole or not at all: its owner keeps a refused list to correct and hand over again.
    std::vector<tUndoStep> undo;
    _roomForUndo(undo, changes.getChanges().size(), status);
    for (const auto& change : changes.getChanges()) {
      if (status.isFatal()) break;
      _apply(change, undo, status);
    }
    if (wasReserved && !_reserved && !status.isFatal()) _reserveAll(status);
    _settle(undo, status);
  }

  void reserveResources(tStatus2& status) override {
    if (!status.isFatal()) _resourcesReserved = true;
  }

  void reserve(tStatus2& status) override {
    if (status.isFatal()) return;
    std::unique_lock structure(_structure);
    _aborted = false;
    _queue.resume();
    if (!_reserved) _reserveAll(status);
  }

  void unreserve(tStatus2& status) override {
    if (status.isFatal()) return;
    std::unique_lock structure(_structure);
    if (_reserved) _unreserveAll(status);
  }

  void releaseResources(tStatus2& status) override {
    if (!status.isFatal()) _resourcesReserved = false;
  }

  void abort(tStatus2& status) override {
    _aborted = true;
    _queue.abort();
    for (auto& [host, remote] : _remotes) {
      tStatus2 local;
      remote->abort(local);
      mergeStatus(status, local);
    }
    {
      std::shared_lock structure(_structure);
      for (auto& [id, primitive] : _primitives) {
        tStatus2 local;
        primitive.supervisor->abort(local);
        mergeStatus(status, local);
      }
    }
    {
      std::unique_lock users(_usersLock);
      _usersLeft.wait(users, [&] { return _users == 0; });
    }
    std::unique_lock structure(_structure);
    if (_reserved) {
      tStatus2 local;
      _unreserveAll(local);
      mergeStatus(status, local);
    }
  }

  void control(const void* request, iControlParameterBlock* parameters, std::uint32_t,
               tStatus2& status) override {
    if (status.isFatal() || !request) return;
    execute(*static_cast<const tControlOperation*>(request), parameters, parameters, status);
  }

  void execute(const tControlOperation& operation, iControlParameterBlock* input,
               iControlParameterBlock* output, tStatus2& status) override {
    if (status.isFatal() || operation.primitiveID == kNoPrimitiveID) return;
    std::shared_lock structure(_structure);
    if (tRemoteRuntimeConnection* remote = _remoteOf(operation.primitiveID))
      return remote->control(operation.primitiveID, operation.controlCode, input, output, status);
    if (iPrimitiveSupervisor* supervisor = _find(operation.primitiveID, status))
      supervisor->control(operation.controlCode, input, output, status);
  }

  void executeAll(std::span<const tControlOperation> operations, tStatus2& status) override {
    for (const tControlOperation& operation : operations) {
      if (status.isFatal()) return;
      execute(operation, nullptr, nullptr, status);
    }
  }

  void prepareStart(tStatus2& status) override {
    if (status.isFatal()) return;
    // The last run's pulling ends first: its failure belongs to that run, not to this one.
    _stopPulling();
    {
      std::shared_lock structure(_structure);
      _queue.beginRun(!_primitives.empty() || !_remoteIDs.empty());
    }
    for (auto& [host, remote] : _remotes) remote->prepareStart(status);
    if (!_remotes.empty()) _startPulling();
  }

  void allocatePrimitiveID(const tEnvironmentID&, std::uint32_t& primitiveID, tStatus2& status) override {
    if (status.isFatal()) return;
    std::unique_lock structure(_structure);
    try {
      do {
        primitiveID = _nextID++;
      } while (primitiveID == kNoPrimitiveID || _allocated.contains(primitiveID));
      _allocated.insert(primitiveID);
    } catch (const std::bad_alloc&) {
      primitiveID = kNoPrimitiveID;
      raiseCode(status, kErrorOutOfMemory);
    }
  }

  void releasePrimitiveID(const tEnvironmentID&, std::uint32_t primitiveID, tStatus2& status) override {
    if (status.isFatal()) return;
    std::unique_lock structure(_structure);
    if (_allocated.erase(primitiveID) == 0) raiseCode(status, kErrorInvalidArgument);
  }

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    nQWOBK100::tLongStatus code = 0;
    if (type == iSoftwareActionStreamReadable::staticGetClass(code) ||
        type == iSoftwareActionStreamWritable::staticGetClass(code) ||
        type == tSoftwareActionQueue::staticGetClass(code))
      return &static_cast<iSoftwareActionStreamReadable&>(_queue);
    if (_servesPeer && type == nQWHXT100::iRuntimeServingPeer::staticGetClass(code)) return &_servingPeer;
    return nullptr;
  }

  void fallBack(tStatus2& status) override {
    for (auto& [host, remote] : _remotes) {
      tStatus2 local;
      remote->fallBack(local);
      mergeStatus(status, local);
    }
    _queue.endRun();
  }
  /// Brings the actions that far primitives posted so far.
  void refresh(tStatus2& status) override {
    std::lock_guard remotes(_remotesLock);
    for (auto& [host, remote] : _remotes) remote->pullActions(_queue, 0, status);
  }
  std::uint32_t isReserved() const override { return _reserved ? 1 : 0; }

  // The runtime object of the supervisors.
  std::uint32_t beginUse(tStatus2& status) override {
    if (status.isFatal()) return 0;
    if (_aborted) {
      raiseCode(status, kErrorRuntimeAborted);
      return 0;
    }
    {
      std::lock_guard users(_usersLock);
      ++_users;
    }
    if (_aborted || !_connected) {
      bool aborted = _aborted;
      endUse(status);
      if (aborted) raiseCode(status, kErrorRuntimeAborted);
      return 0;
    }
    return 1;
  }

  void endUse(tStatus2&) override {
    std::lock_guard users(_usersLock);
    if (_users > 0 && --_users == 0) _usersLeft.notify_all();
  }

  /// Ends the uses in progress and lets no new one begin, until the caller sets the runtime's aborted flag
  /// back to what this returns, the flag before. A far client's phases, changes and its runtime's end come
  /// beside its calls, on connections of their own, and what they take down may still serve a call that
  /// waits (a read without time limit, of a client that hung up): the local primitives then abort their
  /// waits, so that nothing is taken down under a use. The caller holds the structure, or is the destructor.
  bool _endUses() {
    const bool wasAborted = _aborted.exchange(true);
    {
      std::lock_guard users(_usersLock);
      if (_users == 0) return wasAborted;
    }
    for (auto& [id, primitive] : _primitives) {
      tStatus2 ignored;
      primitive.supervisor->abort(ignored);
    }
    std::unique_lock users(_usersLock);
    _usersLeft.wait(users, [&] { return _users == 0; });
    return wasAborted;
  }

  // The lookup of the supervisors' link.
  std::uint32_t getSupervisorCount(tStatus2&) override {
    return static_cast<std::uint32_t>(_primitives.size());
  }
  iPrimitiveSupervisor* getSupervisor(std::uint32_t primitiveID, tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    return _find(primitiveID, status);
  }

 private:
  iPrimitiveSupervisor* _find(std::uint32_t primitiveID, tStatus2& status) {
    auto found = _primitives.find(primitiveID);
    if (found == _primitives.end()) {
      raiseCode(status, kErrorMissingObject);
      return nullptr;
    }
    return found->second.supervisor;
  }

  void _ensureKernelLink(tStatus2& status) {
    if (_kernelLink || status.isFatal()) return;
    std::int32_t code = 0;
    _kernelLink = nQWOSK100::libLoad(nQWOSK100::tLibLoadParameters{1, nQWOSK100::kKernelLinkURL}, &code);
    if (code) raiseCode(status, code);
  }

  /// What one change of a list did, so that a list refused half-way can be taken back: an added primitive
  /// goes again, a removed one returns, a changed one gets its former settings.
  struct tUndoStep {
    iRuntimeSpecificationChangeList::tKind kind;
    std::uint32_t primitiveID;
    bool remote = false;
    tPrimitive before;
  };

  /// Room for what `changes` changes, so that noting a step never fails.
  static void _roomForUndo(std::vector<tUndoStep>& undo, std::size_t changes, tStatus2& status) {
    try {
      undo.reserve(changes);
    } catch (const std::bad_alloc&) {
      raiseCode(status, kErrorOutOfMemory);
    }
  }

  void _apply(const tChange& change, std::vector<tUndoStep>& undo, tStatus2& status) {
    switch (change.kind) {
      case iRuntimeSpecificationChangeList::kAdd:
        return _add(change, undo, status);
      case iRuntimeSpecificationChangeList::kRemove:
        return _remove(change.primitiveID, undo, status);
      case iRuntimeSpecificationChangeList::kChange:
        return _change(change, undo, status);
    }
  }

  /// After a list: a refused one is taken back, a taken one lets its removed supervisors go.
  void _settle(std::vector<tUndoStep>& undo, const tStatus2& status) {
    if (status.isFatal()) return _undo(undo);
    for (tUndoStep& step : undo)
      if (step.kind == iRuntimeSpecificationChangeList::kRemove) _destroy(step.before);
  }

  /// Takes back, newest first, what a refused list did.
  void _undo(std::vector<tUndoStep>& undo) {
    for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
      tStatus2 ignored;
      switch (step->kind) {
        case iRuntimeSpecificationChangeList::kAdd:
          if (step->remote) {
            if (tRemoteRuntimeConnection* remote = _remoteOf(step->primitiveID))
              remote->remove(step->primitiveID, ignored);
            _remoteIDs.erase(step->primitiveID);
          } else if (auto found = _primitives.find(step->primitiveID); found != _primitives.end()) {
            _destroy(found->second);
            _primitives.erase(found);
          }
          break;
        case iRuntimeSpecificationChangeList::kRemove:
          try {
            _primitives.emplace(step->primitiveID, step->before);
          } catch (const std::bad_alloc&) {
            _destroy(step->before);
          }
          break;
        case iRuntimeSpecificationChangeList::kChange:
          if (auto found = _primitives.find(step->primitiveID);
              found != _primitives.end() && step->before.settings) {
            found->second.settings = step->before.settings;
            found->second.supervisor->applySettings(*step->before.settings, ignored);
          }
          break;
      }
    }
  }

  tRemoteRuntimeConnection* _remoteOf(std::uint32_t primitiveID) {
    auto found = _remoteIDs.find(primitiveID);
    return found == _remoteIDs.end() ? nullptr : found->second;
  }

  tRemoteRuntimeConnection* _connectionTo(const std::string& host, tStatus2& status) {
    if (status.isFatal()) return nullptr;
    if (auto found = _remotes.find(host); found != _remotes.end()) return found->second.get();
    auto connection = std::make_unique<tRemoteRuntimeConnection>(host, status);
    if (status.isFatal()) return nullptr;
    std::lock_guard remotes(_remotesLock);
    return _remotes.emplace(host, std::move(connection)).first->second.get();
  }

  void _add(const iRuntimeSpecificationChangeList::tChange& change, std::vector<tUndoStep>& undo,
            tStatus2& status) {
    if (_primitives.contains(change.primitiveID) || _remoteIDs.contains(change.primitiveID) ||
        change.primitiveID == kNoPrimitiveID || !change.settings)
      return raiseCode(status, kErrorInvalidArgument);
    if (!isLocal(change.environment.getHostname().c_str())) {
      tRemoteRuntimeConnection* remote = _connectionTo(change.environment.getHostname(), status);
      if (remote) remote->add(change, status);
      if (!status.isFatal()) {
        _remoteIDs.emplace(change.primitiveID, remote);
        undo.push_back({iRuntimeSpecificationChangeList::kAdd, change.primitiveID, true, {}});
      }
      return;
    }
    if (change.environment.getKind() == nQWHXT100::kEnvironmentKernelMode) _ensureKernelLink(status);
    if (status.isFatal()) return;
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(change.supervisorClassName, code);
    nQWOBK100::tObject* made = code < 0 ? nullptr : type.newInstance(code);
    auto* supervisor = nQWOBK100::classCast<iPrimitiveSupervisor>(made);
    if (!supervisor) {
      if (made) type.deleteInstance(made, code);
      return raiseCode(status, code < 0 ? code : kErrorWrongClass);
    }
    try {
      tPrimitive& primitive = _primitives[change.primitiveID];
      primitive = {change.settings, change.supervisorClassName, change.environment, supervisor};
    } catch (const std::bad_alloc&) {
      type.deleteInstance(made, code);
      return raiseCode(status, kErrorOutOfMemory);
    }
    undo.push_back({iRuntimeSpecificationChangeList::kAdd, change.primitiveID, false, {}});
    supervisor->initialize(*change.settings, *this, status);
  }

  /// A removed primitive's supervisor is destroyed once the whole list is taken.
  void _remove(std::uint32_t primitiveID, std::vector<tUndoStep>& undo, tStatus2& status) {
    if (tRemoteRuntimeConnection* remote = _remoteOf(primitiveID)) {
      remote->remove(primitiveID, status);
      _remoteIDs.erase(primitiveID);
      return;
    }
    auto found = _primitives.find(primitiveID);
    if (found == _primitives.end()) return raiseCode(status, kErrorMissingObject);
    undo.push_back({iRuntimeSpecificationChangeList::kRemove, primitiveID, false, found->second});
    _primitives.erase(found);
  }

  void _change(const iRuntimeSpecificationChangeList::tChange& change, std::vector<tUndoStep>& undo,
               tStatus2& status) {
    if (tRemoteRuntimeConnection* remote = _remoteOf(change.primitiveID))
      return remote->change(change, status);
    auto found = _primitives.find(change.primitiveID);
    if (found == _primitives.end() || !change.settings) return raiseCode(status, kErrorMissingObject);
    undo.push_back({iRuntimeSpecificationChangeList::kChange, change.primitiveID, false, found->second});
    found->second.settings = change.settings;
    found->second.supervisor->applySettings(*change.settings, status);
  }

  void _destroy(tPrimitive& primitive) {
    if (!primitive.supervisor) return;
    nQWOBK100::tLongStatus ignored = 0;
    nQWOBK100::deleteThroughClass(primitive.supervisor, ignored);
    primitive.supervisor = nullptr;
  }

  /// Every link, then every attach, then every connect, over the primitives of every host; the first error
  /// ends the phase.
  void _reserveAll(tStatus2& status) {
    for (tRuntimePhase phase : {kPhaseLink, kPhaseAttach, kPhaseConnect}) {
      _runForward(phase, status);
      for (auto& [host, remote] : _remotes) remote->runPhase(phase, status);
    }
    if (status.isFatal()) return;
    _reserved = true;
    _connected = true;
  }

  /// Every phase runs over every primitive of every host, here in reverse order, under a fresh status each.
  void _unreserveAll(tStatus2& status) {
    _connected = false;
    for (tRuntimePhase phase : {kPhaseComplete, kPhaseDisconnect, kPhaseDetach, kPhaseUnlink}) {
      _runBackward(phase, status);
      for (auto& [host, remote] : _remotes) {
        tStatus2 local;
        remote->runPhase(phase, local);
        mergeStatus(status, local);
      }
    }
    _reserved = false;
  }

  void _runForward(tRuntimePhase phase, tStatus2& status) {
    for (auto& [id, primitive] : _primitives) {
      if (status.isFatal()) return;
      if (phase == kPhaseLink)
        primitive.supervisor->link(*this, status);
      else if (phase == kPhaseAttach)
        primitive.supervisor->attach(status);
      else
        primitive.supervisor->connect(status);
    }
  }

  void _runBackward(tRuntimePhase phase, tStatus2& status) {
    for (auto primitive = _primitives.rbegin(); primitive != _primitives.rend(); ++primitive) {
      iPrimitiveSupervisor& supervisor = *primitive->second.supervisor;
      tStatus2 local;
      if (phase == kPhaseComplete)
        supervisor.complete(local);
      else if (phase == kPhaseDisconnect)
        supervisor.disconnect(local);
      else if (phase == kPhaseDetach)
        supervisor.detach(local);
      else
        supervisor.unlink(local);
      mergeStatus(status, local);
    }
  }

  /// A far runtime that cannot deliver (when the connection is lost) ends the pulling until the next run,
  /// and fails the run's stream of software actions with the items of the pull's report (the host and the
  /// port): what waits for the run's actions hears of it at once, and the task aborts its run.
  void _startPulling() {
    _stopPulling();
    _pulling = true;
    _puller = std::thread([this] {
      while (_pulling) {
        tStatus2 pulled;
        {
          std::lock_guard remotes(_remotesLock);
          for (auto& [host, remote] : _remotes) remote->pullActions(_queue, 0, pulled);
        }
        if (pulled.isFatal()) {
          tStatus2 failed;
          const std::source_location where = std::source_location::current();
          failed.setCodeByRule(kErrorSoftwareActionStreamFailed, "qwkpwu", where.file_name(), where.line(),
                               pulled.getDescription());
          return _queue.fail(failed);
        }
        // Polled every 10 ms, as the runtime's other waits are.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }

  void _stopPulling() {
    _pulling = false;
    if (_puller.joinable()) _puller.join();
  }

  std::shared_mutex _structure;
  std::map<std::uint32_t, tPrimitive> _primitives;
  std::set<std::uint32_t> _allocated;
  std::uint32_t _nextID = 1;
  bool _reserved = false;
  bool _resourcesReserved = false;
  std::atomic<bool> _connected{false};
  std::atomic<bool> _aborted{false};
  std::mutex _usersLock;
  std::condition_variable _usersLeft;
  std::uint32_t _users = 0;
  tSoftwareActionQueue _queue;
  nQWOSK100::iLib* _kernelLink = nullptr;
  std::mutex _remotesLock;
  std::map<std::string, std::unique_ptr<tRemoteRuntimeConnection>> _remotes;
  std::map<std::uint32_t, tRemoteRuntimeConnection*> _remoteIDs;
  /// Whether the runtime server hosts it for a far client.
  const bool _servesPeer = false;
  tServingPeer _servingPeer;
  /// The primitives that a peer's changes made this runtime hold, when it is hosted for one.
  nQWZYRPCServer100::tObjectsHeldForPeer _heldForPeer;
  /// The bytes of the request that last set each such primitive's settings, and their sum.
  std::map<std::uint32_t, std::size_t> _bytesForPeer;
  std::size_t _bytesHeldForPeer = 0;
  std::atomic<bool> _pulling{false};
  std::thread _puller;
};

}  // namespace

iRuntime* tRuntimeFactory::createRuntime(tStatus2& status) { return createRuntime(nullptr, status); }

iRuntime* tRuntimeFactory::createRuntime(const char* hostName, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  try {
    if (isLocal(hostName)) return new tRuntime;
    auto runtime = std::make_unique<tRuntime>(hostName, status);
    return status.isFatal() ? nullptr : runtime.release();
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

std::unique_ptr<iHostedRuntime> createHostedRuntime(std::size_t queuedActions, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  try {
    auto runtime = std::make_unique<tRuntime>(true);
    runtime->boundActions(queuedActions);
    return runtime;
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tRuntimeFactory::destroyRuntime(iRuntime* runtime, tStatus2&) { delete runtime; }

}  // namespace nQWHXT110
