// The client functions whose work another layer plugs in: chassis synchronisation and calibration.

#include "adders.h"
#include "qwdpai/devices/calibration.h"
#include "qwdpai/devices/deviceQueries.h"
#include "qwdpai/sessions/chassisSynchronization.h"

namespace {

using namespace nTest;

/// Answers each run with a text and the code it is given, and keeps what it was asked.
class tSynchronization final : public api::iChassisSynchronization {
 public:
  void openSession(const std::u16string& url, const std::u16string&, std::uint32_t& handle,
                   tStatus2&) override {
    urls.push_back(url);
    handle = 5;
  }
  void closeSession(const std::uint32_t&, tStatus2&) override {}
  void autoConfigure(std::uint32_t, double, std::u16string& text, tStatus2& status) override {
    text = u"zMOD1/SyncOut0->zMOD2/SyncIn0";
    status.code = code;
  }
  void findDisconnected(std::uint32_t, double, std::u16string&, tStatus2&) override {}
  void abortOperation(std::uint32_t handle, tStatus2&) override { aborted.push_back(handle); }
  void getConnections(const std::u16string&, std::u16string&, tStatus2&) override {}
  void addConnections(const std::u16string&, const std::u16string& list, tStatus2&) override { added = list; }
  void removeConnections(const std::u16string&, const std::u16string&, tStatus2&) override {}

  std::vector<std::u16string> urls;
  std::vector<std::uint32_t> aborted;
  std::u16string added;
  std::int32_t code = 0;
};

TEST(PluggedServices, SynchronisationRunsDeliverTheirTextEvenWhenTheyFail) {
  tSynchronization plugged;
  api::setChassisSynchronization(&plugged);
  tStatus2 status;
  std::uint32_t handle = 0;
  api::openZMODSyncSession(handle, status);
  EXPECT_EQ(handle, 5u);
  EXPECT_EQ(plugged.urls, std::vector<std::u16string>{u""});
  plugged.code = -50150;
  tTexts texts;
  tStatus2 failed;
  api::doZMODSyncAutoConfig(handle, 1.0, texts, failed);
  EXPECT_EQ(failed.code, -50150);
  EXPECT_EQ(texts.items, std::vector<std::u16string>{u"zMOD1/SyncOut0->zMOD2/SyncIn0"});
  // Handle 0 and a null list do nothing.
  api::abortZMODSyncSessionOperation(0, status);
  api::abortZMODSyncSessionOperation(handle, status);
  EXPECT_EQ(plugged.aborted, std::vector<std::uint32_t>{5});
  api::addZMODSyncConnections(nullptr, status);
  EXPECT_TRUE(plugged.added.empty());
  api::addZMODSyncConnections(u"a->b", status);
  EXPECT_EQ(plugged.added, u"a->b");
  EXPECT_EQ(status.code, 0);
  api::setChassisSynchronization(nullptr);
}

TEST(PluggedServices, WithoutTheirLayerTheyAreUnsupportedAndTextsStillCome) {
  tStatus2 status;
  tTexts texts;
  api::doZMODSyncAutoConfig(7, 1.0, texts, status);
  EXPECT_EQ(status.code, -50256);
  EXPECT_EQ(texts.items, std::vector<std::u16string>{u""});
  tStatus2 calibration;
  tTexts calibrationTexts;
  api::get1861("", u"Dev1", calibrationTexts, calibration);
  EXPECT_EQ(calibration.code, -50256);
  EXPECT_EQ(calibrationTexts.items, std::vector<std::u16string>{u""});
  tStatus2 untouched;
  api::abortZMODSyncSessionOperation(0, untouched);
  api::addZMODSyncConnections(nullptr, untouched);
  EXPECT_EQ(untouched.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

/// The manager's names in its order.
class tClassNames final : public api::iIOControlClassNames {
 public:
  void getClassNames(std::vector<std::u16string>& names, tStatus2&) override {
    names = {u"MovraChannel", u"MovraDevice", u"MovraTask"};
  }
};

TEST(PluggedServices, ControlClassNamesComeFromThePluggedManagerInItsOrder) {
  tStatus2 unplugged;
  tTexts none;
  api::getMovraIOClassNames(none, unplugged);
  EXPECT_EQ(unplugged.code, -50256);
  EXPECT_TRUE(none.items.empty());
  tClassNames manager;
  api::setIOControlClassNames(&manager);
  tStatus2 status;
  tTexts names;
  api::getMovraIOClassNames(names, status);
  EXPECT_EQ(names.items, (std::vector<std::u16string>{u"MovraChannel", u"MovraDevice", u"MovraTask"}));
  EXPECT_EQ(status.code, 0);
  api::setIOControlClassNames(nullptr);
}

}  // namespace
