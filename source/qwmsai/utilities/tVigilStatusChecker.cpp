#include "qwmsai/utilities/tVigilStatusChecker.h"

#include <atomic>
#include <mutex>

#include "qwmarlet/raise.h"
#include "qwosku/library.h"

namespace nQWMSAI100 {

namespace {

using tGetVersion = void (*)(std::int32_t* major, std::int32_t* minor);
using tModeLocation = const volatile std::uint32_t* (*)();

constexpr const char* kToolLibrary = "QwVigilLog.dll";
constexpr std::int32_t kFirstLiveMajor = 2;
constexpr std::int32_t kFirstLiveMinor = 7;

constinit const std::uint32_t kPossiblyCapturing = 1;
constinit const std::uint32_t kNotCapturing = 0;

constinit std::mutex asking;
constinit std::atomic<bool> asked{false};
constinit std::atomic<const volatile std::uint32_t*> captureWord{&kPossiblyCapturing};
/// The tool stays loaded while its capture word is read.
constinit nQWOSK100::tLibraryHandle tool = nullptr;

/// Lets go of a tool that shows no capture word; a failed unload is the caller's error.
void release(nQWOSK100::tLibraryHandle loaded, nQWSDX100::tStatus2& status) {
  std::int32_t code = 0;
  nQWOSK100::libUnload(loaded, &code);
  if (code) nQWKVRF100::raise(status, code);
}

void askTool(nQWSDX100::tStatus2& status) {
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle loaded = nQWOSK100::libLoad(kToolLibrary, &code);
  if (!loaded) {
    captureWord.store(&kNotCapturing);
    return;
  }
  auto getVersion =
      reinterpret_cast<tGetVersion>(nQWOSK100::libGetSymbol(loaded, "QwVigilGetVersion", &code));
  auto modeLocation =
      reinterpret_cast<tModeLocation>(nQWOSK100::libGetSymbol(loaded, "QwVigilModeLocation", &code));
  if (!getVersion || !modeLocation) {
    captureWord.store(&kNotCapturing);
    return release(loaded, status);
  }
  std::int32_t major = 0, minor = 0;
  getVersion(&major, &minor);
  if (major > kFirstLiveMajor || (major == kFirstLiveMajor && minor >= kFirstLiveMinor)) {
    captureWord.store(modeLocation());
    tool = loaded;
    return;
  }
  // An older tool shows no capture word: the answer stays as it was.
  release(loaded, status);
}

}  // namespace

std::uint32_t tVigilStatusChecker::IsVigilPossiblyEnabled() { return *captureWord.load(); }

std::uint32_t tVigilStatusChecker::IsVigilCaptureEnabled(nQWSDX100::tStatus2& status) {
  if (!asked.load()) {
    std::lock_guard hold(asking);
    if (!asked.load()) {
      askTool(status);
      asked.store(true);
    }
  }
  return *captureWord.load();
}

void tVigilStatusChecker::reset() {
  std::lock_guard hold(asking);
  captureWord.store(&kPossiblyCapturing);
  asked.store(false);
  if (!tool) return;
  std::int32_t code = 0;
  nQWOSK100::libUnload(tool, &code);
  tool = nullptr;
}

}  // namespace nQWMSAI100
