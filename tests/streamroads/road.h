#pragma once

// A task's data path built by hand on the real runtime: primitives are added by class name with their
// settings, reserved, and driven by control requests; readers and writers reach the transfer strategy
// through its control codes, as the stream experts do. The kernel side runs in the kernel component that
// the user-mode streams load over the kernel link.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/core/transferController.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSL100 {
class tBufferPosition;
}

namespace streamroads {

using nQWSDX100::tStatus2;

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();
inline constexpr std::uint32_t kUserMode = 1;
inline constexpr std::uint32_t kKernelMode = 2;

class tRoad {
 public:
  tRoad();
  ~tRoad();
  tRoad(const tRoad&) = delete;
  tRoad& operator=(const tRoad&) = delete;

  /// A new primitive ID in the environment `kind`.
  std::uint32_t allocate(std::uint32_t kind);
  /// Adds the primitive `id` of `className` in the environment `kind` with these settings.
  void add(std::uint32_t id, nQWHXT100::iPrimitiveSettings& settings, const std::string& className,
           std::uint32_t kind);
  /// Applies what was added and reserves.
  void reserve();
  void control(std::uint32_t id, std::uint32_t code);
  void control(std::uint32_t id, std::uint32_t code, tStatus2& status);
  /// The address that a primitive answers to a control code, in an 8-byte reply.
  std::uint64_t answer(std::uint32_t id, std::uint32_t code);
  /// The next software action; false when none came within a minute.
  bool nextAction(nQWHXT110::tSoftwareAction& action);

  tStatus2 status;
  nQWHXT110::iRuntime* runtime = nullptr;

 private:
  nQWHXT100::iRuntimeSpecificationChangeList* _list = nullptr;
};

/// The buffered input of one 4-byte channel: transfer strategy, user-mode stream, kernel buffer and the
/// paced producer, which counts 0, 1, 2 ... one value per sample.
struct tBufferedInput {
  struct tOptions {
    std::uint32_t bufferSamples = 1024;
    /// 0: continuous.
    std::uint64_t total = 0;
    /// Samples per second; 0 produces a finite run at once.
    std::uint32_t rate = 1000;
    bool overwrite = false;
    std::uint32_t deployment = 0;
  };

  tBufferedInput(tRoad& road, const tOptions& options);
  /// After reserve: finds the strategy's faces, sends code 1 to the stream, then the start codes in the
  /// runtime's order: strategy, stream, producer.
  void start();
  void stop();
  /// What control code 357 tells of the stream's buffer.
  struct tDescription {
    const std::uint8_t* start;
    std::uint32_t size;
    const nQWMSL100::tBufferPosition *readBlock, *writeBlock;
  };
  tDescription describe();
  const nQWMSL100::tBufferPosition* readBlock() { return describe().readBlock; }
  /// One read of `count` samples with this time-out; the values read are appended to `into`.
  std::uint64_t read(std::uint64_t count, double seconds, std::vector<std::uint32_t>& into, tStatus2& status);

  tRoad& road;
  std::uint32_t transferID = 0, streamID = 0, kernelID = 0, producerID = 0;
  nQWMSRL100::iBufferInputStreamTransferController* controller = nullptr;
  nQWMSRL100::iInputTransferStrategy* strategy = nullptr;
};

/// The buffered output of one 4-byte channel: transfer strategy, user-mode stream, kernel buffer and the
/// paced consumer.
struct tBufferedOutput {
  /// A consumer with `total` drains that many samples and ends its run; 0: continuous. A regenerating one
  /// takes the written buffer again and again.
  tBufferedOutput(tRoad& road, std::uint32_t bufferSamples, std::uint32_t rate, std::uint64_t total = 0,
                  bool regenerates = false);
  /// After reserve: finds the strategy's faces and sends code 1 to the stream.
  void commit();
  /// The start codes: strategy, stream, consumer.
  void start();
  /// The stop codes: stream, kernel buffer (which halts the consumer and rewinds), consumer.
  void stop();
  /// Writes the values first, first + 1, ... with this time-out.
  std::uint64_t write(std::uint32_t first, std::uint64_t count, double seconds, tStatus2& status);
  /// The values the consumer drained so far, as many as it keeps.
  std::vector<std::uint32_t> consumed();
  /// The bytes the consumer drained so far, counted.
  std::uint64_t consumedByteCount();

  nQWMSRL100::iPacedConsumer* consumer();

  tRoad& road;
  std::uint32_t transferID = 0, streamID = 0, kernelID = 0, consumerID = 0;
  nQWMSRL100::iBufferOutputStreamTransferController* controller = nullptr;
  nQWMSRL100::iOutputTransferStrategy* strategy = nullptr;
};

}  // namespace streamroads
