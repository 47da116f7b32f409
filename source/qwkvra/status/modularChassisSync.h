#pragma once

/// Status codes of the synchronisation connections between the ports of modular-chassis modules, and of
/// the sessions that let the hardware detect them.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorNoSyncPortNamed, -201450, "The name is not a chassis, a module with synchronisation ports, or a port that its module has.")
QW_STATUS(kErrorOddSyncPortCount, -201451, "The connection list has an odd number of port names; every connection takes two.")
QW_STATUS(kWarningSyncPortsNotConnected, 200059, "The two ports are not connected to each other, so their connection was left as it is.")
QW_STATUS(kErrorSyncDetectionClassesDiffer, -201456, "The modules name different classes for detecting their synchronisation connections.")
QW_STATUS(kErrorSyncTimeoutInvalid, -201458, "The time-out must be -1, to wait without a limit, or more than 0 seconds.")
QW_STATUS(kErrorNoSyncPortInList, -201459, "No name of the list gives a synchronisation port.")
QW_STATUS(kErrorNoSyncModuleInStore, -201460, "The configuration store holds no synchronisation module that is real.")
QW_STATUS(kErrorSyncModulesNotPresent, -201465, "The connections of modules that are not present cannot be detected.")
QW_STATUS(kErrorSyncAutoConfigMixesSimulated, -201466, "Automatic configuration cannot take simulated modules together with real ones.")
QW_STATUS(kErrorSyncFindMixesSimulated, -201453, "Disconnected connections cannot be looked for among simulated modules together with real ones.")
QW_STATUS(kErrorSyncDetectionTimedOut, -200221, "The detection of the synchronisation connections did not finish within its time-out.")
QW_STATUS(kErrorSyncDetectionOddResult, -224510, "The detection returned an odd number of port names.")
QW_STATUS(kErrorSyncDetectionNotRemote, -224511, "The class that detects the synchronisation connections cannot work on the store of another host.")
// Findings of the simulated device library.
QW_STATUS(kErrorSyncDetectionAborted, -201464, "The detection of the synchronisation connections was aborted.")
// clang-format on
