/*
 * Keeps one table entry per device and channel under a key joined from both names, so storing,
 * retrieving and removing all go through makeKey. A query by device alone has no such key: it
 * scans the table and cuts the device name back out of each key. Lookups and removals answer 1 or
 * 0, and a plain miss raises no error.
 */
#include "qwmas/channels/tTestExpertConfigurationStorage.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

tTestExpertConfigurationStorage& tTestExpertConfigurationStorage::getInstanceRef(tStatus2&) {
  static tTestExpertConfigurationStorage instance;
  return instance;
}

tTestExpertConfigurationStorage::tTestExpertConfigurationStorage() {
  // A failed reservation leaves the table to grow on demand.
  try {
    _paths.reserve(100);
  } catch (const std::bad_alloc&) {
  }
}

tCaseInsensitiveWString tTestExpertConfigurationStorage::makeKey(const tCaseInsensitiveWString& device,
                                                                 const tCaseInsensitiveWString& channel) {
  std::u16string key(device.data(), device.size());
  // Device "Dev1" and channel "ai0" give "Dev1/ai0"; getDeviceGUID relies on this slash to find
  // where the device name ends.
  key += u'/';
  key.append(channel.data(), channel.size());
  return tCaseInsensitiveWString(key);
}

void tTestExpertConfigurationStorage::storeExpertConfigurationList(const tCaseInsensitiveWString& device,
                                                                   const tCaseInsensitiveWString& channel,
                                                                   const tExpertPath& path,
                                                                   tStatus2& status) {
  if (status.isFatal()) return;
  try {
    std::lock_guard guard(_lock);
    _paths[makeKey(device, channel)] = path;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint32_t tTestExpertConfigurationStorage::retrieveExpertConfigurationList(
    const tCaseInsensitiveWString& device, const nQWMEL200::tNameVector& channels, tExpertPath& path,
    tStatus2& status) const {
  // An empty list is turned away here, since the loop below would pass it as a match and leave the
  // path unset.
  if (status.isFatal() || channels.empty()) return 0;
  try {
    std::lock_guard guard(_lock);
    bool first = true;
    for (const tCaseInsensitiveWString& channel : channels) {
      auto found = _paths.find(makeKey(device, channel));
      if (found == _paths.end()) return 0;
      if (first) {
        // Written before the later channels are compared, so after a 0 the output may hold the
        // first channel's path; callers must go by the result.
        path = found->second;
        first = false;
      } else if (found->second != path) {
        return 0;
      }
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return 0;
  }
  return 1;
}

std::uint32_t tTestExpertConfigurationStorage::removeExpertConfigurationList(
    const tCaseInsensitiveWString& device, const tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard guard(_lock);
  return _paths.erase(makeKey(device, channel)) ? 1 : 0;
}

std::uint32_t tTestExpertConfigurationStorage::getDeviceGUID(const tCaseInsensitiveWString& device,
                                                             nQWOBK100::tGUID& guid, tStatus2& status) const {
  if (status.isFatal()) return 0;
  std::lock_guard guard(_lock);
  // The table has no fixed order: when a device's channels hold different paths, any of them may
  // be the one that answers.
  for (const auto& [key, path] : _paths) {
    std::u16string_view text(key.data(), key.size());
    tCaseInsensitiveWString part(std::u16string(text.substr(0, text.find(u'/'))));
    // An entry without a path names no device.
    if (part != device || path.empty()) continue;
    guid = path.back().getExpertCapabilitiesGUID();
    return 1;
  }
  return 0;
}

// Clears the table even when the caller's status is already fatal, unlike storing and removing.
void tTestExpertConfigurationStorage::makeEmpty(tStatus2&) {
  std::lock_guard guard(_lock);
  _paths.clear();
}

}  // namespace nQWMAS100
