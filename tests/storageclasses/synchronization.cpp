// Running a device's configuration synchronizer through the device-client layer that is plugged in.

#include <gtest/gtest.h>

#include "qwmarlet/raise.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"

namespace {

using namespace nQWMS100;

// The factory compares a device only with this GUID, so any other one, such as the second, gets a
// client that offers no synchronizer.
constexpr tSSGUID kWithSynchronizer{1};
constexpr tSSGUID kWithoutSynchronizer{2};

/// The synchronizer of the first device raises -50150 into the caller's status.
class tTestSynchronizer final : public iDeviceConfigurationSynchronizer {
  QW_CLASS(tTestSynchronizer, iDeviceConfigurationSynchronizer)

 public:
  // Only the session form raises; the writer form does nothing. Seeing -50150 in the caller's
  // status therefore proves that this form ran.
  void synchronizeSession(iStorageSession*, tStatus2& status) override { nQWKVRF100::raise(status, -50150); }
  void synchronizeWriter(tStorageSessionWriterWithLock&, tStatus2&) override {}
};

// Counts the clients that exist, raised in the constructor and lowered in the destructor, so a
// test can see that none outlives the run.
int clientsAlive = 0;

class tTestClient final : public iDeviceClientForStorage {
 public:
  explicit tTestClient(bool offers) : _offers(offers) { ++clientsAlive; }
  ~tTestClient() override { --clientsAlive; }
  // The synchronizer is a member of the client, so the returned pointer is valid only while the
  // client lives and the caller must not delete it. A client that offers none raises -50256 and
  // returns null.
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass&, tStatus2& status) override {
    if (!_offers) nQWKVRF100::raise(status, -50256);
    return _offers ? &_synchronizer : nullptr;
  }

 private:
  bool _offers;
  tTestSynchronizer _synchronizer;
};

class tTestFactory final : public iDeviceClientFactoryForStorage {
 public:
  std::unique_ptr<iDeviceClientForStorage> createDeviceClient(iStorageSession*, const tSSGUID& device,
                                                              tStatus2&) override {
    return std::make_unique<tTestClient>(device == kWithSynchronizer);
  }
};

std::unique_ptr<iDeviceClientFactoryForStorage> makeFactory(iStorageSession*, const tSSGUID&, tStatus2&) {
  return std::make_unique<tTestFactory>();
}

TEST(DeviceSynchronization, TheSynchronizersFailureReachesTheCallerAndTheClientIsGone) {
  // Setting a maker returns the one it replaces. It is put back at the end so that later tests
  // find the layer unchanged, and the checks in between do not leave the test early.
  const tDeviceClientFactoryMaker library = setDeviceClientFactoryMaker(makeFactory);
  tStatus2 status;
  // The answer 1 means that a synchronizer was found and run, not that it succeeded; its failure
  // is told by the status alone.
  EXPECT_EQ(nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizer(
                nullptr, kWithSynchronizer, status),
            1u);
  EXPECT_EQ(status.code, -50150);
  EXPECT_EQ(clientsAlive, 0);
  setDeviceClientFactoryMaker(library);
}

TEST(DeviceSynchronization, ADeviceWithoutOneLeavesTheStatusAsItWas) {
  const tDeviceClientFactoryMaker library = setDeviceClientFactoryMaker(nullptr);
  tStatus2 status;
  // The status starts with a code of its own, which both runs below have to keep. In the second
  // run the client raises -50256, and that code must not reach the caller.
  nQWKVRF100::raise(status, 50002);
  EXPECT_EQ(nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizer(
                nullptr, kWithSynchronizer, status),
            0u);  // no device-client layer
  setDeviceClientFactoryMaker(makeFactory);
  EXPECT_EQ(nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizer(
                nullptr, kWithoutSynchronizer, status),
            0u);
  EXPECT_EQ(status.code, 50002);
  EXPECT_EQ(clientsAlive, 0);
  setDeviceClientFactoryMaker(library);
}

TEST(DeviceSynchronization, InterfacesAreKnownByNameButCannotBeCreated) {
  nQWOBK100::tLongStatus status = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName("nQWMS100::iDeviceConfigurationSynchronizer", status);
  ASSERT_FALSE(type.isEmpty());
  // The class can be found by its registered name, but it is an interface, so asking for an
  // instance gives null and -88306.
  EXPECT_EQ(type.newInstance(status), nullptr);
  EXPECT_EQ(status, -88306);
}

}  // namespace

// Goes with QW_CLASS inside the class. It can stand out here because names from an unnamed
// namespace are visible in the scope around it.
QW_DEFINE_CLASS(tTestSynchronizer);
