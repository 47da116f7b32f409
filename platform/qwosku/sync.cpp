#include "qwosku/sync.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "os/threads.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/platform.h"
#include "qwosku/types.h"

namespace {

using nQWOSK100::mergeCode;

bool holdsError(const std::int32_t* status) { return status && *status < 0; }
void merge(std::int32_t* status, std::int32_t code) {
  if (status) mergeCode(*status, code);
}

class tSyncObject final : public nQWOSK100::iSyncObject {
 public:
  tSyncObject(const nQWOSK100::tSyncOpenRequest& request)
      : _kind(request.kind),
        _count(request.initialCount),
        _maximum(request.maximumCount),
        _set(request.attributes & nQWOSK100::kSyncInitiallySet) {}

  void wait(std::uint32_t milliseconds, std::int32_t* status) override {
    waitMode(nQWOSK100::kSyncExclusive, milliseconds, status);
  }

  void waitMode(std::uint32_t mode, std::uint32_t milliseconds, std::int32_t* status) override {
    if (holdsError(status)) return;
    std::thread::id self = std::this_thread::get_id();
    switch (_kind) {
      case nQWOSK100::kSyncMutex:
        return block(
            milliseconds, status, [&] { return _depth == 0 || _owner == self; },
            [&] { _owner = self, ++_depth; });
      case nQWOSK100::kSyncSemaphore:
        return block(
            milliseconds, status, [&] { return _count > 0; }, [&] { --_count; });
      case nQWOSK100::kSyncWakeUp:
        return block(
            milliseconds, status, [&] { return _set; }, [&] { _set = false; });
      case nQWOSK100::kSyncManualEvent:
        return block(
            milliseconds, status, [&] { return _set; }, [] {});
      case nQWOSK100::kSyncReaderWriter:
        if (mode == nQWOSK100::kSyncShared)
          // Readers do not queue behind a waiting writer: a thread may nest read locks while one waits.
          return block(
              milliseconds, status, [&] { return !_writer; }, [&] { ++_readers; });
        return block(
            milliseconds, status, [&] { return !_writer && _readers == 0; }, [&] { _writer = true; });
    }
  }

  void release(std::int32_t* status) override {
    if (holdsError(status)) return;
    std::unique_lock hold(_lock);
    switch (_kind) {
      case nQWOSK100::kSyncMutex:
        if (_depth == 0 || _owner != std::this_thread::get_id()) return merge(status, kErrorInvalidArgument);
        if (--_depth == 0) _owner = {};
        break;
      case nQWOSK100::kSyncSemaphore:
        if (_maximum && _count >= _maximum) return merge(status, kErrorInvalidArgument);
        ++_count;
        break;
      case nQWOSK100::kSyncWakeUp:
      case nQWOSK100::kSyncManualEvent:
        _set = true;
        break;
      case nQWOSK100::kSyncReaderWriter:
        if (_writer)
          _writer = false;
        else if (_readers > 0)
          --_readers;
        else
          return merge(status, kErrorInvalidArgument);
        break;
    }
    hold.unlock();
    _changed.notify_all();
  }

  void reset(std::int32_t* status) override {
    if (holdsError(status)) return;
    std::lock_guard hold(_lock);
    if (_kind == nQWOSK100::kSyncWakeUp || _kind == nQWOSK100::kSyncManualEvent) _set = false;
  }

  std::uint32_t references = 1;  ///< for named objects, under the name table's lock

 private:
  template <class Ready, class Take>
  void block(std::uint32_t milliseconds, std::int32_t* status, Ready ready, Take take) {
    std::unique_lock hold(_lock);
    if (milliseconds == nQWOSK100::kWaitForever)
      _changed.wait(hold, ready);
    else if (!_changed.wait_for(hold, std::chrono::milliseconds(milliseconds), ready))
      return merge(status, kErrorWaitTimedOut);
    take();
  }

  const std::uint32_t _kind;
  std::mutex _lock;
  std::condition_variable _changed;
  std::thread::id _owner;
  std::uint32_t _depth = 0;
  std::uint32_t _count;
  const std::uint32_t _maximum;
  bool _set;
  std::uint32_t _readers = 0;
  bool _writer = false;
};

/// The objects of the process that have a name.
struct tNamedObjects {
  tNamedObjects() {
    nQWOSK100::tSyncOpenRequest ready{.kind = nQWOSK100::kSyncManualEvent,
                                      .attributes = nQWOSK100::kSyncInitiallySet};
    byName.emplace(nQWOSK100::kDeviceLoaderReadyEvent, new tSyncObject(ready));
  }
  ~tNamedObjects() {
    for (auto& [name, object] : byName) delete object;
  }
  std::mutex lock;
  std::map<std::string, tSyncObject*> byName;
};

/// Components close their sync objects while the libraries above unload; this library's statics outlive
/// them, as they are destroyed when it unloads itself, after those libraries.
tNamedObjects& namedObjects() {
  static tNamedObjects objects;
  return objects;
}

bool isKnownKind(std::uint32_t kind) {
  return kind == nQWOSK100::kSyncMutex || kind == nQWOSK100::kSyncSemaphore ||
         kind == nQWOSK100::kSyncWakeUp || kind == nQWOSK100::kSyncManualEvent ||
         kind == nQWOSK100::kSyncReaderWriter;
}

}  // namespace

nQWOSK100::iSyncObject* nQWOSK100::syncOpen(const tSyncOpenRequest& request, std::int32_t* status) {
  if (holdsError(status)) return nullptr;
  if (!isKnownKind(request.kind)) return merge(status, kErrorInvalidArgument), nullptr;
  bool named = (request.attributes & kSyncNamed) && request.name && *request.name;
  if (!named) {
    if (request.attributes & kSyncOpenExisting) return merge(status, kErrorMissingObject), nullptr;
    tSyncObject* object = new (std::nothrow) tSyncObject(request);
    if (!object) merge(status, kErrorOutOfMemory);
    return object;
  }
  tNamedObjects& objects = namedObjects();
  std::lock_guard hold(objects.lock);
  if (auto found = objects.byName.find(request.name); found != objects.byName.end()) {
    ++found->second->references;
    return found->second;
  }
  if (request.attributes & kSyncOpenExisting) return merge(status, kErrorMissingObject), nullptr;
  tSyncObject* object = new (std::nothrow) tSyncObject(request);
  if (!object) return merge(status, kErrorOutOfMemory), nullptr;
  objects.byName.emplace(request.name, object);
  return object;
}

void nQWOSK100::syncClose(iSyncObject* object) {
  if (!object) return;
  tNamedObjects& objects = namedObjects();
  std::lock_guard hold(objects.lock);
  for (auto it = objects.byName.begin(); it != objects.byName.end(); ++it)
    if (it->second == object) {
      // The device loader's event lives as long as the process.
      if (--it->second->references == 0 && it->first != kDeviceLoaderReadyEvent) {
        delete it->second;
        objects.byName.erase(it);
      }
      return;
    }
  delete object;
}

void nQWOSK100::tThreadUtility::yield() { nOS::yieldThread(); }

void nQWOSK100::tThreadUtility::sleep(std::uint32_t milliseconds, std::int32_t* status) {
  if (holdsError(status)) return;
  nOS::sleepMilliseconds(milliseconds);
}
