#include "qwms/zys/nZYSLibrary.h"

#include <mutex>
#include <string>

#include "os/registry.h"
#include "os/text.h"
#include "os/threads.h"
#include "qwosku/library.h"

namespace nQWMS100::nZYSLibrary {

namespace {

/// A registry value fits 520 bytes: 259 UTF-16 units and the terminator.
constexpr std::size_t kMaxFolderUnits = 259;
constexpr const char* kKey = "Software\\Quorwell\\Pravex";
/// The registry's 32-bit view of the same key.
constexpr const char* kKey32 = "Software\\WOW6432Node\\Quorwell\\Pravex";

struct tState {
  nOS::tCriticalSection lock;
  bool registryRead = false;
  bool loadAttempted = false;
  bool initialised = false;
  std::u16string currentZysPath, selfRegisteredZysPath, currentPath, selfRegisteredPath;
  nQWOSK100::tLibraryHandle store = nullptr, utilities = nullptr;
  nZYS::tGetConfiguration getConfiguration = nullptr;
  nZYS::tGetConfigurationEx getConfigurationEx = nullptr;
  nZYS::tGetStoreFilePath getStoreFilePath = nullptr;
  nZYS::tOpenRepository openRepository = nullptr;
  nZYS::tInitialize initialize = nullptr;
  nZYS::tFinalize finalize = nullptr;
  nZYS::tOfferStores offerStores = nullptr;
  nZYS::tWithdrawStores withdrawStores = nullptr;
  nZYS::tU32ToString u32ToString = nullptr;
  nZYS::tGuidFromString guidFromString = nullptr;
  nZYS::tGuidToString guidToString = nullptr;
  nZYS::tFree free = nullptr;
};

tState* state = nullptr;

/// From the normal view, else from the 32-bit view when that key is there.
bool readValue(const char* name, bool key32Open, std::u16string& value) {
  for (const char* key : {kKey, kKey32}) {
    if (key == kKey32 && !key32Open) break;
    nOS::tRegistryValue read;
    if (nOS::readRegistryValue(key, name, read) != nOS::tRegistryRead::found) continue;
    std::u16string text = read.type == nOS::tRegistryType::string ? read.text : std::u16string();
    if (read.type != nOS::tRegistryType::string) {
      for (std::size_t i = 0; i + 1 < read.bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(read.bytes[i] | read.bytes[i + 1] << 8));
      if (auto end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
    }
    if (text.size() > kMaxFolderUnits) continue;
    value = text;
    return true;
  }
  return false;
}

bool keyExists(const char* key) {
  nOS::tRegistryValue ignored;
  return nOS::readRegistryValue(key, "", ignored) != nOS::tRegistryRead::noKey;
}

void readRegistrySettings() {
  std::lock_guard guard(state->lock);
  if (state->registryRead) return;
  state->registryRead = true;
  if (!keyExists(kKey)) return;
  bool key32 = keyExists(kKey32);
  readValue("CurrentZysPath", key32, state->currentZysPath);
  if (!readValue("SelfRegisteredZysPath", key32, state->selfRegisteredZysPath))
    state->selfRegisteredZysPath = state->currentZysPath;
  readValue("CurrentPath", key32, state->currentPath);
  if (!readValue("SelfRegisteredPath", key32, state->selfRegisteredPath))
    state->selfRegisteredPath = state->currentPath;
  if (state->selfRegisteredZysPath.empty()) state->selfRegisteredZysPath = state->selfRegisteredPath;
}

template <class T>
void resolve(nQWOSK100::tLibraryHandle library, const char* name, T& entry) {
  std::int32_t ignored = 0;
  entry = reinterpret_cast<T>(nQWOSK100::libGetSymbol(library, name, &ignored));
}

void load() {
  std::lock_guard guard(state->lock);
  if (state->initialised || state->loadAttempted) return;
  state->loadAttempted = true;
  readRegistrySettings();
  if (state->selfRegisteredZysPath.empty()) return;
  // The registered folder ends with its separator: the names are appended as they are.
  std::string folder = nOS::encode(state->selfRegisteredZysPath, nOS::kCodePageUtf8).value_or("");
  std::int32_t loading = 0;
  state->store = nQWOSK100::libLoad((folder + "zys.dll").c_str(), &loading);
  loading = 0;
  state->utilities = nQWOSK100::libLoad((folder + "zysutils.dll").c_str(), &loading);
  if (!state->store || !state->utilities) return;
  resolve(state->store, "zysGetConfiguration", state->getConfiguration);
  resolve(state->store, "zysGetConfigurationEx", state->getConfigurationEx);
  resolve(state->store, "zysGetStoreFilePath", state->getStoreFilePath);
  resolve(state->store, "zysOpenRepository", state->openRepository);
  resolve(state->store, "zysInitialize", state->initialize);
  resolve(state->store, "zysFinalize", state->finalize);
  resolve(state->store, "zysOfferStores", state->offerStores);
  resolve(state->store, "zysWithdrawStores", state->withdrawStores);
  resolve(state->utilities, "zysU32ToString", state->u32ToString);
  resolve(state->utilities, "zysGuidFromString", state->guidFromString);
  resolve(state->utilities, "zysGuidToString", state->guidToString);
  resolve(state->utilities, "zysFree", state->free);
}

nZYS::IzysConfiguration* checked(nZYS::tResult code, nZYS::IzysConfiguration* configuration,
                                 nZYS::tResult* result) {
  if (!result) return configuration;
  *result = code;
  if (!configuration && !nZYS::failed(code)) *result = nZYS::kFail;
  return configuration;
}

}  // namespace

[[gnu::section(".text.startup")]] void start() { state = new tState; }

void stop() {
  // The store's connections close with the library, so that its file alone holds what was saved.
  if (state->finalize) state->finalize();
  delete state;
  state = nullptr;
}

nZYS::tResult initialize() {
  std::lock_guard guard(state->lock);
  if (state->initialised) return nZYS::kOK;
  load();
  state->initialised = true;
  return state->initialize ? state->initialize(0) : nZYS::kOK;
}

nZYS::IzysConfiguration* getConfiguration(std::uint32_t flags, const char16_t* machine,
                                          nZYS::tResult* result) {
  load();
  if (!state->getConfiguration) {
    if (result) *result = nZYS::kFail;
    return nullptr;
  }
  nZYS::IzysConfiguration* configuration = nullptr;
  nZYS::tResult code = state->getConfiguration(machine, flags, &configuration);
  return checked(code, configuration, result);
}

nZYS::IzysConfiguration* getConfigurationEx(const nZYS::tRequest* request, nZYS::tResult* result) {
  if (!request) {
    if (result) *result = nZYS::kNullPointer;
    return nullptr;
  }
  load();
  if (!state->getConfigurationEx) {
    if (result) *result = nZYS::kFail;
    return nullptr;
  }
  nZYS::IzysConfiguration* configuration = nullptr;
  nZYS::tResult code = state->getConfigurationEx(request, &configuration);
  return checked(code, configuration, result);
}

nZYS::IzypcRepository* openRepository(const tSSGUID& repository, nZYS::tResult* result) {
  load();
  nZYS::IzypcRepository* opened = nullptr;
  const nZYS::tResult code = state->openRepository ? state->openRepository(repository, &opened) : nZYS::kFail;
  if (result) *result = code;
  if (nZYS::failed(code) && opened) {
    opened->release();
    opened = nullptr;
  }
  return opened;
}

nZYS::tResult offerStoresToFarHosts() {
  load();
  return state->offerStores ? state->offerStores() : nZYS::kOK;
}

void withdrawStoresFromFarHosts() {
  if (state && state->withdrawStores) state->withdrawStores();
}

std::u16string storeFilePath(const char16_t* location) {
  load();
  char16_t* path = nullptr;
  if (!state->getStoreFilePath || nZYS::failed(state->getStoreFilePath(location, &path)) || !path) return {};
  std::u16string text(path);
  if (state->free)
    state->free(path);
  else
    nZYS::zysTaskMemFree(path);
  return text;
}

nZYS::tFree freeFunction() {
  load();
  return state->free;
}

std::u16string loadedFolder() {
  readRegistrySettings();
  std::lock_guard guard(state->lock);
  return state->selfRegisteredZysPath;
}

}  // namespace nQWMS100::nZYSLibrary
