#pragma once

/// Status codes of the class readers and writers: why a stored channel, task, scale or device is illegal
/// or invalid.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDeviceNotPresentOnDiscoverableBus, -88705, "The device is configured but not present, although the system finds devices of its bus by itself.")
QW_STATUS(kErrorTableScaleListLengths, -200350, "The scaled values and the raw values of the table scale differ in number.")
QW_STATUS(kErrorForwardCoefficientsEmpty, -200405, "The polynomial scale has no forward coefficients.")
QW_STATUS(kErrorReverseCoefficientsEmpty, -200406, "The polynomial scale has no reverse coefficients.")
QW_STATUS(kErrorSettingNamesForeignChannel, -200486, "A task setting names a channel of the task that the task does not hold.")
QW_STATUS(kErrorRequiredAttributeMissing, -201039, "The stored object lacks an attribute that it needs.")
QW_STATUS(kErrorProductTypeAndNumberDisagree, -201041, "The product type and the product number of the device name different classes.")
QW_STATUS(kErrorProductTypeUnknown, -201057, "No device class of the destination has this product type, or the stored class is not the one it names.")
QW_STATUS(kErrorProductNumberUnknown, -201058, "No device class of the destination has this product number.")
QW_STATUS(kErrorTaskChannelListMissing, -201070, "The task has no channel list.")
QW_STATUS(kErrorChannelOfAnotherTask, -201071, "The task lists a channel that belongs to another task.")
QW_STATUS(kErrorChannelTaskMissing, -201073, "The task that the channel belongs to is not stored.")
QW_STATUS(kErrorChannelListedTwice, -201081, "The task's channel list holds a channel twice.")
QW_STATUS(kErrorSecondListNamesTwice, -201082, "The task's second channel list holds a channel twice.")
QW_STATUS(kErrorChannelListEmpty, -201083, "The task's channel list is empty.")
QW_STATUS(kErrorSecondListNotPartOfChannels, -201084, "The task's second channel list is not a proper part of its channel list.")
QW_STATUS(kErrorIVISimulationNotAllowed, -201160, "The device's class does not allow instrument-driver simulation.")
QW_STATUS(kErrorClassNotSupportedOnPlatform, -201169, "The device's class is not supported on the platform of the storage.")
QW_STATUS(kErrorNoDestinationMatchForUnsimulatableDevice, -201170, "Only a device of the same kind in the system configuration can stand in for a device that cannot be simulated there.")
QW_STATUS(kErrorChannelNotListedByTask, -201231, "The task that the channel belongs to does not list it.")
QW_STATUS(kErrorReferencedObjectsMissing, -201235, "Objects that the stored object names are not stored.")
QW_STATUS(kErrorNetworkNameInUse, -201369, "Another device of the same class has this network name.")
QW_STATUS(kErrorNetworkAddressInUse, -201370, "Another device of the same class has this network address.")
QW_STATUS(kErrorNetworkIdentifierInUse, -201371, "Another device of the same class has this network identifier.")
QW_STATUS(kErrorBothSimulations, -201380, "The device cannot be used this way: it is no network device, or it is simulated both by the driver and by the instrument driver.")
QW_STATUS(kErrorDeviceIdentifierInUse, -229790, "Another device of the destination has this identifier.")
// clang-format on
