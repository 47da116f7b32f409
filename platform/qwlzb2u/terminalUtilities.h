#pragma once

/// Which device of a configuration owns a terminal. A terminal is written "/Dev1/PFI0" (device name, then
/// the device's terminal as its timing and trigger settings take it), or without the device part ("PFI0"),
/// and then means a terminal of the device that a look-up starts from. Device names are compared without
/// regard to case. Made per use by the factory for the configuration of the local host or of another host,
/// and given back to it. One object serves one thread at a time.
///
/// Every operation takes the status last and does nothing when it already holds an error. A terminal that
/// no device of the configuration has under that name gives -89129; a configuration that cannot be
/// reached gives the code of the hardware configuration.

#include <cstdint>
#include <string>
#include <string_view>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWLZB220 {

using nQWSDX100::tStatus2;

/// A terminal name cut into its device part (empty when it has none) and the device's own part.
struct tTerminalParts {
  std::u16string device;
  std::u16string terminal;
};

/// "/Dev1/ai/StartTrigger" is device "Dev1" and terminal "ai/StartTrigger"; a name without the leading
/// "/" is all terminal, and one without a second "/" all device.
tTerminalParts splitTerminalName(std::u16string_view name);

class iTerminalUtilities {
 public:
  virtual ~iTerminalUtilities() = default;

  /// The full name ("/Dev1/PFI0") of a terminal, looked up from `fromDevice` when it has no device part.
  /// With `checkTerminal` 0, only the device is looked up; otherwise the device must have the terminal.
  virtual void resolveTerminalName(const std::u16string& terminal, const tSSGUID& fromDevice,
                                   std::u16string& resolved, std::uint32_t checkTerminal,
                                   tStatus2& status) = 0;
  /// The device that owns the terminal, looked up from `fromDevice` when it has no device part. `detail`
  /// receives the terminal's own part, in ASCII.
  virtual void findTerminalOwnerFromDevice(const std::u16string& terminal, const tSSGUID& fromDevice,
                                           tSSGUID& owner, std::string& detail, tStatus2& status) = 0;
  /// The same for a terminal that names its device; one without a device part gives -89129.
  virtual void findTerminalOwner(const std::u16string& terminal, tSSGUID& owner, std::string& detail,
                                 tStatus2& status) = 0;
};

class tTerminalUtilitiesFactory {
 public:
  /// `remote` 0 means the local configuration and ignores `host`. Null with the error when the
  /// configuration cannot be opened.
  static iTerminalUtilities* createTerminalUtilities(std::uint32_t remote, const std::u16string& host,
                                                     tStatus2& status);
  /// Null is accepted. Runs whatever the status holds, and reports into it only while it is clean.
  static void destroyTerminalUtilities(iTerminalUtilities* utilities, tStatus2& status);
};

}  // namespace nQWLZB220
