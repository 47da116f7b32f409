#include "qwosku/kernelLink.h"

#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "qwkvra/status/general.h"
#include "qwkvra/status/platform.h"
#include "qwkvra/status/streams.h"
#include "qwosku/library.h"
#include "qwosku/types.h"

namespace nQWOSK100 {
namespace {

bool failed(const std::int32_t* status) { return status && *status < 0; }
void merge(std::int32_t* status, std::int32_t code) {
  if (status) mergeCode(*status, code);
}

/// An object the component offers. Calls hold the gate shared; withdrawing takes it exclusively, so it
/// waits for the calls under way.
struct tOffer {
  iKernelProxy* object;
  std::shared_mutex gate;
  bool withdrawn = false;
};

struct tOffers {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<tOffer>, std::less<>> byName;
};

tOffers& offers() {
  static tOffers table;
  return table;
}

/// What openProxy hands out: a handle on one offer that outlives its withdrawal.
class tOpenedObject final : public iKernelProxy {
 public:
  explicit tOpenedObject(std::shared_ptr<tOffer> offer) : _offer(std::move(offer)) {}
  virtual ~tOpenedObject() = default;

  void call(const void* input, std::uint32_t inputSize, void* output, std::uint32_t outputSize,
            std::uint32_t* outputLength, std::uint32_t operation, std::uint32_t flags,
            std::int32_t* status) override {
    if (failed(status)) return;
    std::shared_lock guard(_offer->gate);
    if (_offer->withdrawn) return merge(status, kErrorKernelObjectWithdrawn);
    _offer->object->call(input, inputSize, output, outputSize, outputLength, operation, flags, status);
  }

  bool isWithdrawn() {
    std::shared_lock guard(_offer->gate);
    return _offer->withdrawn;
  }

 private:
  std::shared_ptr<tOffer> _offer;
};

/// One loaded component: its library and the number of links to it.
struct tLoadedComponent {
  tLibraryHandle library = nullptr;
  std::uint32_t links = 0;
};

struct tComponents {
  std::mutex lock;
  std::map<std::string, tLoadedComponent, std::less<>> byName;
};

tComponents& components() {
  static tComponents table;
  return table;
}

class tKernelLink final : public iLib {
 public:
  explicit tKernelLink(std::string component) : _component(std::move(component)) {}
  virtual ~tKernelLink() = default;
  const std::string& component() const { return _component; }

  iKernelProxy* openProxy(const char* name, std::uint32_t, std::uint32_t, std::int32_t* status) override {
    if (failed(status)) return nullptr;
    std::shared_ptr<tOffer> offer;
    {
      tOffers& table = offers();
      std::lock_guard guard(table.lock);
      auto found = table.byName.find(std::string_view(name ? name : ""));
      if (found != table.byName.end()) offer = found->second;
    }
    if (!offer) {
      merge(status, kErrorMissingObject);
      return nullptr;
    }
    try {
      return new tOpenedObject(std::move(offer));
    } catch (const std::bad_alloc&) {
      merge(status, kErrorOutOfMemory);
      return nullptr;
    }
  }

  void closeProxy(iKernelProxy** proxy, std::int32_t* status) override {
    if (!proxy || !*proxy) return;
    auto* opened = static_cast<tOpenedObject*>(*proxy);
    *proxy = nullptr;
    bool withdrawn = opened->isWithdrawn();
    delete opened;
    if (withdrawn && !failed(status)) merge(status, kErrorKernelObjectWithdrawn);
  }

  tKernelEntry resolveEntry(const char* name, std::uint32_t reserved1, std::uint32_t reserved2,
                            std::int32_t* status) override {
    return openProxy(name, reserved1, reserved2, status);
  }

  void releaseEntry(tKernelEntry entry, std::int32_t* status) override { closeProxy(&entry, status); }

  void callEntry(tKernelEntry entry, const void* input, std::uint32_t inputSize, void* output,
                 std::uint32_t outputSize, std::int32_t* status) override {
    if (failed(status)) return;
    if (!entry) return merge(status, kErrorMissingObject);
    entry->call(input, inputSize, output, outputSize, nullptr, 0, 0, status);
  }

 private:
  std::string _component;
};

bool isLocalHost(std::string_view host) {
  if (host.empty() || host == "localhost" || host == "127.0.0.1") return true;
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 && host == name;
}

/// The component that a transport URL names, or empty when it is not a local "oskktp" URL.
std::string componentOf(std::string_view url) {
  constexpr std::string_view kScheme = "oskktp://";
  if (url.substr(0, kScheme.size()) != kScheme) return {};
  url.remove_prefix(kScheme.size());
  std::size_t slash = url.find('/');
  if (slash == std::string_view::npos || !isLocalHost(url.substr(0, slash))) return {};
  std::string_view component = url.substr(slash + 1);
  if (component.empty() || component.find_first_of("/\\.") != std::string_view::npos) return {};
  return std::string(component);
}

}  // namespace

iLib* libLoad(const tLibLoadParameters& parameters, std::int32_t* status) {
  if (failed(status)) return nullptr;
  std::string component =
      parameters.kind == 1 && parameters.url ? componentOf(parameters.url) : std::string();
  if (component.empty()) {
    merge(status, kErrorInvalidArgument);
    return nullptr;
  }
  tComponents& table = components();
  std::lock_guard guard(table.lock);
  tLoadedComponent& loaded = table.byName[component];
  if (loaded.links == 0) {
    std::int32_t local = 0;
    tLibraryHandle library = libLoad((component + ".dll").c_str(), &local);
    auto start =
        library ? reinterpret_cast<tKernelStart>(libGetSymbol(library, kKernelStartEntry, &local)) : nullptr;
    if (start) start(&local);
    if (local < 0 || !start) {
      if (library) libUnload(library, nullptr);
      table.byName.erase(component);
      merge(status, kErrorModuleNotFound);
      return nullptr;
    }
    loaded.library = library;
  }
  try {
    auto* link = new tKernelLink(component);
    ++loaded.links;
    return link;
  } catch (const std::bad_alloc&) {
    merge(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void libUnload(iLib* link, std::int32_t*) {
  if (!link) return;
  auto* kernelLink = static_cast<tKernelLink*>(link);
  tComponents& table = components();
  std::lock_guard guard(table.lock);
  auto found = table.byName.find(kernelLink->component());
  if (found != table.byName.end() && --found->second.links == 0) {
    std::int32_t local = 0;
    if (auto stop =
            reinterpret_cast<tKernelStop>(libGetSymbol(found->second.library, kKernelStopEntry, &local)))
      stop();
    libUnload(found->second.library, nullptr);
    table.byName.erase(found);
  }
  delete kernelLink;
}

void offerKernelObject(const char* name, iKernelProxy* object, std::int32_t* status) {
  if (failed(status)) return;
  if (!name || !*name || !object) return merge(status, kErrorInvalidArgument);
  tOffers& table = offers();
  std::lock_guard guard(table.lock);
  try {
    auto [place, added] = table.byName.try_emplace(name, nullptr);
    if (!added) return merge(status, kErrorInvalidArgument);
    place->second = std::make_shared<tOffer>();
    place->second->object = object;
  } catch (const std::bad_alloc&) {
    table.byName.erase(name);
    merge(status, kErrorOutOfMemory);
  }
}

void withdrawKernelObject(const char* name, iKernelProxy* object) {
  std::shared_ptr<tOffer> offer;
  {
    tOffers& table = offers();
    std::lock_guard guard(table.lock);
    auto found = table.byName.find(std::string_view(name ? name : ""));
    if (found == table.byName.end() || found->second->object != object) return;
    offer = found->second;
    table.byName.erase(found);
  }
  std::unique_lock gate(offer->gate);
  offer->withdrawn = true;
}

}  // namespace nQWOSK100
