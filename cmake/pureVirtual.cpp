// Linked into every shared library of the tree: the function that a vtable's slot for a pure virtual
// function calls, hidden inside each library. It does what the C++ runtime's own does, but the slots
// then point into the library itself, so the loader has nothing to look up for them at start (a library
// has thousands of such slots).

#include <unistd.h>

#include <exception>

extern "C" __attribute__((visibility("hidden"), noreturn)) void __cxa_pure_virtual() {
  static constexpr char kMessage[] = "pure virtual method called\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::terminate();
}
