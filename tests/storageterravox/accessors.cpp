// What the configuration store's accessor keeps of devices and banks, and what it refuses of their bags
// before anything is written.

#include <variant>
#include "fixture.h"

#include "qwavl/tValue.h"

namespace {

using namespace nTest;
using nQWAVL100::tValue;

constexpr nZYS::tTag kBanks = 0xEEC00047;
constexpr nZYS::tTag kBanksAgain = 0xEEC0000C;

tString stringIn(const tPropertyBag& bag, tAttributeID id) {
  tStatus2 status;
  tString value;
  bag.findString(id, value, status);
  return value;
}

std::uint32_t numberIn(const tPropertyBag& bag, tAttributeID id) {
  tStatus2 status;
  std::uint32_t value = 0;
  bag.findTypedAttribute(id, value, status);
  return value;
}

std::uint32_t tagOf(tStoreAccessor& store, const tSSGUID& object, nZYS::tTag tag) {
  tStatus2 status;
  return getZYSBoolProperty(openZYSObject(store.store, object, status).get(), tag, status);
}

/// Counts the objects that an accessor lists.
struct tCounter final : tObjectIDNamePairAdder {
  void add(const tObjectIDNamePair&, tStatus2&) override { ++count; }
  std::size_t count = 0;
};

template <class T>
void replace(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.removeAttribute(id);
  bag.setValue(id, tValue<T>(value), status);
}

class tTerravoxAccessor : public tTerravoxFixture {
 protected:
  void SetUp() override {
    tTerravoxFixture::SetUp();
    tStatus2 status;
    name = saveDevice(kDevice3, 1, status);
    ASSERT_EQ(status.code, 0);
    device = find(tStorageClass::TerravoxDevice, name);
    banks = banksOf(store, device, kBanks);
    ASSERT_EQ(banks.size(), 3u);
  }
  tStoreAccessor store;
  tString name;
  tSSGUID device;
  std::vector<tSSGUID> banks;
};

TEST_F(tTerravoxAccessor, ABankReportsItsDeviceNumberAndSimulationAndCarriesTheDevicesFlags) {
  tStatus2 status;
  for (std::uint32_t n = 0; n < banks.size(); ++n) {
    tPropertyBag bag;
    store.accessor->getProperties(banks[n], bag, status);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(stringIn(bag, 12657), name);
    EXPECT_EQ(stringIn(bag, 9553), tString(name.str() + u"-Bank" + std::u16string(1, u'1' + n)));
    EXPECT_EQ(stringIn(bag, 1585), tString(u"TVX-4300"));
    EXPECT_EQ(numberIn(bag, 12656), n + 1);
    EXPECT_EQ(numberIn(bag, 8906), 1u);
    EXPECT_EQ(tagOf(store, banks[n], 0x58C00046), n);
    EXPECT_EQ(tagOf(store, banks[n], 0x58C00025), 1u);
    EXPECT_EQ(tagOf(store, banks[n], 0x58C00028), 0u);
  }
  tPropertyBag bag;
  store.accessor->getProperties(device, bag, status);
  std::int32_t bus = 0;
  bag.findTypedAttribute(8998, bus, status);
  EXPECT_EQ(bus, 14828);
  EXPECT_EQ(numberIn(bag, 8906), 1u);
  EXPECT_EQ(tagOf(store, device, 0x58C00025), 1u);
  EXPECT_EQ(tagOf(store, device, 0x58C00028), 0u);
}

TEST_F(tTerravoxAccessor, BagsThatNameAnotherPlaceClassOrSimulationAreRefusedAndNothingIsWritten) {
  const struct {
    bool onBank;
    tAttributeID attribute;
    std::variant<std::uint32_t, tString, std::monostate> value;
    std::int32_t code;
  } cases[] = {
      {false, 8906, std::uint32_t{0}, -229750},      {false, 8906, std::monostate{}, -229750},
      {false, 8906, std::uint32_t{2}, -229750},      {false, 1585, tString(u"TVX-4200"), -229750},
      {false, 1585, tString(u"zMOD-9174"), -229750}, {false, 1585, std::monostate{}, -229750},
      {false, 9553, std::monostate{}, -201266},      {true, 12657, tString(u"Elsewhere"), -229750},
      {true, 12656, std::uint32_t{3}, -229750},      {true, 1585, tString(u"TVX-4200"), -229750},
      {true, 1585, std::monostate{}, -229750},       {true, 9553, std::monostate{}, -201266},
      {true, 12656, std::monostate{}, -201266},
  };
  tStatus2 status;
  for (const auto& [onBank, attribute, value, code] : cases) {
    // The first bank: a bag without a number counts as the first bank's and passes the place check.
    const tSSGUID object = onBank ? banks[0] : device;
    tPropertyBag bag;
    store.accessor->getProperties(object, bag, status);
    ASSERT_EQ(status.code, 0);
    const tString before = stringIn(bag, 9553);
    if (attribute != 9553) replace(bag, 9553, tString(u"Renamed"));
    bag.removeAttribute(attribute);
    if (auto number = std::get_if<std::uint32_t>(&value)) replace(bag, attribute, *number);
    if (auto text = std::get_if<tString>(&value)) replace(bag, attribute, *text);
    tStatus2 refused;
    EXPECT_TRUE(store.accessor->setProperties(object, bag, refused).isNull());
    EXPECT_EQ(refused.code, code) << onBank << " " << attribute;
    tPropertyBag after;
    store.accessor->getProperties(object, after, status);
    EXPECT_EQ(stringIn(after, 9553), before) << onBank << " " << attribute;
  }
}

TEST_F(tTerravoxAccessor, AFailedBankAddLeavesNeitherABankNorAListEntry) {
  tStatus2 status;
  tPropertyBag bag;
  store.accessor->getProperties(banks[1], bag, status);
  ASSERT_EQ(status.code, 0);
  bag.removeAttribute(9553);
  bag.removeAttribute(10688);
  tCounter before;
  store.accessor->appendObjectsForStorageClass(tStorageClass::TerravoxBank, before, status);
  tStatus2 refused;
  EXPECT_TRUE(store.accessor->addObject(tStorageClass::TerravoxBank, bag, refused).isNull());
  EXPECT_EQ(refused.code, -201266);
  EXPECT_EQ(banksOf(store, device, kBanks), banks);
  EXPECT_EQ(banksOf(store, device, kBanksAgain), banks);
  tCounter after;
  store.accessor->appendObjectsForStorageClass(tStorageClass::TerravoxBank, after, status);
  EXPECT_EQ(before.count, 3u);
  EXPECT_EQ(after.count, before.count);
  EXPECT_EQ(status.code, 0);
}

TEST_F(tTerravoxAccessor, AddedBanksTakeTheirPlaceByNumberAfterThoseOfTheSameNumber) {
  tStatus2 status;
  std::vector<tSSGUID> added;
  for (const std::uint32_t number : {3u, 1u, 2u}) {
    tPropertyBag bag;
    store.accessor->getProperties(banks[number - 1], bag, status);
    bag.removeAttribute(10688);
    added.push_back(store.accessor->addObject(tStorageClass::TerravoxBank, bag, status));
    ASSERT_EQ(status.code, 0) << number;
    EXPECT_EQ(tagOf(store, added.back(), 0x58C00046), number - 1);
  }
  const std::vector<tSSGUID> expected{banks[0], added[1], banks[1], added[2], banks[2], added[0]};
  EXPECT_EQ(banksOf(store, device, kBanks), expected);
  EXPECT_EQ(banksOf(store, device, kBanksAgain), expected);
}

TEST_F(tTerravoxAccessor, WrongKindsUnknownObjectsAndFailedAddsLeaveTheStoreAsItWas) {
  tStatus2 status;
  tPropertyBag deviceBefore, bankBefore;
  store.accessor->getProperties(device, deviceBefore, status);
  store.accessor->getProperties(banks[2], bankBefore, status);
  ASSERT_EQ(status.code, 0);
  tCounter devicesBefore;
  store.accessor->appendObjectsForStorageClass(tStorageClass::TerravoxDevice, devicesBefore, status);

  const struct {
    tSSGUID object;
    tAttributeID attribute;
  } wrongKinds[] = {{device, 8906}, {banks[2], 12656}, {banks[2], 12657}};
  for (const auto& [object, attribute] : wrongKinds) {
    tPropertyBag bag;
    store.accessor->getProperties(object, bag, status);
    if (attribute == 12657)
      replace(bag, attribute, std::uint32_t{7});
    else
      replace(bag, attribute, tString(u"1"));
    replace(bag, 9553, tString(u"Renamed"));
    tStatus2 refused;
    EXPECT_TRUE(store.accessor->setProperties(object, bag, refused).isNull());
    EXPECT_EQ(refused.code, -89000) << attribute;
  }
  const tSSGUID unknown{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
  tStatus2 missing;
  store.accessor->setProperties(unknown, deviceBefore, missing);
  EXPECT_EQ(missing.code, -201233);

  tPropertyBag unnamed = deviceBefore;
  unnamed.removeAttribute(9553);
  unnamed.removeAttribute(10688);
  tStatus2 refused;
  EXPECT_TRUE(store.accessor->addObject(tStorageClass::TerravoxDevice, unnamed, refused).isNull());
  EXPECT_EQ(refused.code, -201266);

  store.accessor->commit(status);
  ASSERT_EQ(status.code, 0);
  tStoreAccessor reopened;
  tCounter devicesAfter;
  reopened.accessor->appendObjectsForStorageClass(tStorageClass::TerravoxDevice, devicesAfter, status);
  EXPECT_EQ(devicesAfter.count, devicesBefore.count);
  EXPECT_EQ(banksOf(reopened, device, kBanks), banks);
  for (const auto& [object, before] : {std::pair{device, &deviceBefore}, std::pair{banks[2], &bankBefore}}) {
    tPropertyBag after;
    reopened.accessor->getProperties(object, after, status);
    for (const tAttributeID id : {9553u, 1585u, 12657u})
      EXPECT_EQ(stringIn(after, id), stringIn(*before, id)) << id;
    for (const tAttributeID id : {8906u, 12656u, 1586u})
      EXPECT_EQ(numberIn(after, id), numberIn(*before, id)) << id;
  }
  EXPECT_EQ(status.code, 0);
}

}  // namespace
