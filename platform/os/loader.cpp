#include "os/loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>

#include "os/paths.h"

namespace {

/// dlerror is per thread, but the text it points to may be overwritten by the next call of any thread.
std::mutex errorLock;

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
  if (!translated.has_parent_path()) {
    std::filesystem::path beside = libraryFolder() / translated;
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) translated = beside;
  }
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
  dlerror();
  void* address = dlsym(library, name);
  if (!address) error = lastLoaderError();
  return address;
}

bool nOS::unloadLibrary(tLibrary library) { return library && dlclose(library) == 0; }

std::string nOS::errorText(int error) {
  char buffer[256] = {};
  // The GNU form returns the text, which need not be in the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

void nOS::debugOutput(std::string_view text) {
  std::string line(text);
  if (line.empty() || line.back() != '\n') line += '\n';
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}
