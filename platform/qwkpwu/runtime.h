#pragma once

/// The stream runtime of a task: it holds the task's primitives by runtime ID (a clone of the settings,
/// the supervisor class name, the environment, the supervisor), creates and drives their supervisors, and
/// routes control requests to them.
///
/// Life of a runtime: changes are collected in a change list and applied (supervisors are created by
/// class name and initialised, changed ones get applySettings, removed ones are destroyed); reserve links,
/// attaches and connects every primitive, phase by phase over all of them; control requests run in order;
/// unreserve completes, disconnects, detaches and unlinks, each phase under a fresh status. Abort comes
/// from any thread: it aborts every supervisor, refuses begin-use and queue reads with -88709, waits for
/// users to leave and unreserves; the specification and the reserved resources stay until
/// destroyRuntime. Environments of kind 1 (user mode) and 2 (kernel mode) of this machine run in this
/// process (a host that is empty or names this machine is local); the primitives of another host run in
/// the runtime server of that host, and every phase and control reaches them there (remoteRuntime.h).
///
/// A runtime is driven by one thread at a time, except for abort, begin-use/end-use and the software
/// actions, which are thread-safe. Every operation takes the status last and does nothing when it holds
/// an error.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "qwkpwu/controlOperation.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/primitiveSettings.h"
#include "qwkpwu/primitiveSupervisor.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {

/// Environment kinds.
inline constexpr std::uint32_t kEnvironmentUserMode = 1;
inline constexpr std::uint32_t kEnvironmentKernelMode = 2;

/// Changes of a runtime's specification, in the order made. One list may remove an ID and add it again.
class iRuntimeSpecificationChangeList {
 public:
  enum tKind : std::uint32_t { kAdd = 0, kRemove = 1, kChange = 2 };

  /// One change; the list owns its clone of the settings (none for a removal).
  struct tChange {
    tKind kind = kAdd;
    std::uint32_t primitiveID = kNoPrimitiveID;
    std::shared_ptr<const iPrimitiveSettings> settings;
    std::string supervisorClassName;
    tEnvironmentID environment;
    std::uint32_t applyAgain = 0;
  };

  virtual ~iRuntimeSpecificationChangeList() = default;
  /// Adds a primitive under the settings' runtime primitive ID; the list keeps a clone.
  virtual void add(const iPrimitiveSettings& settings, const std::string& supervisorClassName,
                   const tEnvironmentID& environment, tStatus2& status) = 0;
  /// A primitive that the list itself adds leaves the list with its changes.
  virtual void remove(std::uint32_t primitiveID, const tEnvironmentID& environment, tStatus2& status) = 0;
  /// New settings for a primitive already added; `applyAgain` non-zero relinks it even when the
  /// settings ask for no new links. A primitive that the list itself adds takes them into its add.
  virtual void change(const iPrimitiveSettings& settings, const tEnvironmentID& environment,
                      std::uint32_t applyAgain, tStatus2& status) = 0;
  virtual void clear(tStatus2& status) = 0;

  virtual std::span<const tChange> getChanges() const = 0;
};

class tRuntimeSpecificationChangeListFactory {
 public:
  static iRuntimeSpecificationChangeList* createChangeList(tStatus2& status);
  static void destroyChangeList(iRuntimeSpecificationChangeList* list, tStatus2& status);
};

}  // namespace nQWHXT100

namespace nQWHXT110 {

using nQWHXT100::iControlParameterBlock;
using nQWHXT100::iPrimitiveSupervisor;
using nQWHXT100::tControlOperation;
using nQWHXT100::tEnvironmentID;
using nQWSDX100::tStatus2;

class iRuntime {
 public:
  virtual ~iRuntime() = default;

  /// The supervisor of `primitiveID` (any environment); null with -50004 when there is none.
  virtual iPrimitiveSupervisor* getSupervisor(const tEnvironmentID& environment, std::uint32_t primitiveID,
                                              tStatus2& status) = 0;
  /// Applies the list in order. While reserved, the changed primitives end connected again. A list that
  /// fails is taken back: the primitives that it added go, those that it removed or changed here are as
  /// they were (a removal on another host stays).
  virtual void applyChangeList(const nQWHXT100::iRuntimeSpecificationChangeList& changes,
                               tStatus2& status) = 0;
  /// Marks the resources reserved; they stay so until releaseResources, also across an abort.
  virtual void reserveResources(tStatus2& status) = 0;
  /// Links, attaches and connects every primitive, one phase over all of them before the next.
  virtual void reserve(tStatus2& status) = 0;
  /// Completes, disconnects, detaches and unlinks every primitive, each phase under a fresh status
  /// that is merged into `status`.
  virtual void unreserve(tStatus2& status) = 0;
  virtual void releaseResources(tStatus2& status) = 0;
  /// Thread-safe; see the file's comment.
  virtual void abort(tStatus2& status) = 0;
  /// One request: `request` points at a tControlOperation {primitive ID, code}; a request whose primitive
  /// ID is kNoPrimitiveID does nothing. The block, when given, is both the input and the output of the
  /// supervisor's control. `reserved` is 0.
  virtual void control(const void* request, iControlParameterBlock* parameters, std::uint32_t reserved,
                       tStatus2& status) = 0;
  /// One request with separate blocks (either may be null).
  virtual void execute(const tControlOperation& operation, iControlParameterBlock* input,
                       iControlParameterBlock* output, tStatus2& status) = 0;
  /// Requests in order; the first error ends the list. An empty list does nothing.
  virtual void executeAll(std::span<const tControlOperation> operations, tStatus2& status) = 0;
  /// Empties the software-action queue and begins a run.
  virtual void prepareStart(tStatus2& status) = 0;
  /// A new primitive ID, unique over all environments of the runtime.
  virtual void allocatePrimitiveID(const tEnvironmentID& environment, std::uint32_t& primitiveID,
                                   tStatus2& status) = 0;
  /// -50150 for an ID that is not allocated.
  virtual void releasePrimitiveID(const tEnvironmentID& environment, std::uint32_t primitiveID,
                                  tStatus2& status) = 0;
  /// The runtime's object for the class (iSoftwareActionStreamReadable, iSoftwareActionStreamWritable);
  /// null when it has none.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
  /// Back to reserved after a failed run: ends the run of the software-action queue, so that a reader
  /// waiting for the done action returns.
  virtual void fallBack(tStatus2& status) = 0;
  /// Called before each read of a poll; this runtime has nothing to refresh.
  virtual void refresh(tStatus2& status) = 0;

  /// Non-zero between a successful reserve and unreserve (or abort).
  virtual std::uint32_t isReserved() const = 0;
};

class tRuntimeFactory {
 public:
  /// The runtime of this machine; null with -50352 when it cannot be made.
  static iRuntime* createRuntime(tStatus2& status);
  /// The runtime for a task on `hostName`; an empty name or this machine's is local. For another host it
  /// connects to that host's runtime server, which hosts the primitives of that host; null with the
  /// transport failure when it cannot.
  static iRuntime* createRuntime(const char* hostName, tStatus2& status);
  /// Unreserves when still reserved, destroys every supervisor and frees the runtime.
  static void destroyRuntime(iRuntime* runtime, tStatus2& status);
};

}  // namespace nQWHXT110
