#include "qwmas/classes.h"
#include "qwmas/sync/multiDevice/tBFXBaseSyncStrategy.h"
#include "qwmas/sync/multiDevice/tGVKBaseSyncStrategy.h"
#include "qwmas/sync/multiDevice/tMasterTimebaseSyncStrategy.h"
#include "qwmas/sync/multiDevice/tQuillonSyncStrategy.h"
#include "qwmas/sync/multiDevice/tReferenceClockSyncStrategy.h"
#include "qwmas/sync/multiDevice/tShadowedTimingAttributes.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/sync/tSingleRootDeviceExpertSynchronizationStrategy.h"

namespace nQWMAS100 {

namespace {

const nQWOBK100::tRegistration kSyncClasses[] = {
    nQWOBK100::registration<tRootDeviceExpertCoordinator>("nQWMAS100::tRootDeviceExpertCoordinator"),
    nQWOBK100::registration<tSingleRootDeviceExpertSynchronizationStrategy>(
        "nQWMAS100::tSingleRootDeviceExpertSynchronizationStrategy"),
    nQWOBK100::registration<tShadowedTimingAttributes>("nQWMAS100::tShadowedTimingAttributes"),
    nQWOBK100::registration<tBaseSyncStrategy>("nQWMAS100::tBaseSyncStrategy"),
    nQWOBK100::registration<tBFXBaseSyncStrategy>("nQWMAS100::tBFXBaseSyncStrategy"),
    nQWOBK100::registration<tOstrel2SyncStrategy>("nQWMAS100::tOstrel2SyncStrategy"),
    nQWOBK100::registration<tMasterTimebaseSyncStrategy>("nQWMAS100::tMasterTimebaseSyncStrategy"),
    nQWOBK100::registration<tReferenceClockSyncStrategy>("nQWMAS100::tReferenceClockSyncStrategy"),
    nQWOBK100::registration<tMixedSyncStrategy>("nQWMAS100::tMixedSyncStrategy"),
    nQWOBK100::registration<tGVKBaseSyncStrategy>("nQWMAS100::tGVKBaseSyncStrategy"),
    nQWOBK100::registration<tGVKRefClockSyncStrategy>("nQWMAS100::tGVKRefClockSyncStrategy"),
    nQWOBK100::registration<tGVKSampleTimebaseSyncStrategy>("nQWMAS100::tGVKSampleTimebaseSyncStrategy"),
    nQWOBK100::registration<tQuillonSyncStrategy>("nQWMAS100::tQuillonSyncStrategy"),
};

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> syncClasses() {
  return kSyncClasses;
}

}  // namespace nQWMAS100
