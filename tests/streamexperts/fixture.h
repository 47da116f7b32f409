#pragma once

// A channel task as the stream expert sees it, built by hand over the real runtime: a facade that keeps
// the expert's primitives in a change list and applies them at reserve, a registrar that tells the
// expert of reserve and unreserve, channel experts that hand out their expression trees, and a sink that
// records the raw samples beside the scaled values.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "qwkpwu/runtime.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmel/interfaces/taskStateObservers.h"
#include "qwmsel/experts/tStreamExpert.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/idleTaskFacade.h"

namespace streamexperts {

using nQWSDX100::tStatus2;

class tFacade final : public nTest::tIdleTaskFacade, public nQWMAS100::iTaskStateObserverRegistrar {
  QW_CLASS(tFacade, nTest::tIdleTaskFacade, nQWMAS100::iTaskStateObserverRegistrar)
 public:
  tFacade();
  ~tFacade() override;

  std::uint32_t allocatePrimitiveID(tStatus2& status) override;
  void releasePrimitiveID(std::uint32_t id, tStatus2& status) override;
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings, const std::string& name,
                            const nQWHXT100::tEnvironmentID& environment, tStatus2& status) override;
  void removePrimitiveSettings(std::uint32_t& id, const nQWHXT100::tEnvironmentID& environment,
                               tStatus2& status) override;
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                               const nQWHXT100::tEnvironmentID& environment, std::uint32_t relink,
                               tStatus2& status) override;
  void executeControl(const void* request, nQWHXT100::iControlParameterBlock* input,
                      nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;
  bool isRuntimeReserved() override { return reserved; }

  void registerObserver(std::uint32_t event, nQWMAS100::iTaskStateObserver* observer, tStatus2&) override {
    observers[event].push_back(observer);
  }
  void unregisterObserver(std::uint32_t event, nQWMAS100::iTaskStateObserver* observer, tStatus2&) override;

  /// Applies the list, reserves the runtime and tells the observers.
  void reserve(tStatus2& status);
  void unreserve(tStatus2& status);
  /// Runs the providers' commit and start sequences, in the order the task does: first, then second.
  void start(nQWMSEL200::iStreamExpert& expert, tStatus2& status);
  void stop(nQWMSEL200::iStreamExpert& expert, tStatus2& status);

  nQWHXT110::iRuntime* runtime = nullptr;
  nQWHXT100::iRuntimeSpecificationChangeList* changes = nullptr;
  bool reserved = false;
  std::map<std::uint32_t, std::vector<nQWMAS100::iTaskStateObserver*>> observers;
};

/// A channel expert that owns its attributes and its input or output tree.
class tChannel final : public nQWMEL200::iChannelExpert,
                       public nQWMSEL200::iInputProviderExpert,
                       public nQWMSEL200::iInputProviderExpert2,
                       public nQWMSEL200::iOutputProviderExpert {
  QW_CLASS(tChannel, nQWMEL200::iChannelExpert, nQWMSEL200::iInputProviderExpert,
           nQWMSEL200::iInputProviderExpert2, nQWMSEL200::iOutputProviderExpert)
 public:
  tChannel(std::int32_t channelType, std::u16string unit);
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&,
                                           tStatus2& s) override {
    return getAttribute(id, s);
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  const nQWMSEL200::iInputExpression* getInputExpression(std::uint32_t& changed, tStatus2&) override {
    changed = 1;
    return input;
  }
  const nQWMSEL200::iInputExpression* replaceInputExpression(std::uint32_t& changed,
                                                             const nQWMSEL200::iInputExpression*,
                                                             tStatus2&) override {
    changed = 1;
    return replacement;
  }
  const nQWMSEL200::iOutputExpression* getOutputExpression(std::uint32_t& changed, tStatus2&) override {
    changed = 1;
    return output;
  }

  const nQWMSEL200::iInputExpression* input = nullptr;
  /// Offered through the second input provider when set.
  const nQWMSEL200::iInputExpression* replacement = nullptr;
  const nQWMSEL200::iOutputExpression* output = nullptr;

 private:
  nQWMEL200::tAttribute<std::int32_t> _type;
  nQWMEL200::tAttribute<nQWKVRS100::tCaseInsensitiveWString> _unit;
};

/// Scales each channel into a block of doubles and keeps the raw sample sets it was given.
class tRecordingSink final : public nQWMSRL100::tScalingStrategy {
 public:
  tRecordingSink() : tScalingStrategy(nQWMSRL100::kFormatF64) {}
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;

  /// values[position][sample]
  std::vector<std::vector<double>> values;
  /// The raw bytes of stream 0, sample set after sample set.
  std::vector<std::uint8_t> raw;
};

/// Writes `values[position][sample]` through the output chains.
class tSourceSink final : public nQWMSRL100::tScalingStrategy {
 public:
  tSourceSink() : tScalingStrategy(nQWMSRL100::kFormatF64) {}
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;
  std::vector<std::vector<double>> values;
};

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
  void setU32Property(std::uint32_t, const std::string&, std::uint32_t, tStatus2&) override {}
  void setI32Property(std::uint32_t, const std::string&, std::int32_t, tStatus2&) override {}
  std::map<std::uint32_t, tSSTimeAbsolute> starts, intervals;
  std::map<std::uint32_t, std::map<std::string, std::string>> strings;
};

}  // namespace streamexperts
