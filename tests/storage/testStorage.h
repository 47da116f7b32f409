#pragma once

// A small resource storage and file format for the tests of the accessors, sessions and broker: a map of
// objects, a snapshot taken at the first change of a transaction for revert, and the change numbers of the
// contract. Files hold one line per object: class, then name.

#include <fstream>
#include <map>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classes/nStorageClassStaticQueries.h"

namespace nTest {

using namespace nQWMS100;
using nQWKVRF100::raise;

class tMapStorage final : public iResourceStorage {
 public:
  struct tItem {
    tStorageClass storageClass;
    tCaseInsensitiveWString name;
    tPropertyBag properties;
  };

  void commit(tStatus2& status) override {
    if (status.isFatal()) return;
    if (failCommit) return raise(status, kErrorUnsupported);
    _snapshot.reset();
    _newChange = true;
  }
  void revert(tStatus2& status) override {
    if (status.isFatal()) return;
    if (_snapshot) _items = std::move(*_snapshot);
    _snapshot.reset();
    if (!_newChange) --_changeNumber, _newChange = true;
  }
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2&) override {
    classes.insert(classes.end(), {tStorageClass::Channel, tStorageClass::Task, tStorageClass::Device});
  }
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2&) override {
    auto found = _items.find(object);
    return found == _items.end() ? tStorageClass::None : found->second.storageClass;
  }
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override {
    if (status.isFatal()) return {};
    tCaseInsensitiveWString name = nameOf(storageClass, properties, status);
    if (status.isFatal()) return {};
    _change();
    tSSGUID id = tSSGUID::generateGUID();
    _items[id] = {storageClass, name, properties};
    return id;
  }
  void getPropertiesAndDependentObjects(const tSSGUID& object, tPropertyBag& properties,
                                        std::vector<tSSGUID>&, tStatus2& status) override {
    getProperties(object, properties, status);
  }
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) override {
    if (status.isFatal()) return;
    auto found = _items.find(object);
    if (found == _items.end()) return raise(status, kErrorStoreObjectMissing);
    properties = found->second.properties;
  }
  void deleteObject(const tSSGUID& object, tStatus2& status) override {
    if (status.isFatal()) return;
    if (!_items.count(object)) return raise(status, kErrorStoreObjectMissing);
    _change();
    _items.erase(object);
  }
  tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                tStatus2& status) override {
    if (status.isFatal()) return {};
    for (const auto& [id, item] : _items)
      if (item.storageClass == storageClass && item.name == name) return id;
    raise(status, kErrorStoreObjectMissing);
    return {};
  }
  void appendObjectsMatching(const iFilter&, std::vector<tSSGUID>&, tStatus2&) override {}
  void appendObjectsForStorageClass(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                    tStatus2& status) override {
    if (status.isFatal()) return;
    for (const auto& [id, item] : _items)
      if (item.storageClass == storageClass) objects.push_back(id);
  }
  void appendObjectsMatchingSortedByName(const iFilter&, std::vector<tSSGUID>&, tStatus2&) override {}
  void appendObjectsForStorageClassSortedByName(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                                tStatus2& status) override {
    appendObjectsForStorageClass(storageClass, objects, status);
  }
  std::uint64_t getLastChangeNumber() override { return _changeNumber; }
  void replaceObject(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) override {
    if (status.isFatal()) return;
    auto found = _items.find(object);
    if (found == _items.end()) return raise(status, kErrorInvalidArgument);
    tCaseInsensitiveWString name = nameOf(found->second.storageClass, properties, status);
    if (status.isFatal()) return;
    _change();
    _items[object].name = name;
    _items[object].properties = properties;
  }
  void getObjectName(const tSSGUID& object, tCaseInsensitiveWString& name, tStatus2& status) override {
    if (status.isFatal()) return;
    auto found = _items.find(object);
    if (found == _items.end()) return raise(status, kErrorStoreObjectMissing);
    name = found->second.name;
  }

  const std::map<tSSGUID, tItem>& items() const { return _items; }
  bool failCommit = false;

 private:
  static tCaseInsensitiveWString nameOf(tStorageClass storageClass, const tPropertyBag& properties,
                                        tStatus2& status) {
    tAttributeID attribute = nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
    tCaseInsensitiveWString name;
    properties.findTypedAttribute(attribute, name, status);
    return name;
  }
  void _change() {
    if (!_snapshot) _snapshot = _items;
    if (_newChange) ++_changeNumber, _newChange = false;
  }

  std::map<tSSGUID, tItem> _items;
  std::optional<std::map<tSSGUID, tItem>> _snapshot;
  std::uint64_t _changeNumber = 0;
  bool _newChange = true;
};

class tMapStorageMaker final : public iResourceStorageMaker {
 public:
  std::unique_ptr<iResourceStorage> makeResourceStorage(tStatus2&) override {
    return std::make_unique<tMapStorage>();
  }
};

/// Device names, one a line; "!" as the first line marks a file that cannot be parsed.
class tLineFormat final : public iFileStorageFormat {
 public:
  void load(const tURL& url, iResourceStorage& storage, tStatus2& status) override {
    std::u16string path;
    url.getFileNamePortion(path, status);
    std::ifstream file(std::string(path.begin(), path.end()));
    if (!file) return raise(status, kErrorStorageContentsUnreadable);
    std::string line;
    while (std::getline(file, line)) {
      if (line == "!") return raise(status, kErrorCatalogueEntryInvalid);
      tPropertyBag bag;
      bag.setAttribute<kAttrDeviceName>(std::u16string(line.begin(), line.end()), status);
      storage.addObject(tStorageClass::Device, bag, status);
    }
  }
  void save(iResourceStorage& storage, const tURL& url, tStatus2& status) override {
    ++saves;
    std::u16string path;
    url.getFileNamePortion(path, status);
    std::vector<tSSGUID> devices;
    storage.appendObjectsForStorageClass(tStorageClass::Device, devices, status);
    std::ofstream file(std::string(path.begin(), path.end()));
    for (const tSSGUID& device : devices) {
      tCaseInsensitiveWString name;
      storage.getObjectName(device, name, status);
      file << std::string(name.begin(), name.end()) << "\n";
    }
  }
  int saves = 0;
};

/// Plugs the test storage and format in for one test, and builds the process-wide in-memory store.
class tStorageFixture : public testing::Test {
 protected:
  void SetUp() override {
    setResourceStorageMaker(&maker);
    setFileStorageFormat(&format);
    tStorageAccessorInMemorySingleton::initialize();
  }
  void TearDown() override {
    tStorageAccessorInMemorySingleton::shutDown();
    setFileStorageFormat(nullptr);
    setResourceStorageMaker(nullptr);
  }
  static tPropertyBag device(std::u16string_view name) {
    tStatus2 status;
    tPropertyBag bag;
    bag.setAttribute<kAttrDeviceName>(tCaseInsensitiveWString(name), status);
    return bag;
  }

  tMapStorageMaker maker;
  tLineFormat format;
};

}  // namespace nTest
