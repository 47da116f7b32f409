#pragma once

/// Device, class-capability and network-device questions of the configuration client interface, without
/// a session of the caller's: each turns its storage-URL text into a URL (the empty text is this machine's
/// configuration store), calls one operation of the device or storage layers and hands the result back.
/// Every function does nothing and answers 0 while the status holds an error on entry, unless it says
/// otherwise; a URL text that is refused leaves its error in the status.

#include <cstdint>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwdpai/objects/storedObjects.h"

namespace nQWDPAI100 {

/// A programming interface of a device and its version; valid only during the adder's call.
struct tNameVersionPair {
  const char16_t* name;
  const char16_t* version;
};

void waitForDeviceToLoad(const char16_t* url, const tSSRawGUID& device, std::uint32_t timeoutMilliseconds,
                         tStatus2& status);
std::uint32_t getDeviceAttributeU32(const char16_t* url, const tSSRawGUID& device, tAttributeID attribute,
                                    tStatus2& status);
/// The interfaces that devices of the class offer, in the order found; stops at the first error.
void getDeviceAPIs(const char16_t* url, const tSSRawGUID& deviceClass, iItemAdder<tNameVersionPair>& adder,
                   tStatus2& status);
/// The name under which the device at the address was added; one text also after a failure.
void addNetworkDevice(const char16_t* url, const char16_t* address, std::uint32_t reserve,
                      const char16_t* requestedName, std::uint32_t timeoutMilliseconds, tWideTextAdder& adder,
                      tStatus2& status);
/// The same for the device of a service-instance name on another subnet.
void addSubnetNetworkDevice(const char16_t* url, const char16_t* serviceInstance, std::uint32_t reserve,
                            const char16_t* requestedName, std::uint32_t timeoutMilliseconds,
                            tWideTextAdder& adder, tStatus2& status);
void reserveNetworkDevice(const char16_t* url, const tSSGUID& device, std::uint32_t override,
                          std::uint32_t timeoutMilliseconds, tStatus2& status);
void unreserveNetworkDevice(const char16_t* url, const tSSGUID& device, std::uint32_t timeoutMilliseconds,
                            tStatus2& status);
void refreshNetworkDevice(const char16_t* url, const tSSGUID& device, tStatus2& status);
/// 7001 (not reserved) on every failure.
nQWDCL100::tReservationStatus getNetworkDeviceReservationStatus(const char16_t* url, const tSSGUID& device,
                                                                std::uint32_t timeoutMilliseconds,
                                                                tStatus2& status);
std::uint32_t isNetworkDeviceReservedByHost(const char16_t* url, const tSSGUID& device,
                                            std::uint32_t timeoutMilliseconds, tStatus2& status);
std::uint32_t isNetworkDeviceReservedByAnotherHost(const char16_t* url, const tSSGUID& device,
                                                   std::uint32_t timeoutMilliseconds, tStatus2& status);

/// Class capabilities of the device-class table, as the store of the URL answers them.
std::uint32_t getSDCClassAttributeU32(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                      tStatus2& status);
std::int32_t getSDCClassAttributeI32(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                     tStatus2& status);
std::uint32_t getSDCClassAttributeBool(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                       tStatus2& status);
void getSDCClassAttribute1DBool(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                iItemAdder<std::uint32_t>& adder, tStatus2& status);
/// One text, also when the query failed.
void getSDCClassAttributeString(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                tWideTextAdder& adder, tStatus2& status);
void getSDCClassAttribute1DString(const char16_t* url, const tSSRawGUID& classID, tAttributeID attribute,
                                  tWideTextAdder& adder, tStatus2& status);
/// Each class below the base with its product type, sorted by the text: the GUID, then the name.
void getSupportedProductTypes(const char16_t* url, const tSSRawGUID& baseClass, tGUIDAdder& classes,
                              tWideTextAdder& names, tStatus2& status);
/// `classID` is written in every case, all zero when no class has the number.
std::uint32_t getClassIDFromProductNumber(const char16_t* url, std::uint32_t productNumber,
                                          tSSRawGUID& classID, tStatus2& status);
/// Whether devices of the class can be simulated on the URL's host.
std::uint32_t getDeviceClassSupportsSimulation(const char16_t* url, tSSRawGUID classID, tStatus2& status);

/// Whether class `a` is class `b` or derives from it.
std::uint32_t getSDCClassIsType(const tSSRawGUID& a, const tSSRawGUID& b, tStatus2& status);
void getStorageClassFromClass(const tSSRawGUID& classID, tStorageClass& storageClass, tStatus2& status);
/// The text of the described status's code, delivered only when one was found.
void getStatusString(const tStatus2& described, std::uint32_t language, tWideTextAdder& adder,
                     tStatus2& status);
/// The class names of the user-interface controls' information objects, in name order; every one goes to
/// the adder.
void getMovraIOClassNames(tWideTextAdder& adder, tStatus2& status);
/// Raises an error when the driver on the host is too old for this library.
std::uint32_t isMovraVersionCompatible(const char16_t* host, tStatus2& status);
/// The firmware version of the stored device; -229821 when its driver does not report one.
void getDeviceFirmwareVersion(const tSSGUID& device, const char* url, tWideTextAdder& adder,
                              tStatus2& status);
/// Resets the device of this machine's configuration store, or runs its self test. A failure of the
/// driver as quick as -88900 or -88905 within two seconds is tried once more.
void deviceReset(const tSSRawGUID& device, tStatus2& status);
void deviceSelfTest(const tSSRawGUID& device, tStatus2& status);
/// The numbers of the resource kind that the hardware configuration lists for a device of the source
/// store of a configuration-interface session.
std::uint32_t getDeviceResources(std::uint32_t configUIToken, const tSSRawGUID& device, std::int32_t kind,
                                 iItemAdder<std::uint32_t>& adder, tStatus2& status);

namespace nStorageSessionHelpers {

/// A caller's holder of a reader handle; null inside is -50004.
struct tStorageSessionReaderWithLock {
  tReader* reader;
};
/// A caller's holder of a session handle.
struct tStorageSession {
  nQWMS100::iStorageSession* session;
};

std::uint32_t isIVISimulated(tStorageSessionReaderWithLock& holder, const tSSRawGUID& object,
                             tStatus2& status);
std::uint32_t isPresent(tStorageSessionReaderWithLock& holder, const tSSRawGUID& object, tStatus2& status);
/// Gives every piece of hardware of the session the default name of its kind and saves.
void reassignDeviceNames(tStorageSession& holder, tStatus2& status);

}  // namespace nStorageSessionHelpers

}  // namespace nQWDPAI100
