#pragma once

/// Status codes of the configuration store, its loader and broker, and the hardware configuration.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorStoreObjectNotFound, -50401, "The configuration store holds no such object.")
QW_STATUS(kErrorChannelStreamTooNew, -200469, "A stored channel was written by a newer version and cannot be read.")
QW_STATUS(kErrorTaskStreamTooNew, -200470, "A stored task was written by a newer version and cannot be read.")
QW_STATUS(kErrorDeviceNotFound, -200220, "No device of that name is configured.")
QW_STATUS(kErrorRemoteStoreUnreachable, -201192, "The configuration store of the remote host cannot be reached.")
QW_STATUS(kErrorStoreChangedMeanwhile, -201232, "Another client changed the configuration store since this writer began; nothing was saved.")
QW_STATUS(kErrorStoreObjectMissing, -201233, "The object is not in the configuration store.")
QW_STATUS(kErrorConfigurationStoreMissing, -201234, "The configuration store or its hardware configuration is not available.")
QW_STATUS(kErrorNoSuchCapability, -223835, "The class does not have this capability.")
QW_STATUS(kErrorUnknownStorageClass, -224509, "The storage class is not one that this question knows.")
QW_STATUS(kErrorStoreOperationUnsupported, -229750, "The configuration store does not support this operation or value.")
QW_STATUS(kErrorOfflineStoreUnavailable, -229770, "The offline configuration-store file cannot be opened.")
QW_STATUS(kErrorLocalStoreUnavailable, -229771, "The configuration store of this machine cannot be opened.")
QW_STATUS(kErrorAttributeBlockEnded, -229779, "The attribute data block ended.")
QW_STATUS(kErrorCatalogueEntryInvalid, -229795, "An entry of the product catalogue is not valid.")
// The store library's own failure words, which its callers pass on as they are.
QW_STATUS(kErrorStoreFileDamaged, -2147220719, "The configuration-store file is damaged or is not a configuration-store file.")
QW_STATUS(kErrorStoreFileUnwritable, -2147220718, "The configuration-store file cannot be written: the file or its folder is read-only, full or cannot be made.")
QW_STATUS(kErrorStoreLockHeldByThisThread, -229744, "The calling thread already holds the lock of the configuration store that this operation would wait for: a second writer, or a save while the thread still reads the store. End the other reader or writer first.")
QW_STATUS(kErrorStoreFileLocked, -2147220714, "The configuration-store file stayed locked by another process.")
// clang-format on
