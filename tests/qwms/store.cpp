// The store loader, the broker that opens a store for a storage URL, and the wrappers of store calls.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "os/paths.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwms/zys/zysStore.h"
#include "support/home.h"

namespace {

using namespace nQWMS100;

constexpr nZYS::tResult kFail = static_cast<nZYS::tResult>(0x80004005);
constexpr nZYS::tResult kPointer = static_cast<nZYS::tResult>(0x80004003);

void writeRegistry(const std::string& content) { std::ofstream(nTest::home() / "registry") << content; }

std::string libraries() { return nOS::libraryFolder().string() + "/"; }

TEST(StoreLoader, WithoutTheRegistryKeyNothingLoads) {
  writeRegistry("[Software\\Quorwell\\Other]\nx = dword: 1\n");
  EXPECT_EQ(nZYSLibrary::initialize(), 0);
  nZYS::tRequest request;
  nZYS::tResult result = 0;
  EXPECT_EQ(nZYSLibrary::getConfigurationEx(&request, &result), nullptr);
  EXPECT_EQ(result, kFail);
  // The registry is read once: a key that appears later changes nothing.
  writeRegistry("[Software\\Quorwell\\Pravex]\nSelfRegisteredZysPath = string: " + libraries() + "\n");
  EXPECT_EQ(nZYSLibrary::getConfiguration(0, nullptr, &result), nullptr);
  EXPECT_EQ(result, kFail);
  EXPECT_EQ(nZYSLibrary::initialize(), 0);
}

TEST(StoreLoader, AFolderWithoutTheLibrariesGivesFailures) {
  std::filesystem::create_directories(nTest::home() / "empty");
  writeRegistry("[Software\\Quorwell\\Pravex]\nSelfRegisteredZysPath = string: " +
                (nTest::home() / "empty").string() + "/\n");
  nZYS::tResult result = 0;
  EXPECT_EQ(nZYSLibrary::getConfiguration(0, nullptr, &result), nullptr);
  EXPECT_EQ(result, kFail);
  tStatus2 status;
  EXPECT_EQ(tZYSStorageBroker::createStorage(tURL(), status), nullptr);
  EXPECT_EQ(status.code, -229771);
}

TEST(StoreLoader, NullRequestIsRefusedWithoutLoading) {
  nZYS::tResult result = 0;
  EXPECT_EQ(nZYSLibrary::getConfigurationEx(nullptr, &result), nullptr);
  EXPECT_EQ(result, kPointer);
}

TEST(StoreLoader, FolderFallsBackToCurrentPathAndTheThirtyTwoBitView) {
  const struct {
    std::string registry;
  } cases[] = {
      {"[Software\\Quorwell\\Pravex]\nCurrentPath = string: " + libraries() + "\n"},
      {"[Software\\Quorwell\\Pravex]\nunrelated = dword: 1\n[Software\\WOW6432Node\\Quorwell\\Pravex]\n"
       "SelfRegisteredZysPath = string: " +
       libraries() + "\n"},
  };
  for (const auto& [registry] : cases) {
    // The loader reads the registry once per process, so each case runs in a child.
    pid_t child = fork();
    if (child == 0) {
      writeRegistry(registry);
      nZYS::tResult result = kFail;
      nZYS::IzysConfiguration* configuration = nZYSLibrary::getConfiguration(0, nullptr, &result);
      bool loaded = configuration && result == 0 && nZYSLibrary::loadedFolder().size() > 0;
      if (configuration) configuration->release();
      _exit(loaded ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << registry;
  }
}

TEST(StoreBroker, RequestNamesALocationOnlyForOtherStores) {
  const struct {
    std::u16string url;
    std::uint32_t mask;
  } cases[] = {
      {u"", 0x22},
      {u"127.0.0.1", 0x22},
      {u"127.0.0.1:ZYSOFFLINESTORAGE={00000000-0000-0000-0000-00000000000A}", 0x23},
      {u"198.51.100.7", 0x23},
  };
  for (const auto& [text, mask] : cases) {
    tStatus2 status;
    tURL url(text, status);
    std::u16string location;
    nZYS::tRequest request = tZYSStorageBroker::makeRequest(url, location, status);
    EXPECT_EQ(request.fieldMask, mask) << std::string(text.begin(), text.end());
    EXPECT_EQ(request.version, 0x1840u);
    EXPECT_EQ(std::u16string(request.clientName), u"Movra");
    if (mask & 1) {
      EXPECT_EQ(std::u16string(request.location), url.getAsString(status));
    }
  }
}

TEST(StoreBroker, OpensStoresAndNamesWhatCannotBeReached) {
  tStatus2 status;
  IzysStorage* local = tZYSStorageBroker::createStorage(tURL(), status);
  ASSERT_NE(local, nullptr) << status.code;
  local->release();
  IzysStorage* offline = tZYSStorageBroker::createStorage(
      tURL(u"127.0.0.1:ZYSOFFLINESTORAGE={00000000-0000-0000-0000-00000000000A}", status), status);
  ASSERT_NE(offline, nullptr);
  offline->release();
  EXPECT_EQ(tZYSStorageBroker::createStorage(tURL(u"198.51.100.7", status), status), nullptr);
  EXPECT_EQ(status.code, -201192);
}

TEST(StoreWrappers, ChangeNumberStartsWithTheRootAndMovesByOne) {
  tStatus2 status;
  IzysStorage* storage = tZYSStorageBroker::createStorage(tURL(), status);
  ASSERT_NE(storage, nullptr);
  storage->addRef();
  EXPECT_EQ(findZYSRootObject(storage, status), nullptr);
  EXPECT_TRUE(status.isNotFatal());
  incrementZYSChangeNumber(storage, status);
  incrementZYSChangeNumber(storage, status);
  storage->addRef();
  IzysObject* root = findZYSRootObject(storage, status);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(getZYSChangeNumber(root, status), 2u);
  // Only one root: the second increment found the first one.
  nZYS::IzysQuery* query = nullptr;
  storage->createQuery(kZYSRootClass, 0, 0, &query);
  std::vector<IzysObject*> roots;
  nQWDCL100::nLegacyDeviceAccessor::getZYSObjectsForQuery(storage, query, roots, status);
  EXPECT_EQ(roots.size(), 1u);
  for (IzysObject* each : roots) each->release();
  query->release();
  storage->release();
}

/// A store whose queries cannot run: everything else goes to a real store.
class tStoreWithFailingQueries final : public IzysStorage {
 public:
  explicit tStoreWithFailingQueries(IzysStorage* real) : real(real) {}
  nZYS::tResult queryInterface(const tSSGUID& iid, void** out) override {
    if (iid == nZYS::kIIDObjectCollection) return kFail;
    return real->queryInterface(iid, out);
  }
  std::uint32_t addRef() override { return ++references; }
  std::uint32_t release() override { return --references; }
  nZYS::tResult createQuery(const tSSGUID& c, std::uint32_t f, std::uint32_t r,
                            nZYS::IzysQuery** q) override {
    return real->createQuery(c, f, r, q);
  }
  nZYS::tResult save(std::uint32_t r, nZYS::IzysUnknown** o) override { return real->save(r, o); }
  nZYS::tResult revert() override { return real->revert(); }
  nZYS::tResult createObject(const tSSGUID& c, std::uint32_t r, IzysObject** o) override {
    ++creations;
    return real->createObject(c, r, o);
  }
  nZYS::tResult deleteObject(const tSSGUID& id, IzysObject* o) override { return real->deleteObject(id, o); }
  nZYS::tResult getObject(const tSSGUID& id, IzysObject** o) override { return real->getObject(id, o); }
  nZYS::tResult runQuery(nZYS::IzysQuery* q, nZYS::IzysIDEnumerator** e) override {
    return real->runQuery(q, e);
  }

  IzysStorage* real;
  std::uint32_t references = 1;
  int creations = 0;
};

TEST(StoreWrappers, FailedRootQueryIsReportedAndCreatesNoRoot) {
  tStatus2 status;
  IzysStorage* real = tZYSStorageBroker::createStorage(tURL(), status);
  ASSERT_NE(real, nullptr);
  tStoreWithFailingQueries storage(real);
  incrementZYSChangeNumber(&storage, status);
  EXPECT_EQ(status.code, kFail);
  EXPECT_EQ(storage.creations, 0);
  status.clear();
  storage.addRef();
  EXPECT_EQ(findZYSRootObject(&storage, status), nullptr);
  EXPECT_EQ(status.code, kFail);
  EXPECT_EQ(storage.references, 1u);
  real->release();
}

TEST(StoreWrappers, PropertiesThroughTheWrappers) {
  tStatus2 status;
  IzysStorage* storage = tZYSStorageBroker::createStorage(tURL(), status);
  ASSERT_NE(storage, nullptr);
  IzysObject* object = nullptr;
  ASSERT_EQ(storage->createObject(kZYSRootClass, 1, &object), 0);
  std::vector<double> values{1, 2.5};
  setZYSF64VectorProperty(object, 0xE2C06015, values, status);
  std::vector<double> read{9};
  getZYSF64VectorProperty(object, 0xE2C06016, read, status);
  EXPECT_TRUE(read.empty());
  getZYSF64VectorProperty(object, 0xE2C06015, read, status);
  EXPECT_EQ(read, values);
  std::u16string text = u"kept";
  getZYSStringProperty(object, 0xB8C00001, text, status);
  EXPECT_EQ(text, u"kept");
  EXPECT_EQ(getZYSBoolProperty(nullptr, 0x58C00001, status), 0u);
  EXPECT_EQ(status.code, -50004);
  status.clear();
  IzysObject* missing = nullptr;
  EXPECT_EQ(storage->getObject(tSSGUID{}, &missing), static_cast<nZYS::tResult>(0x80040303));
  getZYSStringProperty(object, 0x58C00001, text, status);
  EXPECT_EQ(status.code, static_cast<std::int32_t>(0x80040310));
  object->release();
  storage->release();
}

}  // namespace
