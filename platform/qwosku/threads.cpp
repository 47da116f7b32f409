#include "qwosku/threads.h"

#include <new>

#include "os/threads.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/support.h"
#include "qwosku/types.h"

namespace {

constexpr const char* kThreadName = "qwosku";

class tThreadController final : public nQWOSK100::iThreadController {
 public:
  explicit tThreadController(bool joinable) : _joinable(joinable) {}
  ~tThreadController() override { _thread.detach(); }

  bool start(nQWOSK100::iThread& body) {
    if (!_thread.start(&entry, &body, kThreadName)) return false;
    if (!_joinable) _thread.detach();
    return true;
  }
  void join() override {
    if (_joinable) _thread.join();
  }

 private:
  static void entry(void* body) { static_cast<nQWOSK100::iThread*>(body)->run(); }

  bool _joinable;
  nOS::tThread _thread;
};

}  // namespace

namespace nQWOSK100 {

iThreadController* tThreadControllerFactory::create(const tParam& param, std::int32_t* status) {
  if (status && *status < 0) return nullptr;
  std::int32_t own = 0;
  std::int32_t& code = status ? *status : own;
  if (param.version != 1 || !param.body || param.priority != 0 || param.reserved != 0) {
    mergeCode(code, kErrorInvalidArgument);
    return nullptr;
  }
  auto* controller = new (std::nothrow) tThreadController(param.joinable != 0);
  if (!controller) {
    mergeCode(code, kErrorOutOfMemory);
    return nullptr;
  }
  if (!controller->start(*param.body)) {
    delete controller;
    mergeCode(code, kErrorThreadNotCreated);
    return nullptr;
  }
  return controller;
}

void tThreadControllerFactory::destroy(iThreadController* controller) { delete controller; }

}  // namespace nQWOSK100
