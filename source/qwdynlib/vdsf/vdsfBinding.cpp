#include "qwdynlib/vdsf/vdsfBinding.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "os/loader.h"
#include "os/paths.h"
#include "os/registry.h"
#include "os/text.h"
#include "qwkvra/status/logging.h"

namespace nQWKVRF100 {

namespace {

constexpr const char* kInstallerKey = "SOFTWARE\\Quorwell\\Common\\Installer";
constexpr const char* kSharedFolderValue = "QWSHAREDDIR64";
constexpr const char* kDefaultFolder = "C:\\Program Files\\Quorwell\\Shared\\vdsf\\";
constexpr const char* kLibraryName = "vdsf.dll";
constexpr const char* kRealTimeSystem = "PHARLAP";
/// The registry value and the variable "OS" are read into buffers of these sizes.
constexpr std::size_t kFolderValueBytes = 260;
constexpr std::size_t kOsValueBytes = 64;

struct tBinding {
  std::mutex lock;
  nOS::tLibrary handle = nullptr;
  std::atomic<bool> bound{false};
  void* slots[nVDSF::kEntryPointCount] = {};
};

tBinding* binding = nullptr;
char libraryPath[kVdsfPathBytes] = {};
/// The process-wide path is found on its first use, under this lock, rather than at start-up: a process
/// that never logs does not read the registry.
std::mutex pathLock;
std::atomic<bool> pathBuilt{false};
std::atomic<std::int32_t> osKind{kOsKindDesktop};
std::atomic<bool> osKindDetermined{false};

void append(char (&path)[kVdsfPathBytes], const char* text) {
  std::size_t used = std::strlen(path);
  std::strncat(path, text, kVdsfPathBytes - 1 - used);
}

/// Frees the library; the caller holds the lock.
std::int32_t unloadLocked(tBinding& state) {
  std::int32_t result = 0;
  state.bound = false;
  if (state.handle && !nOS::unloadLibrary(state.handle)) result = kErrorFileLibraryNotFreed;
  state.handle = nullptr;
  return result;
}

}  // namespace

std::int32_t determineOsKind() {
  const char* value = std::getenv("OS");
  if (!value || std::strlen(value) >= kOsValueBytes) return kOsKindDesktop;
  std::string folded = nOS::foldCase(std::string_view(value).substr(0, std::strlen(kRealTimeSystem)));
  return folded == nOS::foldCase(kRealTimeSystem) ? kOsKindRealTime : kOsKindDesktop;
}

std::int32_t getOsKind() {
  if (!osKindDetermined.load(std::memory_order_acquire)) {
    osKind = determineOsKind();
    osKindDetermined.store(true, std::memory_order_release);
  }
  return osKind;
}

void buildVdsfLibraryPath(char (&path)[kVdsfPathBytes], std::int32_t kind) {
  path[0] = '\0';
  if (kind != kOsKindRealTime) {
    nOS::tRegistryValue value;
    if (nOS::readRegistryValue(kInstallerKey, kSharedFolderValue, value) == nOS::tRegistryRead::found &&
        value.type == nOS::tRegistryType::string) {
      std::string folder = nOS::encode(value.text, nOS::kActiveCodePage).value_or("");
      if (!folder.empty() && folder.size() < kFolderValueBytes) {
        append(path, folder.c_str());
        append(path, "\\vdsf\\");
      }
    }
    if (path[0] == '\0') append(path, kDefaultFolder);
  }
  append(path, kLibraryName);
  if (&path == &libraryPath) pathBuilt.store(true, std::memory_order_release);
  if (!binding) binding = new tBinding;
  std::lock_guard guard(binding->lock);
  unloadLocked(*binding);
}

char (&vdsfLibraryPath())[kVdsfPathBytes] {
  if (!pathBuilt.load(std::memory_order_acquire)) {
    std::lock_guard guard(pathLock);
    if (!pathBuilt.load(std::memory_order_relaxed)) buildVdsfLibraryPath(libraryPath, getOsKind());
  }
  return libraryPath;
}

std::int32_t loadVdsfLibrary(const char* path) {
  if (!binding) return kErrorFileLibraryUnbound;
  std::lock_guard guard(binding->lock);
  if (binding->handle) return 0;
  std::string reason;
  nOS::tLibrary library = nOS::loadLibrary(path ? path : "", reason);
  if (!library) return kErrorFileLibraryUnbound;
  binding->handle = library;
  for (std::uint32_t slot = 0; slot < nVDSF::kEntryPointCount; ++slot) {
    binding->slots[slot] = nOS::findSymbol(library, nVDSF::kEntryPointNames[slot], reason);
    if (!binding->slots[slot]) {
      unloadLocked(*binding);
      return kErrorFileLibraryUnbound;
    }
    if (slot == nVDSF::kVdsSetAPIFlags_NT)
      reinterpret_cast<nVDSF::tVdsSetOS_NT>(binding->slots[nVDSF::kVdsSetOS_NT])(getOsKind());
  }
  binding->bound.store(true, std::memory_order_release);
  return 0;
}

std::int32_t unloadVdsfLibrary() {
  if (!binding) return 0;
  std::lock_guard guard(binding->lock);
  return unloadLocked(*binding);
}

bool isVdsfBound() { return binding && binding->bound.load(std::memory_order_acquire); }

void* vdsfEntryPoint(nVDSF::tEntryPoint slot) { return isVdsfBound() ? binding->slots[slot] : nullptr; }

[[gnu::section(".text.startup")]] void startVdsfBinding() {
  // The kind is taken from the environment as it is at start; the path waits for its first use.
  getOsKind();
  if (!binding) binding = new tBinding;
  vdsFileLockGuard::vdsFileLockManager::start();
}

void stopVdsfBinding() {
  vdsFileLockGuard::vdsFileLockManager::stop();
  {
    std::lock_guard guard(pathLock);
    pathBuilt.store(false, std::memory_order_release);
  }
  if (!binding) return;
  {
    std::lock_guard guard(binding->lock);
    unloadLocked(*binding);
  }
  delete binding;
  binding = nullptr;
}

vdsFileLockGuard::vdsFileLockManager::vdsLockMap* vdsFileLockGuard::vdsFileLockManager::_locks = nullptr;
nOS::tCriticalSection* vdsFileLockGuard::vdsFileLockManager::_mapLock = nullptr;

[[gnu::section(".text.startup")]] void vdsFileLockGuard::vdsFileLockManager::start() {
  if (_locks) return;
  _mapLock = new nOS::tCriticalSection;
  _locks = new vdsLockMap;
}

void vdsFileLockGuard::vdsFileLockManager::stop() {
  delete _locks;
  _locks = nullptr;
  delete _mapLock;
  _mapLock = nullptr;
}

nOS::tCriticalSection* vdsFileLockGuard::vdsFileLockManager::lockFor(const std::string& path) {
  if (!_locks) return nullptr;
  std::lock_guard guard(*_mapLock);
  std::unique_ptr<nOS::tCriticalSection>& entry = (*_locks)[path];
  if (!entry) entry = std::make_unique<nOS::tCriticalSection>();
  return entry.get();
}

std::size_t vdsFileLockGuard::vdsFileLockManager::lockCount() {
  if (!_locks) return 0;
  std::lock_guard guard(*_mapLock);
  return _locks->size();
}

vdsFileLockGuard::vdsFileLockGuard(const std::string& path) : _lock(vdsFileLockManager::lockFor(path)) {
  if (_lock) _lock->lock();
}

vdsFileLockGuard::~vdsFileLockGuard() {
  if (_lock) _lock->unlock();
}

}  // namespace nQWKVRF100
