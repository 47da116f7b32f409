/*
 * Puts its own `linkat` and `rename` in front of the system's, so that an armed process halts just
 * before the real call and then forwards the arguments and result unchanged. Arming names a
 * channel and a step; the first call at that step disarms it, reports and waits for the parent.
 */
#include "support/stoppedSaves.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace nTest {
namespace {

std::atomic<tSaveStep> gStopAt{tSaveStep::none};
tChildChannel* gChannel = nullptr;

void stopIfAt(tSaveStep step) {
  tSaveStep expected = step;
  // The exchange back to none lets one thread stop, once; later calls pass straight through.
  if (!gStopAt.compare_exchange_strong(expected, tSaveStep::none)) return;
  gChannel->send("stopped");
  if (gChannel->receive().empty())
    for (;;) ::pause();
}

template <class T>
T real(const char* name) {
  return reinterpret_cast<T>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

tSaveStep saveStepNamed(const std::string& name) {
  return name == "naming" ? tSaveStep::naming : name == "renaming" ? tSaveStep::renaming : tSaveStep::none;
}

void stopNextSaveAt(tSaveStep step, tChildChannel& channel) {
  gChannel = &channel;
  // Set after the channel, because a matching step makes another thread use `gChannel` at once.
  gStopAt = step;
}

}  // namespace nTest

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  nTest::stopIfAt(nTest::tSaveStep::naming);
  static const auto next = nTest::real<int (*)(int, const char*, int, const char*, int)>("linkat");
  return next(fromFolder, from, toFolder, to, flags);
}

extern "C" int rename(const char* from, const char* to) {
  nTest::stopIfAt(nTest::tSaveStep::renaming);
  static const auto next = nTest::real<int (*)(const char*, const char*)>("rename");
  return next(from, to);
}
