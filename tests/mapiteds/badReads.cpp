// Sensor reads that come back damaged: a stand-in driver client in front of the simulated sensors spoils
// the first reads of the ROM identifier or of the memory, and the read is tried once more; or it drops the
// writes, and the write is refused.

#include <gtest/gtest.h>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwkpwu/driverBroker.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwobku/tGUID.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/teds/simulatedSensors.h"
#include "support/englishReport.h"
#include "support/simulatedDevice.h"
#include "tedsStreams.h"

namespace nTest {

using nQWSDX100::tStatus2;

/// Reaches the simulated sensors of its device, but spoils the first reads it is told to, and drops the
/// writes while told to.
class tSpoilingSensorClient final : public nQWHXT120::iDriverClient, public nQWDCL100::iTEDSCommunicator {
  QW_CLASS(tSpoilingSensorClient, nQWHXT120::iDriverClient, nQWDCL100::iTEDSCommunicator)
 public:
  // Static, because the client is registered by its class name and the tests hold no pointer to
  // the object. The values outlive a test, so TearDown resets them.
  static inline int spoiledMemoryReads = 0;
  static inline int spoiledRomReads = 0;
  static inline bool droppedWrites = false;

  // The device's GUID arrives as an attached object and goes with each call to the simulated
  // sensors. Objects of other classes are ignored.
  void attachObject(nQWOBK100::tObject* object, tStatus2&) override {
    if (auto* guid = nQWOBK100::classCast<nQWOBK100::tGUID>(object)) _device = guid->value;
  }
  void selfTest(tStatus2&) override {}
  void reset(tStatus2&) override {}
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    // Null for an empty type or one that this class does not implement. Otherwise the result is
    // the tObject reached through iDriverClient, whichever interface was asked for.
    if (type.isEmpty() || !___CPPKRLDynamicCast(type.record()->classID())) return nullptr;
    return static_cast<nQWOBK100::tObject*>(static_cast<nQWHXT120::iDriverClient*>(this));
  }
  void readMemory(std::uint32_t channel, std::uint32_t count, std::uint32_t size, std::uint8_t* buffer,
                  tStatus2& status) override {
    // The sensor is read first and then one bit of the caller's copy is flipped, so the sensor
    // stays intact and a second read can succeed. Flipping 0x40 changes the byte by 64, so a page
    // that summed to 0 modulo 256 no longer does. Reads of three bytes or fewer have no byte 3;
    // they pass unspoiled and leave the counter as it is.
    nQWSIMDEV100::readSensorMemory(_device, channel, count, size, buffer, status);
    if (spoiledMemoryReads > 0 && count > 3) --spoiledMemoryReads, buffer[3] ^= 0x40;
  }
  void writeMemory(std::uint32_t channel, std::uint32_t count, std::uint32_t size, const std::uint8_t* buffer,
                   tStatus2& status) override {
    // The status is left untouched, so the driver seems to have succeeded. The loss can be noticed
    // by reading the memory back.
    if (droppedWrites) return;
    nQWSIMDEV100::writeSensorMemory(_device, channel, count, size, buffer, status);
  }
  void readRomID(std::uint32_t channel, std::uint8_t* romID, tStatus2& status) override {
    nQWSIMDEV100::readSensorRomID(_device, channel, romID, status);
    if (spoiledRomReads > 0) --spoiledRomReads, romID[2] ^= 0x01;
  }
  void readRegister(std::uint32_t channel, std::uint8_t* bytes, tStatus2& status) override {
    nQWSIMDEV100::readSensorRegister(_device, channel, bytes, status);
  }
  void writeRegister(std::uint32_t channel, const std::uint8_t* bytes, tStatus2& status) override {
    nQWSIMDEV100::writeSensorRegister(_device, channel, bytes, status);
  }
  std::uint32_t isRegisterLocked(std::uint32_t channel, tStatus2& status) override {
    return nQWSIMDEV100::isSensorRegisterLocked(_device, channel, status);
  }

 private:
  tSSGUID _device{};
};
QW_DEFINE_CLASS(tSpoilingSensorClient);

}  // namespace nTest

namespace {

using namespace nQWMSAI100;
using nTest::tSpoilingSensorClient;

// The name given here must equal the one passed to registerDriverClient in SetUp, as the class is
// found by it.
constexpr nQWOBK100::tRegistration kStandIns[] = {
    nQWOBK100::registration<tSpoilingSensorClient>("nTest::tSpoilingSensorClient"),
};

struct tBadReads : testing::Test {
  void SetUp() override {
    tStatus2 status;
    nTest::storeDevices({{nTest::kSensorCarrierProduct, 0}}, status);
    library = nTest::loadSimulatedDeviceLibrary(status);
    // The data sheet has to be written before the spoiling client is registered, so that each test
    // starts from a sensor with good contents. The class is enrolled before its name is given to
    // the broker.
    ASSERT_TRUE(library) << status.code;
    // A sensor that holds a data sheet, written through the simulated driver.
    MAPIWriteToTeds(u"Dev1/ai0", "", nTest::temperatureSensor(), kWriteBasicTEDSIntoMemory, status);
    ASSERT_EQ(status.code, 0);
    nQWOBK100::enroll(kStandIns);
    tSSGUID device = getTVCConfigInstanceNoDelay(u"", status)
                         ->getDeviceConfiguration()
                         .getDeviceGuidByDeviceIdentifier(u"Dev1", status);
    nQWHXT120::tDriverBroker::registerDriverClient(device, "nTest::tSpoilingSensorClient", status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // The counters and the flag are shared by all objects of the class, so what one test leaves
    // would spoil the next. The caches are cleared while the library is still loaded, and the
    // class is withdrawn last.
    tSpoilingSensorClient::spoiledMemoryReads = tSpoilingSensorClient::spoiledRomReads = 0;
    tSpoilingSensorClient::droppedWrites = false;
    clearCaches();
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(library, &code);
    nQWOBK100::withdraw(kStandIns);
  }
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(tBadReads, OneSpoiledReadIsReadAgainAndTwoFail) {
  // A read is tried twice in all. With one spoiled read the second attempt is good and the code is
  // 0; with two, both attempts are used up and the scan fails with -200742. This holds for the
  // memory and the ROM identifier alike.
  const struct {
    int memory, rom;
    std::int32_t code;
  } cases[] = {{1, 0, 0}, {0, 1, 0}, {2, 0, -200742}, {0, 2, -200742}};
  for (const auto& [memory, rom, code] : cases) {
    tSpoilingSensorClient::spoiledMemoryReads = memory;
    tSpoilingSensorClient::spoiledRomReads = rom;
    tStatus2 status;
    MAPIScanForHardwareTeds(u"", u"Dev1/ai0", status);
    EXPECT_EQ(status.code, code) << memory << " " << rom;
    if (code != 0) continue;
    std::vector<std::uint8_t> bitstream;
    std::uint32_t alternateLayout = 0, isVirtual = 0;
    nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
        u"", u"Dev1/ai0", bitstream, alternateLayout, isVirtual, status);
    // The bitstream may be longer than the data sheet, so just the sheet's own length is compared.
    const nTest::tStream sensor = nTest::temperatureSensor();
    EXPECT_TRUE(std::equal(sensor.begin(), sensor.end(), bitstream.begin()));
  }
}

TEST_F(tBadReads, AWriteThatTheSensorDoesNotKeepIsRefusedAndTheSavedDataSheetStays) {
  // Set after SetUp, whose own write went through, so the sensor and the saved data hold the
  // temperature sheet.
  tSpoilingSensorClient::droppedWrites = true;
  tStatus2 status;
  MAPIWriteToTeds(u"Dev1/ai0", "", nTest::pressureSensor(), kWriteBasicTEDSIntoMemory, status);
  EXPECT_EQ(status.code, -200742);
  EXPECT_NE(nTest::englishReport(status).find("\nPhysical channel: Dev1/ai0\n"), std::string::npos)
      << nTest::englishReport(status);
  // A fresh status, because `status` already carries the refusal.
  tStatus2 reading;
  std::vector<std::uint8_t> bitstream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
      u"", u"Dev1/ai0", bitstream, alternateLayout, isVirtual, reading);
  const nTest::tStream sensor = nTest::temperatureSensor();
  // The comparison below reads as many bytes as the sheet has, so a shorter bitstream must stop
  // the test first.
  ASSERT_GE(bitstream.size(), sensor.size());
  EXPECT_TRUE(std::equal(sensor.begin(), sensor.end(), bitstream.begin()));
}

}  // namespace
