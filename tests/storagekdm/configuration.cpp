#include <functional>

#include "fixture.h"
#include "qwms/classReaders/kdmClassReaders.h"
#include "qwms/classes/conditioningObjects.h"

namespace {

using namespace nTest;
using enum tStorageClass;

class Configuration : public tKDMFixture {};

TEST_F(Configuration, ACarrierAndItsModulesFollowARenamedDeviceIntoTheFile) {
  const std::filesystem::path path = file("renamed.ini");
  {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(path), status);
    buildCabledCarrier(writer, 1, {kModuleV10}, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
    writer.setName(find(writer, Device, u"Dev1"), tCaseInsensitiveWString(u"Oven"), 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  closeAll();
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(path), status);
  const tSSGUID oven = find(reader, Device, u"Oven");
  const tSSGUID carrier = find(reader, KDMCarrier, u"KDM1");
  EXPECT_EQ(text(reader, carrier, 9535), tCaseInsensitiveWString(u"Oven"));
  std::vector<tSSGUID> dependencies;
  reader.getDependencies(carrier, dependencies, status);
  EXPECT_EQ(dependencies, std::vector<tSSGUID>{oven});
  tSSGUID parent;
  reader.getParent(find(reader, KDMModule, u"KDM1Mod1"), parent, status);
  EXPECT_EQ(parent, carrier);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Configuration, ADeviceSwitchedToSimulatedTakesItsCarrierAlongOnlyThroughTheAutomaticFlags) {
  const std::filesystem::path path = file("simulated.ini");
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(path), status);
  const tConfiguration made = buildCabledCarrier(writer, 0, {kModuleV10}, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID device = find(writer, Device, u"Dev1"), carrier = find(writer, KDMCarrier, u"KDM1");
  writer.setAttributeU32(device, 8906, 1, status);
  writer.save(status);
  EXPECT_EQ(status.code, -201230);
  status = {};
  writer.setAttributeU32(device, 8906, 1, status);
  writer.autoSelectSimulationFlags(status);
  EXPECT_EQ(writer.getAttributeU32(carrier, 10687, status), 1u);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(writer.isSimulated(find(writer, KDMModule, u"KDM1Mod1"), status), 1u)
      << "a module follows its carrier";
}

TEST_F(Configuration, ADeviceSwitchedToSimulatedTakesItsCarrierAndChassisAlongThroughTheAutomaticFlags) {
  // The catalogue's device with a carrier connector and a data-sheet connector, and its four-slot
  // conditioning chassis.
  constexpr tSSGUID kTwoConnectorDevice{
      0x4A1C7E93, 0x2D6B, 0x5F08, {0xA3, 0xE1, 0x6B, 0x92, 0xD0, 0xC4, 0x7F, 0x15}};
  constexpr tSSGUID kChassis4{0x5B2E91C4, 0x7D30, 0x5A86, {0xB1, 0xF2, 0x0C, 0x9A, 0x4E, 0x6D, 0x3B, 0x71}};
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("all.ini")), status);
  const tConfiguration made =
      buildCabledCarrier(writer, 0, {kModuleV10}, status, kCarrier8, kTwoConnectorDevice);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
  nStorageSessionLMBR::configureLMBRChassisCommunication(writer, chassis, 0, made.device,
                                                         kLMBRCommThroughSlot, 1, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID device = find(writer, Device, u"Dev1");
  const tSSGUID carrier = find(writer, KDMCarrier, u"KDM1"), lm1 = find(writer, LMBRChassis, u"LM1");
  writer.setSimulation(device, 1, status);
  tStatus2 plain;
  writer.save(plain);
  EXPECT_EQ(plain.code, -201230);
  // With the change made again, choosing the flags takes the carrier and the chassis along.
  writer.setSimulation(device, 1, status);
  writer.autoSelectSimulationFlags(status);
  for (const auto& [object, attribute] : {std::pair{carrier, 10687}, std::pair{lm1, 10686}})
    EXPECT_EQ(writer.getAttributeU32(object, attribute, status), 1u) << attribute;
  writer.save(status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Configuration, ACarrierIsCheckedForItsCableItsSlotsAndItsName) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("checks.ini")), status);
  buildCabledCarrier(writer, 1, {kModuleV10}, status);
  nStorageSessionMultiClass::createProduct(writer, kPCIDevice, 1, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  // The save gave the objects the store's GUIDs.
  const tSSGUID carrier = find(writer, KDMCarrier, u"KDM1"), module = find(writer, KDMModule, u"KDM1Mod1");
  const tSSGUID plain = find(writer, Device, u"Dev2");
  const struct {
    const char* change;
    std::function<void()> apply;
    std::int32_t code;
  } cases[] = {
      {"a connector past the device's", [&] { writer.setAttributeU32(carrier, 9558, 1, status); }, -201045},
      {"a device whose connector does not digitize a carrier",
       [&] { nStorageSessionKDM::configureKDMCarrierConnectedDev(writer, carrier, plain, 0, status); },
       -201049},
      {"a module in slot 0", [&] { writer.setAttributeU32(module, 9525, 0, status); }, -201079},
      {"a module past the last slot", [&] { writer.setAttributeU32(module, 9525, 9, status); }, -201079},
      {"a slot that refuses the module's type", [&] { writer.setAttributeU32(module, 9525, 5, status); },
       -201080},
      {"a module whose carrier is not stored",
       [&] { writer.setAttributeString(module, 9524, tCaseInsensitiveWString(u"KDM9"), status); }, -201050},
      {"an attribute that a carrier may not carry", [&] { writer.setAttributeU32(carrier, 9525, 1, status); },
       -201040},
  };
  for (const auto& [change, apply, code] : cases) {
    apply();
    ASSERT_EQ(status.code, 0) << change;
    tStatus2 saving;
    writer.save(saving);
    EXPECT_EQ(saving.code, code) << change;
    writer.revert(status);
    ASSERT_EQ(status.code, 0) << change;
  }
}

TEST_F(Configuration, TwoModulesInOneSlotOfCarriersWhoseNamesDifferInCaseAreRefused) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("slot.ini")), status);
  const tConfiguration made = buildCabledCarrier(writer, 1, {kModuleV10, kModuleT20}, status);
  writer.setAttributeU32(made.modules[1], 9525, 1, status);
  writer.setAttributeString(made.modules[1], 9524, tCaseInsensitiveWString(u"kdm1"), status);
  ASSERT_EQ(status.code, 0);
  writer.save(status);
  EXPECT_EQ(status.code, -201033);
}

TEST_F(Configuration, AddingAModuleNamesItAfterTheCarrierOrTakesOverTheNameOfTheOneItReplaces) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("add.ini")), status);
  const tConfiguration made = buildCabledCarrier(writer, 1, {}, status);
  writer.setName(made.carrier, tCaseInsensitiveWString(u"Carrier7"), 0, status);
  nStorageSessionKDM::addKDMModule(writer, made.carrier, tCaseInsensitiveWString(u"KDM-V10"), 3, status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID first = find(writer, KDMModule, u"Carrier7Mod3");
  EXPECT_EQ(writer.getAttributeU32(first, 8906, status), 1u);
  EXPECT_EQ(writer.getAttributeU32(first, 8989, status), 30132u);
  writer.setName(first, tCaseInsensitiveWString(u"Probe"), 0, status);
  nStorageSessionKDM::addKDMModule(writer, made.carrier, tCaseInsensitiveWString(u"kdm-t20"), 3, status);
  ASSERT_EQ(status.code, 0);
  std::vector<tSSGUID> modules;
  writer.appendObjectsForStorageClass(KDMModule, modules, status);
  ASSERT_EQ(modules.size(), 1u) << "the old module is gone";
  EXPECT_EQ(text(writer, modules[0], 9553), tCaseInsensitiveWString(u"Probe"));
  EXPECT_EQ(text(writer, modules[0], 1585), tCaseInsensitiveWString(u"kdm-t20")) << "the caller's text";
  // A free slot whose default name is taken counts the number up.
  nStorageSessionKDM::addKDMModule(writer, made.carrier, tCaseInsensitiveWString(u"KDM-V10"), 4, status);
  writer.setName(find(writer, KDMModule, u"Carrier7Mod4"), tCaseInsensitiveWString(u"Carrier7Mod2"), 0,
                 status);
  nStorageSessionKDM::addKDMModule(writer, made.carrier, tCaseInsensitiveWString(u"KDM-V10"), 2, status);
  EXPECT_EQ(writer.getAttributeU32(find(writer, KDMModule, u"Carrier7Mod3"), 9525, status), 2u);
  EXPECT_EQ(status.code, 0);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Configuration, AModuleAddedToARealCarrierStoresAZeroSimulatedFlag) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("real.ini")), status);
  const tSSGUID real = nStorageSessionMultiClass::createProduct(writer, kCarrier8, 0, status);
  const tSSGUID simulated = nStorageSessionMultiClass::createProduct(writer, kCarrier8, 1, status);
  nStorageSessionKDM::addKDMModule(writer, real, tCaseInsensitiveWString(u"KDM-V10"), 1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(writer.getAttributeU32(find(writer, KDMModule, u"KDM1Mod1"), 8906, status), 0u);
  EXPECT_EQ(status.code, 0) << "a carrier without the flag is no failure";
  // The carrier's flag is its own attribute, whatever the status already holds.
  const tStorageSessionClassReaderKDMCarrier questions;
  tStatus2 failed;
  nStorageSessionKDM::addKDMModule(writer, real, tCaseInsensitiveWString(u"no such module"), 2, failed);
  EXPECT_EQ(failed.code, -223835) << "no class has the product, and the all-zero class has no number";
  std::vector<tSSGUID> modules;
  writer.appendObjectsForStorageClass(KDMModule, modules, status);
  EXPECT_EQ(modules.size(), 1u);
  EXPECT_EQ(questions.isSimulated(writer, simulated, failed), 1u);
  EXPECT_EQ(questions.isSimulated(writer, real, failed), 0u);
  EXPECT_EQ(failed.code, -223835);
}

TEST_F(Configuration, ModuleProductsAreListedBySlotTypeWithTheirSupportFigures) {
  tStatus2 status;
  tStorageSessionReaderWithLock reader(open(file("list.ini")), status);
  std::vector<tCaseInsensitiveWString> products{tCaseInsensitiveWString(u"stale")};
  nStorageSessionKDM::getSupportedKDMModules(reader, 15, products, status);
  EXPECT_EQ(products, std::vector<tCaseInsensitiveWString>{tCaseInsensitiveWString(u"KDM-T20")});
  nStorageSessionKDM::getSupportedKDMModules(reader, 7, products, status);
  EXPECT_TRUE(products.empty());
  std::uint32_t first = 9, second = 9, third = 9;
  nStorageSessionKDM::getKDMModuleAISupportCapabilities(reader, tCaseInsensitiveWString(u"KDM-S2"), first,
                                                        second, third, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ((std::vector<std::uint32_t>{first, second, third}), (std::vector<std::uint32_t>{0, 1, 0}));
}

TEST_F(Configuration, ThePowerModuleIsOverloadedWhenTheOthersDrawMoreThanItDelivers) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("power.ini")), status);
  // Each V10 draws 1.5 on the second supply; the power module delivers 3.
  const tConfiguration made = buildCabledCarrier(writer, 1, {kModuleV10, kModuleV10}, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(nStorageSessionKDM::isKDMModelUPowerModuleOverloaded(writer, made.carrier, 8, status), 1u)
      << "an empty power slot delivers nothing";
  nStorageSessionMultiClass::createModuleProduct(writer, kPowerModule, made.carrier, 8, status);
  EXPECT_EQ(nStorageSessionKDM::isKDMModelUPowerModuleOverloaded(writer, made.carrier, 8, status), 0u);
  nStorageSessionMultiClass::createModuleProduct(writer, kModuleT20, made.carrier, 3, status);
  EXPECT_EQ(nStorageSessionKDM::isKDMModelUPowerModuleOverloaded(writer, made.carrier, 8, status), 1u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(nStorageSessionKDM::isKDMModelUPowerModuleOverloaded(writer, made.carrier, 2, status), 0u);
  EXPECT_EQ(status.code, -229750) << "slot 2 cannot hold the power module";
}

TEST_F(Configuration, TheDualStageRulesPairEachUpperSlotWithTheSlotEightBelow) {
  const struct {
    std::vector<std::pair<tSSGUID, std::uint32_t>> modules;
    std::uint32_t slot;
    std::int32_t code;
    std::vector<std::int64_t> reported;
  } cases[] = {
      {{{kModuleS2, 12}}, 12, -201328, {5}},
      {{{kModuleT20, 4}}, 12, -201326, {5}},
      {{{kModuleV10, 4}}, 12, 0, {}},
      {{{kModuleV10, 4}, {kModuleS2, 12}}, 12, 0, {}},
      {{{kModuleT20, 4}, {kModuleS2, 12}}, 12, -201327, {13, 5}},
      {{{kModuleV10, 4}, {kModuleV10, 12}}, 12, -201325, {13}},
      {{{kModuleS2, 4}}, 4, 0, {}},
  };
  for (const auto& [modules, slot, code, reported] : cases) {
    closeAll();
    std::filesystem::remove(file("stages.ini"));
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(file("stages.ini")), status);
    const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kCarrier16D, 1, status);
    for (const auto& [moduleClass, moduleSlot] : modules)
      nStorageSessionMultiClass::createModuleProduct(writer, moduleClass, carrier, moduleSlot, status);
    ASSERT_EQ(status.code, 0);
    nStorageSessionKDM::verifyKDMDualStageSlotConfiguration(writer, carrier, slot, status);
    EXPECT_EQ(status.code, code) << slot;
    EXPECT_EQ(numbersOf(status, 288), reported) << code;
  }
}

TEST_F(Configuration, ACarrierWhoseDeviceIsGoneFailsItsCheckBeforeTheSlotRules) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("gone.ini")), status);
  const tConfiguration made = buildCabledCarrier(writer, 1, {kModuleS2}, status, kCarrier16D);
  writer.setAttributeU32(made.modules[0], 9525, 12, status);
  std::uint32_t slot = 77;
  nStorageSessionKDM::verifyKDMConfiguration(writer, made.carrier, slot, status);
  EXPECT_EQ(status.code, -201328);
  EXPECT_EQ(slot, 12u);
  status = {};
  writer.deleteObject(made.device, 0, status);
  slot = 77;
  nStorageSessionKDM::verifyKDMConfiguration(writer, made.carrier, slot, status);
  EXPECT_EQ(status.code, -201235);
  EXPECT_EQ(slot, 77u);
}

}  // namespace

namespace {

using namespace nTest;

class SecondStage : public tKDMFixture {};

TEST_F(SecondStage, OnlyAnOccupiedSecondStageSlotCanRefuseASave) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("stage.ini")), status);
  const tConfiguration made = buildCabledCarrier(writer, 1, {}, status, kCarrier16D);
  nStorageSessionMultiClass::createModuleProduct(writer, kModuleT20, made.carrier, 4, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 alone;
  nStorageSessionKDM::verifyKDMDualStageSlotConfiguration(writer, made.carrier, 12, alone);
  EXPECT_EQ(alone.code, -201326) << "asked for its slot, the lone first-stage module fails";
  writer.save(status);
  EXPECT_EQ(status.code, 0) << "but a save checks only the slots that hold a module";
  const tSSGUID carrier = find(writer, tStorageClass::KDMCarrier, u"KDM1");
  nStorageSessionMultiClass::createModuleProduct(writer, kModuleS2, carrier, 13, status);
  // The rules are the carrier's: they run when the carrier itself is saved again.
  writer.setAttributeU32(carrier, 9558, 0, status);
  ASSERT_EQ(status.code, 0);
  writer.save(status);
  EXPECT_EQ(status.code, -201328);
  EXPECT_EQ(numbersOf(status, 288), std::vector<std::int64_t>{6});
}

}  // namespace
