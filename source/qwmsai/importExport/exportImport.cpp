#include "qwmsai/importExport/exportImport.h"

#include <new>
#include <utility>

#include "qwkvra/status/general.h"
#include "qwkvra/storageClasses.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionPtr.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWMS100::tURL;

namespace {

constexpr tStorageClass kCopiedClasses[] = {tStorageClass::Task, tStorageClass::Channel,
                                            tStorageClass::Scale};

struct tCopiedObject {
  tStorageClass storageClass;
  nQWMS100::tPropertyBag properties;
};

/// The bags of every object of the copied classes, in class order and then in the store's index order.
std::vector<tCopiedObject> readCopiedObjects(nQWMS100::iStorageSession* source, tStatus2& status) {
  std::vector<tCopiedObject> objects;
  nQWMS100::tStorageSessionReaderWithLock reader(source, status);
  for (tStorageClass storageClass : kCopiedClasses) {
    std::vector<tSSGUID> guids;
    reader.appendObjectsForStorageClass(storageClass, guids, status);
    for (const tSSGUID& guid : guids) {
      if (status.isFatal()) return objects;
      tCopiedObject& object = objects.emplace_back(tCopiedObject{storageClass, {}});
      reader.getProperties(guid, object.properties, status);
    }
  }
  return objects;
}

/// Takes both sessions (source first) and copies; the sessions go back destination first.
void copyBetween(const tURL& sourceURL, const tURL& destinationURL, std::uint32_t copyMode,
                 tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionPtr source(sourceURL, status);
  nQWMS100::tStorageSessionPtr destination(destinationURL, status);
  if (status.isFatal()) return;
  copyTasksChannelsScales(source.get(), destination.get(), copyMode, status);
}

}  // namespace

void copyTasksChannelsScales(nQWMS100::iStorageSession* source, nQWMS100::iStorageSession* destination,
                             std::uint32_t copyMode, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tCopiedObject> objects;
  try {
    objects = readCopiedObjects(source, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionWriterWithLock writer(destination, status);
  try {
    if (copyMode == kCopyReplaces)
      writer.clear(std::vector<tStorageClass>(std::begin(kCopiedClasses), std::end(kCopiedClasses)), status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (const tCopiedObject& object : objects) {
    if (status.isFatal()) return;
    writer.addObject(object.storageClass, object.properties, status);
  }
  writer.save(status);
}

void exportTasksChannelsScalesToFile(const tCaseInsensitiveWString& sourceURL,
                                     const tCaseInsensitiveWString& filePath, tURL::tFileFormat format,
                                     std::uint32_t copyMode, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL source(sourceURL.view(), status);
  const tURL file = tURL::buildFileStorageURL(filePath.view(), format, status);
  copyBetween(source, file, copyMode, status);
}

void importTasksChannelsScalesFromFile(const tCaseInsensitiveWString& filePath, tURL::tFileFormat format,
                                       const tCaseInsensitiveWString& destinationURL, std::uint32_t copyMode,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  const tURL file = tURL::buildFileStorageURL(filePath.view(), format, status);
  const tURL destination(destinationURL.view(), status);
  copyBetween(file, destination, copyMode, status);
}

}  // namespace nQWMSAI100
