#pragma once

/// Creation of modular chassis with their modules, and of distributed acquisition devices with all of
/// their banks, and the class questions that go with them. The conventions of storedObjectKinds.h hold:
/// reader or writer first, status last, nothing and 0 or the all-zero GUID when the status already holds
/// an error, and the caller saves.

#include <cstdint>

#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWMS100 {

namespace nStorageSessionZMOD {

/// A chassis of the class, named by its class default; network placeholders for a networked class.
tSSGUID createZMODChassis(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                          std::uint32_t simulated, tStatus2& status);
/// A module of the class in the slot of the chassis, simulated with it, with a "None" link per port.
tSSGUID createKSeriesModule(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                            const tSSGUID& chassis, std::uint32_t slot, tStatus2& status);
/// True when the class lists the family or an empty family name; false when its families cannot be read,
/// the error staying in the status.
std::uint32_t isModuleInFamily(const tURL& url, const tSSGUID& classID, const tCaseInsensitiveWString& family,
                               tStatus2& status);
/// True for a chassis class that is an embedded controller; a class without a chassis kind is none.
std::uint32_t isVLOXChassis(const tURL& url, const tSSGUID& classID, tStatus2& status);

}  // namespace nStorageSessionZMOD

namespace nStorageSessionKSeriesModule {

/// The older name of nStorageSessionZMOD::isModuleInFamily.
std::uint32_t isModuleInFamily(const tURL& url, const tSSGUID& classID, const tCaseInsensitiveWString& family,
                               tStatus2& status);

}  // namespace nStorageSessionKSeriesModule

namespace nStorageSessionTerravox {

/// A device of the class and one bank per bank class of the class, numbered from 1. A bank that fails
/// stops the later banks; the device and the banks made so far stay in the writer.
tSSGUID createTerravox(tStorageSessionWriterWithLock& writer, const tSSGUID& classID, std::uint32_t simulated,
                       tStatus2& status);
/// Bank `number` of the device, named after it.
tSSGUID createTerravoxBank(tStorageSessionWriterWithLock& writer, const tSSGUID& bankClassID,
                           const tSSGUID& device, std::uint32_t number, tStatus2& status);
/// The first child of the device with that bank number; the all-zero GUID when none has it.
tSSGUID getBank(const tStorageSessionReaderWithLock& reader, const tSSGUID& device, std::uint32_t number,
                tStatus2& status);

}  // namespace nStorageSessionTerravox

}  // namespace nQWMS100
