// The terminals of a device as the route control library lists them, and the library's absence.

#include <gtest/gtest.h>

#include "qwjlt/tErrorTextRecord.h"
#include "qwmsai/routing/routeLibrary.h"
#include "support/childProcess.h"
#include "support/installationWithout.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nQWMSAI100;
using tString = tCaseInsensitiveWString;
using tNames = std::vector<tString>;

/// Dev1's terminals as the route library lists them, for the flags.
tNames terminalsOfDev1(std::uint32_t wantPublic, std::uint32_t wantAdvanced, tStatus2& status) {
  // The entry put in beforehand tells a list that the query replaced or emptied from one that it
  // never touched.
  tNames names{u"left over"};
  queryRouteLibraryTerminalVisibility(u"", u"Dev1", wantPublic, wantAdvanced, names, status);
  return names;
}

// Each test gets a simulated device of its own, which answers to Dev1 in the queries. The tests
// further down that use plain TEST add no device.
class RouteLibrary : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    library = nTest::addSimulatedDevice(status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    std::int32_t code = 0;
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the handle may still be
    // null here.
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(RouteLibrary, ADevicesTerminalsComePublicFirstThenAdvancedFullyQualified) {
  tStatus2 status;
  const tNames both = terminalsOfDev1(1, 1, status);
  const tNames publicOnly = terminalsOfDev1(1, 0, status);
  const tNames advancedOnly = terminalsOfDev1(0, 1, status);
  // With both flags 0 the query still succeeds, and the entry put in beforehand must be gone: an
  // empty selection gives an empty list.
  const tNames neither = terminalsOfDev1(0, 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The multifunction device's own lines and signals are public, the trigger lines of its bus advanced.
  ASSERT_EQ(publicOnly.size(), 27u);
  EXPECT_EQ(publicOnly.front(), u"/Dev1/PFI0");
  EXPECT_EQ(publicOnly.back(), u"/Dev1/ao/StartTrigger");
  EXPECT_EQ(advancedOnly, (tNames{u"/Dev1/QLNK0", u"/Dev1/QLNK1", u"/Dev1/QLNK2", u"/Dev1/QLNK3",
                                  u"/Dev1/QLNK4", u"/Dev1/QLNK5", u"/Dev1/QLNK6", u"/Dev1/QLNK7"}));
  // Asking for both kinds must equal the two single answers joined in this order, 27 public and
  // then 8 advanced terminals, 35 in all.
  tNames expected = publicOnly;
  expected.insert(expected.end(), advancedOnly.begin(), advancedOnly.end());
  EXPECT_EQ(both, expected);
  EXPECT_TRUE(neither.empty());
  // The list's strings compare without regard to case, so this check goes through str() to pin the
  // exact spelling.
  EXPECT_EQ(both.front().str(), u"/Dev1/PFI0");  // as the library spells it

  tStatus2 unknown;
  tNames none;
  queryRouteLibraryTerminalVisibility(u"", u"NoSuchDevice", 1, 1, none, unknown);
  EXPECT_EQ(unknown.code, -200220);
  EXPECT_TRUE(none.empty());
}

TEST_F(RouteLibrary, ACallerStatusThatHoldsAnErrorLeavesTheListAlone) {
  tStatus2 status;
  // With -1 already held, the query must return without clearing the list and without replacing
  // the code.
  status.setCodeByRule(-1, "test", __FILE__, __LINE__, nullptr);
  const tNames names = terminalsOfDev1(1, 1, status);
  EXPECT_EQ(names, tNames{u"left over"});
  EXPECT_EQ(status.code, -1);
}

TEST(RouteLibraryRecords, StatusesAndErrorRecordsCarryCodeFileLineAndComponent) {
  using namespace nRouteLibrary;
  tStatus2 good;
  nQWJLT100::tOwnedErrorTextRecord empty;
  statusToErrorDocument(good, empty);
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.text, nullptr);

  tStatus2 failed;
  // The code travels in the record's own field, while file, line and component go into its JSON
  // text. Reading the record back must restore all four.
  failed.setCodeByRule(-200220, "qwrtxapi", "routes.cpp", 17, nullptr);
  nQWJLT100::tOwnedErrorTextRecord record;
  statusToErrorDocument(failed, record);
  EXPECT_EQ(record.code, -200220);
  ASSERT_NE(record.text, nullptr);
  EXPECT_STREQ(record.text, R"({"file":"routes.cpp","line":17,"component":"qwrtxapi"})");
  tStatus2 back;
  errorDocumentToStatus(record, back);
  EXPECT_EQ(back.code, -200220);
  EXPECT_STREQ(back.getFile(), "routes.cpp");
  EXPECT_EQ(back.getLine(), 17u);
  EXPECT_STREQ(back.getComponent(), "qwrtxapi");

  // A text without "component" gives no source at all; a held error is kept.
  nQWJLT100::tOwnedErrorTextRecord partial;
  // With a null component the code -50150 still comes across, but the file reads back as empty and
  // the line as 0, although x.cpp and 3 were given.
  beginErrorDocument(partial, -50150, nullptr, "x.cpp", 3);
  tStatus2 sourceless;
  errorDocumentToStatus(partial, sourceless);
  EXPECT_EQ(sourceless.code, -50150);
  EXPECT_STREQ(sourceless.getFile(), "");
  EXPECT_EQ(sourceless.getLine(), 0u);
  // The status already holds -50150, so the record's -200220 must not replace it: the first error
  // wins.
  errorDocumentToStatus(record, sourceless);
  EXPECT_EQ(sourceless.code, -50150);
}

QW_CHILD_ROLE(queryWithoutRouteLibrary) {
  tStatus2 status;
  tNames names;
  queryRouteLibraryTerminalVisibility(u"", u"Dev1", 1, 1, names, status);
  // The parent test sees only this text, the status code and then the number of names.
  channel.send(std::to_string(status.code) + " " + std::to_string(names.size()));
  return 0;
}

// The code differs from the -200220 of an unknown device, so the missing library is reported ahead
// of any complaint about Dev1.
TEST(RouteLibraryAbsence, AMissingRouteLibraryGivesLibraryNotLoaded) {
  EXPECT_EQ(nTest::runWithoutLibrary("libqwrtxapi.so", "queryWithoutRouteLibrary"),
            (std::vector<std::string>{"-200090 0"}));
}

QW_CHILD_ROLE(queryWithShortRouteLibrary) {
  nRouteLibrary::tRouteLibraryTable table;
  nQWJLT100::tOwnedErrorTextRecord record;
  // Binding directly shows the level reached and the record's code, which the query below does not
  // pass on: it reports only its own status.
  const std::uint32_t level = nRouteLibrary::bindRouteLibrary(table, record);
  tStatus2 status;
  tNames names;
  queryRouteLibraryTerminalVisibility(u"", u"Dev1", 1, 1, names, status);
  channel.send(std::to_string(level) + " " + std::to_string(record.code) + " " +
               std::to_string(table.library.loaded) + " " + std::to_string(status.code) + " " +
               std::to_string(names.size()));
  return 0;
}

TEST(RouteLibraryAbsence, ALibraryThatLacksOneEntryOfTheSecondLevelIsNotUsed) {
  // The installation's route library is one that lacks its last entry.
  namespace fs = std::filesystem;
  const fs::path folder = nTest::home() / "without-libqwrtxapi.so" / "lib";
  fs::create_directories(folder);
  // The short library takes the file name of the full one and must be in place before the child
  // starts. Without options, copy_file throws if the target already exists.
  fs::copy_file(nOS::libraryFolder() / "libqwrtxapishort.so", folder / "libqwrtxapi.so");
  // The first level is bound, the table is cleared again, and the query reports the library not loaded.
  EXPECT_EQ(nTest::runWithoutLibrary("libqwrtxapi.so", "queryWithShortRouteLibrary"),
            (std::vector<std::string>{"1 -52005 0 -200090 0"}));
}

}  // namespace
