#pragma once

// An output channel task made by the factory over a stored, simulated multifunction device "Dev1", whose
// driver library the device loader has started, written through the task's writer expert.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/deviceLoader.h"

namespace outputroads {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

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

 private:
  std::uint32_t _width;
};

struct tOutputRoad : testing::Test {
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T* part() {
    nQWOBK100::tLongStatus ignored = 0;
    tStatus2 own;
    return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), own));
  }
  nQWMSEL200::iWriterExpert& writer() { return *part<nQWMSEL200::iWriterExpert>(); }
  nQWMAS100::tChannelTask& channelTask() { return *dynamic_cast<nQWMAS100::tChannelTask*>(task); }
  std::uint32_t state();

  /// A channel of Dev1 of the channel type, and of the type in `typeAttribute` unless that is 0.
  void addChannel(const char16_t* name, const char16_t* physical, std::int32_t channelType,
                  nQWKVRA100::tAttributeID typeAttribute = 0, std::int32_t type = 0);
  template <class T>
  nQWMEL200::tAttribute<T>* timing(nQWKVRA100::tAttributeID id) {
    tStatus2 own;
    return nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(
        part<nQWMAS100::iMultiDeviceTimingExpert>()->getClockMasterTimingAttribute(id, own));
  }
  template <class T>
  nQWMEL200::tAttribute<T>* channelAttribute(const char16_t* channel, nQWKVRA100::tAttributeID id) {
    tStatus2 own;
    nQWMEL200::tAttributeList attributes;
    part<nQWMAS100::iChannelManager>()->getChannelAttributes({tCaseInsensitiveWString(channel)}, id,
                                                             attributes, own);
    return attributes.size() == 1 ? nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attributes.front())
                                  : nullptr;
  }
  /// The device's buffer attribute of the ID.
  nQWMEL200::tAttribute<std::uint64_t>* bufferAttribute(nQWKVRA100::tAttributeID id);
  /// The writer's auto-start attribute.
  nQWMEL200::tAttribute<std::uint32_t>& autoStart();
  /// Clocked timing: sample mode and samples per channel at `rate` samples per second.
  void setSampleClock(std::int32_t sampleMode, std::uint64_t samplesPerChannel, double rate);
  void setOnDemand();
  /// Writes the values through the task's writer expert; the count written.
  std::uint64_t write(tValues& values, std::uint64_t samplesPerChannel, tStatus2& into);
  /// Every byte that the simulated device has taken from the output stream so far.
  std::vector<std::uint8_t> consumedBytes();

  tStatus2 status;
  nQWMAS100::iTask* task = nullptr;
  tSSGUID device{};
  nQWOSK100::tLibraryHandle library = nullptr;
};

/// "file:line" of the status, for failure messages.
std::string where(const tStatus2& status);

}  // namespace outputroads
