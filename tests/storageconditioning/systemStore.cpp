// Chassis and modules in the configuration store, through sessions of the local store and through their
// class accessors.

#include "fixture.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwmsai/hardware/conditioningHardware.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/reportItems.h"

namespace {

using namespace nTest;
using enum tStorageClass;
using tBroker = tStorageSessionBuilderAndBroker;

template <class T>
T get(const tPropertyBag& bag, tAttributeID id, T fallback = {}) {
  tStatus2 status;
  T value = fallback;
  return bag.findTypedAttribute(id, value, status) ? value : fallback;
}

class SystemStore : public tConditioningFixture {
 protected:
  void SetUp() override {
    tStatus2 status;
    system = tBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tBroker::releaseSession(system, status);
    tConditioningFixture::TearDown();
  }
  /// The cabled chassis of the fixture, saved in the local store; the names' GUIDs after the save.
  tConfiguration saveCabledChassis() {
    tStatus2 status;
    {
      tStorageSessionWriterWithLock writer(system, status);
      buildCabledChassis(writer, status);
      writer.save(status);
    }
    EXPECT_EQ(status.code, 0);
    tStorageSessionReaderWithLock reader(system, status);
    return {find(reader, Device, u"Dev1"), find(reader, LMBRChassis, u"LM1"),
            find(reader, LMBRModule, u"LM1Mod1")};
  }
  /// A class accessor's view of the local store.
  struct tDirect {
    tURL local;
    nZYS::IzysStorage* store = nullptr;
    nQWTVC100::tTVCConfiguration* configuration = nullptr;
    tZYSAccessorContext context() const { return {&local, store, configuration, nullptr}; }
    explicit tDirect(tStatus2& status) {
      store = tZYSStorageBroker::createStorage(local, status);
      configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
    }
    ~tDirect() {
      tStatus2 closing;
      nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
      if (store) store->release();
    }
  };
  iStorageSession* system = nullptr;
};

TEST_F(SystemStore, ASavedChassisAndModuleReadBackInANewSession) {
  const tConfiguration saved = saveCabledChassis();
  ASSERT_FALSE(saved.module.isNull());
  tStatus2 status;
  tBroker::releaseSession(system, status);
  tBroker::clearCacheAndGetReferenceCount(status);
  system = tBroker::getSession(tURL(), status);
  tStorageSessionReaderWithLock reader(system, status);
  const tSSGUID chassis = find(reader, LMBRChassis, u"LM1");
  const tSSGUID module = find(reader, LMBRModule, u"LM1Mod1");
  EXPECT_EQ(chassis, saved.chassis);
  tPropertyBag bag;
  reader.getProperties(chassis, bag, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9526), tCaseInsensitiveWString(u"LMX-4"));
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9529), tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(get<std::uint32_t>(bag, 9530), 1u) << "the slot cabled to the communicating device";
  EXPECT_EQ(get<std::int32_t>(bag, 9531), 13607);
  EXPECT_EQ(get<std::uint32_t>(bag, 10686), 1u);
  tSSGUID classID;
  reader.getClassIDForObject(chassis, classID, status);
  EXPECT_EQ(classID, kChassis4);
  reader.getProperties(module, bag, status);
  EXPECT_EQ(get<tSSGUID>(bag, 10688), kModule770);
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9508), tCaseInsensitiveWString(u"LM1"));
  EXPECT_EQ(get<std::uint32_t>(bag, 9509), 1u);
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9510), tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9511), tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(get<std::int32_t>(bag, 9512), 13601);
  EXPECT_EQ(get<std::int32_t>(bag, 9513), 13602);
  EXPECT_EQ(get<std::uint32_t>(bag, 8906), 1u);
  tSSGUID parent;
  reader.getParent(module, parent, status);
  EXPECT_EQ(parent, chassis);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, ARenamedDeviceIsTheOneThatTheStoredChassisAndModuleName) {
  const tConfiguration saved = saveCabledChassis();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(system, status);
    writer.setName(saved.device, tCaseInsensitiveWString(u"Oven"), 1, status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  nQWTVC100::tTVCConfiguration* local = nQWMSAI100::getTVCConfigInstance(std::uint32_t{0}, status);
  EXPECT_EQ(local->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(tCaseInsensitiveWString(u"Oven"),
                                                                            status),
            saved.device);
  tSSGUID communicator;
  std::uint32_t number = 0;
  tCaseInsensitiveWString name;
  local->getLMBRConfiguration().getChassisParameters(saved.chassis, number, name, communicator, status);
  EXPECT_EQ(communicator, saved.device);
  tBroker::releaseSession(system, status);
  tBroker::clearCacheAndGetReferenceCount(status);
  system = tBroker::getSession(tURL(), status);
  tStorageSessionReaderWithLock reader(system, status);
  EXPECT_EQ(text(reader, saved.chassis, 9529), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(text(reader, saved.module, 9510), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(text(reader, saved.module, 9511), tCaseInsensitiveWString(u"Oven"));
  std::vector<tSSGUID> dependencies;
  reader.getDependencies(saved.chassis, dependencies, status);
  EXPECT_EQ(dependencies, std::vector<tSSGUID>{saved.device});
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, ARefusedBagLeavesTheStoredChassisAndModuleAsTheyWere) {
  const tConfiguration saved = saveCabledChassis();
  tStatus2 status;
  tDirect direct(status);
  ASSERT_EQ(status.code, 0);
  const iStorageClassAccessorZYS& chassisAccessor =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), saved.chassis, status);
  const iStorageClassAccessorZYS& moduleAccessor =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), saved.module, status);
  ASSERT_EQ(chassisAccessor.getStorageClass(status), LMBRChassis);
  ASSERT_EQ(moduleAccessor.getStorageClass(status), LMBRModule);
  tPropertyBag chassisBag, moduleBag;
  chassisAccessor.getProperties(direct.context(), saved.chassis, chassisBag, status);
  moduleAccessor.getProperties(direct.context(), saved.module, moduleBag, status);
  ASSERT_EQ(status.code, 0);

  // Without the communication mode nothing of a renamed chassis is written.
  tPropertyBag withoutMode = chassisBag;
  withoutMode.removeAttribute(9531);
  withoutMode.setValue(9552, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Renamed")), status);
  withoutMode.setValue(9528, tValue<std::uint32_t>(9), status);
  tStatus2 refused;
  EXPECT_EQ(chassisAccessor.setProperties(direct.context(), saved.chassis, withoutMode, refused), tSSGUID{});
  EXPECT_EQ(refused.code, -201266);
  // Another type, and another slot of the module, are refused as well.
  tPropertyBag otherType = chassisBag;
  otherType.setValue(9526, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"LMX-12")), status);
  chassisAccessor.setProperties(direct.context(), saved.chassis, otherType, refused = {});
  EXPECT_EQ(refused.code, -229750);
  tPropertyBag otherSlot = moduleBag;
  otherSlot.setValue(9509, tValue<std::uint32_t>(2), status);
  otherSlot.setValue(9553, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Renamed")), status);
  moduleAccessor.setProperties(direct.context(), saved.module, otherSlot, refused = {});
  EXPECT_EQ(refused.code, -229750);

  tPropertyBag after;
  chassisAccessor.getProperties(direct.context(), saved.chassis, after, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(after, 9552), tCaseInsensitiveWString(u"LM1"));
  EXPECT_EQ(get<std::uint32_t>(after, 9528), 0u);
  moduleAccessor.getProperties(direct.context(), saved.module, after, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(after, 9553), tCaseInsensitiveWString(u"LM1Mod1"));
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, AChassisIsAddedByItsProductNumberAndAFailedAddLeavesNone) {
  tStatus2 status;
  tDirect direct(status);
  const iStorageClassAccessorZYS& accessor =
      iStorageClassAccessorZYS::getAccessorForStorageClass(LMBRChassis, status);
  tPropertyBag bag;
  bag.setValue(9552, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Rack")), status);
  bag.setValue(9527, tValue<std::uint32_t>(30111), status);
  bag.setValue(9531, tValue<std::int32_t>(13608), status);
  bag.setValue(10686, tValue<std::uint32_t>(1), status);
  const tSSGUID added = accessor.addObject(direct.context(), bag, status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag read;
  accessor.getProperties(direct.context(), added, read, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(read, 9526), tCaseInsensitiveWString(u"LMX-12"));
  EXPECT_EQ(get<std::int32_t>(read, 9531), 13608);
  EXPECT_EQ(get<std::uint32_t>(read, 10686), 1u);
  EXPECT_FALSE(read.contains(9530)) << "only the slot mode has a slot";

  // Without the mode the new chassis is written no further and removed again.
  tPropertyBag withoutMode = bag;
  withoutMode.removeAttribute(9531);
  tStatus2 refused;
  EXPECT_EQ(accessor.addObject(direct.context(), withoutMode, refused), tSSGUID{});
  EXPECT_EQ(refused.code, -201266);
  std::vector<tSSGUID> chassis;
  direct.configuration->getLMBRConfiguration().getSavedLMBRChassis(chassis, status);
  EXPECT_EQ(chassis, std::vector<tSSGUID>{added});
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, TheOffsetListKeepsOneEntryPerSlot) {
  // The accessors refuse a slot beyond the list; the hardware configuration never lets the list be shorter.
  const tConfiguration saved = saveCabledChassis();
  tStatus2 status;
  tDirect direct(status);
  nQWTVC100::tLMBRConfiguration& lmbr = direct.configuration->getLMBRConfiguration();
  const tSSGUID added = lmbr.addModule(saved.chassis, 3, kModule772, status);
  std::vector<std::int32_t> offsets;
  lmbr.getCabledChannelOffsets(saved.chassis, offsets, status);
  ASSERT_EQ(offsets.size(), 4u);
  tStatus2 shorter;
  lmbr.setCabledChannelOffsets(saved.chassis, {0, 0, 0}, shorter);
  EXPECT_EQ(shorter.code, -50150) << "the list keeps one entry per slot";
  ASSERT_EQ(status.code, 0);
  const iStorageClassAccessorZYS& accessor =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), added, status);
  tPropertyBag bag;
  accessor.getProperties(direct.context(), added, bag, status);
  EXPECT_EQ(get<std::uint32_t>(bag, 9509), 4u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

TEST_F(SystemStore, ChassisAndModulesAddedAndRemovedByNameInThisMachinesConfiguration) {
  const tConfiguration saved = saveCabledChassis();
  tStatus2 status;
  nQWMSAI100::MAPIHardwareInvokeAddLMBRChassis(tCaseInsensitiveWString(u"LMX-12"),
                                               tCaseInsensitiveWString(u"Rack"), 2,
                                               tCaseInsensitiveWString(u"Dev1"), 0, status);
  nQWMSAI100::MAPIHardwareInvokeAddLMBRModule(
      tCaseInsensitiveWString(u"LMC-770"), tCaseInsensitiveWString(u"Rack"), 3,
      tCaseInsensitiveWString(u"RackMod"), tCaseInsensitiveWString(u"Dev1"), 1,
      tCaseInsensitiveWString(u"QW LTB-30 Terminal Block"), status);
  ASSERT_EQ(status.code, 0);
  nQWTVC100::tTVCConfiguration* local = nQWMSAI100::getTVCConfigInstance(std::uint32_t{0}, status);
  nQWTVC100::tLMBRConfiguration& lmbr = local->getLMBRConfiguration();
  const tSSGUID rack =
      lmbr.getChassisConfigurationGUIDFromChassisIdentifier(tCaseInsensitiveWString(u"Rack"), status);
  std::uint32_t number = 0;
  tCaseInsensitiveWString name;
  tSSGUID communicator;
  lmbr.getChassisParameters(rack, number, name, communicator, status);
  EXPECT_EQ(number, 2u);
  EXPECT_EQ(communicator, saved.device);
  EXPECT_EQ(lmbr.getNumSlots(rack, status), 12u);
  const tSSGUID module = local->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(
      tCaseInsensitiveWString(u"RackMod"), status);
  EXPECT_EQ(lmbr.getModuleSlot(rack, module, status), 4u);
  EXPECT_EQ(lmbr.getCabledDevice(rack, 3, status), saved.device);
  EXPECT_EQ(lmbr.getModuleDigitizationMode(rack, 3, status), 1);
  std::vector<tSSGUID> accessories;
  local->getDeviceConfiguration().getAllAccessoryConfigurations(accessories, status);
  ASSERT_EQ(accessories.size(), 1u);
  EXPECT_EQ(
      local->getDeviceConfiguration().getAccessoryConfigurationConnectedDevice(accessories.front(), status),
      module);
  ASSERT_EQ(status.code, 0);

  nQWMSAI100::MAPIHardwareInvokeDeleteLMBRModule(tCaseInsensitiveWString(u"Rack"), 3, status);
  EXPECT_EQ(lmbr.getModuleDigitizationMode(rack, 3, status), 0);
  tStatus2 gone;
  local->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(tCaseInsensitiveWString(u"RackMod"), gone);
  EXPECT_EQ(gone.code, -200220);
  nQWMSAI100::MAPIHardwareInvokeDeleteLMBRChassis(tCaseInsensitiveWString(u"Rack"), status);
  lmbr.getChassisConfigurationGUIDFromChassisIdentifier(tCaseInsensitiveWString(u"Rack"), gone = {});
  EXPECT_EQ(gone.code, -200220);
  EXPECT_EQ(status.code, 0);

  // An unknown type stops the sequence before any chassis is made.
  tStatus2 unknown;
  nQWMSAI100::MAPIHardwareInvokeAddLMBRChassis(tCaseInsensitiveWString(u"LMX-99"),
                                               tCaseInsensitiveWString(u"Nope"), 0,
                                               tCaseInsensitiveWString(u"Dev1"), 0, unknown);
  EXPECT_EQ(unknown.code, -50150);
  std::vector<tSSGUID> chassis;
  lmbr.getSavedLMBRChassis(chassis, status);
  EXPECT_EQ(chassis, std::vector<tSSGUID>{saved.chassis});
}

TEST_F(SystemStore, AChassisIsNotGivenANameThatAnotherChassisHolds) {
  saveCabledChassis();
  tStatus2 status;
  nQWMSAI100::MAPIHardwareInvokeAddLMBRChassis(tCaseInsensitiveWString(u"LMX-12"),
                                               tCaseInsensitiveWString(u"Rack"), 2,
                                               tCaseInsensitiveWString(u"Dev1"), 0, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 taken;
  nQWMSAI100::MAPIHardwareInvokeAddLMBRChassis(tCaseInsensitiveWString(u"LMX-12"),
                                               tCaseInsensitiveWString(u"RACK"), 5,
                                               tCaseInsensitiveWString(u"Dev1"), 0, taken);
  EXPECT_EQ(taken.code, -201028);
  EXPECT_EQ(nTest::reportedText(taken, 287), u"RACK");
  // The name still finds the chassis that held it.
  nQWTVC100::tTVCConfiguration* local = nQWMSAI100::getTVCConfigInstance(std::uint32_t{0}, status);
  nQWTVC100::tLMBRConfiguration& lmbr = local->getLMBRConfiguration();
  const tSSGUID rack =
      lmbr.getChassisConfigurationGUIDFromChassisIdentifier(tCaseInsensitiveWString(u"rack"), status);
  std::uint32_t number = 0;
  tCaseInsensitiveWString name;
  tSSGUID communicator;
  lmbr.getChassisParameters(rack, number, name, communicator, status);
  EXPECT_EQ(number, 2u);
  EXPECT_EQ(name.str(), u"Rack");
  // Its own name, in another case, is no clash.
  lmbr.setChassisParameters(rack, 3, tCaseInsensitiveWString(u"RACK"), communicator, status);
  lmbr.getChassisParameters(rack, number, name, communicator, status);
  EXPECT_EQ(name.str(), u"RACK");
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, TheHostsConfigurationSaysWhichChassisArePXIAndTakeModulesFromBehind) {
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(system, status);
    nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
    nStorageSessionMultiClass::createProduct(writer, kChassis12, 1, status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionReaderWithLock reader(system, status);
    // The catalogue's twelve-slot chassis sits on the PXI bus and is cabled from behind; the four-slot one
    // is neither.
    const struct {
      const char16_t* name;
      std::uint32_t pxi, fromBehind;
    } cases[] = {{u"LM1", 0, 0}, {u"LM2", 1, 1}};
    for (const auto& [name, pxi, fromBehind] : cases) {
      const tSSGUID chassis = find(reader, LMBRChassis, name);
      EXPECT_EQ(nStorageSessionLMBR::isPXIChassis(reader, chassis, status), pxi) << narrow(name);
      EXPECT_EQ(nStorageSessionLMBRChassis::supportsCablingFromBehind(reader, chassis, status), fromBehind)
          << narrow(name);
      EXPECT_EQ(status.code, 0) << narrow(name);
    }
    // A chassis that the hardware configuration does not know is an error, and the answer is no.
    const tSSGUID unknown{0x0BADC0DE, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    tStatus2 failing;
    EXPECT_EQ(nStorageSessionLMBR::supportsCablingFromBehind(reader, unknown, failing), 0u);
    EXPECT_LT(failing.code, 0);
    EXPECT_EQ(nStorageSessionLMBRChassis::isPXIChassis(reader, unknown, failing = {}), 0u);
    EXPECT_LT(failing.code, 0);
  }
}

TEST_F(SystemStore, OffsetsModesAndJumperedSettingsMapBetweenTheBagAndTheHardwareConfiguration) {
  const tConfiguration saved = saveCabledChassis();
  tStatus2 status;
  tDirect direct(status);
  nQWTVC100::tLMBRConfiguration& lmbr = direct.configuration->getLMBRConfiguration();
  const iStorageClassAccessorZYS& accessor =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), saved.module, status);
  tPropertyBag bag;
  accessor.getProperties(direct.context(), saved.module, bag, status);
  ASSERT_EQ(status.code, 0);
  std::vector<std::int32_t> offsets, types;

  // The bag's offset setting 13603 is the configuration's offset 2; excitation types map entry by entry and
  // pass other entries unchanged.
  bag.setValue(9513, tValue<std::int32_t>(13603), status);
  bag.setValue(9517, tValue<std::vector<std::int32_t>>({10134, 10322, 5}), status);
  EXPECT_EQ(accessor.setProperties(direct.context(), saved.module, bag, status), saved.module);
  lmbr.getCabledChannelOffsets(saved.chassis, offsets, status);
  lmbr.getLMBRJumperedModuleExcitationTypeSetting(saved.module, types, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(offsets.at(0), 2);
  EXPECT_EQ(types, (std::vector<std::int32_t>{1, 0, 5}));
  tPropertyBag read;
  accessor.getProperties(direct.context(), saved.module, read, status);
  EXPECT_EQ(get<std::int32_t>(read, 9512), 13601);
  EXPECT_EQ(get<std::int32_t>(read, 9513), 13603);
  EXPECT_EQ(get<std::vector<std::int32_t>>(read, 9517), (std::vector<std::int32_t>{10134, 10322, 5}));

  // Without mode and offset the module is multiplexed at offset 0, and reads no offset.
  bag.removeAttribute(9512);
  bag.removeAttribute(9513);
  accessor.setProperties(direct.context(), saved.module, bag, status);
  EXPECT_EQ(lmbr.getModuleDigitizationMode(saved.chassis, 0, status), 0);
  lmbr.getCabledChannelOffsets(saved.chassis, offsets, status);
  EXPECT_EQ(offsets.at(0), 0);
  accessor.getProperties(direct.context(), saved.module, read, status);
  EXPECT_EQ(get<std::int32_t>(read, 9512), 13600);
  EXPECT_FALSE(read.contains(9513));

  // A filter model whose first jumpered filter is 0.0 reads no filter, but still whether it filters.
  const tSSGUID filtering = lmbr.addModule(saved.chassis, 1, kModule774, status);
  lmbr.setLMBRJumperedModuleFilterSetting(filtering, {0.0}, status);
  lmbr.setLMBRJumperedModuleBypassFilter(filtering, 0, status);
  ASSERT_EQ(status.code, 0);
  accessor.getProperties(direct.context(), filtering, read, status);
  EXPECT_FALSE(read.contains(9514));
  EXPECT_EQ(get<std::uint32_t>(read, 9515, 7), 1u);
  lmbr.setLMBRJumperedModuleFilterSetting(filtering, {4.0}, status);
  lmbr.setLMBRJumperedModuleBypassFilter(filtering, 1, status);
  accessor.getProperties(direct.context(), filtering, read, status);
  EXPECT_EQ(get<double>(read, 9514), 4.0);
  EXPECT_EQ(get<std::uint32_t>(read, 9515, 7), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
