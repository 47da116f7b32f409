// The process-wide registries of the measurement interface and what clearCaches does to them.

#include <gtest/gtest.h>

#include "qwdcl/tDriverClientWrapper.h"

#include <functional>
#include <memory>

#include "package/startUp.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwmsai/utilities/processRegistries.h"
#include "qwmsai/utilities/tVigilStatusChecker.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;

// Fills the singletons behind the measurement interface, reads them back and checks the codes of
// refused calls. The fixture starts the components before each test and stops them after it, so
// the tests touch the singletons only in between. A call that is meant to be refused gets a status
// object of its own, which leaves the shared one free to show that the other steps succeeded.
// Singletons outlive a test, so a test that changes a setting puts it back before it ends.
struct ProcessRegistries : testing::Test {
  void SetUp() override { nQWKVRF100::startComponents(); }
  void TearDown() override { nQWKVRF100::stopComponents(); }
};

TEST_F(ProcessRegistries, ClearCachesForgetsCalibrationHandlesAndConfigurationSessions) {
  tStatus2 status;
  tCalHandleSyncManager& handles = *tCalHandleSyncManager::getInstance();
  std::unique_ptr<nQWDCL100::tDriverClientWrapper> none;
  // Registering needs no driver client: an empty wrapper pointer is accepted. A number already
  // taken is refused with -50150, as the second 7 shows.
  handles.addCalHandle(7, none, status);
  handles.addCalHandle(8, none, status);
  EXPECT_EQ(status.code, 0);
  tStatus2 twice;
  handles.addCalHandle(7, none, twice);
  EXPECT_EQ(twice.code, -50150);
  nQWDCL100::tDriverClientWrapper* wrapper = nullptr;
  tMutexWrapper* lock = handles.acquireCalHandle(8, wrapper, status);
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->getUseCount(), 1u);
  // The acquire counted one use, given back here before clearCaches forgets handle 8.
  lock->dropUse();
  std::unique_ptr<nQWDCL100::tDriverClientWrapper> taken;
  // The removed lock passes to the caller, hence the unique_ptr. Removing 7 again yields null and
  // -200112.
  std::unique_ptr<tMutexWrapper> removed(handles.removeCalHandle(7, taken, status));
  EXPECT_TRUE(removed);
  EXPECT_EQ(status.code, 0);
  tStatus2 again;
  EXPECT_EQ(handles.removeCalHandle(7, taken, again), nullptr);
  EXPECT_EQ(again.code, -200112);

  tConfigSessionManager& sessions = *tConfigSessionManager::getInstance(status);
  const void* session = nullptr;
  const void* sameSession = nullptr;
  sessions.getSessionForURL(u"C:/Projects/Bench.qwp", session, status);
  // Sessions are found without regard to case, and the qualifier keeps the spelling of the first
  // call.
  sessions.getSessionForURL(u"c:/projects/BENCH.QWP", sameSession, status);
  EXPECT_EQ(session, sameSession);
  tCaseInsensitiveWString qualifier;
  sessions.getURLForSession(session, qualifier, status);
  EXPECT_EQ(qualifier.str(), u"::||::URL=C:/Projects/Bench.qwp");

  EXPECT_EQ(clearCaches(), 0);
  EXPECT_EQ(handles.isCalHandleValid(8), 0u);
  // The old pointer now serves as a mere lookup key. An unknown session is no error, but it
  // empties the text left by the earlier lookup.
  sessions.getURLForSession(session, qualifier, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(qualifier.empty());
}

class tGerman final : public iLocalizedStringResourceCallback {
 public:
  void getString(std::uint32_t index, tCaseInsensitiveWString& text, tStatus2&) override {
    text = tCaseInsensitiveWString(index == 1 ? u"Messstreifen" : u"Hauptdehnung");
  }
};

TEST_F(ProcessRegistries, RosetteChannelsAreNamedByDefaultOrByTheClientsCallback) {
  tDefaultRosetteChannelNamesCache& names = tDefaultRosetteChannelNamesCache::getInstance();
  tStatus2 status;
  tCaseInsensitiveWString name;
  // Indexes count from 0 and names from 1, so 2 gives strainGage3.
  names.getStrainGageChannelName(2, name, status);
  EXPECT_EQ(name.str(), u"strainGage3");
  names.getRosetteMeasurementChannelName(15976, name, status);
  EXPECT_EQ(name.str(), u"cartesianShearStrainXY");
  EXPECT_EQ(status.code, 0);
  const struct {
    std::function<void(tStatus2&)> ask;
    const char16_t* left;
  } refused[] = {
      {[&](tStatus2& s) { names.getStrainGageChannelName(3, name, s); }, u"strainGage"},
      {[&](tStatus2& s) { names.getRosetteMeasurementChannelName(15979, name, s); }, u"strainGage"},
  };
  // The rows share name, so their order counts: index 3 is refused but leaves the base text
  // without a number, and the refused 15979 leaves that text standing.
  for (const auto& [ask, left] : refused) {
    tStatus2 own;
    ask(own);
    EXPECT_EQ(own.code, -50150);
    EXPECT_EQ(name.str(), left);
  }

  tGerman german;
  names.setLocalizedStringCallback(&german);
  names.getStrainGageChannelName(0, name, status);
  // The number is appended to the client's text too, while measurement names are taken whole.
  EXPECT_EQ(name.str(), u"Messstreifen1");
  names.getRosetteMeasurementChannelName(15971, name, status);
  EXPECT_EQ(name.str(), u"Hauptdehnung");
  // The cache outlives german, a local, so the pointer must be withdrawn before the test returns.
  names.setLocalizedStringCallback(nullptr);
}

TEST_F(ProcessRegistries, AMissingTracingToolCapturesNothingAndIsNoError) {
  EXPECT_EQ(tVigilStatusChecker::IsVigilPossiblyEnabled(), 1u);
  tStatus2 status;
  // This first look for the tool settles the question, so the calls before and after it differ in
  // their answer.
  EXPECT_EQ(tVigilStatusChecker::IsVigilCaptureEnabled(status), 0u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(tVigilStatusChecker::IsVigilPossiblyEnabled(), 0u);
}

TEST_F(ProcessRegistries, TheSwitchDirtyFlagIsSetOnlyWithACleanStatus) {
  EXPECT_EQ(isSwitchConfigurationDirty(), 1u);
  clearSwitchDirtyBit();
  tStatus2 failed;
  failed.setCodeByRule(-50150, "test", __FILE__, __LINE__, nullptr);
  // A status that already holds an error makes this call do nothing, so the flag stays cleared.
  setSwitchDirtyBit(failed);
  EXPECT_EQ(isSwitchConfigurationDirty(), 0u);
  tStatus2 clean;
  setSwitchDirtyBit(clean);
  EXPECT_EQ(isSwitchConfigurationDirty(), 1u);
}

}  // namespace
}  // namespace mapiroads
