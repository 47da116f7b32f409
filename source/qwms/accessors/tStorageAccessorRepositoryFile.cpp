#include "qwms/accessors/tStorageAccessorRepositoryFile.h"

#include <limits>
#include <vector>

#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/storage.h"
#include "qwmarlet/files/lineEnds.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;

namespace {

constexpr std::uint32_t kFromStart = 0;
constexpr std::uint32_t kFromEnd = 2;

/// Releases a repository interface at the end of its scope.
template <class T>
struct tReleased {
  T* p = nullptr;
  tReleased() = default;
  tReleased(const tReleased&) = delete;
  tReleased& operator=(const tReleased&) = delete;
  ~tReleased() {
    if (p) p->release();
  }
};

/// Collects the GUIDs of the listed objects.
class tObjectIDVtrAdder final : public tObjectIDNamePairAdder {
 public:
  explicit tObjectIDVtrAdder(std::vector<tSSGUID>& objects) : _objects(objects) {}
  void add(const tObjectIDNamePair& item, tStatus2&) override { _objects.push_back(item.id); }

 private:
  std::vector<tSSGUID>& _objects;
};

/// The wide INI text of the UTF-8 bytes, or the UTF-8 bytes of the wide text, by the status rules.
template <auto Convert, class Output, class Input>
Output converted(const Input& input, tStatus2& status) {
  Output output;
  if (status.isFatal()) return output;
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  Convert(input, output, record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
  return output;
}

}  // namespace

tURL tStorageAccessorRepositoryFile::makeURL(nZYS::IzypcRepository* repository, tStatus2& status) {
  if (status.isFatal()) return tURL();
  if (!repository) return raise(status, kErrorMissingObject), tURL();
  tReleased<nZYS::IzysStorage> store;
  if (!checkZYSResult(repository->getStorage(&store.p), status)) return tURL();
  std::u16string text;
  getZYSStorageURLText(store.p, text, status);
  return status.isFatal() ? tURL() : tURL(text, status);
}

tStorageAccessorRepositoryFile::tStorageAccessorRepositoryFile(nZYS::IzypcRepository* repository,
                                                               const tSSGUID& item, tStatus2& status)
    : tStorageAccessorInMemory(makeURL(repository, status), status), _repository(repository), _item(item) {
  const std::string text = readItemText(repository, item, status);
  std::lock_guard hold(_mutex());
  if (status.isFatal()) {
    tStatus2 reverting;
    _storageUnlocked()->revert(reverting);
    return;
  }
  if (text.empty())
    _fillFromConfigurationStore(status);
  else
    _loadText(text, status);
  // What was loaded or copied is the committed state: nothing is pending.
  _storageUnlocked()->commit(status);
}

tStorageAccessorRepositoryFile::~tStorageAccessorRepositoryFile() = default;

std::string tStorageAccessorRepositoryFile::readItemText(nZYS::IzypcRepository* repository,
                                                         const tSSGUID& item, tStatus2& status) {
  if (status.isFatal()) return {};
  tReleased<nZYS::IzypcItemStream> stream;
  const nZYS::tResult opened = repository->openItemForReading(item, &stream.p);
  if (opened == nZYS::kNoItem) return {};
  std::uint64_t size = 0, start = 0;
  if (nZYS::failed(opened) || !stream.p || nZYS::failed(stream.p->seek(0, kFromEnd, &size)) ||
      nZYS::failed(stream.p->seek(0, kFromStart, &start)) || size == 0 ||
      size > std::numeric_limits<std::uint32_t>::max())
    return raise(status, kErrorIniFileReadFailed), std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::uint32_t read = 0;
  if (nZYS::failed(stream.p->read(bytes.data(), static_cast<std::uint32_t>(size), &read)) || read != size)
    return raise(status, kErrorIniFileReadFailed), std::string();
  // The text ends at its first NUL; an item that starts with one is like a missing one.
  return bytes.substr(0, bytes.find('\0'));
}

void tStorageAccessorRepositoryFile::writeItemText(nZYS::IzypcRepository* repository, const std::string& text,
                                                   const tSSGUID& item, tStatus2& status) {
  if (status.isFatal()) return;
  tReleased<nZYS::IzypcItemStream> stream;
  std::uint32_t written = 0;
  if (nZYS::failed(repository->openItemForWriting(item, &stream.p)) || !stream.p ||
      nZYS::failed(stream.p->write(text.data(), static_cast<std::uint32_t>(text.size()), &written)) ||
      written != text.size() || nZYS::failed(stream.p->finish()))
    raise(status, kErrorFileWrittenShort);
}

void tStorageAccessorRepositoryFile::copyObjectsFrom(iStorageAccessor& source, iStorageAccessor& destination,
                                                     tStatus2& status) {
  if (status.isFatal()) return;
  iStorageLock* lock = source.createLock(status);
  if (lock) lock->acquireRead(status);
  std::vector<tStorageClass> classes;
  source.getSupportedStorageClasses(classes, status);
  for (tStorageClass storageClass : classes) {
    std::vector<tSSGUID> objects;
    tObjectIDVtrAdder adder(objects);
    source.appendObjectsForStorageClass(storageClass, adder, status);
    for (const tSSGUID& object : objects) {
      if (status.isFatal()) break;
      tPropertyBag properties;
      source.getProperties(object, properties, status);
      destination.addObject(storageClass, properties, status);
    }
  }
  tStatus2 unlocking;
  if (lock) lock->releaseRead(unlocking);
  source.releaseLock(lock, unlocking);
  merge(status, unlocking);
}

void tStorageAccessorRepositoryFile::_fillFromConfigurationStore(tStatus2& status) {
  tReleased<nZYS::IzysStorage> store;
  if (!checkZYSResult(_repository->getStorage(&store.p), status)) return;
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store.p, status);
  {
    tURL url;
    getURL(url, status);
    tStorageAccessorZYS source(url, store.p, configuration, status);
    copyObjectsFrom(source, *this, status);
  }
  if (configuration) {
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
    merge(status, closing);
  }
}

void tStorageAccessorRepositoryFile::_loadText(const std::string& text, tStatus2& status) {
  std::string lines;
  nString::toLfWithStatus(text, lines, status);
  std::u16string wide = converted<&nString::utf8ToWide, std::u16string>(lines, status);
  iFileStorageFormat* format = getFileStorageFormat();
  if (!format) return raise(status, kErrorUnsupported);
  const tURL url = tURL::buildStringStorageURL(tURL::kIni, &wide, status);
  if (status.isFatal()) return;
  tStatus2 loading;
  format->load(url, *_storageUnlocked(), loading);
  if (loading.code == kErrorStorageContentsUnreadable) loading.clear();
  merge(status, loading);
}

void tStorageAccessorRepositoryFile::commit(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard serialised(_commitMutex);
  tStorageAccessorInMemory::commit(status);
  iFileStorageFormat* format = getFileStorageFormat();
  if (!format) return raise(status, kErrorUnsupported);
  std::u16string wide;
  const tURL url = tURL::buildStringStorageURL(tURL::kIni, &wide, status);
  if (status.isFatal()) return;
  {
    std::lock_guard hold(_mutex());
    format->save(*_storageUnlocked(), url, status);
  }
  const std::string utf8 = converted<&nString::wideToUtf8, std::string>(wide, status);
  std::string text;
  nString::toCrLfWithStatus(utf8, text, status);
  writeItemText(_repository, text, _item, status);
}

}  // namespace nQWMS100
