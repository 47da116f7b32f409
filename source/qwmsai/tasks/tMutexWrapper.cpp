#include "qwmsai/tasks/tMutexWrapper.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {

namespace {

void refuse(std::int32_t* status) {
  if (status && *status >= 0) *status = kErrorUnsupported;
}

}  // namespace

tFastMutex::tFastMutex() {
  // A semaphore keeps a release given before its waiter starts waiting, which a hand-over needs.
  nQWOSK100::tSyncOpenRequest request;
  request.kind = nQWOSK100::kSyncSemaphore;
  std::int32_t status = 0;
  _sync = nQWOSK100::syncOpen(request, &status);
}

tFastMutex::~tFastMutex() {
  if (_sync) nQWOSK100::syncClose(_sync);
}

void tFastMutex::_waitForRelease() {
  std::int32_t status = 0;
  if (_sync) _sync->wait(nQWOSK100::kWaitForever, &status);
}

void tFastMutex::_handOver() {
  std::int32_t status = 0;
  if (_sync) _sync->release(&status);
}

void tLegacySync::wait(std::uint32_t, std::int32_t*) { _mutex.acquire(); }
void tLegacySync::waitMode(std::uint32_t, std::uint32_t, std::int32_t* status) { refuse(status); }
void tLegacySync::release(std::int32_t*) { _mutex.release(); }
void tLegacySync::reset(std::int32_t* status) { refuse(status); }

}  // namespace nQWMSAI100
