// Saves of the system's configuration store: synchronizers, the client update and the wait for the
// drivers of added devices; and a writer that cannot take its lock.

#include <gtest/gtest.h>

#include "qwms/access/iSystemStoreSaveServices.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"
#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

/// An in-memory store that answers as the configuration store of this machine.
class tSystemStoreAccessor final : public tStorageAccessorInMemory, public iConfigurationStoreAccessor {
 public:
  using tStorageAccessorInMemory::tStorageAccessorInMemory;
  void getHostname(std::u16string& host, tStatus2&) override { host = u"here"; }
  void translateGUIBlobIDToObjectID(const tSSGUID&, tSSGUID&, tStatus2&) override {}
  void getGUIBlobID(tStorageClass, const tCaseInsensitiveWString&, tSSGUID& blob, tStatus2&) override {
    blob = {};
  }
};

/// Records the client updates and the driver waits; every driver times out.
class tRecordingServices final : public iSystemStoreSaveServices {
 public:
  void sendClientUpdateRequest(iStorageAccessor&, const std::set<tSSGUID>& objects, tStatus2&) override {
    updates.push_back(objects);
  }
  void waitForDeviceDriverToLoad(iStorageAccessor&, const tSSGUID& object, std::uint32_t milliseconds,
                                 tStatus2& status) override {
    waits.emplace_back(object, milliseconds);
    raise(status, kErrorInvalidArgument);
  }
  std::vector<std::set<tSSGUID>> updates;
  std::vector<std::pair<tSSGUID, std::uint32_t>> waits;
};

/// Once a device is placed on the bench, its synchronizer writes its product number, an identity attribute
/// of a discovered device.
class tProductSynchronizer final : public iDeviceConfigurationSynchronizer {
  QW_CLASS(tProductSynchronizer, iDeviceConfigurationSynchronizer)

 public:
  void synchronizeSession(iStorageSession*, tStatus2&) override {}
  void synchronizeWriter(tStorageSessionWriterWithLock& writer, tStatus2& status) override {
    tStatus2 reading;
    tCaseInsensitiveWString place;
    writer.getAttributeString(device, 4148, place, reading);
    if (reading.isNotFatal() && place == tCaseInsensitiveWString(u"bench"))
      writer.setAttributeU32(device, 8989, 42, status);
  }
  tSSGUID device;
};

class tSynchronizingClient final : public iDeviceClientForStorage {
 public:
  explicit tSynchronizingClient(const tSSGUID& device) { _synchronizer.device = device; }
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass&, tStatus2&) override { return &_synchronizer; }

 private:
  tProductSynchronizer _synchronizer;
};

class tSynchronizingFactory final : public iDeviceClientFactoryForStorage {
 public:
  std::unique_ptr<iDeviceClientForStorage> createDeviceClient(iStorageSession*, const tSSGUID& device,
                                                              tStatus2&) override {
    return std::make_unique<tSynchronizingClient>(device);
  }
};

std::unique_ptr<iDeviceClientFactoryForStorage> makeFactory(iStorageSession*, const tSSGUID&, tStatus2&) {
  return std::make_unique<tSynchronizingFactory>();
}

class SystemStoreSave : public tViewFixture {
 protected:
  void SetUp() override {
    tViewFixture::SetUp();
    setSystemStoreSaveServices(&_services);
    _library = setDeviceClientFactoryMaker(makeFactory);
    _shared.setPrimaryAccessor(&_store, tURL(), _status);
    ASSERT_EQ(_status.code, 0);
  }
  void TearDown() override {
    setDeviceClientFactoryMaker(_library);
    setSystemStoreSaveServices(nullptr);
    tViewFixture::TearDown();
  }
  tSSGUID find(tStorageSessionReaderWithLock& view, tStorageClass storageClass, std::u16string_view name) {
    tSSGUID object;
    view.getObjectGUIDFromName(storageClass, tCaseInsensitiveWString(name), object, _status);
    return object;
  }

  tDeviceClientFactoryMaker _library = nullptr;
  tStatus2 _status;
  tRecordingServices _services;
  tSystemStoreAccessor _store{tURL(), _status};
  tStorageSession _shared{_status};
};

TEST_F(SystemStoreSave, SynchronizesChangedDevicesUnrestrictedAndTellsTheClients) {
  tPropertyBag discovered = named(Device, u"Dev1");
  discovered.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(kDiscovered)), _status);
  {
    tStorageSessionWriterWithLock system(&_shared, 1, 0, _status);
    system.addObject(Device, discovered, _status);
    system.save(_status);
    ASSERT_EQ(_status.code, 0);
  }
  _services.updates.clear();
  tStorageSessionWriterWithLock writer(&_shared, _status);
  const tSSGUID device = find(writer, Device, u"Dev1");
  writer.setAttributeString(device, 4148, u"bench", _status);
  writer.save(_status);
  ASSERT_EQ(_status.code, 0);
  EXPECT_EQ(_services.updates, std::vector<std::set<tSSGUID>>{{device}});
  {
    tStorageSessionReaderWithLock reader(&_shared, _status);
    EXPECT_EQ(reader.getAttributeU32(device, 8989, _status), 42u);
  }
  // The writer is restricted again once the synchronizers ran.
  tStatus2 identity;
  writer.setAttributeU32(device, 8989, 7, identity);
  EXPECT_EQ(identity.code, -229750);
  EXPECT_EQ(_status.code, 0);
}

TEST_F(SystemStoreSave, WaitsAtTheEndForTheDriversOfDevicesItsSavesKept) {
  tSSGUID first, second;
  {
    tStorageSessionWriterWithLock writer(&_shared, _status);
    for (const char16_t* name : {u"DriverA", u"DriverB", u"Plain"})
      writer.addObject(Device, named(Device, name), _status);
    writer.save(_status);
    ASSERT_EQ(_status.code, 0);
    first = find(writer, Device, u"DriverA");
    second = find(writer, Device, u"DriverB");
    EXPECT_EQ(writer.getAddedDevices().size(), 2u);
    // A device added by one save and deleted by the next is not waited for.
    writer.deleteObject(second, 0, _status);
    writer.save(_status);
    ASSERT_EQ(_status.code, 0);
    EXPECT_EQ(writer.getAddedDevices(), std::vector<tSSGUID>{first});
    EXPECT_TRUE(_services.waits.empty());
  }
  ASSERT_EQ(_services.waits.size(), 1u);
  EXPECT_EQ(_services.waits.front().first, first);
  EXPECT_GT(_services.waits.front().second, 0u);
  EXPECT_LE(_services.waits.front().second, 60000u);

  _services.waits.clear();
  {
    tStorageSessionWriterWithLock writer(&_shared, 0, 0, _status);
    writer.addObject(Device, named(Device, u"DriverC"), _status);
    writer.save(_status);
    EXPECT_EQ(writer.getAddedDevices().size(), 1u);
  }
  EXPECT_TRUE(_services.waits.empty());
  EXPECT_EQ(_status.code, 0);
}

TEST_F(SystemStoreSave, APairWithTheSystemStoreIsNoSystemStoreAndSavesWithoutError) {
  tInMemoryStorageURL url(tSSGUID{5}, u"127.0.0.1", _status);
  tStorageAccessorInMemory edited(url, _status);
  tStorageSession pair(_status);
  pair.setPrimaryAccessor(&edited, url, _status);
  pair.setSecondaryAccessor(&_store, tURL(), _status);
  {
    tStorageSessionWriterWithLock writer(&pair, _status);
    writer.addObject(Device, named(Device, u"DriverA"), _status);
    writer.save(_status);
    EXPECT_EQ(_status.code, 0);
    EXPECT_TRUE(writer.getAddedDevices().empty());
    tStatus2 asked;
    EXPECT_EQ(writer.isZYSGlobalSystemStorage(asked), 0u);
    EXPECT_EQ(asked.code, -229750);
  }
  EXPECT_TRUE(_services.updates.empty());
  EXPECT_TRUE(_services.waits.empty());
}

/// A lock whose write intent is never granted.
class tRefusingLock final : public iStorageLock {
 public:
  void acquireRead(tStatus2&) override {}
  void releaseRead(tStatus2&) override {}
  void acquireWriteIntent(tStatus2& status) override { raise(status, kErrorInvalidArgument); }
  void releaseWriteIntent(tStatus2&) override {}
  void acquireWrite(tStatus2&) override {}
  void releaseWrite(tStatus2&) override {}
};

class tRefusingAccessor final : public tStorageAccessorInMemory {
 public:
  using tStorageAccessorInMemory::tStorageAccessorInMemory;
  iStorageLock* createLock(tStatus2&) override { return &_lock; }

 private:
  tRefusingLock _lock;
};

class WriterLock : public tViewFixture {};

TEST_F(WriterLock, AWriterWithoutItsLockNeverWritesThroughTheSharedSession) {
  tStatus2 status;
  tInMemoryStorageURL url(tSSGUID{6}, u"127.0.0.1", status);
  tRefusingAccessor accessor(url, status);
  tStorageSession shared(status);
  shared.setPrimaryAccessor(&accessor, url, status);
  ASSERT_EQ(status.code, 0);
  tStorageSessionWriterWithLock writer(&shared, status);
  EXPECT_EQ(status.code, -50150);
  tStatus2 later;
  EXPECT_TRUE(writer.addObject(Device, named(Device, u"Dev1"), later).isNull());
  EXPECT_EQ(later.code, -50004);
  tStatus2 reading;
  tStorageSessionReaderWithLock reader(&shared, reading);
  EXPECT_TRUE(names(reader, Device).empty());
}

}  // namespace

QW_DEFINE_CLASS(tProductSynchronizer);
