#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "qwmarlet/zyp/nOskTree.h"
#include "qwmarlet/zyp/tOskDeviceTreeLockHelper.h"
#include "qwmsts/deviceGUIDs.h"
#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwmsts/tDeviceGUIDStatusDescription.h"
#include "qwobku/objectStreams.h"
#include "qwosku/deviceTree.h"
#include "qwosku/memory.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMSTS100;
using nQWOSK100::iDevice;
using nQWOSK100::iDeviceTree;
using nQWOSK100::tAttributeBlock;

constexpr std::uint32_t kOlv = 0x206F6C76, kMovx = 0x6D6F7678, kUser = 0x75736572, kOther = 0x61626364;
constexpr tGuidSelector kGUIDSelector = 0x4944;

const tSSGUID kFirst{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
const tSSGUID kSecond{0xA0A0A0A0, 1, 2, {9, 9, 9, 9, 9, 9, 9, 9}};

/// The data of a device's block, empty when it has none.
std::vector<std::uint8_t> blockData(const iDevice& device, std::uint32_t selector,
                                    std::uint32_t* flags = nullptr) {
  std::int32_t status = 0;
  tAttributeBlock* block = device.getAttribute(selector, &status);
  EXPECT_EQ(status, 0);
  if (!block) return {};
  std::vector<std::uint8_t> data(block->data(), block->data() + block->size);
  if (flags) *flags = block->flags;
  nQWOSK100::pimmFreeMemory(block);
  return data;
}

std::uint32_t u32Attribute(const iDevice& device, std::uint32_t selector) {
  std::vector<std::uint8_t> data = blockData(device, selector);
  std::uint32_t value = 0;
  EXPECT_EQ(data.size(), sizeof value) << selector;
  if (data.size() == sizeof value) std::memcpy(&value, data.data(), sizeof value);
  return value;
}

/// Adds devices to the process's tree and takes away those still there at the end.
class DeviceTree : public testing::Test {
 protected:
  iDevice* add(std::uint32_t kind) {
    std::int32_t status = 0;
    iDevice* device = tree->addDevice(kind, &status);
    EXPECT_EQ(status, 0);
    added.push_back(device);
    return device;
  }
  iDevice* addWithGUID(std::uint32_t kind, const tSSGUID& guid) {
    iDevice* device = add(kind);
    tStatus2 status;
    setGuidForDevice(device, kGUIDSelector, guid, 0, status);
    EXPECT_EQ(status.code, 0);
    return device;
  }
  void remove(iDevice* device) {
    std::int32_t status = 0;
    tree->removeDevice(device, &status);
    EXPECT_EQ(status, 0);
    std::erase(added, device);
  }
  void TearDown() override {
    for (iDevice* device : added) {
      std::int32_t status = 0;
      tree->removeDevice(device, &status);
    }
  }

  iDeviceTree* tree = iDeviceTree::getDeviceTree();
  std::vector<iDevice*> added;
};

/// Remembers the devices it was told about, and whether each was still whole then.
struct tRemovalWatch final : nQWOSK100::iDevObserverDeviceRemoved {
  void deviceRemoved(iDevice* device, std::int32_t*) override {
    std::int32_t status = 0;
    seen.push_back(device);
    kinds.push_back(device->getKind(0, &status));
    calls.fetch_add(1);
    calls.notify_all();
  }
  std::vector<iDevice*> seen;
  std::vector<std::uint32_t> kinds;
  std::atomic<int> calls{0};
};

TEST_F(DeviceTree, ListsDevicesInOrderAndCopiesBlocks) {
  iDevice* a = add(kOlv);
  iDevice* b = add(kUser);
  nQWOSK100::tDeviceList list;
  std::int32_t status = 0;
  tree->getDevices(list, 4, 0, 0, &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(list.count, 2u);
  EXPECT_EQ(list.devices[0], a);
  EXPECT_EQ(list.devices[1], b);
  nQWOSK100::pimmFreeMemory(list.devices);
  EXPECT_EQ(b->getKind(0, &status), kUser);

  tAttributeBlock* block = tAttributeBlock::allocate(7, 2, &status);
  block->data()[0] = 0xAB;
  a->setAttribute(3, block, &status);
  block->data()[0] = 0xCD;  // the device keeps its own copy
  nQWOSK100::pimmFreeMemory(block);
  std::uint32_t flags = 0;
  EXPECT_EQ(blockData(*a, 3, &flags), (std::vector<std::uint8_t>{0xAB, 0}));
  EXPECT_EQ(flags, 7u);
  EXPECT_TRUE(blockData(*b, 3).empty());

  tree->getDevices(list, 5, 0, 0, &status);
  EXPECT_EQ(status, -50256);
  std::int32_t nullBlock = 0;
  a->setAttribute(3, nullptr, &nullBlock);
  EXPECT_EQ(nullBlock, -50150);
}

TEST_F(DeviceTree, RemovalTellsObserversWhileTheDeviceIsWhole) {
  tRemovalWatch watch;
  std::int32_t status = 0;
  tree->registerDeviceRemovedObserver(&watch, &status);
  tree->registerDeviceRemovedObserver(&watch, &status);  // told once all the same
  iDevice* device = add(kMovx);
  remove(device);
  EXPECT_EQ(watch.seen, std::vector<iDevice*>{device});
  EXPECT_EQ(watch.kinds, std::vector<std::uint32_t>{kMovx});

  std::int32_t again = 0;
  tree->removeDevice(device, &again);
  EXPECT_EQ(again, -50004);
  tree->unregisterDeviceRemovedObserver(&watch, &status);
  EXPECT_EQ(status, 0);
  tree->unregisterDeviceRemovedObserver(&watch, &status);
  EXPECT_EQ(status, -50004);
}

TEST_F(DeviceTree, GUIDWrittenIsFoundAndSerialsAreSet) {
  add(kOther);
  iDevice* device = addWithGUID(kOlv, kFirst);
  addWithGUID(kUser, kSecond);

  tStatus2 status;
  iDevice* found = nullptr;
  getOskDeviceFromGuid(kFirst, kGUIDSelector, found, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(found, device);
  nQWOBK100::tGUID asObject;
  getGuidFromOskDevice(device, kGUIDSelector, asObject, status);
  EXPECT_EQ(asObject.value, kFirst);

  _GUID system;
  convertSSGUIDToGUID(kFirst, system, status);
  setSerialsForDeviceWithGUID(system, 1234, 5678, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(u32Attribute(*device, 3), 1234u);
  EXPECT_EQ(u32Attribute(*device, 12), 5678u);

  tSSGUID unknown = kFirst;
  unknown.data4[7] = 0xFF;
  found = device;
  getOskDeviceFromGuid(unknown, kGUIDSelector, found, status);
  EXPECT_EQ(status.code, 50002);
  EXPECT_EQ(found, nullptr);

  convertSSGUIDToGUID(unknown, system, status);
  tStatus2 serials;
  setSerialsForDeviceWithGUID(system, 1, 2, serials);
  EXPECT_EQ(serials.code, 50002);

  tStatus2 nullDevice;
  tSSGUID untouched = kSecond;
  getGuidFromOskDevice(nullptr, kGUIDSelector, untouched, nullDevice);
  EXPECT_EQ(nullDevice.code, -50004);
  EXPECT_EQ(untouched, kSecond);
  tStatus2 nullWrite;
  setGuidForDevice(nullptr, kGUIDSelector, kFirst, 0, nullWrite);
  EXPECT_EQ(nullWrite.code, -50004);
}

TEST_F(DeviceTree, SearchTakesTheFirstAcceptedDeviceAndDropsTheirFailures) {
  addWithGUID(kOther, kFirst);  // not a kind the search accepts
  add(kMovx);                   // no GUID at all
  iDevice* first = addWithGUID(kMovx, kFirst);
  addWithGUID(kUser, kFirst);

  tStatus2 status;
  iDevice* found = nullptr;
  nQWKVRF100::nQWMARLET_1_0::nOskTree::findDeviceByGUID(kFirst, kGUIDSelector, found, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(found, first);

  // Under another selector nobody has it; a warning held already stays as it is.
  tStatus2 warned;
  warned.code = 200;
  nQWKVRF100::nQWMARLET_1_0::nOskTree::findDeviceByGUID(kFirst, 0x4945, found, warned);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(warned.code, 200);

  tStatus2 failed;
  failed.code = -1;
  found = first;
  getOskDeviceFromGuid(kFirst, kGUIDSelector, found, failed);
  EXPECT_EQ(found, nullptr) << "the output is emptied even then";
  EXPECT_EQ(failed.code, -1);
}

TEST_F(DeviceTree, GUIDBlockCarriesTheFlagsAndAShortOneIsRefused) {
  iDevice* device = add(kUser);
  tStatus2 status;
  setGuidForDevice(device, kGUIDSelector, kSecond, 0x80000001u, status);
  std::uint32_t flags = 0;
  EXPECT_EQ(blockData(*device, kGUIDSelector, &flags).size(), 16u);
  EXPECT_EQ(flags, 0x80000001u);

  std::int32_t code = 0;
  tAttributeBlock* shortBlock = tAttributeBlock::allocate(0, 15, &code);
  device->setAttribute(kGUIDSelector, shortBlock, &code);
  nQWOSK100::pimmFreeMemory(shortBlock);
  tSSGUID guid = kFirst;
  getGuidFromOskDevice(device, kGUIDSelector, guid, status);
  EXPECT_EQ(status.code, -50104);
  EXPECT_EQ(guid, kFirst);

  tStatus2 missing;
  getGuidFromOskDevice(device, 0x1234, guid, missing);
  EXPECT_EQ(missing.code, -50104);
}

TEST_F(DeviceTree, LockHelperHoldsUpRemovalsUntilReleased) {
  namespace marlet = nQWKVRF100::nQWMARLET_1_0;
  iDevice* device = add(kOlv);
  tRemovalWatch before;  // told first, so the removal is under way once it is called
  marlet::tOskDeviceTreeLockHelper helper;
  std::int32_t status = 0;
  tree->registerDeviceRemovedObserver(&before, &status);
  tree->registerDeviceRemovedObserver(&helper, &status);

  helper.enter();
  std::atomic<bool> removed{false};
  std::thread remover([&] {
    std::int32_t code = 0;
    tree->removeDevice(device, &code);
    removed = true;
  });
  before.calls.wait(0);
  EXPECT_FALSE(removed.load()) << "the removal waits for the helper";
  EXPECT_EQ(device->getKind(0, &status), kOlv);
  helper.leave();
  remover.join();
  EXPECT_TRUE(removed.load());
  std::erase(added, device);
  tree->unregisterDeviceRemovedObserver(&helper, &status);
  tree->unregisterDeviceRemovedObserver(&before, &status);
  EXPECT_EQ(status, 0);
}

std::vector<std::uint8_t> writtenObject(const nQWOBK100::iExternalizable& object) {
  std::int32_t status = 0;
  auto bytes = nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, status);
    object.writeExternal(writer, status);
  });
  EXPECT_EQ(status, 0);
  return bytes;
}

TEST(DeviceGUIDDescription, StartsZeroAndValidAndWritesFlagThenGUID) {
  tDeviceGUIDStatusDescription description;
  EXPECT_TRUE(description.getGUID().value.isNull());
  EXPECT_EQ(description.isValid(), 1u);
  std::vector<std::uint8_t> expected(20, 0);
  expected[3] = 1;
  EXPECT_EQ(writtenObject(description), expected);

  description.setGUID(nQWOBK100::tGUID(kFirst));
  const std::vector<std::uint8_t> bytes = writtenObject(description);
  const std::vector<std::uint8_t> guid = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                          1,    2,    3,    4,    5,    6,    7,    8};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()), guid);
}

TEST(DeviceGUIDDescription, ValidFlagTakesPartInEquality) {
  const tDeviceGUIDStatusDescription valid{nQWOBK100::tGUID(kFirst)};
  std::vector<std::uint8_t> bytes = writtenObject(valid);
  bytes[3] = 0;
  tDeviceGUIDStatusDescription read;
  nTest::tBytesReader stream(bytes);
  std::int32_t status = 0;
  nQWOBK100::tObjectReader reader(stream.reader, status);
  read.readExternal(reader, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read.isValid(), 0u);
  EXPECT_EQ(read.getGUID(), valid.getGUID());
  EXPECT_EQ(read == valid, 0u);
  EXPECT_EQ(tDeviceGUIDStatusDescription(read) == read, 1u);

  // A stream that ends inside the GUID leaves the description as it was.
  nTest::tBytesReader cut(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10));
  std::int32_t short_ = 0;
  nQWOBK100::tObjectReader shortReader(cut.reader, short_);
  tDeviceGUIDStatusDescription untouched{nQWOBK100::tGUID(kSecond)};
  untouched.readExternal(shortReader, short_);
  EXPECT_NE(short_, 0);
  EXPECT_EQ(untouched.getGUID().value, kSecond);
  EXPECT_EQ(untouched.isValid(), 1u);
}

TEST(DeviceGUIDDescription, StatusCarryingItCrossesAByteStream) {
  const tDeviceGUIDStatusDescription description{nQWOBK100::tGUID(kSecond)};
  tStatus2 original;
  original._allocateImplementationObject(-50104, "qwkvrfu", "source/qwms/tDevices.cpp", 77, &description);

  std::int32_t status = 0;
  auto bytes = nTest::bytesOf([&](nQWOBK100::iDataWriter& data) {
    nQWOBK100::tObjectWriter writer(data, status);
    original.writeExternal(writer, status);
  });
  nTest::tBytesReader stream(std::move(bytes));
  nQWOBK100::tObjectReader reader(stream.reader, status);
  tStatus2 copy;
  copy.readExternal(reader, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(copy.code, -50104);
  EXPECT_EQ(copy.getLine(), 77u);
  const auto* read = nQWOBK100::classCast<tDeviceGUIDStatusDescription>(copy.getDescription());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read == description, 1u);
  EXPECT_NE(read, &description);

  std::unique_ptr<nQWOBK100::iCloneable, tDeleteThroughClass> clone(description.clone(status));
  const auto* cloned = nQWOBK100::classCast<tDeviceGUIDStatusDescription>(clone.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(*cloned == description, 1u);
  std::int32_t failed = -3;
  EXPECT_EQ(description.clone(failed), nullptr);
}

}  // namespace
