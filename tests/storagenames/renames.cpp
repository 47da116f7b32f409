// A renamed device, kept in a configuration file and in the store of this machine: every object and
// composed name that named it follows, and every dependency still resolves in a new session.

#include "fixture.h"
#include "qwms/classes/kdmObjects.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/home.h"

namespace {

using namespace nTest;
using enum tStorageClass;

const tCaseInsensitiveWString kNewName(u"Oven");
/// A signal-conditioning carrier of eight slots, cabled to a device's connector.
constexpr tSSGUID kKDMCarrier8{0x6D3A0E51, 0x92B4, 0x5C07, {0xA1, 0xE8, 0x4F, 0x2B, 0x7C, 0x90, 0xD3, 0x16}};

class Renames : public tNamesFixture {};

TEST_F(Renames, EveryReferenceAndComposedNameFollowsTheDeviceThroughAFile) {
  const std::filesystem::path path = home() / "renamed.ini";
  tCaseInsensitiveWString oldName;
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(path), status);
    const tNamedConfiguration made = build(writer);
    writer.getName(made.device, oldName, status);
    const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kKDMCarrier8, 1, status);
    nStorageSessionKDM::configureKDMCarrierConnectedDev(writer, carrier, made.device, 0, status);
    ASSERT_EQ(status.code, 0) << "the carrier";
    writer.save(status);
    ASSERT_EQ(status.code, 0) << "the first save";
    // The save gave the objects the file's GUIDs.
    writer.setName(find(writer, Device, oldName.view()), kNewName, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << "the save of the rename";
  }
  closeAll();
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(path), status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID oven = find(reader, Device, u"Oven");
  ASSERT_FALSE(oven.isNull());
  tSSGUID gone;
  tStatus2 lookup;
  reader.getObjectGUIDFromName(Device, oldName, gone, lookup);
  EXPECT_TRUE(lookup.isFatal() || gone.isNull()) << "the old name names nothing";

  std::vector<tSSGUID> accessories, interfaces, cables, physical;
  reader.appendObjectsForStorageClass(Accessory, accessories, status);
  reader.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  reader.appendObjectsForStorageClass(QLNKCable, cables, status);
  reader.appendObjectsForStorageClass(PhysicalChannel, physical, status);
  ASSERT_EQ(accessories.size(), 1u);
  ASSERT_EQ(interfaces.size(), 1u);
  ASSERT_EQ(cables.size(), 1u);
  ASSERT_EQ(physical.size(), 1u);
  const tSSGUID accessory = accessories[0], teds = interfaces[0], cable = cables[0];
  const tSSGUID chassis = find(reader, LMBRChassis, u"LM1");
  const tSSGUID module = find(reader, LMBRModule, u"LM1Mod1");

  tCaseInsensitiveWString accessoryName;
  reader.getName(accessory, accessoryName, status);
  EXPECT_EQ(accessoryName, tCaseInsensitiveWString(u"TB-4300/Oven/0"));
  EXPECT_EQ(text(reader, accessory, 9539), kNewName);
  EXPECT_EQ(list(reader, cable, 9543), tNames{kNewName});
  EXPECT_EQ(text(reader, teds, 9548), kNewName);
  EXPECT_EQ(list(reader, teds, 9549).at(0), tCaseInsensitiveWString(u"Oven/ai0"));
  EXPECT_EQ(text(reader, chassis, 9529), kNewName);
  EXPECT_EQ(text(reader, module, 9510), kNewName);
  EXPECT_EQ(text(reader, module, 9511), kNewName);
  std::vector<tSSGUID> carriers;
  reader.appendObjectsForStorageClass(KDMCarrier, carriers, status);
  ASSERT_EQ(carriers.size(), 1u);
  EXPECT_EQ(text(reader, carriers[0], 9535), kNewName) << "the carrier's cabled device";
  EXPECT_EQ(text(reader, physical[0], 10702), tCaseInsensitiveWString(u"Oven/ai0"));
  EXPECT_EQ(text(reader, find(reader, Channel, u"Voltage"), 6389),
            tCaseInsensitiveWString(u"Oven/ai0, Oven/ai1"));

  const struct {
    const char* what;
    tSSGUID object;
  } dependents[] = {{"TEDS interface", teds}, {"chassis", chassis}, {"module", module}};
  for (const auto& [what, object] : dependents) {
    const std::vector<tSSGUID> objects = dependencies(reader, object);
    EXPECT_NE(std::find(objects.begin(), objects.end(), oven), objects.end()) << what;
  }
  tSSGUID parent;
  reader.getParent(accessory, parent, status);
  EXPECT_EQ(parent, oven) << "the accessory's device";
  EXPECT_EQ(status.code, 0);
}

TEST_F(Renames, TheHardwareConfigurationResolvesTheNewNameToTheSameDevice) {
  tSSGUID saved;
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(), status);
    const tNamedConfiguration made = build(writer);
    tCaseInsensitiveWString oldName;
    writer.getName(made.device, oldName, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << "the first save";
    saved = find(writer, Device, oldName.view());
    writer.setName(saved, kNewName, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << "the save of the rename";
    saved = find(writer, Device, u"Oven");
  }
  closeAll();
  {
    tStatus2 status;
    nQWTVC100::tTVCConfiguration* hardware = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(hardware);
    EXPECT_EQ(hardware->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(kNewName, status), saved);
    EXPECT_EQ(status.code, 0);
    tStatus2 ending;
    nQWTVC100::tTVCConfiguration::finalize(hardware, ending);
  }
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(), status);
  ASSERT_EQ(find(reader, Device, u"Oven"), saved);
  std::vector<tSSGUID> accessories, interfaces;
  reader.appendObjectsForStorageClass(Accessory, accessories, status);
  reader.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  ASSERT_EQ(accessories.size(), 1u);
  ASSERT_EQ(interfaces.size(), 1u);
  EXPECT_EQ(text(reader, accessories[0], 9539), kNewName);
  EXPECT_EQ(text(reader, interfaces[0], 9548), kNewName);
  EXPECT_EQ(text(reader, find(reader, LMBRChassis, u"LM1"), 9529), kNewName);
  EXPECT_EQ(text(reader, find(reader, LMBRModule, u"LM1Mod1"), 9511), kNewName);
  // The modular chassis and its module keep their own names and parent.
  const tSSGUID modular = find(reader, ZMODChassis, u"zMOD1");
  EXPECT_EQ(text(reader, find(reader, ZMODModule, u"zMOD1Mod1"), 10679), tCaseInsensitiveWString(u"zMOD1"));
  EXPECT_FALSE(modular.isNull());
  EXPECT_EQ(status.code, 0);
}

}  // namespace
