#pragma once

/// Signal-conditioning chassis and their modules: creation, the devices that a chassis communicates
/// through and that digitize or are cabled to a module, and two questions about a chassis that the
/// hardware configuration of the session's host answers. Each takes the reader or writer first and the
/// status last and does nothing (answering 0 or the all-zero GUID) when the status already holds an error.
/// They take no lock of their own: the given reader or writer holds the session's. Creations never save.

#include <cstdint>

#include "qwkvra/attributes/conditioning.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWMS100 {

using tLMBRChassisCommMode = std::int32_t;
using tLMBRModuleDigitizationMode = std::int32_t;

namespace nStorageSessionLMBR {

/// A chassis of the class, named by its class default, communicating through a module slot (slot 1,
/// address 0); 10686 only when `simulated` is not 0.
tSSGUID createLMBRChassis(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                          std::uint32_t simulated, tStatus2& status);
/// A module of the class in the slot of the chassis, simulated when the chassis is.
tSSGUID createLMBRModule(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                         const tSSGUID& chassis, std::uint32_t slot, tStatus2& status);
/// The address, the communicating device and the mode; the slot in the mode that uses one. In the other
/// modes a stored slot is removed, since a chassis may carry one only in that mode.
void configureLMBRChassisCommunication(tStorageSessionWriterWithLock& writer, const tSSGUID& chassis,
                                       std::uint32_t number, const tSSGUID& device, tLMBRChassisCommMode mode,
                                       std::uint32_t slot, tStatus2& status);
void configureLMBRModuleDigitizingDevice(tStorageSessionWriterWithLock& writer, const tSSGUID& module,
                                         const tSSGUID& device, tLMBRModuleDigitizationMode mode,
                                         tStatus2& status);
void configureLMBRModuleConnectedDevice(tStorageSessionWriterWithLock& writer, const tSSGUID& module,
                                        const tSSGUID& device, tStatus2& status);
/// 1 when the host's hardware configuration calls the chassis a PXI chassis.
std::uint32_t isPXIChassis(const tStorageSessionReaderWithLock& reader, const tSSGUID& chassis,
                           tStatus2& status);
/// 1 when the host's hardware configuration says the chassis can be cabled from behind.
std::uint32_t supportsCablingFromBehind(const tStorageSessionReaderWithLock& reader, const tSSGUID& chassis,
                                        tStatus2& status);

}  // namespace nStorageSessionLMBR

/// The older names of the two chassis questions.
namespace nStorageSessionLMBRChassis {

std::uint32_t isPXIChassis(const tStorageSessionReaderWithLock& reader, const tSSGUID& chassis,
                           tStatus2& status);
std::uint32_t supportsCablingFromBehind(const tStorageSessionReaderWithLock& reader, const tSSGUID& chassis,
                                        tStatus2& status);

}  // namespace nStorageSessionLMBRChassis

}  // namespace nQWMS100
