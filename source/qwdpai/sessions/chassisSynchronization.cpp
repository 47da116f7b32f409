#include "qwdpai/sessions/chassisSynchronization.h"

#include "qwdpai/handles.h"
#include "qwmsai/chassisSync/zMODSyncConnections.h"
#include "qwmsai/chassisSync/zMODSyncDetection.h"
#include "qwmsai/chassisSync/zMODSyncSessions.h"

namespace nQWDPAI100 {

using nHandles::copyName;
using nHandles::copyText;
using tString = nQWKVRS100::tCaseInsensitiveWString;

namespace {

/// A run whose text result goes to the adder whatever its outcome.
template <class Run>
void deliverRun(tWideTextAdder& adder, tStatus2& status, Run run) {
  if (status.isFatal()) return;
  tString text;
  run(text);
  adder.add(text.c_str(), status);
}

/// The connections of the list to the store of the URL, by `change`; a null list does nothing.
template <auto Change>
void changeConnections(const char16_t* url, const char16_t* connections, tStatus2& status) {
  if (status.isFatal() || !connections) return;
  const nQWMS100::tURL store(copyText(url), status);
  Change(store, copyName(connections), status);
}

}  // namespace

void openZMODSyncSession(const char16_t* url, std::uint32_t& handle, tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tURL store(copyText(url), status);
  nQWMSAI100::openZMODSyncSession(store, tString(), handle, status);
}

void openZMODSyncSession(std::uint32_t& handle, tStatus2& status) {
  openZMODSyncSession(u"", handle, status);
}

void closeZMODSyncSession(const std::uint32_t& handle, tStatus2& status) {
  nQWMSAI100::closeZMODSyncSession(handle, status);
}

void doZMODSyncAutoConfig(std::uint32_t handle, double timeoutSeconds, tWideTextAdder& adder,
                          tStatus2& status) {
  deliverRun(adder, status,
             [&](tString& text) { nQWMSAI100::doZMODSyncAutoConfig(handle, timeoutSeconds, text, status); });
}

void doZMODSyncFindDisconnected(std::uint32_t handle, double timeoutSeconds, tWideTextAdder& adder,
                                tStatus2& status) {
  deliverRun(adder, status, [&](tString& text) {
    nQWMSAI100::doZMODSyncFindDisconnected(handle, timeoutSeconds, text, status);
  });
}

void abortZMODSyncSessionOperation(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSAI100::abortZMODSyncSessionOperation(handle, status);
}

void getZMODSyncConnections(const char16_t* url, tWideTextAdder& adder, tStatus2& status) {
  deliverRun(adder, status, [&](tString& text) {
    const nQWMS100::tURL store(copyText(url), status);
    nQWMSAI100::getZMODSyncConnections(store, text, status);
  });
}

void getZMODSyncConnections(tWideTextAdder& adder, tStatus2& status) {
  getZMODSyncConnections(u"", adder, status);
}

void addZMODSyncConnections(const char16_t* url, const char16_t* connections, tStatus2& status) {
  changeConnections<static_cast<void (*)(const nQWMS100::tURL&, const tString&, tStatus2&)>(
      &nQWMSAI100::addZMODSyncConnections)>(url, connections, status);
}

void addZMODSyncConnections(const char16_t* connections, tStatus2& status) {
  addZMODSyncConnections(u"", connections, status);
}

void removeZMODSyncConnections(const char16_t* url, const char16_t* connections, tStatus2& status) {
  changeConnections<static_cast<void (*)(const nQWMS100::tURL&, const tString&, tStatus2&)>(
      &nQWMSAI100::removeZMODSyncConnections)>(url, connections, status);
}

void removeZMODSyncConnections(const char16_t* connections, tStatus2& status) {
  removeZMODSyncConnections(u"", connections, status);
}

}  // namespace nQWDPAI100
