#pragma once

/// The supervisor of a runtime primitive, and what the runtime hands it: the runtime object with its use
/// bracket and interface query, and the lookup by primitive ID at link.
///
/// The runtime creates a supervisor by the class name given with its settings and drives it: initialize
/// first, applySettings on every change, link before attach, control codes 1 to 4 around running
/// (1 commit, 2 start, 3 stop, 4 uncommit), detach and unlink before destruction, abort at any time
/// and from any thread. Every operation takes the caller's status last and does nothing when it holds
/// an error.

#include <cstdint>
#include <source_location>

#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/primitiveSettings.h"
#include "qwobku/rpcServer.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {

class iPrimitiveSupervisor;

/// Whether the control that this thread runs came from a far client through the runtime server. The
/// controls by which the primitives of this process hand one another their objects, or attach and detach
/// the memory that others use, are theirs alone: a supervisor refuses them to a far client with
/// refusedToPeer, so that no address of this process goes out and no peer swaps memory in use.
bool isControlFromPeer();
/// True, with -50150 in the status, while the control that this thread runs came from a far client.
bool refusedToPeer(tStatus2& status, std::source_location where = std::source_location::current());

/// Marks the controls that this thread runs while it lives as a far client's.
class tControlFromPeer {
 public:
  tControlFromPeer();
  ~tControlFromPeer();
  tControlFromPeer(const tControlFromPeer&) = delete;
  tControlFromPeer& operator=(const tControlFromPeer&) = delete;

 private:
  bool _before;
};

/// Control codes that the runtime itself sends around running.
inline constexpr std::uint32_t kControlCommit = 1;
inline constexpr std::uint32_t kControlStart = 2;
inline constexpr std::uint32_t kControlStop = 3;
inline constexpr std::uint32_t kControlUncommit = 4;

/// What a supervisor gets at initialize: the runtime that hosts it.
class iPrimitiveRuntime {
 public:
  /// Non-zero when the primitives may be used now (the runtime is connected and not aborted); every
  /// non-zero answer is matched by one endUse. 0 refuses, with -88709 in the status after an abort.
  virtual std::uint32_t beginUse(tStatus2& status) = 0;
  virtual void endUse(tStatus2& status) = 0;
  /// The runtime's object that implements the class asked for (the software-action stream,
  /// nQWHXT110::iSoftwareActionStreamWritable), through which the caller casts; null when none.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;

 protected:
  ~iPrimitiveRuntime() = default;
};

/// What the runtime of a far client answers to queryInterface, which the runtimes of this host's own
/// clients do not: its primitives allocate what its peer asked for, so a buffer whose size the settings
/// give holds a share of what the buffers of all peers may hold together.
class iRuntimeServingPeer : public virtual nQWOBK100::tObject {
  QW_CLASS(iRuntimeServingPeer, nQWOBK100::tObject)
 public:
  /// Makes `buffer` hold `bytes` from now on; false, with what it held kept, beyond the bound of all peers.
  virtual bool holdBuffer(nQWZYRPCServer100::tBufferBytesHeldForPeer& buffer, std::size_t bytes) = 0;
  /// The bound of holdBuffer, in bytes.
  virtual std::size_t bufferBound() = 0;
};

/// Whether the runtime hosts its primitives for a far client, whose settings say how they link.
bool servesPeer(iPrimitiveRuntime& runtime);

/// What a supervisor gets at link: the other supervisors of the runtime, in every environment.
class iPrimitiveSupervisorLookup {
 public:
  /// The number of primitives of the runtime.
  virtual std::uint32_t getSupervisorCount(tStatus2& status) = 0;
  /// The supervisor of `primitiveID`; null with -50004 when there is none.
  virtual iPrimitiveSupervisor* getSupervisor(std::uint32_t primitiveID, tStatus2& status) = 0;

 protected:
  ~iPrimitiveSupervisorLookup() = default;
};

class iPrimitiveSupervisor : public virtual nQWOBK100::tObject {
  QW_CLASS(iPrimitiveSupervisor, nQWOBK100::tObject)
 public:
  /// The runtime outlives the supervisor. The settings are the runtime's clone; keep a copy.
  virtual void initialize(const iPrimitiveSettings& settings, iPrimitiveRuntime& runtime,
                          tStatus2& status) = 0;
  virtual void applySettings(const iPrimitiveSettings& settings, tStatus2& status) = 0;
  virtual void link(iPrimitiveSupervisorLookup& lookup, tStatus2& status) = 0;
  virtual void attach(tStatus2& status) = 0;
  virtual void connect(tStatus2& status) = 0;
  virtual void disconnect(tStatus2& status) = 0;
  virtual void detach(tStatus2& status) = 0;
  virtual void unlink(tStatus2& status) = 0;
  /// One control request; either block may be null.
  virtual void control(std::uint32_t code, iControlParameterBlock* input, iControlParameterBlock* output,
                       tStatus2& status) = 0;
  /// May come from any thread while another uses the primitive; must not block for long.
  virtual void abort(tStatus2& status) = 0;
  virtual void complete(tStatus2& status) = 0;
};

/// A supervisor whose every operation does nothing: derive and override what the primitive needs.
class tPrimitiveSupervisorBase : public virtual iPrimitiveSupervisor {
 public:
  void initialize(const iPrimitiveSettings&, iPrimitiveRuntime&, tStatus2&) override {}
  void applySettings(const iPrimitiveSettings&, tStatus2&) override {}
  void link(iPrimitiveSupervisorLookup&, tStatus2&) override {}
  void attach(tStatus2&) override {}
  void connect(tStatus2&) override {}
  void disconnect(tStatus2&) override {}
  void detach(tStatus2&) override {}
  void unlink(tStatus2&) override {}
  void control(std::uint32_t, iControlParameterBlock*, iControlParameterBlock*, tStatus2&) override {}
  void abort(tStatus2&) override {}
  void complete(tStatus2&) override {}
};

}  // namespace nQWHXT100
