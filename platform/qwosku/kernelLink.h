#pragma once

/// The link to the kernel component. A link is loaded with a transport URL of scheme "oskktp" that names
/// the local machine and the component ("oskktp://localhost/qwkvrfk"); loading it loads the component's
/// library and starts it once, and the last unload stops and unloads it again. Through the link, user
/// mode opens the objects that the component offers by name: dispatchers of streams and updaters of
/// buffers. Every operation merges into a long status and does nothing when it holds an error.

#include <cstdint>

namespace nQWOSK100 {

/// One object of the kernel component that user mode calls. Implementations are thread-safe.
class iKernelProxy {
 public:
  /// One call: `input` holds the request, `output` receives the reply and `*outputLength` its length
  /// (may be null). `operation` and `flags` are the object's business.
  virtual void call(const void* input, std::uint32_t inputSize, void* output, std::uint32_t outputSize,
                    std::uint32_t* outputLength, std::uint32_t operation, std::uint32_t flags,
                    std::int32_t* status) = 0;

 protected:
  ~iKernelProxy() = default;
};

/// A handle on an entry of the link, as resolveEntry hands it out.
using tKernelEntry = iKernelProxy*;

/// A loaded link. Thread-safe.
class iLib {
 public:
  /// The object offered under `name`; null with -50004 when none is. The two reserved words are 0.
  virtual iKernelProxy* openProxy(const char* name, std::uint32_t reserved1, std::uint32_t reserved2,
                                  std::int32_t* status) = 0;
  /// Closes `*proxy` and sets it to null; -50503 when the component has withdrawn the object meanwhile.
  virtual void closeProxy(iKernelProxy** proxy, std::int32_t* status) = 0;
  /// An entry by name, as openProxy; give it back with releaseEntry.
  virtual tKernelEntry resolveEntry(const char* name, std::uint32_t reserved1, std::uint32_t reserved2,
                                    std::int32_t* status) = 0;
  virtual void releaseEntry(tKernelEntry entry, std::int32_t* status) = 0;
  /// One call of an entry with a request and a reply buffer.
  virtual void callEntry(tKernelEntry entry, const void* input, std::uint32_t inputSize, void* output,
                         std::uint32_t outputSize, std::int32_t* status) = 0;

 protected:
  ~iLib() = default;
};

/// The parameter record of a link load.
struct tLibLoadParameters {
  std::uint32_t kind = 1;  ///< 1: a transport URL
  const char* url = nullptr;
};

/// The URL of the link to the local kernel component.
inline constexpr const char* kKernelLinkURL = "oskktp://localhost/qwkvrfk";

/// A new link; null with -50150 for a URL of another scheme or host, -50251 when the component cannot be
/// loaded or started. Give it back with libUnload.
iLib* libLoad(const tLibLoadParameters& parameters, std::int32_t* status);
/// Ends a link. Objects opened through it must have been closed. Always gives the link back.
void libUnload(iLib* link, std::int32_t* status);

/// The kernel component's side: offers `object` under `name` until withdrawn (-50150 when the name is
/// taken). Withdrawing waits for calls through the object to end; later closes of proxies to it report
/// -50503.
void offerKernelObject(const char* name, iKernelProxy* object, std::int32_t* status);
void withdrawKernelObject(const char* name, iKernelProxy* object);

/// The entry points of the kernel component's library: start on the first link, stop after the last.
using tKernelStart = void (*)(std::int32_t* status);
using tKernelStop = void (*)();
inline constexpr const char* kKernelStartEntry = "qwkvrfkStart";
inline constexpr const char* kKernelStopEntry = "qwkvrfkStop";

}  // namespace nQWOSK100
