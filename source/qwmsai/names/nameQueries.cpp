#include "qwmsai/names/nameQueries.h"

#include <algorithm>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageClasses.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/utilities/storageNames.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using tNames = std::vector<tCaseInsensitiveWString>;

namespace {

/// The store's code for an object that is not there (any longer).
constexpr std::int32_t kStoreUnknownObject = static_cast<std::int32_t>(nZYS::kUnknownObject);

/// Which saved objects a name query keeps.
struct tNameFilter {
  std::uint32_t verified;
  std::uint32_t notVerified;
  std::uint32_t savedFromInterface;

  bool keeps(bool hasSpecification, std::uint32_t wasVerified, std::uint32_t savedFromAPI) const {
    return (verified && hasSpecification && wasVerified) ||
           (notVerified && (!hasSpecification || !wasVerified)) || (savedFromInterface && savedFromAPI);
  }
};

/// Adds the tools' items that no stored object of the same name matches, from the hardware configuration
/// of the store's host; false when there is no configuration to ask.
template <class F>
bool addUnsavedItems(const tCaseInsensitiveWString& storageURL, const tNames& stored, tNames& names,
                     tStatus2& status, F&& listItems) {
  nQWMS100::tURL url(storageURL.view(), status);
  std::string host;
  getHostAddressForStorageURL(url, host, status);
  if (status.isFatal()) return false;
  nQWTVC100::tTVCConfiguration* configuration =
      getTVCConfigInstance(std::u16string(host.begin(), host.end()), status);
  if (!configuration || status.isFatal()) return false;
  nQWTVC100::tChannelTaskUIConfiguration& items = configuration->getChannelTaskUIConfiguration();
  std::vector<tSSGUID> found;
  listItems(items, found, status);
  for (const tSSGUID& item : found) {
    if (status.isFatal()) break;
    tCaseInsensitiveWString name;
    tStatus2 reading;
    items.getUIItemName(item, name, reading);
    // An item that another client removed since the query is no longer there to list.
    if (reading.code == kStoreUnknownObject) continue;
    nQWKVRF100::merge(status, reading);
    if (status.isNotFatal() && std::find(stored.begin(), stored.end(), name) == stored.end())
      names.push_back(std::move(name));
  }
  return true;
}

void sortByName(tNames& names) {
  std::sort(
      names.begin(), names.end(), [](const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) {
        return nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess()(a.view(), b.view());
      });
}

}  // namespace

void GetTaskNames(const tCaseInsensitiveWString& storageURL, std::uint32_t verified,
                  std::uint32_t notVerified, std::uint32_t savedFromInterface, tNames& names,
                  tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  const tNameFilter filter{verified, notVerified, savedFromInterface};
  tNames stored;
  try {
    tSmartStorageSessionWithDelay holder(storageURL, 0, 0, status);
    if (!holder.get()) return;
    {
      nQWMS100::tStorageSessionReaderWithLock reader(holder.get(), status);
      reader.appendObjectNamesForStorageClass(tStorageClass::Task, stored, status);
    }
    nQWMS100::tStorageSessionSpecReaderWithLock specifications(holder.get(), status);
    for (const tCaseInsensitiveWString& name : stored) {
      if (status.isFatal()) return;
      nQWMS100::tChannelTaskSpecification task;
      tStatus2 loading;
      const bool found = specifications.getTaskSpecification(name, task, loading) != 0;
      if (loading.isFatal() && loading.code != kErrorStoreObjectMissing) nQWKVRF100::merge(status, loading);
      if (filter.keeps(found, found ? task.wasVerified(status) : 0, found ? task.wasSavedFromAPI(status) : 0))
        names.push_back(name);
    }
    if (status.isFatal()) return;
    if (notVerified &&
        !addUnsavedItems(storageURL, stored, names, status,
                         [](nQWTVC100::tChannelTaskUIConfiguration& items, std::vector<tSSGUID>& found,
                            tStatus2& own) { items.getAllTaskUIItems(found, own); }))
      return;
    sortByName(names);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void GetGlobalChannelNames(const tCaseInsensitiveWString& storageURL, std::uint32_t verified,
                           std::uint32_t notVerified, std::uint32_t savedFromInterface, tNames& names,
                           tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  const tNameFilter filter{verified, notVerified, savedFromInterface};
  try {
    tSmartStorageSessionWithDelay holder(storageURL, 0, 0, status);
    if (!holder.get()) return;
    std::vector<nQWMS100::tChannelSpecification> channels;
    {
      nQWMS100::tStorageSessionSpecReaderWithLock specifications(holder.get(), status);
      specifications.appendAllChannelSpecifications(channels, status);
    }
    for (const nQWMS100::tChannelSpecification& channel : channels) {
      if (status.isFatal()) return;
      if (channel.isGlobal(status) &&
          filter.keeps(true, channel.wasVerified(status), channel.wasSavedFromAPI(status)))
        names.push_back(channel.getNameRef(status));
    }
    if (status.isFatal()) return;
    if (notVerified) {
      tNames stored;
      {
        nQWMS100::tStorageSessionReaderWithLock reader(holder.get(), status);
        reader.appendObjectNamesForStorageClass(tStorageClass::Channel, stored, status);
      }
      if (!addUnsavedItems(storageURL, stored, names, status,
                           [](nQWTVC100::tChannelTaskUIConfiguration& items, std::vector<tSSGUID>& found,
                              tStatus2& own) { items.getAllChannelUIItems(found, own); }))
        return;
    }
    sortByName(names);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
