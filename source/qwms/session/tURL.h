#pragma once

/// The address of a configuration store: a wide text that says what kind of store it is and where it is.
/// The empty text is the configuration store of this machine.

#include <cstdint>
#include <memory>
#include <string>

#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

class tURL {
 public:
  enum tBackingStoreType : std::uint32_t {
    kFile = 0,
    kConfigurationStore = 1,
    kOfflineStore = 2,
    kRepositoryFile = 3,
    kInMemory = 4,
    kStringStorage = 5
  };
  enum tBackingStoreLocality : std::uint32_t { kLocal = 0, kRemote = 1 };

  /// The local configuration store.
  tURL();
  /// The text, normalised: "127.0.0.1" and this machine's names become the empty text.
  tURL(std::u16string_view text, tStatus2& status);
  tURL(const tURL& other);
  tURL& operator=(const tURL& other);
  ~tURL();

  /// -50150 when the URL has no record.
  void getStatus(tStatus2& status) const;
  /// -50150 and 1 without a record.
  tBackingStoreType getBackingStoreType(tStatus2& status) const;
  /// -50150 and 0 without a record.
  tBackingStoreLocality getBackingStoreLocality(tStatus2& status) const;
  /// The host part: "127.0.0.1" for the local forms.
  std::u16string getIPv4NetworkAddressPortion(tStatus2& status) const;
  /// The text; empty with -50150 without a record.
  const std::u16string& getAsString(tStatus2& status) const;

 private:
  struct tRecord {
    std::u16string text;
  };
  std::unique_ptr<tRecord> _record;
};

}  // namespace nQWMS100
