#include "qwmas/classes.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/sync/tSingleRootDeviceExpertSynchronizationStrategy.h"

namespace nQWMAS100 {

namespace {

const nQWOBK100::tRegistration kSyncClasses[] = {
    nQWOBK100::registration<tRootDeviceExpertCoordinator>("nQWMAS100::tRootDeviceExpertCoordinator"),
    nQWOBK100::registration<tSingleRootDeviceExpertSynchronizationStrategy>(
        "nQWMAS100::tSingleRootDeviceExpertSynchronizationStrategy"),
};

}  // namespace

std::span<const nQWOBK100::tRegistration> syncClasses() { return kSyncClasses; }

}  // namespace nQWMAS100
