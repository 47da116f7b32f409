/*
 * Checks that settings objects keep their values and change flags through serialisation, and that
 * copies, resets and refusals give the expected results. Most tests turn an object into bytes with
 * written, fill a second object with readInto and compare the two. One code usually runs through
 * both steps, so an error in writing is still there when the reading is checked.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace {

using namespace nQWMSRL100;

/// The bytes that `settings` writes.
std::vector<unsigned char> written(const nQWOBK100::iExternalizable& settings, tLongStatus& code) {
  // Each layer is built on the one before, so the order of declaration matters. The result is a
  // copy, because the byte array ends with this function.
  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter data(bytes);
  nQWOBK100::tObjectWriter writer(data, code);
  settings.writeExternal(writer, code);
  return {bytes.bytes().begin(), bytes.bytes().end()};
}

// The source works on the caller's bytes, which must live until the call returns; a temporary from
// written does, as it lasts to the end of the full expression.
void readInto(nQWOBK100::iExternalizable& settings, const std::vector<unsigned char>& bytes,
              tLongStatus& code) {
  nQWZYSL100::tArrayReader<unsigned char> source(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  nQWZYSL100::tByteArrayDataReader data(source);
  nQWOBK100::tObjectReader reader(data, code);
  settings.readExternal(reader, code);
}

TEST(KernelModeSettings, FlagsTravelAndAssignTakesWhatChanged) {
  tStatus2 status;
  tBufferInputStreamKernelModeSettings settings;
  EXPECT_FALSE(settings.isChangedAccessorDeployment(status));
  settings.setAccessorDeployment(2, status);
  settings.setBufferUpdaterDispatcherName("updater", status);
  // Accepting clears both flags, and the next call raises one of them again without touching its
  // value. The round trip thus has one clear and one raised flag to carry.
  settings.acceptChanges(status);
  settings.makeChangedBufferUpdaterDispatcherName(status);
  tLongStatus code = 0;
  settings.setRuntimePrimitiveID(12, code);
  tBufferInputStreamKernelModeSettings read;
  readInto(read, written(settings, code), code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(read.getRuntimePrimitiveID(code), 12u);
  EXPECT_EQ(read.getAccessorDeployment(status), 2u);
  EXPECT_FALSE(read.isChangedAccessorDeployment(status));
  EXPECT_EQ(read.getBufferUpdaterDispatcherName(status), "updater");
  EXPECT_TRUE(read.isChangedBufferUpdaterDispatcherName(status));

  // The receiver always starts with an accepted 2. An equal value without a flag changes nothing,
  // an equal value with a flag marks the property as changed, and a different value such as 3
  // marks it even when the source carries no flag.
  const struct {
    tAccessorDeployment deployment;
    bool flagged;
    bool expectChanged;
  } cases[] = {{2, false, false}, {2, true, true}, {3, false, true}};
  for (const auto& [deployment, flagged, expectChanged] : cases) {
    tBufferInputStreamKernelModeSettings mine, theirs;
    mine.setAccessorDeployment(2, status);
    mine.acceptChanges(status);
    theirs.setAccessorDeployment(deployment, status);
    if (!flagged) theirs.acceptChanges(status);
    mine.easyAssignChanged(theirs, status);
    EXPECT_EQ(mine.isChangedAccessorDeployment(status), expectChanged) << deployment << flagged;
    // A property that neither side touched stays unmarked, so the assignment flags property by
    // property.
    EXPECT_FALSE(mine.isChangedBufferUpdaterDispatcherName(status));
    EXPECT_EQ(mine.getAccessorDeployment(status), deployment);
  }
  tBufferOutputStreamKernelModeSettings output;
  EXPECT_EQ(output.getSupervisorClassName(status), "nQWMSRL100::tBufferOutputStreamKernelModeSupervisor");
  // Output settings are not accepted by input settings. The resulting -89000 stays in status on
  // purpose, as the next step needs a failed one.
  settings.easyAssignChanged(output, status);
  EXPECT_EQ(status.code, -89000);
  // A failed status changes nothing.
  settings.setAccessorDeployment(9, status);
  // The getter still answers under the failed status, with the 2 set at the beginning instead of
  // 9.
  EXPECT_EQ(settings.getAccessorDeployment(status), 2u);
}

// The classes must be started for the lookup by name at the end. The starter is declared first, so
// it shuts them down after the other locals are gone.
TEST(SimulatedSettings, RoundTripAndListsThatTheDataDoNotHold) {
  streamextras::tStarted started;
  tSimulatedSampleProducerPrimitiveSettings producer;
  tStatus2 status;
  producer.setKernelStreamPrimitiveIDVtr({4, 5}, status);
  producer.setSampleQuantitySamplesPerChan(1000, status);
  producer.setBufferWriteablePrimitiveID(6, status);
  producer.setAIRawValueMaxVtr({2047, 100}, status);
  producer.setAIRawValueMinVtr({-2048, -100}, status);
  producer._extraValues = {1, 2, 3};
  nQWMSRL100::tPacedTriggering triggering;
  triggering.start = {nQWMSRL100::tPacedTriggering::kFallingEdge, 1, -300, -300};
  triggering.reference = {nQWMSRL100::tPacedTriggering::kPatternDiffers, 0, 0, 0, 0x0F, 0x05};
  triggering.pretrigger = 50;
  triggering.observer = 12;
  triggering.heard = nQWMSRL100::tPacedTriggering::kReferenceTrigger;
  // This has to follow the assignment of the whole reference trigger, which would otherwise
  // replace the signal again.
  triggering.reference.signal = {4, 2, 16, 0, 10100, 0, {-32768, -32768}, {32767, 32767}};
  producer.setTriggering(triggering, status);
  tLongStatus code = 0;
  producer.setRuntimePrimitiveID(3, code);
  auto bytes = written(producer, code);
  tSimulatedSampleProducerPrimitiveSettings read;
  readInto(read, bytes, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(read.getRuntimePrimitiveID(code), 3u);
  EXPECT_EQ(read.getKernelStreamPrimitiveIDVtr(status), (std::vector<std::uint32_t>{4, 5}));
  EXPECT_EQ(read.getAIRawValueMinVtrRef(status), (std::vector<std::int32_t>{-2048, -100}));
  EXPECT_EQ(read._extraValues, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(read.getBufferWriteablePrimitiveID(status), 6u);
  EXPECT_TRUE(read.getTriggering() == triggering);

  // The clone belongs to the test, which deletes it below.
  auto* copy = nQWOBK100::classCast<tSimulatedSampleProducerPrimitiveSettings>(
      static_cast<nQWOBK100::tObject*>(producer.clone(code)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getSampleQuantitySamplesPerChan(status), 1000u);
  EXPECT_EQ(copy->getKernelStreamPrimitiveIDVtr(status), (std::vector<std::uint32_t>{4, 5}));
  EXPECT_TRUE(copy->getTriggering() == triggering);
  delete copy;

  // A consumer that makes its pulses carries their period and delay, and its observer.
  tSimulatedSampleConsumerPrimitiveSettings pulses;
  nQWMSRL100::tPacedTriggering timing;
  timing.observer = 7;
  timing.heard = nQWMSRL100::tPacedTriggering::kEveryTakenFrame;
  timing.pulsePeriod = 0.002;
  timing.initialDelay = 0.05;
  pulses.setTriggering(timing, status);
  // The value for no primitive must travel like any other ID.
  pulses.setBufferReadablePrimitiveID(nQWHXT100::kNoPrimitiveID, status);
  tSimulatedSampleConsumerPrimitiveSettings pulsesRead;
  readInto(pulsesRead, written(pulses, code), code);
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(pulsesRead.getTriggering() == timing);
  EXPECT_EQ(pulsesRead.getBufferReadablePrimitiveID(status), nQWHXT100::kNoPrimitiveID);
  tSimulatedEnginePrimitiveSettings& engine = producer;
  // The qualified name bypasses virtual dispatch, so the engine class's own clone runs although
  // the object is a producer. That one makes no copy and returns null.
  EXPECT_EQ(engine.tSimulatedEnginePrimitiveSettings::clone(code), nullptr);

  // A stream settings object with two maxima read into one that holds five keeps two.
  tSimulatedStreamPrimitiveSettings stream, target;
  stream._rawMaximum = {1.0, 2.0};
  stream._measurementTypes = {15986};
  // Five old entries make a missing shrink visible: overwriting only the front would leave 1, 2,
  // 9, 9, 9.
  target._rawMaximum.assign(5, 9.0);
  readInto(target, written(stream, code), code);
  EXPECT_EQ(target._rawMaximum, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(target._isOnDemand, 1u);

  // A count that the data do not hold is refused without sizing the list for it.
  std::vector<unsigned char> shortList = written(stream, code);
  // Keeps 4 + 8 + 16 + 8 + 4 = 40 bytes, up to the list's count. The loop then appends four bytes
  // for a huge count and only two bytes of content.
  shortList.resize(4 + 8 + 4 * 4 + 8 + 4);
  for (unsigned char byte : {0x7F, 0xFF, 0xFF, 0xFF, 0, 0}) shortList.push_back(byte);
  tLongStatus readCode = 0;
  readInto(target, shortList, readCode);
  EXPECT_EQ(readCode, -50150);
  // The earlier read left one measurement type in the target, so one entry may remain, but the
  // list must not have grown towards the claimed count.
  EXPECT_LE(target._measurementTypes.size(), 1u);

  tLongStatus made = 0;
  EXPECT_EQ(
      nQWOBK100::tClass::forName("nQWMSRL100::tSimulatedEnginePrimitiveSettings", made).newInstance(made),
      nullptr);
  EXPECT_EQ(made, -88306);
}

TEST(TransferSettings, DefaultsResetAndRefusedSerialisation) {
  streamextras::tStarted started;
  tLoggingPrimitiveSettings logging;
  tStatus2 status;
  EXPECT_EQ(logging._loggingMode, 10231u);
  EXPECT_EQ(logging._loggingOperation, 10437u);
  EXPECT_EQ(logging._transferStrategyPrimitiveID, 0xFFFFFFFFu);
  // Each field gets a value other than its default, so that the reset shows which ones it covers.
  // Mode and path go back, while operation, buffer size and writer values stay.
  logging._loggingOperation = 1;
  logging._inputBufferSize = 99;
  logging._loggingMode = 15844;
  logging._filePath = u"log";
  logging._writerValues = {5};
  logging.reset(status);
  EXPECT_EQ(logging._loggingMode, 10231u);
  EXPECT_TRUE(logging._filePath.empty());
  EXPECT_EQ(logging._loggingOperation, 1u);
  EXPECT_EQ(logging._inputBufferSize, 99u);
  EXPECT_EQ(logging._writerValues, std::vector<std::uint64_t>{5});

  tLongStatus code = 0;
  auto* copy =
      nQWOBK100::classCast<tLoggingPrimitiveSettings>(static_cast<nQWOBK100::tObject*>(logging.clone(code)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_inputBufferSize, 99u);
  EXPECT_EQ(copy->_status.code, 0);
  delete copy;

  // The refusal replaces success and the positive code 50400, but an earlier negative code such as
  // -1 is kept.
  const struct { tLongStatus before, after; } cases[] = {{0, -50256}, {50400, -50256}, {-1, -1}};
  for (const auto& [before, after] : cases) {
    tLongStatus held = before;
    tTransferStrategyPrimitiveSettings transfer;
    // The bytes are dropped, since only the code matters here.
    written(transfer, held);
    EXPECT_EQ(held, after);
  }
}

TEST(SchedulerActionSettings, BothVersionsTravel) {
  tSchedulerActionPrimitiveSettings first;
  first._linkedStreamPrimitiveID = 4;
  first._intervalInSamples = 7;
  first._schedulerActionName = "act";
  first._named = 1;
  tLongStatus code = 0;
  auto bytes = written(first, code);
  // The 3 is the length of "act", which makes 31 bytes in all.
  EXPECT_EQ(bytes.size(), 4u + 8 + 4 + 4 + 4 + 3 + 4);
  tSchedulerActionPrimitiveSettings read;
  readInto(read, bytes, code);
  EXPECT_EQ(read._intervalInSamples, 7u);
  EXPECT_EQ(read._schedulerActionName, "act");
  tSchedulerActionPrimitiveSettings2 second;
  // The fourth term is 8 where the first version has 4, and the empty name adds nothing, so the
  // total is 32.
  EXPECT_EQ(written(second, code).size(), 4u + 8 + 4 + 8 + 4 + 0 + 4);
}

}  // namespace
