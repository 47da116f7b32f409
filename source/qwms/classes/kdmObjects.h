#pragma once

/// Signal-conditioning carriers and their modules: creation, the device a carrier is cabled to, the module
/// products that fit a slot type, a module of a named product put into a slot, a module product's
/// analog-input support figures, and the carrier's configuration checks. Each takes the reader or writer
/// first and the status last and does nothing (answering 0 or the all-zero GUID) when the status already
/// holds an error. They take no lock of their own: the given reader or writer holds the session's.
/// Nothing is saved.

#include <cstdint>
#include <vector>

#include "qwkvra/kdmNumbers.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWMS100 {

using nQWKVRA100::tKDMConnectorType;

namespace nStorageSessionKDM {

/// A carrier of the class, named by its class default; 10687 only when `simulated` is not 0.
tSSGUID createKDMCarrier(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                         std::uint32_t simulated, tStatus2& status);
/// A module of the class in the slot (from 1) of the carrier; simulated when the carrier is.
tSSGUID createKDMModule(tStorageSessionWriterWithLock& writer, const tSSGUID& classID, const tSSGUID& carrier,
                        std::uint32_t slot, tStatus2& status);
/// Cables the carrier to the connector (from 0) of the device.
void configureKDMCarrierConnectedDev(tStorageSessionWriterWithLock& writer, const tSSGUID& carrier,
                                     const tSSGUID& device, std::uint32_t connector, tStatus2& status);
/// The product types of the module classes whose slot type is `connectorType`, in class order.
void getSupportedKDMModules(const tStorageSessionReaderWithLock& reader, tKDMConnectorType connectorType,
                            std::vector<tCaseInsensitiveWString>& productTypes, tStatus2& status);
/// Puts a module of the product into the slot of the carrier. A module already there is deleted with its
/// children, and the new one takes over its name; otherwise the name is the carrier's name, "Mod" and the
/// slot, made unique among modules.
void addKDMModule(tStorageSessionWriterWithLock& writer, const tSSGUID& carrier,
                  const tCaseInsensitiveWString& productType, std::uint32_t slot, tStatus2& status);
/// The three analog-input support figures of the module product; the out arguments are written only by
/// reads that succeed.
void getKDMModuleAISupportCapabilities(const tStorageSessionReaderWithLock& reader,
                                       const tCaseInsensitiveWString& productType, std::uint32_t& first,
                                       std::uint32_t& second, std::uint32_t& third, tStatus2& status);
/// 1 when the modules of the carrier draw more than the power module in the slot delivers; -229750 for a
/// slot that cannot hold the power module.
std::uint32_t isKDMModelUPowerModuleOverloaded(const tStorageSessionReaderWithLock& reader,
                                               const tSSGUID& carrier, std::uint32_t slot, tStatus2& status);
/// The dual-stage rules for one slot of the carrier (-201325 to -201328).
void verifyKDMDualStageSlotConfiguration(const tStorageSessionReaderWithLock& reader, const tSSGUID& carrier,
                                         std::uint32_t slot, tStatus2& status);
/// The cabled device must be stored (-201235), the class must fit, and every module must meet the
/// dual-stage rules; `slot` receives the slot of the module that fails them.
void verifyKDMConfiguration(const tStorageSessionReaderWithLock& reader, const tSSGUID& carrier,
                            std::uint32_t& slot, tStatus2& status);

}  // namespace nStorageSessionKDM

}  // namespace nQWMS100
