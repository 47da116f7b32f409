#include "qwmsel/simulated/simulatedDeployment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "support/idleTaskFacade.h"

namespace {

using namespace nQWMSEL200;

/// Hands out IDs from 10 and writes down what reaches the runtime specification.
class tRecordingFacade final : public nTest::tIdleTaskFacade {
  QW_CLASS(tRecordingFacade, nTest::tIdleTaskFacade)
 public:
  struct tCall {
    std::string what;
    std::uint32_t id;
    std::string className;
    std::uint32_t kind;
    std::string host;
    std::uint32_t relink;
  };

  std::uint32_t allocatePrimitiveID(tStatus2&) override { return next++; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings, const std::string& name,
                            const nQWHXT100::tEnvironmentID& environment, tStatus2&) override {
    calls.push_back({"add", idOf(settings), name, environment.getKind(), environment.getHostname(), 0});
  }
  void removePrimitiveSettings(std::uint32_t& id, const nQWHXT100::tEnvironmentID& environment,
                               tStatus2&) override {
    calls.push_back({"remove", id, "", environment.getKind(), environment.getHostname(), 0});
  }
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                               const nQWHXT100::tEnvironmentID& environment, std::uint32_t relink,
                               tStatus2&) override {
    calls.push_back({"change", idOf(settings), "", environment.getKind(), environment.getHostname(), relink});
  }
  void executeControl(const void*, nQWHXT100::iControlParameterBlock*, nQWHXT100::iControlParameterBlock*,
                      tStatus2&) override {}
  bool isRuntimeReserved() override { return false; }

  static std::uint32_t idOf(const nQWHXT100::iPrimitiveSettings& settings) {
    nQWOBK100::tLongStatus code = 0;
    return settings.getRuntimePrimitiveID(code);
  }

  std::uint32_t next = 10;
  std::vector<tCall> calls;
};

/// A runtime on another host.
class tRemoteManager final : public nQWMEL200::iPrimitiveSettingsManager {
  QW_CLASS(tRemoteManager, nQWMEL200::iPrimitiveSettingsManager)
 public:
  std::uint32_t isRemote(tStatus2&) override { return 1; }
  void getRemoteHostName(std::u16string& host, tStatus2&) override { host = u"bench-7"; }
  std::uint32_t allocatePrimitiveID(tStatus2&) override { return 0; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const std::string&,
                            const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void removePrimitiveSettings(std::uint32_t&, const nQWHXT100::tEnvironmentID&, tStatus2&) override {}
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const nQWHXT100::tEnvironmentID&,
                               std::uint32_t, tStatus2&) override {}
};

struct tFlavorDeleter {
  void operator()(iStreamFlavor* flavor) const {
    tStatus2 status;
    tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
  }
};
using tFlavor = std::unique_ptr<iStreamFlavor, tFlavorDeleter>;

class SimulatedDeployment : public testing::Test {
 protected:
  void SetUp() override {
    record.emplace(status);
    record->initialize(facade, status);
    terminal.setRawDataWidth(4);
    stream.setSampleClockRate(1000.0);
    stream.setSampleQuantitySamplesPerChan(1000);
    stream.setAIPerChannelRawDataWidthInBytes(2);
  }
  void useFlavor(iStreamFlavor* created) {
    flavor.reset(created);
    terminal.setStreamFlavorPtr(flavor.get());
  }

  tStatus2 status;
  tRecordingFacade facade;
  std::optional<tSimulatedStreamDeploymentInformation> record;
  tTerminal terminal;
  tExtendedTerminal stream;
  tFlavor flavor;
};

QW_DEFINE_CLASS(tRecordingFacade);
QW_DEFINE_CLASS(tRemoteManager);

TEST(SimulatedDeploymentValues, PaceRawLimitsAndWaitBehaviour) {
  struct {
    double rate;
    std::uint32_t per100;
  } paces[] = {{1000.0, 100001}, {0.004, 1}, {0.0, 1}, {5e7, 4294967295u}, {4.3e7, 4294967295u}};
  for (const auto& pace : paces)
    EXPECT_EQ(sampleAggregatesPer100Seconds(pace.rate), pace.per100) << pace.rate;

  struct {
    double value;
    std::int32_t asMaximum, asMinimum;
  } limits[] = {{3e9, 2147483647, -2147483647 - 1},
                {-3e9, 2147483647, -2147483647 - 1},
                {1.9, 1, 1},
                {-1.9, -1, -1},
                {2147483647.5, 2147483647, 2147483647}};
  for (const auto& limit : limits) {
    EXPECT_EQ(rawLimitToInteger(limit.value, 2147483647), limit.asMaximum) << limit.value;
    EXPECT_EQ(rawLimitToInteger(limit.value, -2147483647 - 1), limit.asMinimum) << limit.value;
  }

  struct {
    std::uint32_t mode, behaviour;
  } waits[] = {{12523, 2}, {12525, 2}, {12524, 4}, {12547, 3}, {99, 0}};
  for (const auto& wait : waits) EXPECT_EQ(waitBehavior(wait.mode), wait.behaviour) << wait.mode;
}

TEST_F(SimulatedDeployment, BufferedInputAddsThreePrimitivesThenChangesThemInPlace) {
  useFlavor(tStreamFlavorFactory::createBufferInputStreamFlavor(status));
  stream.setIsBuffered(1);
  stream.setInputBufferSize(2048);
  stream.setWaitMode(12547);
  stream.setAIRawValueMaxVtr({3e9, 2047.9}, status);
  stream.setAIRawValueMinVtr({-3e9, -2048.0}, status);
  record->update(terminal, stream, nullptr, status);
  ASSERT_EQ(status.code, 0);

  ASSERT_EQ(facade.calls.size(), 3u);
  EXPECT_EQ(facade.calls[0].id, 10u);
  EXPECT_EQ(facade.calls[0].kind, 1u);
  EXPECT_EQ(facade.calls[1].id, 11u);
  EXPECT_EQ(facade.calls[1].className, "nQWMSRL100::tBufferInputStreamKernelModeSupervisor");
  EXPECT_EQ(facade.calls[1].kind, 2u);
  EXPECT_EQ(facade.calls[2].id, 12u);
  EXPECT_EQ(facade.calls[2].className, "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor");
  EXPECT_EQ(facade.calls[2].kind, 2u);
  EXPECT_EQ(record->getKind(), kDeploymentBufferedInputLocal);
  EXPECT_EQ(record->getStreamPrimitiveID(), 10u);

  const auto& user = record->getUserModeInputSettings();
  EXPECT_EQ(user.getKernelPrimitiveID(status), 11u);
  EXPECT_EQ(user.getMainBufferSizeInSampleAggregates(status), 2048u);
  EXPECT_EQ(user.getTotalSampleAggregatesToAcquire(status), 1000u);
  EXPECT_EQ(static_cast<std::uint32_t>(user.getBehavior(status)), 3u);
  EXPECT_EQ(user.isKernelPrimitiveIDChanged(status), 0u) << "accepted after the add";
  const auto& producer = record->getProducerSettings();
  EXPECT_EQ(producer.getBufferWriteablePrimitiveID(status), 11u);
  EXPECT_EQ(producer.getSampleAggregatesPer100Seconds(status), 100001u);
  EXPECT_EQ(producer.getAIRawValueMaxVtrRef(status), (std::vector<std::int32_t>{2147483647, 2047}));
  EXPECT_EQ(producer.getAIRawValueMinVtrRef(status), (std::vector<std::int32_t>{-2147483647 - 1, -2048}));

  stream.setContinuous(1);
  record->update(terminal, stream, nullptr, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(facade.calls.size(), 6u);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(facade.calls[i].what, "change") << i;
  EXPECT_EQ(facade.calls[3].id, 10u);
  EXPECT_EQ(facade.calls[5].id, 12u);
  EXPECT_EQ(record->getUserModeInputSettings().getTotalSampleAggregatesToAcquire(status), 0u);
}

TEST_F(SimulatedDeployment, MovingToARemoteRuntimeRedeploysUnderTheSameIDs) {
  useFlavor(tStreamFlavorFactory::createBufferOutputStreamFlavor(status));
  stream.setIsBuffered(1);
  stream.setOutputBufferSize(512);
  record->update(terminal, stream, nullptr, status);
  tRemoteManager remote;
  record->update(terminal, stream, &remote, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(facade.calls.size(), 9u);
  EXPECT_EQ(facade.calls[2].className, "nQWMSRL100::tSimulatedSampleConsumerPrimitiveSupervisor");
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(facade.calls[i].what, "remove") << i;
    EXPECT_EQ(facade.calls[i].id, 10u + (i - 3)) << i;
    EXPECT_EQ(facade.calls[i].host, "") << i;
  }
  for (std::size_t i = 6; i < 9; ++i) {
    EXPECT_EQ(facade.calls[i].what, "add") << i;
    EXPECT_EQ(facade.calls[i].id, 10u + (i - 6)) << i;
    EXPECT_EQ(facade.calls[i].host, "bench-7") << i;
  }
  EXPECT_EQ(record->getKind(), kDeploymentBufferedOutputRemote);
  EXPECT_EQ(record->getUserModeOutputSettings().getTotalSampleAggregatesToGenerate(status), 1000u);
  EXPECT_EQ(record->getUserModeOutputSettings().getDataTransferUnitSizeInBytes(status), 4u);
}

TEST_F(SimulatedDeployment, UnbufferedStreamIsOneSimulatedPrimitive) {
  useFlavor(tStreamFlavorFactory::createInputStreamFlavor(status));
  stream.setAIRawValueMaxVtr({3e9}, status);
  record->update(terminal, stream, nullptr, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(facade.calls.size(), 1u);
  EXPECT_EQ(facade.calls[0].id, 12u);
  EXPECT_EQ(facade.calls[0].className, flavor->getSimulatedSupervisorClassName(status));
  EXPECT_EQ(facade.calls[0].kind, 1u);
  EXPECT_EQ(record->getStreamPrimitiveID(), 12u);
  EXPECT_EQ(record->getSimulatedStreamSettings()._rawMaximum, std::vector<double>{3e9});
  record->update(terminal, stream, nullptr, status);
  ASSERT_EQ(facade.calls.size(), 2u);
  EXPECT_EQ(facade.calls[1].what, "change");
}

TEST_F(SimulatedDeployment, RefusesWhatTheRuntimeCannotHold) {
  struct {
    const char* name;
    bool input, buffered, withFlavor;
    std::uint64_t bufferSize, samples;
    std::int32_t code;
  } cases[] = {
      {"input buffer beyond 32 bits", true, true, true, 0x100000000ull, 1000, -50352},
      {"output buffer beyond 32 bits", false, true, true, 0x100000000ull, 1000, -50352},
      {"finite output total beyond 32 bits", false, true, true, 512, 0x100000000ull, -200077},
      {"buffered without flavor", true, true, false, 512, 1000, -50004},
      {"unbuffered without flavor", true, false, false, 0, 1000, -50004},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tStatus2 local;
    tRecordingFacade own;
    tSimulatedStreamDeploymentInformation info(local);
    info.initialize(own, local);
    tFlavor made(c.withFlavor ? (c.input ? tStreamFlavorFactory::createBufferInputStreamFlavor(local)
                                         : tStreamFlavorFactory::createBufferOutputStreamFlavor(local))
                              : nullptr);
    tTerminal end;
    end.setRawDataWidth(4);
    end.setStreamFlavorPtr(made.get());
    tExtendedTerminal values;
    values.setIsBuffered(c.buffered ? 1 : 0);
    values.setInputBufferSize(c.bufferSize);
    values.setOutputBufferSize(c.bufferSize);
    values.setSampleQuantitySamplesPerChan(c.samples);
    info.update(end, values, nullptr, local);
    EXPECT_EQ(local.code, c.code);
    EXPECT_TRUE(own.calls.empty());
    EXPECT_FALSE(info.isDeployed());
  }
}

TEST_F(SimulatedDeployment, ContinuousOutputIgnoresAnyTotal) {
  useFlavor(tStreamFlavorFactory::createBufferOutputStreamFlavor(status));
  stream.setIsBuffered(1);
  stream.setContinuous(1);
  stream.setOutputBufferSize(512);
  stream.setSampleQuantitySamplesPerChan(0x100000000ull);
  record->update(terminal, stream, nullptr, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(record->getUserModeOutputSettings().getTotalSampleAggregatesToGenerate(status), 0u);
  tSimulatedStreamDeploymentInformation copy(*record);
  EXPECT_EQ(copy.getKind(), kDeploymentBufferedOutputLocal);
  EXPECT_EQ(copy.getUserModePrimitiveID(), 10u);
}

}  // namespace
