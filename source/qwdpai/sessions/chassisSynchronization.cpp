#include "qwdpai/sessions/chassisSynchronization.h"

#include "qwdpai/handles.h"

namespace nQWDPAI100 {

using nHandles::copyText;

namespace {

nHandles::tPlugged<iChassisSynchronization> gSynchronization;

iChassisSynchronization* synchronization(tStatus2& status) { return gSynchronization.get(status); }

/// A run whose text result goes to the adder whatever its outcome.
template <class Run>
void deliverRun(tWideTextAdder& adder, tStatus2& status, Run run) {
  if (status.isFatal()) return;
  std::u16string text;
  if (iChassisSynchronization* found = synchronization(status)) run(*found, text);
  adder.add(text.c_str(), status);
}

}  // namespace

void setChassisSynchronization(iChassisSynchronization* synchronization) {
  gSynchronization.set(synchronization);
}

void openZMODSyncSession(const char16_t* url, std::uint32_t& handle, tStatus2& status) {
  if (iChassisSynchronization* found = synchronization(status))
    found->openSession(copyText(url), u"", handle, status);
}

void openZMODSyncSession(std::uint32_t& handle, tStatus2& status) {
  openZMODSyncSession(u"", handle, status);
}

void closeZMODSyncSession(const std::uint32_t& handle, tStatus2& status) {
  if (iChassisSynchronization* found = synchronization(status)) found->closeSession(handle, status);
}

void doZMODSyncAutoConfig(std::uint32_t handle, double timeoutSeconds, tWideTextAdder& adder,
                          tStatus2& status) {
  deliverRun(adder, status, [&](iChassisSynchronization& found, std::u16string& text) {
    found.autoConfigure(handle, timeoutSeconds, text, status);
  });
}

void doZMODSyncFindDisconnected(std::uint32_t handle, double timeoutSeconds, tWideTextAdder& adder,
                                tStatus2& status) {
  deliverRun(adder, status, [&](iChassisSynchronization& found, std::u16string& text) {
    found.findDisconnected(handle, timeoutSeconds, text, status);
  });
}

void abortZMODSyncSessionOperation(std::uint32_t handle, tStatus2& status) {
  if (handle == 0) return;
  if (iChassisSynchronization* found = synchronization(status)) found->abortOperation(handle, status);
}

void getZMODSyncConnections(const char16_t* url, tWideTextAdder& adder, tStatus2& status) {
  deliverRun(adder, status, [&](iChassisSynchronization& found, std::u16string& text) {
    found.getConnections(copyText(url), text, status);
  });
}

void getZMODSyncConnections(tWideTextAdder& adder, tStatus2& status) {
  getZMODSyncConnections(u"", adder, status);
}

void addZMODSyncConnections(const char16_t* url, const char16_t* connections, tStatus2& status) {
  if (!connections) return;
  if (iChassisSynchronization* found = synchronization(status))
    found->addConnections(copyText(url), copyText(connections), status);
}

void addZMODSyncConnections(const char16_t* connections, tStatus2& status) {
  addZMODSyncConnections(u"", connections, status);
}

void removeZMODSyncConnections(const char16_t* url, const char16_t* connections, tStatus2& status) {
  if (!connections) return;
  if (iChassisSynchronization* found = synchronization(status))
    found->removeConnections(copyText(url), copyText(connections), status);
}

void removeZMODSyncConnections(const char16_t* connections, tStatus2& status) {
  removeZMODSyncConnections(u"", connections, status);
}

}  // namespace nQWDPAI100
