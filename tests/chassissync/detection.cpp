// Synchronisation sessions and the detection of their cabling by the simulated hardware.

#include <chrono>
#include <thread>

#include "fixture.h"

namespace {

using namespace nTest;

class tDetection : public tChassisSyncFixture {
 protected:
  void SetUp() override {
    tChassisSyncFixture::SetUp();
    names = saveChassis(0, {kPortedModule, kPortedModule, kPortedModule});
    m1 = names[1], m2 = names[2], m3 = names[3];
  }
  tString port(const tString& module, int number) {
    return tString(module.str() + u"/port" + static_cast<char16_t>(u'0' + number));
  }
  std::string cableLine(const tString& a, const tString& b) {
    return narrowed(a.str()) + " = " + narrowed(b.str()) + "\n";
  }
  tNames names;
  tString m1, m2, m3;
};

TEST_F(tDetection, AutomaticConfigurationStoresTheDetectedCablingAndAPulledCableIsFoundDisconnected) {
  // m1/port1 goes to m2/port0, and m3/port0 comes from m2/port1.
  cable(cableLine(port(m1, 1), port(m2, 0)) + cableLine(port(m3, 0), port(m2, 1)));
  for (const double timeout : {-1.0, 5.0}) {
    tStatus2 status;
    const std::uint32_t handle = open(u"", status);
    ASSERT_EQ(status.code, 0);
    EXPECT_GE(handle, 0xC0000000u);
    tString detected;
    doZMODSyncAutoConfig(handle, timeout, detected, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const tString expected(port(m1, 1).str() + u", " + port(m2, 0).str() + u", " + port(m2, 1).str() + u", " +
                           port(m3, 0).str());
    EXPECT_EQ(detected, expected);
    // The store lists its modules in an order of its own.
    EXPECT_EQ(pairsOf(stored()), pairsOf(expected));
    EXPECT_EQ(linksOf(m2), (tNames{port(m1, 1), port(m3, 0)}));
    EXPECT_EQ(linksOf(m3), (tNames{port(m2, 1), u"None"}));

    tString disconnected;
    doZMODSyncFindDisconnected(handle, timeout, disconnected, status);
    EXPECT_EQ(disconnected, u"");
    cable(cableLine(port(m1, 1), port(m2, 0)));
    doZMODSyncFindDisconnected(handle, timeout, disconnected, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(disconnected, tString(port(m2, 1).str() + u", " + port(m3, 0).str()));
    EXPECT_EQ(pairsOf(stored()), pairsOf(expected));  // finding changes nothing
    closeZMODSyncSession(handle, status);
    EXPECT_EQ(status.code, 0);
    cable(cableLine(port(m1, 1), port(m2, 0)) + cableLine(port(m3, 0), port(m2, 1)));
  }
}

TEST_F(tDetection, ABlockedDetectionTimesOutAfterItsTimeOutAndLeavesTheStoreAsItWas) {
  tStatus2 status;
  addZMODSyncConnections(port(m1, 1).str() + u"," + port(m2, 0).str(), status);
  const tString before = stored();
  cable("hang\n");
  const std::uint32_t handle = open(u"", status);
  ASSERT_EQ(status.code, 0);
  const auto started = std::chrono::steady_clock::now();
  tString detected;
  doZMODSyncAutoConfig(handle, 0.5, detected, status);
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(status.code, -200221);
  // The time-out keeps its fraction: nothing is aborted before half a second has passed.
  EXPECT_GE(waited, std::chrono::milliseconds(500));
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  EXPECT_EQ(detected, u"");
  EXPECT_EQ(stored(), before);
  tStatus2 closing;
  closeZMODSyncSession(handle, closing);
  EXPECT_EQ(closing.code, 0);
}

TEST_F(tDetection, AnAbortFromAnotherThreadEndsADetectionWithoutTimeOutWithTheDetectorsOwnError) {
  cable("hang\n");
  tStatus2 status;
  const std::uint32_t handle = open(u"", status);
  ASSERT_EQ(status.code, 0);
  std::atomic<bool> returned{false};
  std::thread aborter([&] {
    // Abort until the detection has returned: an abort before it starts waiting is taken at its start.
    while (!returned.load()) {
      tStatus2 aborting;
      abortZMODSyncSessionOperation(handle, aborting);
      EXPECT_EQ(aborting.code, 0);
      std::this_thread::yield();
    }
  });
  tString detected;
  doZMODSyncAutoConfig(handle, -1, detected, status);
  returned = true;
  aborter.join();
  EXPECT_EQ(status.code, -201464);
  tStatus2 closing;
  closeZMODSyncSession(handle, closing);
  EXPECT_EQ(closing.code, 0);
}

TEST_F(tDetection, HandlesAndTimeOutsThatAreNotValidAreRefused) {
  tStatus2 status;
  const std::uint32_t handle = open(m1, status);
  ASSERT_EQ(status.code, 0);
  for (const double timeout : {0.0, -2.0}) {
    tStatus2 refused;
    tString detected;
    doZMODSyncFindDisconnected(handle, timeout, detected, refused);
    EXPECT_EQ(refused.code, -201458) << timeout;
  }
  closeZMODSyncSession(handle, status);
  EXPECT_EQ(status.code, 0);
  for (const std::uint32_t closed : {handle, 0u}) {
    tString detected;
    tStatus2 autoConfig, finding, closing;
    doZMODSyncAutoConfig(closed, -1, detected, autoConfig);
    doZMODSyncFindDisconnected(closed, -1, detected, finding);
    closeZMODSyncSession(closed, closing);
    EXPECT_EQ(autoConfig.code, -50020);
    EXPECT_EQ(finding.code, -50020);
    EXPECT_EQ(closing.code, -50020);
  }
  tStatus2 aborting;
  abortZMODSyncSessionOperation(0, aborting);
  EXPECT_EQ(aborting.code, 0);
}

TEST_F(tDetection, TheListDecidesWhichPortsASessionHoldsAndSoWhatItMayDo) {
  const std::vector<tString> simulated = saveChassis(1, {kPortedModule});
  unplug(m3);
  const struct {
    std::u16string list;
    std::int32_t openCode, autoConfigCode, findCode;
  } cases[] = {
      {u"", 0, 0, 0},  // every real module: present and not present
      {m1.str() + u"," + m3.str(), 0, -201465, 0},
      {m3.str(), 0, -201465, 0},
      {port(m1, 0).str(), 0, 0, 0},
      {simulated[0].str(), 0, 0, 0},  // a chassis of simulated modules: nothing to do
      {names[0].str() + u"," + simulated[1].str(), 0, -201466, -201453},
      {port(m1, 2).str(), -201450, 0, 0},
      {u"Nowhere", -201450, 0, 0},
      {u"Nowhere/port0", -201233, 0, 0},
      {m1.str() + u"/port0:1," + m1.str(), 0, 0, 0},
  };
  for (const auto& [list, openCode, autoConfigCode, findCode] : cases) {
    tStatus2 status;
    const std::uint32_t handle = open(list, status);
    EXPECT_EQ(status.code, openCode) << narrowed(list);
    if (openCode != 0) {
      EXPECT_EQ(handle, 0u);
      continue;
    }
    tString detected;
    tStatus2 autoConfig, finding;
    doZMODSyncAutoConfig(handle, -1, detected, autoConfig);
    doZMODSyncFindDisconnected(handle, -1, detected, finding);
    EXPECT_EQ(autoConfig.code, autoConfigCode) << narrowed(list);
    EXPECT_EQ(finding.code, findCode) << narrowed(list);
    closeZMODSyncSession(handle, status);
  }
}

TEST_F(tDetection, ASessionOfModulesThatAreNotPresentFindsItsOwnStoredConnectionsDisconnected) {
  tStatus2 status;
  addZMODSyncConnections(
      port(m1, 1).str() + u"," + port(m2, 0).str() + u"," + port(m2, 1).str() + u"," + port(m3, 0).str(),
      status);
  ASSERT_EQ(status.code, 0);
  unplug(m2);
  unplug(m3);
  const std::uint32_t handle = open(m2.str() + u"," + m3.str(), status);
  ASSERT_EQ(status.code, 0);
  tString disconnected;
  doZMODSyncFindDisconnected(handle, -1, disconnected, status);
  EXPECT_EQ(status.code, 0);
  // The connection to m1, which the session does not hold, is not reported.
  EXPECT_EQ(disconnected, tString(port(m2, 1).str() + u", " + port(m3, 0).str()));
  closeZMODSyncSession(handle, status);
}

TEST_F(tDetection, AStoreWithoutRealSynchronisationModulesOpensNoSession) {
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, 1, status);
    tSSGUID chassis{};
    writer.getObjectGUIDFromName(tStorageClass::ZMODChassis, names[0], chassis, status);
    writer.deleteObject(chassis, 1, status);
    writer.save(status);
  }
  saveChassis(1, {kPortedModule});
  ASSERT_EQ(status.code, 0);
  const std::uint32_t handle = open(u"", status);
  EXPECT_EQ(status.code, -201460);
  EXPECT_EQ(handle, 0u);
}

}  // namespace
