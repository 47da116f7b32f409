// What the configuration store's accessor refuses of chassis and module bags, and what it leaves stored.

#include <optional>

#include "fixture.h"
#include "qwavl/tValue.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nTest;
using nQWAVL100::tValue;
using tString = tCaseInsensitiveWString;

tString nameIn(const tPropertyBag& bag) {
  tStatus2 status;
  tString name;
  bag.findString(9553, name, status);
  return name;
}

/// The configuration-store accessor itself, as a session's save reaches it.
class tStoreAccessor {
 public:
  tStoreAccessor() {
    store = tZYSStorageBroker::createStorage(tURL(), status);
    configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
    accessor.emplace(tURL(), store, configuration, status);
  }
  ~tStoreAccessor() {
    accessor.reset();
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
    if (store) store->release();
  }
  tStatus2 status;
  nZYS::IzysStorage* store = nullptr;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  std::optional<tStorageAccessorZYS> accessor;
};

TEST_F(tModularFixture, BagsWithoutANameOrSlotAreRefusedBeforeAnythingIsWritten) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID chassis = find(tStorageClass::ZMODChassis, names[0]);
  const tSSGUID module = find(tStorageClass::ZMODModule, names[1]);
  tStoreAccessor store;
  ASSERT_EQ(store.status.code, 0);
  const struct {
    tSSGUID object;
    tAttributeID removed;
    tString name;
  } cases[] = {{chassis, 9553, names[0]}, {module, 9553, names[1]}, {module, 10680, names[1]}};
  for (const auto& [object, removed, name] : cases) {
    tPropertyBag bag;
    store.accessor->getProperties(object, bag, status);
    ASSERT_EQ(status.code, 0);
    // The name that a write would put in, had it gone ahead.
    if (removed != 9553) bag.removeAttribute(9553), bag.setValue(9553, tValue<tString>(u"Renamed"), status);
    bag.removeAttribute(removed);
    tStatus2 refused;
    EXPECT_TRUE(store.accessor->setProperties(object, bag, refused).isNull());
    EXPECT_EQ(refused.code, -201266) << removed;
    tPropertyBag after;
    store.accessor->getProperties(object, after, status);
    EXPECT_EQ(nameIn(after), name);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(tModularFixture, AChassisKeepsItsClassAndSimulationAndAModuleItsPlace) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID chassis = find(tStorageClass::ZMODChassis, names[0]);
  const tSSGUID module = find(tStorageClass::ZMODModule, names[1]);
  tStoreAccessor store;
  const struct {
    tSSGUID object;
    tAttributeID attribute;
    tValuePtr value;
  } cases[] = {
      {chassis, 1585, tValuePtr(new tValue<tString>(u"zMOD-9178"))},
      {chassis, 8906, tValuePtr(new tValue<std::uint32_t>(0))},
      {module, 1585, tValuePtr(new tValue<tString>(u"ZM-9263"))},
      {module, 10679, tValuePtr(new tValue<tString>(u"Elsewhere"))},
      {module, 10680, tValuePtr(new tValue<std::uint32_t>(2))},
  };
  for (const auto& [object, attribute, value] : cases) {
    tPropertyBag bag;
    store.accessor->getProperties(object, bag, status);
    bag.removeAttribute(attribute);
    bag.insertValue(attribute, *value, status);
    bag.removeAttribute(9553);
    bag.setValue(9553, tValue<tString>(u"Renamed"), status);
    tStatus2 refused;
    EXPECT_TRUE(store.accessor->setProperties(object, bag, refused).isNull());
    EXPECT_EQ(refused.code, -229750) << attribute;
    tPropertyBag after;
    store.accessor->getProperties(object, after, status);
    EXPECT_NE(nameIn(after), u"Renamed");
  }
  // The chassis name in another letter case is the same chassis.
  tPropertyBag bag;
  store.accessor->getProperties(module, bag, status);
  std::u16string upper = names[0].str();
  for (char16_t& c : upper) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  ASSERT_NE(upper, names[0].str());
  bag.removeAttribute(10679);
  bag.setValue(10679, tValue<tString>(tString(upper)), status);
  EXPECT_EQ(store.accessor->setProperties(module, bag, status), module);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(tModularFixture, OnlyANetworkedChassisReportsItsBus) {
  tStatus2 status;
  tCaseInsensitiveWString networked, plain;
  {
    tStorageSessionWriterWithLock writer(session, 1, status);
    writer.getName(nStorageSessionMultiClass::createProduct(writer, kNetworkChassis, 0, status), networked,
                   status);
    writer.getName(nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status), plain, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  tStoreAccessor store;
  tPropertyBag bag;
  store.accessor->getProperties(find(tStorageClass::ZMODChassis, networked), bag, status);
  std::int32_t bus = 0;
  EXPECT_TRUE(bag.findTypedAttribute(8998, bus, status));
  EXPECT_EQ(bus, 14828);
  EXPECT_FALSE(bag.contains(8906));
  store.accessor->getProperties(find(tStorageClass::ZMODChassis, plain), bag, status);
  EXPECT_FALSE(bag.contains(8998));
  EXPECT_TRUE(bag.contains(8906));
  EXPECT_EQ(status.code, 0);
}

}  // namespace
