// A real device switched to simulated: the objects that talk through it must follow before a save.

#include "fixture.h"
#include "support/home.h"

namespace {

using namespace nTest;
using enum tStorageClass;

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
  const tNamedConfiguration made = build(writer, 0, false);
  tCaseInsensitiveWString name;
  writer.getName(made.device, name, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0) << "the real configuration";
  const tSSGUID device = find(writer, Device, name.view());
  const tSSGUID chassis = find(writer, LMBRChassis, u"LM1");
  std::vector<tSSGUID> interfaces;
  writer.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  ASSERT_EQ(interfaces.size(), 1u);

  writer.setSimulation(device, 1, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 plain;
  writer.save(plain);
  EXPECT_EQ(plain.code, -201230) << "a chassis and an interface still real";
  EXPECT_EQ(flag(writer, chassis, 10686), 0u);
  EXPECT_EQ(flag(writer, interfaces[0], 10684), 0u);

  // A failed save leaves the writer as the last save did; make the change again.
  writer.setSimulation(device, 1, status);
  writer.autoSelectSimulationFlags(status);
  EXPECT_EQ(flag(writer, chassis, 10686), 1u);
  EXPECT_EQ(flag(writer, interfaces[0], 10684), 1u);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
