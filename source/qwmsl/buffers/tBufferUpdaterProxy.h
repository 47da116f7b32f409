#pragma once

/// The buffer updater that a user-mode stream gives a position block when the kernel component refreshes
/// or hears about positions through a dispatcher: every update goes to that dispatcher as one call.

#include <cstdint>
#include <string>

#include "qwmsl/buffers/tBufferPosition.h"
#include "qwosku/kernelLink.h"

namespace nQWMSL100 {

class tBufferUpdaterProxy final : public iBufferUpdater {
 public:
  explicit tBufferUpdaterProxy(tStatus2& status);
  ~tBufferUpdaterProxy() override;
  tBufferUpdaterProxy(const tBufferUpdaterProxy&) = delete;
  tBufferUpdaterProxy& operator=(const tBufferUpdaterProxy&) = delete;

  /// Releases a dispatcher entry still held, then resolves `dispatcherName` through `library`, which
  /// must outlive the proxy.
  void setLibraryAndDispatcher(nQWOSK100::iLib* library, const std::string& dispatcherName, tStatus2& status);
  /// Sends {kind u32, status code i32, context u64} (16 bytes, little-endian) and merges the i32 reply.
  void update(std::uint32_t kind, tStatus2& status, std::uint64_t context) override;

 private:
  void _release();

  nQWOSK100::iLib* _library = nullptr;
  nQWOSK100::tKernelEntry _entry = nullptr;
};

}  // namespace nQWMSL100
