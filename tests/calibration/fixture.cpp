/*
 * Sets up a chassis with four modules for each calibration test and takes the simulated devices
 * down again. The modules are created and saved through a storage session, then their GUIDs are
 * exchanged for those of the hardware configuration, and the device library is loaded last, over a
 * store that is complete. Teardown goes the other way and ends with a check that no storage
 * session is still held.
 */
#include "fixture.h"

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "standInCalibration.h"

namespace nTest {

namespace {

constexpr tSSGUID kChassis{0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}};
constexpr tSSGUID kInputModule{0x6D13B8E7, 0x2C94, 0x5A0F, {0x97, 0xE3, 0x5B, 0x28, 0xD1, 0xF0, 0x4C, 0x6A}};
constexpr tSSGUID kOutputModule{0xA5E0471C, 0x9B6D, 0x5F23, {0x84, 0xCA, 0xE6, 0x19, 0x3B, 0x7D, 0x0F, 0x28}};
constexpr tSSGUID kDigitalModule{
    0x1C8F3E52, 0xD7A0, 0x5B94, {0xA3, 0x6E, 0x90, 0xB4, 0xC2, 0x5F, 0x7E, 0x1D}};

}  // namespace

void tCalibrationFixture::SetUp() {
  using namespace nQWMS100;
  tStatus2 status;
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  ASSERT_EQ(status.code, 0);
  {
    // The block ends the writer's life before the hardware configuration is opened on what it
    // saved.
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis, 1, status);
    // The modules differ in the number after the chassis, 1 to 4; the input product is used twice,
    // at 1 and 4.
    inputGUID = nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
    outputGUID = nStorageSessionMultiClass::createModuleProduct(writer, kOutputModule, chassis, 2, status);
    digitalGUID = nStorageSessionMultiClass::createModuleProduct(writer, kDigitalModule, chassis, 3, status);
    const tSSGUID second =
        nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 4, status);
    // The names are read back from the store instead of being chosen here, so tests must use these
    // members and not fixed names.
    writer.getName(second, secondInput, status);
    writer.getName(inputGUID, input, status);
    writer.getName(outputGUID, output, status);
    writer.getName(digitalGUID, digital, status);
    writer.save(status);
  }
  // The driver of a module knows it by the GUID of its device in the hardware configuration.
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration);
  // Until here the three members hold the GUIDs of the storage; the lookup by name replaces them.
  // The second input module keeps just its name.
  for (auto [name, guid] : {std::pair{&input, &inputGUID}, {&output, &outputGUID}, {&digital, &digitalGUID}})
    *guid = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(*name, status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  // One status runs through all the steps above, so an error in any of them ends the setup before
  // the library is loaded.
  ASSERT_EQ(status.code, 0);
  std::int32_t code = 0;
  library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  ASSERT_TRUE(library) << code;
  enrollStandIns();
}

void tCalibrationFixture::TearDown() {
  // Withdrawn while the library is still loaded, in the reverse order of the setup.
  withdrawStandIns();
  std::int32_t code = 0;
  nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  // Every session that a calibration call took has been given back.
  tStatus2 clearing;
  // Runs after every test of the fixture, so a calibration call that keeps a session fails the
  // test that made it.
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing), 0u);
}

std::vector<std::string> tCalibrationFixture::operations(const tSSGUID& device) const {
  std::vector<std::string> names;
  // The record is a temporary; the loop binds to its member, which keeps the whole record alive
  // until the loop ends.
  for (const nQWSIMDEV100::tCalibrationCall& call : record(device).calls) names.push_back(call.operation);
  return names;
}

}  // namespace nTest
