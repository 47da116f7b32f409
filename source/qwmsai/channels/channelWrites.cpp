/*
 * Finds a task's channel manager through the task's interface query, passing the error for a
 * missing interface.
 */
#include "qwmsai/channels/channelWrites.h"

#include "qwkvra/status/measurementTasks.h"
#include "qwmas/interfaces/channelInterfaces.h"

namespace nQWMSAI100 {

nQWMAS100::iChannelManager* getChannelManager(nQWMAS100::iTask& task, tStatus2& status) {
  return queryTaskInterface<nQWMAS100::iChannelManager>(task, status, kErrorTaskInterfaceMissing);
}

}  // namespace nQWMSAI100
