/*
 * Loads shared libraries, finds their symbols, and tells which modules are mapped and which one an
 * address belongs to, on top of the dynamic loader. Loading and look-up share one mutex, held from
 * the loader call until its error text is copied. A few helpers for error texts and diagnostic
 * output stand at the end.
 */
#include "os/loader.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "os/paths.h"

namespace {

/// dlerror is per thread, but the text it points to may be overwritten by the next call of any thread.
std::mutex errorLock;

// Call with errorLock held. dlerror also clears the error it reports, so a second call in a row
// would give the fallback text.
std::string lastLoaderError() {
  const char* text = dlerror();
  return text ? text : "unknown loader failure";
}

}  // namespace

nOS::tLibrary nOS::loadLibrary(std::string_view path, std::string& error) {
  std::filesystem::path translated = translatePath(path);
  std::lock_guard hold(errorLock);
  if (translated.empty()) {
    error = "empty library path";
    return nullptr;
  }
  // A bare file name is tried in libraryFolder() first; if it is not there, dlopen gets it
  // unchanged and searches the system's usual places.
  if (!translated.has_parent_path()) {
    std::filesystem::path beside = libraryFolder() / translated;
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) translated = beside;
  }
  // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL keeps
  // the library's symbols out of the look-ups of libraries loaded later.
  void* library = dlopen(translated.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) error = lastLoaderError();
  return library;
}

void* nOS::findSymbol(tLibrary library, const char* name, std::string& error) {
  std::lock_guard hold(errorLock);
  if (!library || !name) {
    error = "no library or no name";
    return nullptr;
  }
  // Drops an older error, so that the text read below belongs to this look-up. A symbol whose
  // address is null counts as not found.
  dlerror();
  void* address = dlsym(library, name);
  if (!address) error = lastLoaderError();
  return address;
}

bool nOS::unloadLibrary(tLibrary library) { return library && dlclose(library) == 0; }

std::vector<nOS::tModule> nOS::listModules() {
  std::vector<tModule> modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        // The module's extent runs from its lowest to its highest loaded byte, gaps included.
        // Loaded at 0x7000 with segments at 0 (size 0x800) and 0x1000 (size 0x300), it gives base
        // 0x7000 and size 0x1300.
        std::uintptr_t low = UINTPTR_MAX, high = 0;
        for (int at = 0; at < info->dlpi_phnum; ++at) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[at];
          if (segment.p_type != PT_LOAD) continue;
          low = std::min<std::uintptr_t>(low, info->dlpi_addr + segment.p_vaddr);
          high = std::max<std::uintptr_t>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
        }
        // Nothing loadable was found. Returning 0 lets dl_iterate_phdr go on to the next module;
        // another value would end the walk.
        if (low >= high) return 0;
        std::string path = info->dlpi_name ? info->dlpi_name : "";
        // The program comes first and without a name.
        auto& list = *static_cast<std::vector<tModule>*>(data);
        if (path.empty() && list.empty()) {
          std::error_code ignored;
          path = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
        }
        std::string name = std::filesystem::path(path).filename().string();
        list.push_back({std::move(path), std::move(name), low, high - low});
        return 0;
      },
      &modules);
  return modules;
}

bool nOS::describeAddress(std::uintptr_t address, tAddressInfo& info) {
  Dl_info found{};
  // `info` is left untouched when no module contains the address. An address inside a module but
  // without a matching symbol still succeeds, with an empty symbol and symbolAddress 0.
  if (!dladdr(reinterpret_cast<const void*>(address), &found) || !found.dli_fbase) return false;
  info.modulePath = found.dli_fname ? found.dli_fname : "";
  info.moduleBase = reinterpret_cast<std::uintptr_t>(found.dli_fbase);
  info.symbol = found.dli_sname ? found.dli_sname : "";
  info.symbolAddress = reinterpret_cast<std::uintptr_t>(found.dli_saddr);
  return true;
}

std::string nOS::errorText(int error) {
  char buffer[256] = {};
  // The GNU form returns the text, which need not be in the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

void nOS::debugOutput(std::string_view text) {
  std::string line(text);
  // The line break is added first so that text and break go out in one write.
  if (line.empty() || line.back() != '\n') line += '\n';
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}
