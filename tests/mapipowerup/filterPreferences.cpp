// The device filter preference of this machine's store and the attribute lists it gives.

#include <gtest/gtest.h>

#include <algorithm>

#include "qwmsai/devices/tFilterPreferences.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/reportItems.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nQWMSAI100;

std::vector<tSSGUID> configured() {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  std::vector<tSSGUID> devices;
  configuration->getDeviceConfiguration().getConfiguredDevices(devices, status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  return devices;
}

struct tFilter : testing::Test {
  void SetUp() override {
    tStatus2 status;
    // The second device's class offers 1685, 6109, 6110, 6271 and 6389 besides the fixed list.
    nTest::storeDevices({{nTest::kMultifunctionProduct, 1}, {nTest::kSecondMultifunctionProduct, 1}}, status);
    preferences = tFilterPreferences::getInstance(status);
    ASSERT_TRUE(preferences) << status.code;
  }
  void TearDown() override { clearCaches(); }
  tFilterPreferences* preferences = nullptr;
};

TEST_F(tFilter, TheSelfTestPassesAndLeavesDevicesAndPreferenceAsTheyWere) {
  tStatus2 status;
  preferences->setFilterPref(0, 0, {tCaseInsensitiveWString(u"QW Dev1")}, status);
  const std::vector<tSSGUID> before = configured();
  EXPECT_EQ(preferences->filtertest(status), 0u);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(configured(), before);
  std::uint32_t kind = 9;
  std::vector<tCaseInsensitiveWString> names;
  preferences->getFilterPref(kind, names, status);
  EXPECT_EQ(kind, 0u);
  EXPECT_EQ(names, std::vector<tCaseInsensitiveWString>{tCaseInsensitiveWString(u"QW Dev1")});
}

TEST_F(tFilter, WithoutAStoredPreferenceEveryDeviceIsSelectedAndTheFirstWriteKeepsTheOtherSide) {
  tStatus2 status;
  std::uint32_t kind = 9;
  std::vector<tCaseInsensitiveWString> names{tCaseInsensitiveWString(u"stale")};
  preferences->getFilterPref(kind, names, status);
  EXPECT_EQ(kind, 2u);
  EXPECT_TRUE(names.empty());

  preferences->setFilterPref(0x0A000005, 0, {tCaseInsensitiveWString(u"a"), tCaseInsensitiveWString(u"b")},
                             status);
  preferences->getFilterPref(0x0A000009, kind, names, status);
  EXPECT_EQ(kind, 0u);
  EXPECT_EQ(names.size(), 2u);
  preferences->getFilterPref(0, kind, names, status);
  EXPECT_EQ(kind, 2u);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(status.code, 0);
}

TEST_F(tFilter, NoFilteringGivesNoListAndTheListIsTheSameForEveryDevice) {
  tStatus2 status;
  preferences->setFilterPref(1, {}, status);
  std::uint32_t filtering = 9;
  std::list<std::int32_t> ids{1};
  preferences->getFilteredIDs(u"Dev1", filtering, ids, status);
  EXPECT_EQ(filtering, 0u);
  EXPECT_TRUE(ids.empty());

  preferences->setFilterPref(0, {tCaseInsensitiveWString(u"Dev2")}, status);  // found as "QW Dev2"
  std::list<std::int32_t> forOne, forOther;
  preferences->getFilteredIDs(u"Dev1", filtering, forOne, status);
  EXPECT_EQ(filtering, 1u);
  preferences->getFilteredIDs(u"elsewhere", filtering, forOther, status);
  EXPECT_EQ(forOne, forOther);
  std::list<std::int32_t> expected{1685, 6109, 6110, 6271, 6389};
  getFilterDeviceAttributeIDs(expected, status);
  expected.sort();
  expected.unique();
  EXPECT_EQ(forOne, expected);
  EXPECT_EQ(status.code, 0);
}

TEST_F(tFilter, WithoutAPreferenceAndWithKindTwoEveryConfiguredDeviceIsSelected) {
  std::list<std::int32_t> expected{1685, 6109, 6110, 6271, 6389};
  tStatus2 status;
  getFilterDeviceAttributeIDs(expected, status);
  expected.sort();
  expected.unique();
  const auto check = [&](const char* when) {
    tStatus2 status;
    std::uint32_t filtering = 9;
    std::list<std::int32_t> ids;
    preferences->getFilteredIDs(u"Dev1", filtering, ids, status);
    EXPECT_EQ(status.code, 0) << when << " " << status.getFile() << ":" << status.getLine();
    EXPECT_EQ(filtering, 1u) << when;
    // Every ID of the second device's class is there, each once, in ascending order.
    for (std::int32_t id : expected)
      EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << when << " " << id;
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << when;
  };
  check("without a preference");
  preferences->setFilterPref(2, {tCaseInsensitiveWString(u"ignored")}, status);
  ASSERT_EQ(status.code, 0);
  check("with kind 2");
}

TEST_F(tFilter, AListThatFailedIsNotTakenForAResultByTheNextCall) {
  tStatus2 status;
  preferences->setFilterPref(0, {tCaseInsensitiveWString(u"Dev2"), tCaseInsensitiveWString(u"nowhere")},
                             status);
  ASSERT_EQ(status.code, 0);
  for (int call = 0; call < 2; ++call) {
    tStatus2 asking;
    std::uint32_t filtering = 9;
    std::list<std::int32_t> ids;
    preferences->getFilteredIDs(u"Dev1", filtering, ids, asking);
    EXPECT_EQ(asking.code, -200220) << call;
    EXPECT_EQ(filtering, 0u) << call;
  }
}

// A name that the stored list could not give back as it was written (one holding the list's comma, one
// with blanks at an end, an empty one) is refused naming it, and the stored preference stays as it was.
TEST_F(tFilter, ANameThatWouldNotBeReadBackAsWrittenIsRefusedAndChangesNothing) {
  tStatus2 status;
  preferences->setFilterPref(0, {tCaseInsensitiveWString(u"Dev2")}, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char16_t* name;
    std::int32_t code;
  } cases[] = {{u"Dev1, Dev2", -200552}, {u" Dev1", -200553}, {u"Dev1\t", -200554}, {u"", -200467}};
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    for (std::uint32_t host : {0u, 0x0A000005u}) {
      tStatus2 refused;
      preferences->setFilterPref(host, 1, {tCaseInsensitiveWString(u"Dev1"), tCaseInsensitiveWString(name)},
                                 refused);
      EXPECT_EQ(refused.code, code);
      EXPECT_EQ(nTest::reportedText(refused, 177), name);
      std::uint32_t kind = 9;
      std::vector<tCaseInsensitiveWString> names;
      preferences->getFilterPref(host, kind, names, status);
      EXPECT_EQ(kind, host ? 2u : 0u);
      EXPECT_EQ(names, host ? std::vector<tCaseInsensitiveWString>{}
                            : std::vector<tCaseInsensitiveWString>{tCaseInsensitiveWString(u"Dev2")});
    }
  }
  EXPECT_EQ(status.code, 0);
}

TEST(FilterAttributes, TheFixedListHas140IDsInItsOrder) {
  tStatus2 status;
  std::list<std::int32_t> ids;
  getFilterDeviceAttributeIDs(ids, status);
  ASSERT_EQ(ids.size(), 140u);
  EXPECT_EQ(ids.front(), 0x186C);
  EXPECT_EQ(ids.back(), 0x217F);
}

}  // namespace
