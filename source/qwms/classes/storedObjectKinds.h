#pragma once

/// The free functions by kind of stored object: creation of devices and boot loaders, default and display
/// names, and the questions that several components ask about channels, devices, instruments and objects
/// of any class. Each takes a reader or writer first and the status last, does nothing and answers 0 (or
/// the all-zero GUID) when the status already holds an error, and raises -50004 when the view has no
/// session. Creations fill one property bag, leave an optional attribute out when its value is 0, and
/// never save: the caller saves the writer.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/storageClasses.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWMS100 {

using tBusType = std::int32_t;

/// The lower-case text of the GUID without braces, 36 characters and a terminator in `buffer` (37 bytes).
/// A null buffer writes nothing and merges -50004 into `status` when one is given.
void formatGUID(const tSSGUID& guid, char* buffer, std::int32_t* status);

namespace nStorageSessionDevice {

/// A device of the class, named by its class default; a simulated one gets 8906 and, on a PXI bus, the
/// first free slot of chassis 2.
tSSGUID createDevice(tStorageSessionWriterWithLock& writer, const tSSGUID& classID, std::uint32_t simulated,
                     tStatus2& status);

/// True when one of the device's accessory connectors supports that feature; false without connectors.
std::uint32_t isKDMDigitizationSupported(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                         tStatus2& status);
std::uint32_t isTedsCommunicationSupported(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                           tStatus2& status);
std::uint32_t isLMBRDigitizationSupported(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                          tStatus2& status);
/// Whether the device talks to a signal-conditioning chassis.
std::uint32_t isLMBRCommunicationSupported(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                           tStatus2& status);
std::uint32_t isTedsAcquisitionSupported(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                         tStatus2& status);
/// What the host's hardware configuration lists for the device and the resource kind.
std::uint32_t getDeviceResources(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                 std::int32_t kind, std::vector<std::uint32_t>& resources, tStatus2& status);

}  // namespace nStorageSessionDevice

namespace nStorageSessionBootLoader {

/// A boot loader of the class, named after its own GUID once added.
tSSGUID createBootLoader(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                         std::int32_t simulated, tStatus2& status);

}  // namespace nStorageSessionBootLoader

namespace nStorageSessionChannel {

/// Whether the channel's name holds "/": it belongs to a task.
std::uint32_t isLocalChannel(const tStorageSessionReaderWithLock& reader, const tSSGUID& channel,
                             tStatus2& status);
/// The channel's custom scale name, chosen by its channel type; left as it was when the channel has none.
void getStringAttributeSelectedByType(const tStorageSessionReaderWithLock& reader, const tSSGUID& channel,
                                      tCaseInsensitiveWString& name, tStatus2& status);
/// The stored value when it is unsigned 32-bit; -201266 for a value of another type.
void getU32Attribute(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                     tAttributeID attribute, std::uint32_t& value, tStatus2& status);

}  // namespace nStorageSessionChannel

namespace nStorageSessionModularInstr {

/// The class's IVI-simulation flag of the object; 0 without one, never an error of its own.
std::uint32_t isIVISimulated(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                             tStatus2& status);
std::uint32_t isIVISimulated(tStorageClass storageClass, tPropertyBag properties, tStatus2& status);
/// -201150 for switching a device that the operating system finds to simulation.
void setIVISimulation(tStorageSessionWriterWithLock& writer, const tSSGUID& object, std::uint32_t flag,
                      tStatus2& status);

}  // namespace nStorageSessionModularInstr

namespace nStorageSessionTrellix {

/// The lowest slot among the switch device's cards; -201233 (the name reported) and 0xFFFFFFFF without one.
std::uint32_t getTrellixDeviceSlot(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                   tStatus2& status);

}  // namespace nStorageSessionTrellix

namespace nStorageSessionMultiClass {

/// A new object of a class that stands without a parent, made by the creation operation of its storage
/// class. -224509 for an unknown class; the all-zero GUID without an error for a class of a kind that
/// sits in a parent. Kinds whose creation this library does not offer yet give -50256.
tSSGUID createProduct(tStorageSessionWriterWithLock& writer, const tSSGUID& classID, std::uint32_t simulated,
                      tStatus2& status);

/// A new object of a class that sits in a parent, in slot or connector `number`, made by the creation
/// operation of its storage class. -224509 for an unknown class; the all-zero GUID without an error for a
/// class of a kind that stands alone. Kinds whose creation this library does not offer yet give -50256.
tSSGUID createModuleProduct(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                            const tSSGUID& parent, std::uint32_t number, tStatus2& status);

/// The first free PXI slot of the chassis from 2 up, among devices and switch carriers on a PXI bus.
std::uint32_t getNextFreePXISlot(tStorageSessionWriterWithLock& writer, std::uint32_t chassis,
                                 tStatus2& status);

void generateDefaultNameForObject(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                                  tCaseInsensitiveWString& name, tStatus2& status);
void generateDefaultNameForSpecificClass(const tStorageSessionReaderWithLock& reader, const tSSGUID& classID,
                                         tCaseInsensitiveWString& name, tStatus2& status);
void generateDefaultNameForStorageClass(const tStorageSessionReaderWithLock& reader,
                                        tStorageClass storageClass, tCaseInsensitiveWString& name,
                                        tStatus2& status);
void generateDefaultNameForChildModule(const tStorageSessionReaderWithLock& reader, const tSSGUID& parent,
                                       tStorageClass childClass, std::uint32_t slot,
                                       tCaseInsensitiveWString& name, tStatus2& status);
/// "PXI" chassis "Slot" slot, made unique; -201151 for a number below 1.
void generateDefaultNameForPXIDevice(const tStorageSessionReaderWithLock& reader, std::int32_t chassis,
                                     std::int32_t slot, tCaseInsensitiveWString& name, tStatus2& status);
void generateDefaultNameForIVISimulation(const tStorageSessionReaderWithLock& reader,
                                         tStorageClass storageClass, tCaseInsensitiveWString& name,
                                         tStatus2& status);
/// 1 when the name without its trailing digits equals the class default without its own.
std::uint32_t doesNameLookDefaultForSpecificClass(const tStorageSessionReaderWithLock& reader,
                                                  const tSSGUID& classID, const tCaseInsensitiveWString& name,
                                                  tStatus2& status);
/// The product text, a colon, a blank and the quoted name; a slot first for objects that have one.
void generateDisplayName(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                         tCaseInsensitiveWString& name, tStatus2& status);
/// Gives all hardware (but IVI-simulated objects) the default names of its kind; does not save.
void reassignDefaultDeviceNames(tStorageSessionWriterWithLock& writer, tStatus2& status);
/// Unique in the device name space; a taken proposal continues as proposal "_2", "_3" and so on.
void makeUniqueDeviceName(const tStorageSessionReaderWithLock& reader,
                          const tCaseInsensitiveWString& proposal, tCaseInsensitiveWString& name,
                          tStatus2& status);
/// "QW " in front of the product text unless it starts with "QW", when `add` is set.
tCaseInsensitiveWString addCompanyPrefix(tCaseInsensitiveWString product, bool add);

void getDigitizer(const tStorageSessionReaderWithLock& reader, const tSSGUID& object, tSSGUID& digitizer,
                  tStatus2& status);
std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& reader,
                                                  const tSSGUID& object, tStatus2& status);
/// True for classes without a not-present attribute and when the flag cannot be read.
std::uint32_t isPresent(const tStorageSessionReaderWithLock& reader, const tSSGUID& object, tStatus2& status);
std::uint32_t getProductNumberForAPI(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                                     tStatus2& status);
/// 12588 when the status already holds an error.
tBusType getBusTypeForAPI(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                          tStatus2& status);
/// Appends the objects of the class that depend on the object.
void appendDependentObjects(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                            tStorageClass storageClass, std::vector<tSSGUID>& dependents, tStatus2& status);
/// The object of the name among the classes of the class's name space; -200220 (the name reported) when
/// none has it.
void getObjectGUIDFromNameInNamespace(const tStorageSessionReaderWithLock& reader, tStorageClass storageClass,
                                      const tCaseInsensitiveWString& name, tSSGUID& object, tStatus2& status);
/// The first object of the class, in list order, with the serial number; objects without one are skipped.
std::uint32_t findObjectBySerialNumber(const tStorageSessionReaderWithLock& reader,
                                       tStorageClass storageClass, std::uint32_t serialNumber,
                                       tSSGUID& object, tStatus2& status);

}  // namespace nStorageSessionMultiClass

}  // namespace nQWMS100
