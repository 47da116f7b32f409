#include "fixture.h"

namespace {

using namespace nTest;

class Creation : public tConditioningFixture {};

TEST_F(Creation, EachProductIsCreatedSimulatedSavedAndReadBackInANewSession) {
  struct tMade {
    tSSGUID classID;
    tStorageClass storageClass;
    std::u16string name, parentName;
    tAttributeID numberAttribute;
    std::uint32_t productNumber;
  };
  const std::filesystem::path path = file("conditioning.ini");
  std::vector<tMade> made;
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(path), status);
    const tConfiguration base = buildCabledChassis(writer, status);
    ASSERT_EQ(status.code, 0);
    made.push_back({kChassis4, tStorageClass::LMBRChassis, u"LM1", u"", 9527, 30060});
    made.push_back({kModule770, tStorageClass::LMBRModule, u"LM1Mod1", u"LM1", 8989, 770});
    // Further chassis of each kind through Dev1. The digitizing model needs its chassis to communicate
    // through it, and since it never counts as simulated it is cabled to no simulated device.
    const struct {
      tSSGUID chassis, module;
      std::u16string chassisName, moduleName;
      std::uint32_t chassisNumber, moduleNumber;
      tLMBRChassisCommMode mode;
    } more[] = {{kChassis12, kModule772, u"LM2", u"LM2Mod1", 30061, 772, kLMBRCommThroughSlot},
                {kChassis1, kModule809, u"LM3", u"LM3Mod1", 30062, 809, kLMBRCommThroughModule}};
    for (const auto& [chassisClass, moduleClass, chassisName, moduleName, chassisNumber, moduleNumber, mode] :
         more) {
      const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, chassisClass, 1, status);
      const tSSGUID module =
          nStorageSessionMultiClass::createModuleProduct(writer, moduleClass, chassis, 1, status);
      ASSERT_FALSE(module.isNull()) << status.code;
      nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 1, base.device, mode, 1,
                                                             status);
      if (mode == kLMBRCommThroughSlot)
        nStorageSessionLMBR::configureLMBRModuleConnectedDevice(writer, module, base.device, status);
      made.push_back({chassisClass, tStorageClass::LMBRChassis, chassisName, u"", 9527, chassisNumber});
      made.push_back({moduleClass, tStorageClass::LMBRModule, moduleName, chassisName, 8989, moduleNumber});
    }
    std::uint32_t slot = 1;
    for (const tSSGUID& moduleClass : {kModule774, kModule776, kModule836}) {
      ++slot;
      const tSSGUID module =
          nStorageSessionMultiClass::createModuleProduct(writer, moduleClass, base.chassis, slot, status);
      ASSERT_FALSE(module.isNull()) << status.code;
      made.push_back({moduleClass, tStorageClass::LMBRModule, u"LM1Mod" + std::u16string(1, u'0' + slot),
                      u"LM1", 8989, writer.getAttributeU32(module, 8989, status)});
    }
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.code;
  }
  closeAll();
  ASSERT_EQ(made.size(), 9u);
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(path), status);
  for (const tMade& object : made) {
    const tSSGUID stored = find(reader, object.storageClass, object.name);
    ASSERT_FALSE(stored.isNull()) << narrow(object.name);
    EXPECT_EQ(reader.getStorageClassForObject(stored, status), object.storageClass) << narrow(object.name);
    tSSGUID classID, parent;
    reader.getClassIDForObject(stored, classID, status);
    EXPECT_EQ(classID, object.classID) << narrow(object.name);
    reader.getParent(stored, parent, status);
    EXPECT_EQ(parent, object.parentName.empty() ? tSSGUID{}
                                                : find(reader, tStorageClass::LMBRChassis, object.parentName))
        << narrow(object.name);
    EXPECT_EQ(reader.getAttributeU32(stored, object.numberAttribute, status), object.productNumber);
    EXPECT_EQ(reader.isSimulated(stored, status), object.productNumber == 809 ? 0u : 1u)
        << narrow(object.name);
    EXPECT_EQ(status.code, 0) << narrow(object.name);
  }
}

TEST_F(Creation, UnknownClassesAndClassesOfTheOtherEntryGiveNothing) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("none.ini")), status);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
  ASSERT_EQ(status.code, 0);
  // A module class through the entry for objects without a parent, and the reverse.
  EXPECT_EQ(nStorageSessionMultiClass::createProduct(writer, kModule770, 0, status), tSSGUID{});
  EXPECT_EQ(nStorageSessionMultiClass::createModuleProduct(writer, kChassis4, chassis, 1, status), tSSGUID{});
  EXPECT_EQ(status.code, 0);
  const tSSGUID unknown{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(nStorageSessionMultiClass::createModuleProduct(writer, unknown, chassis, 1, status), tSSGUID{});
  EXPECT_EQ(status.code, -224509);
}

TEST_F(Creation, ANewChassisCommunicatesThroughSlotOneAndOtherModesDropTheSlot) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("modes.ini")), status);
  const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, kPCIDevice, 0, status);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
  const tSSGUID module =
      nStorageSessionMultiClass::createModuleProduct(writer, kModule770, chassis, 2, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(writer.getAttributeU32(chassis, 9528, status), 0u);
  EXPECT_EQ(writer.getAttributeI32(chassis, 9531, status), 13607);
  EXPECT_EQ(writer.getAttributeU32(chassis, 9530, status), 1u);
  tStatus2 absent;
  writer.getAttributeU32(chassis, 10686, absent);
  EXPECT_EQ(absent.code, -201266) << "a chassis created real has no simulated flag";
  writer.getAttributeU32(module, 8906, absent = {});
  EXPECT_EQ(absent.code, -201266) << "a module of a real chassis has no simulated flag";
  EXPECT_EQ(text(writer, module, 9508), tCaseInsensitiveWString(u"LM1"));
  EXPECT_EQ(writer.getAttributeU32(module, 9509, status), 2u);

  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 3, device, 13607, 2, status);
  EXPECT_EQ(writer.getAttributeU32(chassis, 9530, status), 2u);
  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 5, device, 13606, 4, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(writer.getAttributeU32(chassis, 9528, status), 5u);
  EXPECT_EQ(text(writer, chassis, 9529), tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(writer.getAttributeI32(chassis, 9531, status), 13606);
  writer.getAttributeU32(chassis, 9530, absent = {});
  EXPECT_EQ(absent.code, -201266) << "the slot belongs to the slot mode only";

  // A device that is not stored: the address is written, nothing else.
  tStatus2 failing;
  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 7, tSSGUID{}, 13607, 3, failing);
  EXPECT_NE(failing.code, 0);
  EXPECT_EQ(writer.getAttributeU32(chassis, 9528, status), 7u);
  EXPECT_EQ(writer.getAttributeI32(chassis, 9531, status), 13606);

  // Through a digitizing module's mode the chassis, now without a slot, can be saved.
  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 0, device, 13608, 1, status);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

class Simulation : public tConditioningFixture {};

TEST_F(Simulation, AChassisFollowsItsDeviceIntoSimulation) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("switched.ini")), status);
  const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, kPCIDevice, 0, status);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
  const tSSGUID module =
      nStorageSessionMultiClass::createModuleProduct(writer, kModule770, chassis, 1, status);
  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 0, device, kLMBRCommThroughSlot, 1,
                                                         status);
  nStorageSessionLMBR::configureLMBRModuleConnectedDevice(writer, module, device, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID dev1 = find(writer, tStorageClass::Device, u"Dev1");
  const tSSGUID lm1 = find(writer, tStorageClass::LMBRChassis, u"LM1");
  EXPECT_EQ(writer.isSimulated(lm1, status), 0u);
  writer.setSimulation(dev1, 1, status);
  // Through its device the chassis counts as simulated at once; choosing the flags stores that.
  EXPECT_EQ(writer.isSimulated(lm1, status), 1u);
  writer.autoSelectSimulationFlags(status);
  EXPECT_EQ(writer.getAttributeU32(lm1, 10686, status), 1u);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
