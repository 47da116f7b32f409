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

#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace {

struct tRegisteredDestructor {
  void (*destroy)(void*);
  void* object;
};

/// Registrations come in blocks, so that the hundreds that a library makes while it loads cost a few
/// allocations rather than one each. A block of 63 and its header take 1 KiB.
struct tBlock {
  static constexpr std::size_t kCapacity = 63;
  tBlock* previous;
  std::size_t used;
  tRegisteredDestructor entries[kCapacity];
};

constinit std::mutex gLock;
constinit tBlock* gLatest = nullptr;

/// Takes the latest registration that has not run off the list; false when none is left.
bool takeLatest(tRegisteredDestructor& taken) {
  std::lock_guard hold(gLock);
  tBlock* block = gLatest;
  if (!block) return false;
  taken = block->entries[--block->used];
  if (block->used == 0) {
    gLatest = block->previous;
    std::free(block);
  }
  return true;
}

// Last among the library's destructor functions, so after its unload hook.
__attribute__((destructor(101))) void destroyStatics() {
  // In reverse order of registration; a destructor that registers another one has it run next.
  for (tRegisteredDestructor latest; takeLatest(latest);) latest.destroy(latest.object);
}

}  // namespace

extern "C" __attribute__((visibility("hidden"))) int __cxa_atexit(void (*destroy)(void*), void* object, void*) {
  std::lock_guard hold(gLock);
  if (!gLatest || gLatest->used == tBlock::kCapacity) {
    auto* block = static_cast<tBlock*>(std::malloc(sizeof(tBlock)));
    // Without room the static is simply never destroyed, as the C library does in that case.
    if (!block) return -1;
    block->previous = gLatest;
    block->used = 0;
    gLatest = block;
  }
  gLatest->entries[gLatest->used++] = {destroy, object};
  return 0;
}
