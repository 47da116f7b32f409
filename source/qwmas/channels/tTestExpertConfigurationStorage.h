#pragma once

/// The process-wide store of expert paths for devices that exist only for tests, by device and channel
/// name (ignoring case). Asked when the hardware configuration knows no components for a channel's device.
/// Thread-safe: one lock guards the table.

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmel/channels/tLocalChannelSpecification.h"

namespace nQWMAS100 {

class tTestExpertConfigurationStorage {
 public:
  static tTestExpertConfigurationStorage& getInstanceRef(tStatus2& status);
  tTestExpertConfigurationStorage();

  /// Replaces what the key held before.
  void storeExpertConfigurationList(const tCaseInsensitiveWString& device,
                                    const tCaseInsensitiveWString& channel, const tExpertPath& path,
                                    tStatus2& status);
  /// 1 when every channel has a stored path and all are equal; the output then holds the first one's.
  std::uint32_t retrieveExpertConfigurationList(const tCaseInsensitiveWString& device,
                                                const nQWMEL200::tNameVector& channels, tExpertPath& path,
                                                tStatus2& status) const;
  std::uint32_t removeExpertConfigurationList(const tCaseInsensitiveWString& device,
                                              const tCaseInsensitiveWString& channel, tStatus2& status);
  /// 1 when an entry of the device has a non-empty path; its last expert's capabilities GUID.
  std::uint32_t getDeviceGUID(const tCaseInsensitiveWString& device, nQWOBK100::tGUID& guid,
                              tStatus2& status) const;
  void makeEmpty(tStatus2& status);
  static tCaseInsensitiveWString makeKey(const tCaseInsensitiveWString& device,
                                         const tCaseInsensitiveWString& channel);

 private:
  struct tHash {
    std::size_t operator()(const tCaseInsensitiveWString& key) const { return key.hash(); }
  };

  mutable std::mutex _lock;
  std::unordered_map<tCaseInsensitiveWString, tExpertPath, tHash> _paths;
};

}  // namespace nQWMAS100
