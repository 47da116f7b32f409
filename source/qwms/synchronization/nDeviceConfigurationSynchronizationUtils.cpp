/*
 * Finds a device's configuration synchronizer through the plugged-in maker and runs it on a
 * session or a writer. Both entry points share runSynchronizer, which goes from maker to factory
 * to device client to offered interface and returns 0 at the first step that yields nothing. The
 * maker is the only state shared between calls.
 */
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"

#include <array>
#include <atomic>

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSession.h"

QW_DEFINE_CLASS(nQWMS100::iDeviceConfigurationSynchronizer);
QW_DEFINE_CLASS(nQWMS100::iDeviceSpecificStorageStateCheck);
QW_DEFINE_CLASS(nQWMS100::iVANTClientUpdateResourceProvider);

namespace nQWMS100 {

namespace {

std::atomic<tDeviceClientFactoryMaker> gMaker{nullptr};

// One table serves both enroll and withdraw, so an interface added here is covered by both.
const std::array kInterfaces = {
    nQWOBK100::registration<iDeviceConfigurationSynchronizer>("nQWMS100::iDeviceConfigurationSynchronizer"),
    nQWOBK100::registration<iDeviceSpecificStorageStateCheck>("nQWMS100::iDeviceSpecificStorageStateCheck"),
    nQWOBK100::registration<iVANTClientUpdateResourceProvider>("nQWMS100::iVANTClientUpdateResourceProvider"),
};

/// Finds the device's synchronizer and hands it to `run`. Everything up to the call works on a copy of
/// the caller's status, whose errors never reach the caller; the client and its factory are gone before
/// this returns.
template <class Run>
std::uint32_t runSynchronizer(iStorageSession* session, const tSSGUID& device, tStatus2& status, Run run) {
  if (status.isFatal()) return 0;
  // Loaded once, so that the test and the call use the same maker even if another thread exchanges
  // it in between.
  tDeviceClientFactoryMaker maker = gMaker.load();
  if (!maker) return 0;
  tStatus2 local = status;
  std::unique_ptr<iDeviceClientFactoryForStorage> factory = maker(session, device, local);
  // Declared after the factory, so it is destroyed before the factory on every return path.
  std::unique_ptr<iDeviceClientForStorage> client;
  if (local.isNotFatal() && factory) client = factory->createDeviceClient(session, device, local);
  if (local.isFatal() || !client) return 0;
  nQWOBK100::tLongStatus classStatus = 0;
  nQWOBK100::tObject* offered =
      client->getInterface(iDeviceConfigurationSynchronizer::staticGetClass(classStatus), local);
  auto* synchronizer = nQWOBK100::classCast<iDeviceConfigurationSynchronizer>(offered);
  if (!synchronizer) return 0;
  // Has to run while `client` is in scope, since the client owns the synchronizer.
  run(*synchronizer);
  return 1;
}

}  // namespace

[[gnu::section(".text.startup")]] tDeviceClientFactoryMaker setDeviceClientFactoryMaker(
    tDeviceClientFactoryMaker maker) {
  return gMaker.exchange(maker);
}

std::uint32_t nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizer(
    iStorageSession* session, tSSGUID device, tStatus2& status) {
  // The lambda captures the caller's status, not the working copy in runSynchronizer; this is how
  // the synchronizer's errors get out.
  return runSynchronizer(session, device, status, [&](iDeviceConfigurationSynchronizer& synchronizer) {
    synchronizer.synchronizeSession(session, status);
  });
}

std::uint32_t nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizerForSession(
    tStorageSessionWriterWithLock& writer, const tSSGUID& device, tStatus2& status) {
  // runSynchronizer tests this too, but only after the writer would have been asked for its
  // session.
  if (status.isFatal()) return 0;
  tStatus2 sessionStatus;
  iStorageSession* session = writer.getSession(sessionStatus);
  return runSynchronizer(session, device, status, [&](iDeviceConfigurationSynchronizer& synchronizer) {
    synchronizer.synchronizeWriter(writer, status);
  });
}

[[gnu::section(".text.startup")]] void registerSynchronizationInterfaces() { nQWOBK100::enroll(kInterfaces); }
void withdrawSynchronizationInterfaces() { nQWOBK100::withdraw(kInterfaces); }

}  // namespace nQWMS100
