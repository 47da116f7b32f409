/*
 * Checks which primitives an input transfer expert with logging leaves in the recording facade
 * when it is prepared, prepared again, fails or is reset. The fixture sets up one buffered stream
 * and the logging attributes; a test then changes an attribute if it needs to, adds the stream and
 * prepares. The outcome is read from the fixture's status, the facade's count of live primitives
 * and the expert's logging settings.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsel/transfer/transferStrategyExperts.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/home.h"

namespace {

using namespace nTransferTest;
using nQWMEL200::kValueStateUserDesired;
using tText = nQWKVRS100::tCaseInsensitiveWString;

/// An input transfer expert over one buffered stream of primitive 40 (8 bytes a sample, a buffer of
/// 2048 samples) that logs when read, to a new file.
struct tLoggedInput {
  // The expert is initialized before its attributes are looked up and set. Errors of all these
  // steps gather in the one status, which the tests check after preparing.
  explicit tLoggedInput(double rate = 1000.0) {
    flavor = nQWMSEL200::tStreamFlavorFactory::createBufferInputStreamFlavor(status);
    std::int32_t code = 0;
    terminal.setEnvironment(nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, &code));
    terminal.setPrimitiveID(40);
    terminal.setRawDataWidth(8);
    terminal.setStreamFlavorPtr(flavor);
    record.setIsBuffered(1);
    record.setInputBufferSize(2048);
    record.setSampleClockRate(rate);
    expert.initialize(facade, status);
    attribute<std::int32_t>(11973).setUserDesiredValue(kValueStateUserDesired, 15842, status);
    attribute<tText>(11974).setUserDesiredValue(kValueStateUserDesired, tText(u"Group"), status);
    // A file that the preparation's check of the path lets it make.
    attribute<tText>(11972).setUserDesiredValue(kValueStateUserDesired,
                                                tText((nTest::home() / "log.h5").u16string()), status);
    attribute<std::int32_t>(11975).setUserDesiredValue(kValueStateUserDesired, 15847, status);
  }
  // The fixture's own status may hold the failure a test provoked, so the flavor is destroyed
  // under a new one.
  ~tLoggedInput() {
    tStatus2 ending;
    nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(flavor, ending);
  }
  // T has to be the type the attribute is held as: the cast is to a reference, so a wrong type
  // throws instead of giving null.
  template <class T>
  nQWMEL200::tAttribute<T>& attribute(tAttributeID id) {
    tStatus2 asked;
    return dynamic_cast<nQWMEL200::tAttribute<T>&>(*expert.getAttribute(id, asked));
  }
  // The stream has to be known before the preparation, which builds the primitives from it. A
  // second call would add the stream again, so tests that prepare twice call the expert directly.
  void addStreamAndPrepare() {
    expert.addStream(terminal, record, status);
    expert.prepare(status);
  }

  // Declared before the expert, so it is destroyed after it: the expert was initialized with this
  // facade and must not outlive it.
  tFacade facade;
  nQWMSEL200::tInputTransferStrategyExpert expert;
  nQWMSEL200::iStreamFlavor* flavor = nullptr;
  nQWMSEL200::tTerminal terminal;
  nQWMSEL200::tExtendedTerminal record;
  tStatus2 status;
};

// Each preparation adds a transfer and a logging primitive. The second must take the old two out
// first: 4 added less 2 removed leaves 2, and the two old IDs are released.
TEST(TransferPrimitives, APreparationAgainReplacesTheTransferAndLoggingPrimitives) {
  tLoggedInput input;
  input.addStreamAndPrepare();
  ASSERT_EQ(input.status.code, 0);
  EXPECT_EQ(input.facade.live(), 2u);
  input.expert.prepare(input.status);
  ASSERT_EQ(input.status.code, 0);
  EXPECT_EQ(input.facade.live(), 2u) << "never two of either";
  EXPECT_EQ(input.facade.released.size(), 2u);
}

TEST(TransferPrimitives, AFailedPreparationAgainLeavesNoLoggerOverAnOldTransfer) {
  tLoggedInput input;
  input.addStreamAndPrepare();
  ASSERT_EQ(input.status.code, 0);
  tStatus2 again;
  // An empty text here makes the second preparation fail with -200467.
  input.attribute<tText>(11974).setUserDesiredValue(kValueStateUserDesired, tText(), again);
  input.expert.prepare(again);
  EXPECT_EQ(again.code, -200467);
  // Both old primitives are gone and one new transfer was added before the failure: 3 added less 2
  // removed.
  EXPECT_EQ(input.facade.live(), 1u) << "only the new transfer primitive";
  // The expert's own flag must agree with the facade, or a later removal would go after a logger
  // that is not there.
  EXPECT_EQ(input.expert.getLoggingSettings()._isAdded, 0u);
}

// The failed preparation already took in the stream. Had the reset kept it, adding it again would
// give a width of 16, sources {40, 40} and two entries of 8 bytes instead of one.
TEST(TransferPrimitives, AResetAfterAFailedPreparationForgetsItsStreams) {
  tLoggedInput input;
  input.attribute<tText>(11974).setUserDesiredValue(kValueStateUserDesired, tText(), input.status);
  input.addStreamAndPrepare();
  EXPECT_EQ(input.status.code, -200467);
  // A new status for the recovery, because the fixture's still holds the failure.
  tStatus2 status;
  input.expert.reset(status);
  input.attribute<tText>(11974).setUserDesiredValue(kValueStateUserDesired, tText(u"Group"), status);
  input.expert.addStream(input.terminal, input.record, status);
  input.expert.prepare(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(input.expert.getTotalRawDataWidth(), 8u);
  EXPECT_EQ(input.facade.primitive(input.expert.getTransferPrimitiveID()).sources,
            std::vector<std::uint32_t>{40});
  EXPECT_EQ(input.expert.getLoggingSettings()._bytesPerSample, std::vector<std::uint32_t>{8});
  EXPECT_EQ(input.facade.live(), 2u);
}

// Besides the code, the report's items are checked in order, by their usage numbers.
TEST(TransferPrimitives, AWriteSizeSetWhileLoggingAndReadingIsNamedWithTheMode) {
  tLoggedInput input;
  input.attribute<std::uint64_t>(12227).setUserDesiredValue(kValueStateUserDesired, 256, input.status);
  input.addStreamAndPrepare();
  EXPECT_EQ(input.status.code, -201298);
  const auto* description =
      dynamic_cast<const nQWSDX100::tStatus2Description*>(input.status.getDescription());
  ASSERT_NE(description, nullptr);
  const std::int32_t usages[] = {86, 223, 43, 83, 223, 43, 83};
  ASSERT_EQ(description->getNumberOfReportItems(), std::size(usages));
  for (std::uint32_t i = 0; i < std::size(usages); ++i)
    EXPECT_EQ(description->getUsageTypeAtIndex(i), usages[i]) << i;
  // Index 2 counts from 0 and is the first item of usage 43. It must carry the ID of the attribute
  // that was set, 12227.
  const auto* attribute = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(2);
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->attributeID, 12227);
}

// The low rates 0.1 and 0.4 must give 1, not round down to 0. At 1.0 the size is 2, and at 100000
// it is 1024, half of the fixture's buffer of 2048 samples.
TEST(TransferPrimitives, TheComputedWriteSizeIsAtLeastOneSample) {
  const struct {
    double rate;
    std::uint32_t writeSize;
  } cases[] = {{0.1, 1}, {0.4, 1}, {1.0, 2}, {100000.0, 1024}};
  for (const auto& [rate, writeSize] : cases) {
    // The rate goes into the record at construction, so each case needs its own fixture.
    tLoggedInput input(rate);
    input.addStreamAndPrepare();
    ASSERT_EQ(input.status.code, 0) << rate;
    EXPECT_EQ(input.expert.getLoggingSettings()._chunkSizeInSamples, writeSize) << rate;
  }
}

}  // namespace
