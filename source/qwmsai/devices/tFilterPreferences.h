#pragma once

/// The device filter preference of this machine: which devices a configuration tool shows, for this
/// machine and for remote machines, and the device attribute IDs that the classes of the selected devices
/// offer together with the attributes that every filter offers. The preference is one object of this
/// machine's configuration store, created by its first write; without it, every configured device is
/// selected. The attribute lists are cached, one for this machine and one for the remote machine asked
/// for last, until the store changes. A host selector is an IPv4 address, most significant byte first; 0
/// is this machine. One process-wide instance; thread-safe.
///
/// Filter kinds: 0 the named devices, 1 no filtering, 2 every configured device.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysStorage;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Appends the attribute IDs that every device filter offers, in their fixed order.
void getFilterDeviceAttributeIDs(std::list<std::int32_t>& ids, tStatus2& status);

class tFilterPreferences {
 public:
  /// The instance, made on first use over this machine's store; null when that store cannot be opened.
  static tFilterPreferences* getInstance(tStatus2& status);
  /// Forgets the instance; the next getInstance makes a new one.
  static void clearInstance();
  ~tFilterPreferences();
  tFilterPreferences(const tFilterPreferences&) = delete;
  tFilterPreferences& operator=(const tFilterPreferences&) = delete;

  /// Appends the display names of the host's configured devices, in name order.
  void getConfDevices(std::uint32_t host, std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  void getConfDevices(std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  /// Stores the kind and the device names of the host's side (this machine, or all remote machines). A name
  /// that the stored list would not give back as written is refused and nothing is stored: -200552 for one
  /// that holds a comma, -200553 or -200554 for blanks at its start or end, -200467 for an empty one.
  void setFilterPref(std::uint32_t host, std::uint32_t kind,
                     const std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  void setFilterPref(std::uint32_t kind, const std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  /// Kind 2 and no names while no preference is stored.
  void getFilterPref(std::uint32_t host, std::uint32_t& kind, std::vector<tCaseInsensitiveWString>& names,
                     tStatus2& status);
  void getFilterPref(std::uint32_t& kind, std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  /// The attribute IDs of the host's selected devices and the fixed ones, ascending, each once; `filtering`
  /// 0 for kind 1 (and an empty list) and after any error. The device is not used: every device gets the
  /// same list.
  void getFilteredIDs(std::uint32_t host, const tCaseInsensitiveWString& device, std::uint32_t& filtering,
                      std::list<std::int32_t>& ids, tStatus2& status);
  void getFilteredIDs(const tCaseInsensitiveWString& device, std::uint32_t& filtering,
                      std::list<std::int32_t>& ids, tStatus2& status);
  /// Checks the filter on three devices that it adds and removes again, leaving this machine's preference
  /// as it was: 0 when every check passed, 1 otherwise (-50150 for a wrong list).
  std::uint32_t filtertest(tStatus2& status);

 private:
  struct tCache {
    std::list<std::int32_t> ids;
    std::uint32_t changeToken = 0;
    std::uint32_t host = 0;
    bool filled = false;
  };

  explicit tFilterPreferences(nZYS::IzysStorage* store) : _store(store) {}
  void _computeFilteredIDs(std::uint32_t host, std::uint32_t& filtering, std::list<std::int32_t>& ids,
                           tStatus2& status);

  nZYS::IzysStorage* _store;
  std::mutex _cacheLock;
  tCache _localCache, _remoteCache;
};

}  // namespace nQWMSAI100
