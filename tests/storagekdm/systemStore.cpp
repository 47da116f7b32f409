// Carriers and modules in the configuration store, through sessions of the local store and through their
// class accessors.

#include <algorithm>

#include "fixture.h"
#include "qwavl/tValue.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nTest;
using enum tStorageClass;
using nQWAVL100::tValue;
using tBroker = tStorageSessionBuilderAndBroker;

template <class T>
T get(const tPropertyBag& bag, tAttributeID id, T fallback = {}) {
  tStatus2 status;
  T value = fallback;
  return bag.findTypedAttribute(id, value, status) ? value : fallback;
}

class SystemStore : public tKDMFixture {
 protected:
  void SetUp() override {
    tStatus2 status;
    system = tBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tBroker::releaseSession(system, status);
    tKDMFixture::TearDown();
  }
  void reopen() {
    tStatus2 status;
    tBroker::releaseSession(system, status);
    tBroker::clearCacheAndGetReferenceCount(status);
    system = tBroker::getSession(tURL(), status);
  }
  /// The fixture's cabled carrier with a V10 in slot 1 and a T20 in slot 3, saved in the local store; the
  /// GUIDs after the save.
  tConfiguration saveCabledCarrier() {
    tStatus2 status;
    {
      tStorageSessionWriterWithLock writer(system, status);
      const tConfiguration made = buildCabledCarrier(writer, 1, {kModuleV10}, status);
      nStorageSessionMultiClass::createModuleProduct(writer, kModuleT20, made.carrier, 3, status);
      writer.save(status);
    }
    EXPECT_EQ(status.code, 0);
    tStorageSessionReaderWithLock reader(system, status);
    return {find(reader, Device, u"Dev1"),
            find(reader, KDMCarrier, u"KDM1"),
            {find(reader, KDMModule, u"KDM1Mod1"), find(reader, KDMModule, u"KDM1Mod3")}};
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

TEST_F(SystemStore, ASavedCarrierAndItsModulesReadBackInANewSession) {
  const tConfiguration saved = saveCabledCarrier();
  ASSERT_FALSE(saved.modules[1].isNull());
  reopen();
  tStatus2 status;
  tStorageSessionReaderWithLock reader(system, status);
  EXPECT_EQ(find(reader, KDMCarrier, u"KDM1"), saved.carrier);
  tPropertyBag bag;
  reader.getProperties(saved.carrier, bag, status);
  EXPECT_EQ(get<tSSGUID>(bag, 10688), kCarrier8);
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9533), tCaseInsensitiveWString(u"KDM-8"));
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9535), tCaseInsensitiveWString(u"Dev1"));
  EXPECT_EQ(get<std::uint32_t>(bag, 9558, 9), 0u);
  EXPECT_EQ(get<std::uint32_t>(bag, 10687), 1u);
  EXPECT_FALSE(bag.contains(10941)) << "carrier type 1 is left out";
  reader.getProperties(saved.modules[1], bag, status);
  EXPECT_EQ(get<tSSGUID>(bag, 10688), kModuleT20);
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 1585), tCaseInsensitiveWString(u"KDM-T20"));
  EXPECT_EQ(get<tCaseInsensitiveWString>(bag, 9524), tCaseInsensitiveWString(u"KDM1"));
  EXPECT_EQ(get<std::uint32_t>(bag, 9525), 3u);
  EXPECT_EQ(get<std::uint32_t>(bag, 8906), 1u) << "the carrier's simulated state";
  std::vector<tSSGUID> children, dependencies;
  reader.getChildren(saved.carrier, children, status);
  EXPECT_EQ(children.size(), 2u);
  reader.getDependencies(saved.carrier, dependencies, status);
  EXPECT_EQ(dependencies, std::vector<tSSGUID>{saved.device});
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, ARenamedDeviceIsTheOneThatTheStoredCarrierIsCabledTo) {
  const tConfiguration saved = saveCabledCarrier();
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
  EXPECT_EQ(local->getKDMConfiguration().getKDMConnectorBlockDigitizer(saved.carrier, status), saved.device);
  reopen();
  tStorageSessionReaderWithLock reader(system, status);
  EXPECT_EQ(text(reader, saved.carrier, 9535), tCaseInsensitiveWString(u"Oven"));
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, ARefusedBagLeavesTheStoredCarrierAndModuleAsTheyWere) {
  const tConfiguration saved = saveCabledCarrier();
  tStatus2 status;
  tDirect direct(status);
  ASSERT_EQ(status.code, 0);
  const iStorageClassAccessorZYS& carriers =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), saved.carrier, status);
  const iStorageClassAccessorZYS& modules =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), saved.modules[0], status);
  ASSERT_EQ(carriers.getStorageClass(status), KDMCarrier);
  ASSERT_EQ(modules.getStorageClass(status), KDMModule);
  tPropertyBag carrierBag, moduleBag;
  carriers.getProperties(direct.context(), saved.carrier, carrierBag, status);
  modules.getProperties(direct.context(), saved.modules[0], moduleBag, status);
  ASSERT_EQ(status.code, 0);
  const auto renamed = [&](tPropertyBag bag, tAttributeID name) {
    tStatus2 setting;
    bag.setValue(name, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Renamed")), setting);
    return bag;
  };
  const auto with = [](tPropertyBag bag, tAttributeID id, auto value) {
    tStatus2 setting;
    bag.setValue(id, tValue<decltype(value)>(value), setting);
    return bag;
  };
  const auto without = [](tPropertyBag bag, tAttributeID id) {
    bag.removeAttribute(id);
    return bag;
  };
  const struct {
    const char* what;
    const iStorageClassAccessorZYS& accessor;
    tSSGUID object;
    tPropertyBag bag;
  } cases[] = {
      {"a carrier without its type", carriers, saved.carrier, without(renamed(carrierBag, 9552), 9533)},
      {"a carrier of another type", carriers, saved.carrier,
       with(renamed(carrierBag, 9552), 9533, tCaseInsensitiveWString(u"KDM-16D"))},
      {"a real carrier", carriers, saved.carrier, without(renamed(carrierBag, 9552), 10687)},
      {"a module without its type", modules, saved.modules[0], without(renamed(moduleBag, 9553), 1585)},
      {"a module in another slot", modules, saved.modules[0],
       with(renamed(moduleBag, 9553), 9525, std::uint32_t{2})},
      {"a module of another carrier", modules, saved.modules[0],
       with(renamed(moduleBag, 9553), 9524, tCaseInsensitiveWString(u"KDM2"))},
  };
  for (const auto& [what, accessor, object, bag] : cases) {
    tStatus2 refused;
    EXPECT_EQ(accessor.setProperties(direct.context(), object, bag, refused), tSSGUID{}) << what;
    EXPECT_EQ(refused.code, -229750) << what;
  }
  tPropertyBag after;
  carriers.getProperties(direct.context(), saved.carrier, after, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(after, 9552), tCaseInsensitiveWString(u"KDM1"));
  modules.getProperties(direct.context(), saved.modules[0], after, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(after, 9553), tCaseInsensitiveWString(u"KDM1Mod1"));
  // The carrier's name in other letters names the same carrier.
  carriers.setProperties(direct.context(), saved.carrier, with(carrierBag, 9558, std::uint32_t{0}), status);
  modules.setProperties(direct.context(), saved.modules[0],
                        with(renamed(moduleBag, 9553), 9524, tCaseInsensitiveWString(u"kdm1")), status);
  EXPECT_EQ(status.code, 0);
  tCaseInsensitiveWString display;
  direct.configuration->getDeviceConfiguration().getDevicePRXDisplayName(saved.modules[0], display, status);
  EXPECT_EQ(display.str(), u"KDM-V10: Renamed");
}

TEST_F(SystemStore, ACarrierIsShownByItsTypeAndItsQuotedName) {
  const tConfiguration saved = saveCabledCarrier();
  tStatus2 status;
  tDirect direct(status);
  const iStorageClassAccessorZYS& carriers =
      iStorageClassAccessorZYS::getAccessorForObject(direct.context(), saved.carrier, status);
  tPropertyBag bag;
  carriers.getProperties(direct.context(), saved.carrier, bag, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    std::u16string_view name, shown;
  } cases[] = {{u"Rack 2", u"KDM-8: \"Rack 2\""}, {u"", u"KDM-8: \"\""}};
  for (const auto& [name, shown] : cases) {
    bag.removeAttribute(9552);
    bag.setValue(9552, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(name)), status);
    EXPECT_EQ(carriers.setProperties(direct.context(), saved.carrier, bag, status), saved.carrier);
    std::u16string stored, text;
    const auto object = openZYSObject(direct.store, saved.carrier, status);
    getZYSStringProperty(object.get(), 0xB8C00022, stored, status);
    getZYSStringProperty(object.get(), 0xB8C0000B, text, status);
    EXPECT_EQ(stored, name) << narrow(shown);
    EXPECT_EQ(text, shown) << narrow(shown);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(SystemStore, AddedCarriersAndModulesAreRemovedAgainWhenTheirWriteFails) {
  tStatus2 status;
  tDirect direct(status);
  const iStorageClassAccessorZYS& carriers =
      iStorageClassAccessorZYS::getAccessorForStorageClass(KDMCarrier, status);
  const iStorageClassAccessorZYS& modules =
      iStorageClassAccessorZYS::getAccessorForStorageClass(KDMModule, status);
  tPropertyBag carrierBag;
  carrierBag.setValue(9552, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Rack")), status);
  carrierBag.setValue(9533, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"KDM-8")), status);
  carrierBag.setValue(10687, tValue<std::uint32_t>(1), status);
  carrierBag.setValue(10941, tValue<std::int32_t>(3), status);
  const tSSGUID carrier = carriers.addObject(direct.context(), carrierBag, status);
  ASSERT_EQ(status.code, 0);
  nQWTVC100::tKDMConfiguration& kdm = direct.configuration->getKDMConfiguration();
  EXPECT_EQ(kdm.isCarrierSimulated(carrier, status), 1u);
  tPropertyBag read;
  carriers.getProperties(direct.context(), carrier, read, status);
  EXPECT_EQ(get<std::int32_t>(read, 10941), 3);
  tPropertyBag moduleBag;
  moduleBag.setValue(9553, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Probe")), status);
  moduleBag.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"KDM-S2")), status);
  moduleBag.setValue(9524, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"rack")), status);
  const tSSGUID module = modules.addObject(direct.context(), moduleBag, status);
  ASSERT_EQ(status.code, 0);
  modules.getProperties(direct.context(), module, read, status);
  EXPECT_EQ(get<std::uint32_t>(read, 9525), 1u) << "without 9525 the module goes into slot 1";
  EXPECT_EQ(get<tCaseInsensitiveWString>(read, 9553), tCaseInsensitiveWString(u"Probe"));

  // A carrier bag whose name is of the wrong kind fails only once the carrier is made, which is then
  // removed again; a module bag without its type makes no module.
  tStatus2 refused;
  tPropertyBag numbered = carrierBag;
  numbered.removeAttribute(9552);
  numbered.setValue(9552, tValue<std::uint32_t>(2), refused);
  EXPECT_EQ(carriers.addObject(direct.context(), numbered, refused), tSSGUID{});
  EXPECT_EQ(refused.code, -89000);
  std::vector<tSSGUID> listed;
  kdm.getSavedKDMConnectorBlocks(listed, status);
  EXPECT_EQ(listed, std::vector<tSSGUID>{carrier});
  tPropertyBag untyped = moduleBag;
  untyped.removeAttribute(1585);
  EXPECT_EQ(modules.addObject(direct.context(), untyped, refused = {}), tSSGUID{});
  EXPECT_EQ(refused.code, -229750);
  tPropertyBag misnamed = moduleBag;
  misnamed.removeAttribute(9553);
  misnamed.setValue(9553, tValue<std::uint32_t>(7), status);
  misnamed.setValue(9525, tValue<std::uint32_t>(2), status);
  EXPECT_EQ(modules.addObject(direct.context(), misnamed, refused = {}), tSSGUID{});
  EXPECT_EQ(refused.code, -89000);
  std::vector<tSSGUID> devices;
  direct.configuration->getDeviceConfiguration().getConfiguredDevices(devices, status);
  EXPECT_EQ(std::count(devices.begin(), devices.end(), module), 1) << "the first module stays";
  tStatus2 slotStatus;
  kdm.removeKDMModule(carrier, 1, slotStatus);
  EXPECT_EQ(slotStatus.code, -50150) << "slot 2 was emptied again";
  // An object that the store does not hold gives the store's code.
  tPropertyBag unknown;
  carriers.getProperties(direct.context(), tSSGUID{0x1234}, unknown, refused = {});
  EXPECT_EQ(static_cast<std::uint32_t>(refused.code), 0x80040303u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
