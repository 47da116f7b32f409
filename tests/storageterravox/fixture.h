#pragma once

// Distributed acquisition devices with their banks, made of the catalogue's simulated products on the
// system store, and the configuration store's own accessor as a save reaches it.

#include <gtest/gtest.h>

#include <optional>

#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nTest {

using namespace nQWMS100;
using tString = tCaseInsensitiveWString;

// The catalogue's devices: three banks (two analog input, one analog output) and one digital bank.
constexpr tSSGUID kDevice3{0xC2A8F3D1, 0x6E47, 0x5B09, {0x8D, 0x15, 0xB4, 0xE0, 0x7A, 0x93, 0xC6, 0x2F}};
constexpr tSSGUID kDevice1{0xE4B2096F, 0x71C3, 0x5D8A, {0xA6, 0xE5, 0x2F, 0x90, 0xC8, 0x4D, 0x13, 0xB7}};
constexpr tSSGUID kInputBank{0x3E71C0A5, 0x8D24, 0x5B96, {0xA1, 0xF3, 0x70, 0xC4, 0xE2, 0x9B, 0x58, 0xD6}};
constexpr tSSGUID kOutputBank{0x9B05E6D2, 0x4F1A, 0x5C83, {0xB7, 0xE0, 0x1D, 0x62, 0xA8, 0xF4, 0xC9, 0x3E}};
constexpr tSSGUID kDigitalBank{0x5A18E7C4, 0x2B93, 0x5F06, {0x9C, 0x4D, 0xE8, 0x3B, 0x71, 0xA0, 0xF2, 0x65}};

inline std::string narrowed(std::u16string_view text) { return std::string(text.begin(), text.end()); }

/// The configuration-store accessor itself, over a store and hardware configuration of its own.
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
  /// Whether the store holds an object of that GUID.
  bool holds(const tSSGUID& object) {
    nZYS::IzysObject* found = nullptr;
    const nZYS::tResult result = store->getObject(object, &found);
    if (found) found->release();
    return result == nZYS::kOK && found;
  }
  tStatus2 status;
  nZYS::IzysStorage* store = nullptr;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  std::optional<tStorageAccessorZYS> accessor;
};

class tTerravoxFixture : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }

  /// A device of the class with all of its banks, saved; the device's name.
  tString saveDevice(const tSSGUID& deviceClass, std::uint32_t simulated, tStatus2& status) {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, deviceClass, simulated, status);
    tString name;
    writer.getName(device, name, status);
    writer.save(status);
    if (status.isFatal())
      ADD_FAILURE() << "save: " << status.code << " at " << status.getFile() << ":" << status.getLine();
    return name;
  }

  /// The stored object of that name and storage class; the all-zero GUID when there is none.
  tSSGUID find(tStorageClass storageClass, const tString& name) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID object{};
    reader.getObjectGUIDFromName(storageClass, name, object, status);
    return status.isFatal() ? tSSGUID{} : object;
  }

  /// The banks of the device, in bank order, as the store's relation lists them.
  static std::vector<tSSGUID> banksOf(tStoreAccessor& store, const tSSGUID& device, nZYS::tTag relation) {
    tStatus2 status;
    std::vector<tSSGUID> banks;
    const IzysObjectEZPtr object = openZYSObject(store.store, device, status);
    std::uint32_t count = 0;
    if (!object || object->getReferenceList(relation, &count, nullptr) != nZYS::kOK) return banks;
    std::vector<nZYS::IzysObject*> raw(count);
    object->getReferenceList(relation, &count, raw.data());
    for (nZYS::IzysObject* each : raw) {
      banks.push_back(getZYSObjectID(each, status));
      each->release();
    }
    return banks;
  }

  iStorageSession* session = nullptr;
};

}  // namespace nTest
