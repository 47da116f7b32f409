// A finite buffered input of a simulated device, deployed by its deployment record on the real runtime
// and read through a transfer strategy added beside it, as a channel task's stream expert does.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "package/startUp.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/runtime.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/simulated/simulatedDeployment.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/transferController.h"
#include "qwmsrl/transfer/tTransferStrategies.h"
#include "support/idleTaskFacade.h"

namespace {

using namespace nQWMSEL200;

// Runs one simulated acquisition from deployment to stop. The deployment and the transfer strategy
// put their settings on the facade's change list, reserve applies that list to the runtime,
// control codes then drive the primitives, and the samples read through the strategy are checked
// against the range of each channel. The facade owns the runtime, the change list and the status
// that the steps share. Settings have to be added before reserve, and the controller and strategy
// are asked for after it, since primitives in the runtime answer for them. The environment starts
// the components beforehand.
class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

/// A task facade over a real runtime and its change list.
class tRuntimeFacade final : public nTest::tIdleTaskFacade {
  QW_CLASS(tRuntimeFacade, nTest::tIdleTaskFacade)
 public:
  // Both objects report into the member status, so a failure here is seen by the first assertion
  // of the test.
  tRuntimeFacade() {
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
    changes = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
  }
  // Unreserves only what was reserved, then destroys the change list and last the runtime. The
  // separate status keeps an error left by the test from being passed into these calls.
  ~tRuntimeFacade() override {
    tStatus2 ending;
    if (reserved) runtime->unreserve(ending);
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(changes, ending);
    nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
  }

  std::uint32_t allocatePrimitiveID(tStatus2& into) override {
    // Preset so that the caller gets kNoPrimitiveID if the runtime fails without writing an ID.
    std::uint32_t id = nQWHXT100::kNoPrimitiveID;
    runtime->allocatePrimitiveID(nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, nullptr), id,
                                 into);
    return id;
  }
  // Does nothing, so an ID that was handed out is not given back to the runtime through the
  // facade.
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings, const std::string& name,
                            const nQWHXT100::tEnvironmentID& where, tStatus2& into) override {
    changes->add(settings, name, where, into);
  }
  void removePrimitiveSettings(std::uint32_t& id, const nQWHXT100::tEnvironmentID& where,
                               tStatus2& into) override {
    changes->remove(id, where, into);
  }
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                               const nQWHXT100::tEnvironmentID& where, std::uint32_t relink,
                               tStatus2& into) override {
    changes->change(settings, where, relink, into);
  }
  // The request arrives untyped and the cast is unchecked: it has to point to a tControlOperation.
  void executeControl(const void* request, nQWHXT100::iControlParameterBlock* input,
                      nQWHXT100::iControlParameterBlock* output, tStatus2& into) override {
    runtime->execute(*static_cast<const nQWHXT100::tControlOperation*>(request), input, output, into);
  }
  bool isRuntimeReserved() override { return reserved; }

  void reserve() {
    // Apply, clear, reserve, in this order: the runtime has to know the primitives before it
    // reserves, and clearing keeps a later reserve from applying the same additions again.
    runtime->applyChangeList(*changes, status);
    changes->clear(status);
    runtime->reserve(status);
    // A warning still counts as reserved, and the destructor then unreserves.
    reserved = !status.isFatal();
  }
  void control(std::uint32_t id, std::uint32_t code) {
    runtime->execute(nQWHXT100::tControlOperation{id, code}, nullptr, nullptr, status);
  }
  template <class T>
  T* answer(std::uint32_t id, std::uint32_t code) {
    // The primitive replies with an object's address as a 64-bit number, which fills these eight
    // bytes. The address is turned back into an object pointer, and classCast then checks its
    // class, so the caller gets null for an object that is not a T.
    std::uint8_t bytes[8] = {};
    nQWHXT100::tFixedSizeControlParameterBlock reply(bytes, sizeof bytes);
    runtime->execute(nQWHXT100::tControlOperation{id, code}, nullptr, &reply, status);
    auto* object = reinterpret_cast<nQWOBK100::tObject*>(static_cast<std::uintptr_t>(reply.readU64(status)));
    return nQWOBK100::classCast<T>(object);
  }

  tStatus2 status;
  nQWHXT110::iRuntime* runtime = nullptr;
  nQWHXT100::iRuntimeSpecificationChangeList* changes = nullptr;
  bool reserved = false;
};

QW_DEFINE_CLASS(tRuntimeFacade);

struct tFlavorDeleter {
  // The flavor came from the factory and has to go back to it, which a plain delete would bypass.
  // A deleter has no way to report, so the status is dropped.
  void operator()(iStreamFlavor* flavor) const {
    tStatus2 status;
    tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
  }
};

/// Two 16-bit channels with their raw ranges, 1000 samples each, read as 400, 400 and 200.
TEST(SimulatedBufferedRead, FiniteRunArrivesWithinEachChannelsRawRange) {
  // Bytes of one sample of both channels together: 2 channels of 2 bytes.
  constexpr std::uint32_t kWidth = 4;
  // Declared first and so destroyed last: the deployment, which was initialised with the facade,
  // and the flavor go while the runtime still exists.
  tRuntimeFacade facade;
  tStatus2& status = facade.status;
  std::unique_ptr<iStreamFlavor, tFlavorDeleter> flavor(
      tStreamFlavorFactory::createBufferInputStreamFlavor(status));
  tTerminal terminal;
  terminal.setRawDataWidth(kWidth);
  // The terminal gets a bare pointer and the unique_ptr keeps ownership, so the flavor has to live
  // as long as the terminal uses it.
  terminal.setStreamFlavorPtr(flavor.get());
  tExtendedTerminal record;
  record.setIsSimulated(1);
  record.setIsBuffered(1);
  record.setIsOnDemand(0);
  record.setSampleQuantitySamplesPerChan(1000);
  // As large as the whole run of 1000 samples for each channel, so the run fits in the buffer even
  // if nothing has been read yet.
  record.setInputBufferSize(1000);
  record.setSampleClockRate(1e6);
  record.setAIPerChannelRawDataWidthInBytes(2);
  record.setADCResolutionInBits(16);
  record.setChannelType(10100);
  // One entry for each channel, in channel order: -2048 to 2047 for the first and -100 to 100 for
  // the second. As the ranges differ, values of the first channel that turned up in the second
  // would break its narrower bounds.
  record.setAIRawValueMaxVtr({2047.0, 100.0}, status);
  record.setAIRawValueMinVtr({-2048.0, -100.0}, status);
  record.setWaitMode(12525);

  tSimulatedStreamDeploymentInformation deployment(status);
  deployment.initialize(facade, status);
  deployment.update(terminal, record, nullptr, status);
  ASSERT_EQ(status.code, 0);

  nQWMSRL100::tTransferStrategyPrimitiveSettings transfer;
  const std::uint32_t transferID = facade.allocatePrimitiveID(status);
  transfer.setRuntimePrimitiveID(transferID, status.code);
  // The strategy is tied to the deployment's stream by its ID, so the deployment has to be updated
  // first. Both lists have one entry, for the one stream.
  transfer._streamPrimitiveIDs = {deployment.getStreamPrimitiveID()};
  transfer._bytesPerSample = {kWidth};
  // The flavor supplies the class name under which the settings are added, so the strategy made by
  // the runtime fits the kind of stream.
  facade.addPrimitiveSettings(transfer, flavor->getTransferStrategySupervisorClassName(status),
                              nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, nullptr), status);
  facade.reserve();
  ASSERT_EQ(status.code, 0);

  // Codes 256 and 257 ask the same primitive for two different objects. Either pointer may be null
  // after the cast, hence the assertion.
  auto* controller = facade.answer<nQWMSRL100::iBufferInputStreamTransferController>(transferID, 256);
  auto* strategy = facade.answer<nQWMSRL100::iInputTransferStrategy>(transferID, 257);
  ASSERT_TRUE(controller && strategy);
  facade.runtime->prepareStart(status);
  // Code 1 goes to the user-mode primitive alone. Code 2 follows for all three, the transfer
  // primitive first and the simulated one last.
  facade.control(deployment.getUserModePrimitiveID(), 1);
  for (std::uint32_t id :
       {transferID, deployment.getUserModePrimitiveID(), deployment.getSimulatedPrimitiveID()})
    facade.control(id, 2);
  ASSERT_EQ(status.code, 0);

  tStatus2 setting;
  controller->setTimeout(10.0, setting);
  std::vector<std::int16_t> first, second;
  for (std::uint64_t count : {400u, 400u, 200u}) {
    // Counts are samples for each channel, so 400 needs 1600 bytes and the last read of 200 needs
    // 800.
    std::vector<std::uint8_t> bytes(count * kWidth);
    EXPECT_EQ(strategy->readUnscaled(count, bytes.data(), nullptr, status), count);
    for (std::uint64_t i = 0; i < count; ++i) {
      std::int16_t pair[2];
      // Samples are interleaved: sample 3 takes bytes 12 to 15, the first channel in 12 and 13 and
      // the second in 14 and 15. Copying avoids reading the byte buffer through a pointer of
      // another type.
      std::memcpy(pair, bytes.data() + i * kWidth, sizeof pair);
      first.push_back(pair[0]);
      second.push_back(pair[1]);
    }
  }
  EXPECT_EQ(status.code, 0);
  // Both vectors grow together, so this size also covers the index into second below. It has to
  // stop the test, since the loop takes its bound from first.
  ASSERT_EQ(first.size(), 1000u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_GE(first[i], -2048) << i;
    ASSERT_LE(first[i], 2047) << i;
    ASSERT_GE(second[i], -100) << i;
    ASSERT_LE(second[i], 100) << i;
  }
  // Constant data such as zeros would pass the range checks, so more than ten different values are
  // asked of each channel.
  EXPECT_GT(std::set<std::int16_t>(first.begin(), first.end()).size(), 10u);
  EXPECT_GT(std::set<std::int16_t>(second.begin(), second.end()).size(), 10u);

  // Code 3 goes to the simulated primitive before the user-mode one, the reverse of their order
  // for code 2.
  for (std::uint32_t id : {deployment.getSimulatedPrimitiveID(), deployment.getUserModePrimitiveID()})
    facade.control(id, 3);
}

}  // namespace
