// Stream flavors and the stream parameters that a task keeps with each stream end.

#include <gtest/gtest.h>

#include "qwmsel/terminals/streamFlavors.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"

namespace {

using namespace nQWMSEL200;
using nQWSDX100::tStatus2;

// Runs each factory function through the same checks. One status serves the whole row and is
// looked at last, so an error that a call leaves in it fails that row.
TEST(StreamFlavors, NameTheSupervisorsOfTheirKind) {
  const struct {
    iStreamFlavor* (*create)(tStatus2&);
    tStreamDirection direction;
    const char* transferStrategy;
    const char* simulated;
    bool buffered;
  } cases[] = {
      {tStreamFlavorFactory::createInputStreamFlavor, kStreamInput,
       "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor",
       "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", false},
      {tStreamFlavorFactory::createBufferInputStreamFlavor, kStreamInput,
       "nQWMSRL100::tBufferInputStreamTransferStrategyPrimitiveSupervisor", "", true},
      {tStreamFlavorFactory::createOutputStreamFlavor, kStreamOutput,
       "nQWMSRL100::tOutputStreamTransferStrategyPrimitiveSupervisor",
       "nQWMSRL100::tSimulatedOutputStreamPrimitiveSupervisor", false},
      {tStreamFlavorFactory::createBufferOutputStreamFlavor, kStreamOutput,
       "nQWMSRL100::tBufferOutputStreamTransferStrategyPrimitiveSupervisor", "", true},
  };
  // The names bind by position, so their order must follow the order of the struct's fields.
  for (const auto& [create, direction, transferStrategy, simulated, buffered] : cases) {
    tStatus2 status;
    iStreamFlavor* flavor = create(status);
    // Stops here on null, since the lines below dereference the flavor.
    ASSERT_TRUE(flavor);
    EXPECT_EQ(flavor->getDirection(status), direction);
    EXPECT_EQ(flavor->getTransferStrategySupervisorClassName(status), transferStrategy);
    EXPECT_EQ(flavor->getSimulatedSupervisorClassName(status), simulated);
    // The class name in the message tells which row failed, as true or false alone would not.
    EXPECT_EQ(isBufferedStreamFlavor(flavor), buffered) << transferStrategy;
    // Takes the pointer by reference and sets it to null, so the loop is not left with a dangling
    // flavor.
    tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
    EXPECT_EQ(flavor, nullptr);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(StreamFlavors, BufferedInputReadsFromTheCurrentPositionUntilSet) {
  tStatus2 status;
  iStreamFlavor* flavor = tStreamFlavorFactory::createBufferInputStreamFlavor(status);
  // A second view of the same object, not a second flavor: only `flavor` is destroyed, and
  // `buffered` must not be used after that.
  auto* buffered = nQWOBK100::classCast<iBufferInputStreamFlavor>(flavor);
  ASSERT_TRUE(buffered);
  EXPECT_EQ(buffered->getBufferInputMode(), 10425u);
  buffered->setBufferInputMode(10424, status);
  EXPECT_EQ(buffered->getBufferInputMode(), 10424u);
  // A held error leaves the pointer alone.
  tStatus2 failed;
  // Set by hand, because the call below needs a status that already holds an error.
  failed.code = -1;
  tStreamFlavorFactory::destroyStreamFlavor(flavor, failed);
  EXPECT_NE(flavor, nullptr);
  // The call above destroyed nothing, so the flavor still has to be released, this time with the
  // test's own status.
  tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
}

TEST(StreamTerminals, StartWithTheirDocumentedDefaults) {
  // Nothing is set between construction and the checks, so the values are those the terminal is
  // built with.
  const tTerminal terminal;
  EXPECT_EQ(terminal.getPrimitiveID(), 0u);
  EXPECT_EQ(terminal.getRawDataWidth(), 0u);
  EXPECT_EQ(terminal.getStreamFlavorPtr(), nullptr);
  EXPECT_EQ(terminal.getEnvironment().getKind(), 0u);
  const tExtendedTerminal extended;
  EXPECT_EQ(extended.getChannelType(), 10100u);
  EXPECT_EQ(extended.getAIRawSampJustification(), 10279u);
  EXPECT_EQ(extended.getWaitMode(), 12547u);
  EXPECT_EQ(extended.getAcquisitionType(), 10178u);
  EXPECT_EQ(extended.getSleepTime(), 1u);
  EXPECT_EQ(extended.getOveraccessInMainBufferAllowed(), 1u);
}

}  // namespace
