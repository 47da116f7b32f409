#include "qwmas/experts/tTaskExpertData.h"

namespace nQWMAS100 {

void tTaskExpertData::switchPendingUncommitSequence() {
  _pendingUncommit = _currentUncommit == &_uncommitA ? &_uncommitB : &_uncommitA;
}

// Local tasks list no remote devices, so only the mark is set; the device clients of remote devices are
// reached once the task's remote storage is supported here.
void tTaskExpertData::initializeRemoteDevices(tStatus2& status) {
  if (status.isFatal() || _remoteDevicesInitialized) return;
  if (_remoteDevices.empty()) _remoteDevicesInitialized = 1;
}

}  // namespace nQWMAS100
