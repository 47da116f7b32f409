// A host that loads the library by name, as a script's foreign-function layer or a plug-in host does,
// and links nothing of it. Arguments: the library's path, how the host ends ("return": main returns with
// the library still loaded; "close": it unloads the library first; "thread": another thread calls exit
// while main waits), and what it uses first ("load": nothing; "initialize": qwkvrfInitialize, which starts
// the remote-call server; or the path of a plug-in whose startAcquisition leaves a task running).
// Exits with 0 when the way out was clean, 3 to 5 when a step before it failed.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* endProcess(void*) { std::exit(0); }

bool use(void* library, const char* what) {
  if (std::strcmp(what, "load") == 0) return true;
  if (std::strcmp(what, "initialize") == 0) {
    auto* initialize = reinterpret_cast<std::int32_t (*)()>(dlsym(library, "qwkvrfInitialize"));
    return initialize && initialize() >= 0;
  }
  void* plugin = dlopen(what, RTLD_NOW);
  if (!plugin) return std::fprintf(stderr, "%s\n", dlerror()), false;
  auto* start = reinterpret_cast<std::int32_t (*)()>(dlsym(plugin, "startAcquisition"));
  const std::int32_t code = start ? start() : -1;
  if (code != 0) std::fprintf(stderr, "startAcquisition: %d\n", code);
  return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  void* library = dlopen(argv[1], RTLD_NOW);
  if (!library) return std::fprintf(stderr, "%s\n", dlerror()), 3;
  if (!use(library, argv[3])) return 4;
  if (std::strcmp(argv[2], "close") == 0) return dlclose(library) == 0 ? 0 : 5;
  if (std::strcmp(argv[2], "thread") == 0) {
    pthread_t ender;
    if (pthread_create(&ender, nullptr, endProcess, nullptr) != 0) return 5;
    for (;;) pause();
  }
  return 0;
}
