#pragma once

/// The detector of the simulated modular-chassis modules' synchronisation cabling. The cables are the
/// simulated hardware, apart from the configuration store: the text file "simulated/syncCabling" under the
/// home folder, one cable a line as two port names with "=" between them ("Mod1/port1 = Mod2/port0"). A
/// line "hang" stands for hardware that never answers: detection then blocks until it is aborted, and
/// fails with -201464. Lines starting with "#" and blank lines are ignored; a missing file means no cables.

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "qwdcl/deviceClientInterfaces.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

/// One detection at a time; abortDetection may come from any thread.
class tSimulatedSyncDetection final : public nQWDCL100::iSyncConnectionsConfigurationStrategy,
                                      public nQWDCL100::iRemoteTargetSupportInitialization {
  QW_CLASS(tSimulatedSyncDetection, nQWDCL100::iSyncConnectionsConfigurationStrategy,
           nQWDCL100::iRemoteTargetSupportInitialization)
 public:
  /// The cables between two of the ports, named as the set names them.
  void detectConnections(const nQWDCL100::tSyncPortSet& ports,
                         std::vector<nQWKVRS100::tCaseInsensitiveWString>& connections,
                         tStatus2& status) override;
  void abortDetection(tStatus2& status) override;
  /// Itself for the remote-target interface; otherwise null.
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  /// The simulated cables are the same for every host.
  void initializeRemoteTarget(const nQWMS100::tURL& url, tStatus2& status) override;

  /// Where the cables are described.
  static std::filesystem::path cablingFile();

 private:
  std::mutex _lock;
  std::condition_variable _aborted;
  bool _abortRequested = false;
};

void enrollSyncDetectionClasses();
void withdrawSyncDetectionClasses();

}  // namespace nQWSIMDEV100
