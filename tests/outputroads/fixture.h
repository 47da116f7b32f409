#pragma once

// An output channel task made by the factory over a stored, simulated multifunction device "Dev1", whose
// driver library the device loader has started, written through the task's writer expert.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/englishReport.h"
#include "support/storedDeviceTask.h"

namespace outputroads {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using nTest::englishReport;
using nTest::where;

/// Values of every written channel, one block per channel, each element `width` bytes of `format` (0: as
/// wide as the channel's scaler makes that format).
class tValues final : public nQWMSRL100::tScalingStrategy {
 public:
  explicit tValues(nQWMSRL100::tScaledDataFormat format = nQWMSRL100::kFormatF64, std::uint32_t width = 8)
      : tScalingStrategy(format), _width(width) {}
  /// Doubles, one list per channel.
  static tValues of(const std::vector<std::vector<double>>& channels);

  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;

  std::vector<std::vector<std::uint8_t>> channels;
  /// Called after each block that the write scaled, with the samples per channel scaled so far.
  std::function<void(std::uint64_t)> onScaled;

 private:
  std::uint32_t _width;
};

/// Codes per volt of a ±10 V analog output: its ends are ±32767.
inline constexpr double kCodesPerVolt = 3276.7;

/// `count` values from `first` on, `step` apart.
std::vector<double> ramp(std::size_t count, double first, double step);

/// The bytes that the simulated device has taken from the task's output stream so far, as many as it keeps.
std::vector<std::uint8_t> consumedBytesOf(nQWMAS100::iTask& task);
/// The bytes that the simulated device has taken from the task's output stream so far, counted.
std::uint64_t consumedByteCountOf(nQWMAS100::iTask& task);
/// The simulated device's consumer of the task's output stream; null while the task has none.
nQWMSRL100::iPacedConsumer* consumerOf(nQWMAS100::iTask& task);

struct tOutputRoad : nTest::tStoredDeviceTask {
  nQWMSEL200::iWriterExpert& writer() { return *part<nQWMSEL200::iWriterExpert>(); }
  nQWMAS100::tChannelTask& channelTask() { return *dynamic_cast<nQWMAS100::tChannelTask*>(task); }

  /// A channel of Dev1 of the channel type, and of the type in `typeAttribute` unless that is 0.
  void addChannel(const char16_t* name, const char16_t* physical, std::int32_t channelType,
                  nQWKVRA100::tAttributeID typeAttribute = 0, std::int32_t type = 0);
  /// The writer's auto-start attribute.
  nQWMEL200::tAttribute<std::uint32_t>& autoStart();
  /// Clocked timing: sample mode and samples per channel at `rate` samples per second.
  void setSampleClock(std::int32_t sampleMode, std::uint64_t samplesPerChannel, double rate);
  void setOnDemand();
  /// Writes the values through the task's writer expert; the count written.
  std::uint64_t write(tValues& values, std::uint64_t samplesPerChannel, tStatus2& into);
  /// The bytes that the simulated device has taken from the output stream so far, as many as it keeps.
  std::vector<std::uint8_t> consumedBytes() { return consumedBytesOf(*task); }
};

}  // namespace outputroads
