// Linked into every shared library of the tree: the destructors of the library's statics run when the
// library itself is unloaded, after its unload hook, and never earlier.
//
// The C++ runtime registers each static's destructor with __cxa_atexit. The C library runs those at exit,
// before it unloads the libraries, for every library that was loaded after the program started, as one
// that a host opens by name is. The unload hook would then stop the components over statics that are
// gone. This definition, hidden inside each library, takes the library's own registrations instead, so
// that they run from its last destructor function: at dlclose, at exit and from whichever thread calls
// exit, the hook always finds every static alive, and the libraries below it stay alive until it is done,
// as the loader unloads a library before those it depends on.

#include <cstdlib>
#include <mutex>

namespace {

struct tRegisteredDestructor {
  void (*destroy)(void*);
  void* object;
  tRegisteredDestructor* next;
};

constinit std::mutex gLock;
constinit tRegisteredDestructor* gLatest = nullptr;

/// The latest registration that has not run, taken off the list; null when none is left.
tRegisteredDestructor* takeLatest() {
  std::lock_guard hold(gLock);
  tRegisteredDestructor* latest = gLatest;
  if (latest) gLatest = latest->next;
  return latest;
}

// Last among the library's destructor functions, so after its unload hook.
__attribute__((destructor(101))) void destroyStatics() {
  // In reverse order of registration; a destructor that registers another one has it run next.
  while (tRegisteredDestructor* latest = takeLatest()) {
    latest->destroy(latest->object);
    std::free(latest);
  }
}

}  // namespace

extern "C" __attribute__((visibility("hidden"))) int __cxa_atexit(void (*destroy)(void*), void* object, void*) {
  auto* entry = static_cast<tRegisteredDestructor*>(std::malloc(sizeof(tRegisteredDestructor)));
  // Without room the static is simply never destroyed, as the C library does in that case.
  if (!entry) return -1;
  std::lock_guard hold(gLock);
  *entry = {destroy, object, gLatest};
  gLatest = entry;
  return 0;
}
