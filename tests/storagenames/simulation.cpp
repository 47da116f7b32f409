// A real device switched to simulated: the objects that talk through it must follow before a save.

#include "fixture.h"
#include "qwms/classes/kdmObjects.h"
#include "support/home.h"

namespace {

using namespace nTest;
using enum tStorageClass;

/// A signal-conditioning carrier of eight slots, cabled to a device's connector.
constexpr tSSGUID kKDMCarrier8{0x6D3A0E51, 0x92B4, 0x5C07, {0xA1, 0xE8, 0x4F, 0x2B, 0x7C, 0x90, 0xD3, 0x16}};

class Simulation : public tNamesFixture {
 protected:
  /// The stored simulation flag; 0 when it is not stored.
  static std::uint32_t flag(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tAttributeID id) {
    tStatus2 own;
    const std::uint32_t value = view.getAttributeU32(object, id, own);
    return own.isFatal() ? 0 : value;
  }
};

TEST_F(Simulation, ObjectsThatTalkThroughTheDeviceFollowItOnlyWhenTheFlagsAreChosen) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(home() / "switched.ini"), status);
  const tNamedConfiguration made = build(writer, 0);
  const tSSGUID madeCarrier = nStorageSessionMultiClass::createProduct(writer, kKDMCarrier8, 0, status);
  nStorageSessionKDM::configureKDMCarrierConnectedDev(writer, madeCarrier, made.device, 0, status);
  tCaseInsensitiveWString name, carrierName;
  writer.getName(made.device, name, status);
  writer.getName(madeCarrier, carrierName, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0) << "the real configuration";
  // The save gave the objects the file's GUIDs.
  const tSSGUID device = find(writer, Device, name.view());
  const tSSGUID chassis = find(writer, LMBRChassis, u"LM1");
  const tSSGUID carrier = find(writer, KDMCarrier, carrierName.view());
  std::vector<tSSGUID> interfaces, cables;
  writer.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  writer.appendObjectsForStorageClass(QLNKCable, cables, status);
  ASSERT_EQ(interfaces.size(), 1u);
  ASSERT_EQ(cables.size(), 1u);
  const struct {
    const char* what;
    tSSGUID object;
    tAttributeID flag;
  } followers[] = {{"KDM carrier", carrier, 10687},
                   {"LMBR chassis", chassis, 10686},
                   {"TEDS interface", interfaces[0], 10684},
                   {"cable", cables[0], 10683}};

  writer.setSimulation(device, 1, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 plain;
  writer.save(plain);
  EXPECT_EQ(plain.code, -201230) << "objects that talk through the device are still real";
  for (const auto& [what, object, id] : followers) EXPECT_EQ(flag(writer, object, id), 0u) << what;

  // A failed save leaves the writer as the last save did; make the change again.
  writer.setSimulation(device, 1, status);
  writer.autoSelectSimulationFlags(status);
  ASSERT_EQ(status.code, 0);
  for (const auto& [what, object, id] : followers) EXPECT_EQ(flag(writer, object, id), 1u) << what;
  writer.save(status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();

  // And back: the followers turn real with the device.
  writer.setSimulation(device, 0, status);
  writer.autoSelectSimulationFlags(status);
  for (const auto& [what, object, id] : followers) EXPECT_EQ(flag(writer, object, id), 0u) << what;
  writer.save(status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

}  // namespace
