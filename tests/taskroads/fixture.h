#pragma once

// A channel task made by the factory over a stored, simulated multifunction device "Dev1", whose driver
// library the device loader has started: the road that a client's task takes, without the measurement
// interface on top.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/storedDeviceTask.h"

namespace taskroads {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using nTest::where;

/// Samples of every delivered channel, one block per channel.
struct tSamples {
  std::uint32_t channels = 0;
  std::uint64_t count = 0;
  std::vector<double> values;
  double at(std::uint32_t channel, std::uint64_t sample) const { return values[channel * count + sample]; }
};

/// Keeps what reads tell it, by channel position.
class tAttributesSeen final : public nQWMSEL200::iMultiChannelStreamAttributes2 {
  QW_CLASS(tAttributesSeen, nQWMSEL200::iMultiChannelStreamAttributes2)
 public:
  void setT0(std::uint32_t position, const tSSTimeAbsolute& t0, tStatus2&) override { starts[position] = t0; }
  void setDT(std::uint32_t position, const tSSTimeAbsolute& dT, tStatus2&) override {
    intervals[position] = dT;
  }
  void setStringProperty(std::uint32_t position, const std::string& name, const std::string& value,
                         tStatus2&) override {
    strings[position][name] = value;
  }
  void setDoubleProperty(std::uint32_t, const std::string&, const double&, tStatus2&) override {}
  void setU32Property(std::uint32_t position, const std::string& name, std::uint32_t value,
                      tStatus2&) override {
    numbers[position][name] = value;
  }
  void setI32Property(std::uint32_t, const std::string&, std::int32_t, tStatus2&) override {}
  std::map<std::uint32_t, tSSTimeAbsolute> starts, intervals;
  std::map<std::uint32_t, std::map<std::string, std::string>> strings;
  std::map<std::uint32_t, std::map<std::string, std::uint32_t>> numbers;
};

struct tTaskRoad : nTest::tStoredDeviceTask {
  nQWMSEL200::iReaderExpert& reader() { return *part<nQWMSEL200::iReaderExpert>(); }

  /// A voltage channel of Dev1, optionally scaled by a stored custom scale.
  void addChannel(const char16_t* name, const char16_t* physical, tStatus2& into,
                  const char16_t* scale = nullptr);
  /// Stores a linear custom scale y = slope·x + offset under `name`.
  void storeLinearScale(const char16_t* name, double slope, double offset);
  /// A reader attribute of the ID.
  template <class T>
  nQWMEL200::tAttribute<T>* readerAttribute(nQWKVRA100::tAttributeID id) {
    tStatus2 own;
    return nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(reader().getAttribute(id, own));
  }
  /// Sets the attribute as the measurement interface does: a change that needs a new verification marks
  /// the task not verified.
  template <class T, class S>
  void set(nQWMEL200::tAttribute<T, S>* attribute, const std::type_identity_t<T>& value, tStatus2& into) {
    ASSERT_TRUE(attribute);
    if (attribute->setUserDesiredValue(1, value, into) && into.isNotFatal())
      part<nQWMAS100::iAttributeStateFacade>()->setNotVerified(into);
  }
  /// Clocked timing: sample mode and samples per channel at `rate` samples per second.
  void setSampleClock(std::int32_t sampleMode, std::uint64_t samplesPerChannel, double rate);
  /// Reads `count` samples per channel of every channel through the task's reader expert.
  tSamples read(std::uint64_t count, tStatus2& into,
                nQWMSEL200::iMultiChannelStreamAttributes2* attributes = nullptr);
};

}  // namespace taskroads
