/*
 * Opens a file and a store as one session and checks that reading shows the objects of both while
 * a save reaches the file alone. Each side first receives one scale through a session of its own,
 * then a third is added through the pair. Opening each side by itself afterwards shows where the
 * third one went.
 */
#include "fileStores.h"

namespace {

using namespace nTest;
using tBroker = tStorageSessionBuilderAndBroker;

// The scales differ in nothing but their names, so a list of names is enough to tell them apart.
tPropertyBag polynomialScale(std::u16string_view name) {
  tPropertyBag bag;
  put(bag, 8978, tCaseInsensitiveWString(name));
  put(bag, 4660, std::vector<double>{1, 2});
  put(bag, 4661, std::vector<double>{0.5});
  put(bag, 6391, std::int32_t{10302});
  put(bag, 6441, std::int32_t{10449});
  return bag;
}

// The reader sorts by name, so expected lists must be in that order too. Errors while reading fail
// the test here.
std::vector<std::u16string> scaleNames(iStorageSession* session) {
  tStatus2 status;
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tSSGUID> scales;
  reader.appendObjectsForStorageClassSortedByName(tStorageClass::Scale, scales, status);
  std::vector<std::u16string> names;
  for (const tSSGUID& scale : scales) {
    tCaseInsensitiveWString name;
    reader.getName(scale, name, status);
    names.push_back(name.str());
  }
  EXPECT_EQ(status.code, 0);
  return names;
}

TEST(FileAndStorePairs, ListBothAndSaveOnlyToTheFile) {
  tStatus2 status;
  // Built without arguments, this URL names the store that is paired with the file.
  const tURL store;
  {
    iStorageSession* local = tBroker::getSession(store, status);
    ASSERT_NE(local, nullptr) << status.code;
    {
      tStorageSessionWriterWithLock writer(local, status);
      writer.addObject(tStorageClass::Scale, polynomialScale(u"InStore"), status);
      writer.save(status);
    }
    tBroker::releaseSession(local, status);
  }
  const std::filesystem::path path = home() / "pair.ini";
  tFileStorageURL file(path.u16string(), tURL::kIni, status);
  saveThroughSession(file, {{tStorageClass::Scale, polynomialScale(u"InFile")}}, status);
  ASSERT_EQ(status.code, 0);

  // The file is the first argument and the store the second; the checks below expect the save in
  // the first.
  iStorageSession* pair = tBroker::getSession(file, store, status);
  ASSERT_NE(pair, nullptr) << status.code;
  EXPECT_EQ(scaleNames(pair), (std::vector<std::u16string>{u"InFile", u"InStore"}));
  {
    tStorageSessionWriterWithLock writer(pair, status);
    writer.addObject(tStorageClass::Scale, polynomialScale(u"Added"), status);
    writer.save(status);
  }
  EXPECT_EQ(status.code, 0);
  tBroker::releaseSession(pair, status);
  // A count of 0 shows that every session so far was released. Clearing also keeps the checks
  // below from being answered by the cached pair.
  EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);

  iStorageSession* fileOnly = tBroker::getSession(file, status);
  EXPECT_EQ(scaleNames(fileOnly), (std::vector<std::u16string>{u"Added", u"InFile"}));
  tBroker::releaseSession(fileOnly, status);
  // The store still holds its one scale: neither InFile nor Added was copied into it.
  iStorageSession* storeOnly = tBroker::getSession(store, status);
  EXPECT_EQ(scaleNames(storeOnly), std::vector<std::u16string>{u"InStore"});
  tBroker::releaseSession(storeOnly, status);
  tBroker::clearCacheAndGetReferenceCount(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
