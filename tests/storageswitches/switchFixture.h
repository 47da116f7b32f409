#pragma once

// A switch carrier of the shipped catalogue with one switch device and two cards, built through the
// storage session views on this machine's configuration store.

#include <gtest/gtest.h>

#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nTest {

using namespace nQWMS100;
using tString = tCaseInsensitiveWString;
using tBroker = tStorageSessionBuilderAndBroker;

constexpr tSSGUID kCarrierProduct{
    0x5B3E8C14, 0x72A9, 0x5D06, {0x9F, 0x41, 0xC8, 0x2D, 0x6A, 0x17, 0xE3, 0xB0}};
constexpr tSSGUID kCardProduct{0xA6D20F93, 0x3E57, 0x5B8C, {0x8D, 0x14, 0xF0, 0x7B, 0x92, 0x5C, 0x61, 0xE4}};
constexpr tSSGUID kSwitchProduct{
    0xE48C71B5, 0x0D26, 0x5A3F, {0xB7, 0xE9, 0x3C, 0x5A, 0x18, 0xF4, 0x02, 0xD7}};

struct tSwitchObjects {
  tSSGUID carrier, device, firstCard, secondCard;
};

/// The objects of a saved build found again by their names, which the store keeps.
struct tSwitchNames {
  tString carrier, device, firstCard, secondCard;

  tSwitchObjects find(const tStorageSessionReaderWithLock& reader, tStatus2& status) const {
    tSwitchObjects found;
    reader.getObjectGUIDFromName(tStorageClass::TrellixCarrier, carrier, found.carrier, status);
    reader.getObjectGUIDFromName(tStorageClass::TrellixDevice, device, found.device, status);
    reader.getObjectGUIDFromName(tStorageClass::TrellixCard, firstCard, found.firstCard, status);
    reader.getObjectGUIDFromName(tStorageClass::TrellixCard, secondCard, found.secondCard, status);
    return found;
  }
};

/// The accessor over this machine's store, with its own hardware configuration.
class StoreAccessor {
 public:
  explicit StoreAccessor(tStatus2& status)
      : _store(tZYSStorageBroker::createStorage(tURL(), status)),
        _configuration(nQWTVC100::tTVCConfiguration::initialize4(_store, status)),
        accessor(tURL(), _store, _configuration, status) {}
  ~StoreAccessor() {
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(_configuration, closing);
    _store->release();
  }

 private:
  nZYS::IzysStorage* _store;
  nQWTVC100::tTVCConfiguration* _configuration;

 public:
  tStorageAccessorZYS accessor;
};

class SwitchStore : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    session = tBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tBroker::releaseSession(session, status);
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
  }

  /// A simulated carrier, a switch device and cards in slots 1 and 2, with the topologies given; not saved.
  static tSwitchObjects build(tStorageSessionWriterWithLock& writer, tStatus2& status,
                              const char16_t* secondTopology = u"1-Wire 16x1") {
    tSwitchObjects made;
    made.carrier = nStorageSessionMultiClass::createProduct(writer, kCarrierProduct, 1, status);
    made.device = nStorageSessionTrellix::createTrellixDevice(writer, kSwitchProduct, made.carrier,
                                                              tString(u"1-Wire 16x1"), status);
    made.firstCard = nStorageSessionTrellix::createTrellixCard(writer, kCardProduct, made.carrier, 1,
                                                               made.device, tString(u"1-Wire 16x1"), status);
    made.secondCard = nStorageSessionTrellix::createTrellixCard(writer, kCardProduct, made.carrier, 2,
                                                                made.device, tString(secondTopology), status);
    return made;
  }

  static tSwitchNames namesOf(const tStorageSessionReaderWithLock& view, const tSwitchObjects& made,
                              tStatus2& status) {
    tSwitchNames names;
    view.getName(made.carrier, names.carrier, status);
    view.getName(made.device, names.device, status);
    view.getName(made.firstCard, names.firstCard, status);
    view.getName(made.secondCard, names.secondCard, status);
    return names;
  }

  /// Builds and saves; the names under which the store keeps the objects.
  tSwitchNames buildAndSave(tStatus2& status, const char16_t* secondTopology = u"1-Wire 16x1") {
    tStorageSessionWriterWithLock writer(session, status);
    const tSwitchNames names = namesOf(writer, build(writer, status, secondTopology), status);
    writer.save(status);
    return names;
  }

  /// A fresh session of the store, as another client would open it.
  void reopen(tStatus2& status) {
    tBroker::releaseSession(session, status);
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
    session = tBroker::getSession(tURL(), status);
  }

  iStorageSession* session = nullptr;
};

}  // namespace nTest
