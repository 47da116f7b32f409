#include "qwkpwu/primitiveSupervisor.h"
#include "qwkvra/status/general.h"

namespace nQWHXT100 {

namespace {
thread_local bool gControlFromPeer = false;
}  // namespace

bool isControlFromPeer() { return gControlFromPeer; }

bool refusedToPeer(tStatus2& status, std::source_location where) {
  if (!gControlFromPeer) return false;
  status.setCodeByRule(kErrorInvalidArgument, "qwkpwu", where.file_name(), where.line(), nullptr);
  return true;
}

bool servesPeer(iPrimitiveRuntime& runtime) {
  tStatus2 asking;
  nQWOBK100::tLongStatus code = 0;
  return nQWOBK100::classCast<iRuntimeServingPeer>(
             runtime.queryInterface(iRuntimeServingPeer::staticGetClass(code), asking)) != nullptr;
}

tControlFromPeer::tControlFromPeer() : _before(gControlFromPeer) { gControlFromPeer = true; }
tControlFromPeer::~tControlFromPeer() { gControlFromPeer = _before; }

}  // namespace nQWHXT100
