#pragma once

// The kernel side of a buffered stream as the tests play it: a kernel primitive that answers the attach
// request with a buffer and two position blocks, and a thread that fills (input) or drains (output)
// the buffer with the accessor configuration that the request carried.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsl/buffers/tBufferAccessor2.h"
#include "qwosku/memBlock.h"

namespace streambuffers {

using nQWSDX100::tStatus2;

/// The runtime and lookup that a supervisor sees: use is granted while `open`.
class tTestRuntime final : public nQWHXT100::iPrimitiveRuntime, public nQWHXT100::iPrimitiveSupervisorLookup {
 public:
  std::uint32_t beginUse(tStatus2&) override { return open ? (++uses, 1u) : 0u; }
  void endUse(tStatus2&) override { --uses; }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  std::uint32_t getSupervisorCount(tStatus2&) override {
    return static_cast<std::uint32_t>(supervisors.size());
  }
  nQWHXT100::iPrimitiveSupervisor* getSupervisor(std::uint32_t id, tStatus2&) override {
    return id < supervisors.size() ? supervisors[id] : nullptr;
  }

  bool open = true;
  int uses = 0;
  std::vector<nQWHXT100::iPrimitiveSupervisor*> supervisors;
};

/// The kernel primitive of one buffered stream. `input` fills the buffer with a 32-bit counter, one per
/// sample of `sampleSize` bytes (the counter in the first four bytes); otherwise the primitive drains it
/// into `drained`.
class tKernelStandIn final : public nQWHXT100::tPrimitiveSupervisorBase {
 public:
  tKernelStandIn(bool input, std::uint32_t sampleSize) : _input(input), _sampleSize(sampleSize) {}
  ~tKernelStandIn() override { halt(); }

  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* request,
               nQWHXT100::iControlParameterBlock* reply, tStatus2& status) override;

  /// Input: acquire `total` samples (0: until halted), then close the write block with a positive code.
  /// Output: drain until halted; with `closeOnUnderrun` a drained buffer closes the read block with the
  /// underrun error.
  void run(std::uint64_t total);
  void halt();

  std::uint64_t total = 0;
  bool closeOnUnderrun = false;
  /// Samples written between pauses, which keeps the producer behind a slow reader.
  std::uint32_t chunkSamples = 5;
  std::atomic<bool> paused{false};
  /// Set by the producer while it holds still.
  std::atomic<bool> idle{false};
  std::vector<std::uint8_t> drained;
  std::atomic<std::uint64_t> drainedBytes{0};
  nQWMSL100::tBufferPosition readBlock, writeBlock;
  nQWMSL100::tBufferAccessorConfiguration configuration;
  std::uint32_t bufferBytes = 0;

 private:
  void _produce();
  void _consume();

  bool _input;
  std::uint32_t _sampleSize;
  nQWOSK100::tMemBlockReferenceBase _buffer;
  std::thread _thread;
  std::atomic<bool> _halt{false};
};

}  // namespace streambuffers
