#pragma once

/// Device-level questions answered through a device's client, and the string conversions of the
/// device-client layer: one attribute of a device, the programming interfaces it offers, the waits for
/// the device loader and for one device's driver, and network devices (add, delete, reserve, release,
/// refresh, reachability, reservation state). A device is named by the storage URL of its store (the
/// empty URL: this machine's configuration store) and its object GUID there. Every function opens what
/// it needs for the call and releases it before returning; none keeps state. Runs on the caller's thread;
/// every function does nothing when the status already holds an error.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwms/session/tURL.h"

namespace nQWDCL100 {

/// One character per wide character, its low 8 bits; no code page is involved.
void wideToNarrowString(std::u16string_view wide, std::string& narrow, tStatus2& status);

namespace nDeviceAccessor {

using nQWDCL100::tDeviceAPIList;

/// Reads an unsigned attribute of the device through its client's attribute interface (empty
/// qualifier); when that route fails, from the device's stored properties. A warning of the device
/// reaches the caller only when the caller's status was clear. When both routes fail the caller sees the
/// device-side error first, then the storage error, and the value is left as it was.
void getDeviceU32Attribute(const nQWMS100::tURL& url, const tSSGUID& device, tAttributeID attribute,
                           std::uint32_t& value, tStatus2& status);
/// As above with the caller's session and client, neither created nor released here: -50004 without a
/// session; a null client reads the stored properties at once.
void getDeviceU32Attribute(nQWMS100::iStorageSession* session, iDeviceClient* client, const tSSGUID& device,
                           tAttributeID attribute, std::uint32_t& value, tStatus2& status);

/// Whether the device's class routes terminals itself (class attribute 12397); 0 when nothing was read.
std::uint32_t getDeviceClassBoolAttribute(std::u16string_view url, const tSSGUID& device, tStatus2& status);

/// Appends the (name, version) pairs of the programming interfaces that devices of the class offer.
void getDeviceAPIs(const nQWMS100::tURL& url, const tSSGUID& deviceClass, tDeviceAPIList& apis,
                   tStatus2& status);

/// Waits for the device loader's "initialisation complete" event. No memory: each call opens, waits and
/// closes; waiting once per process is the caller's rule.
void waitForSystemInitializationComplete(tStatus2& status, std::uint32_t timeoutMilliseconds);
/// Waits for the driver of the stored device; a device of this machine waits first for the device loader,
/// once per process.
void waitForDeviceToLoad(const nQWMS100::tURL& url, const tSSGUID& device, std::uint32_t timeoutMilliseconds,
                         tStatus2& status);

/// Whether the device answers on the network. Never reports: a failure, or a device without a network
/// controller, answers 0.
std::uint32_t isNetworkDeviceReachable(nQWMS100::iStorageSession* session, const tSSGUID& device,
                                       const tSSGUID& deviceClass, std::uint32_t timeoutMilliseconds,
                                       tStatus2& status);
/// Adds the network device at the address to the store and gives out its name: `requestedName`, else its
/// network name when that is free and valid, else the default name of its class. A device whose serial
/// number is stored already gives that object's name and the warning 200057, and nothing is written.
/// `reserve` non-zero marks it for reservation.
void addNetworkDevice(const nQWMS100::tURL& url, std::u16string_view address, std::uint32_t reserve,
                      const tCaseInsensitiveWString& requestedName, std::uint32_t timeoutMilliseconds,
                      tCaseInsensitiveWString& name, tStatus2& status);
/// As addNetworkDevice, for the device of the service instance name.
void addSubnetNetworkDevice(const nQWMS100::tURL& url, std::u16string_view serviceInstance,
                            std::uint32_t reserve, const tCaseInsensitiveWString& requestedName,
                            std::uint32_t timeoutMilliseconds, tCaseInsensitiveWString& name,
                            tStatus2& status);
/// Releases the device's reservation and deletes it with its children. -201380 for an object that is no
/// network device (it has no service instance name); -223802 when it may not be deleted.
void deleteNetworkDevice(const nQWMS100::tURL& url, const tSSGUID& device, tStatus2& status);
/// -201380 when the device offers no network controller.
void reserveNetworkDevice(const nQWMS100::tURL& url, const tSSGUID& device, std::uint32_t override,
                          std::uint32_t timeoutMilliseconds, tStatus2& status);
void unreserveNetworkDevice(const nQWMS100::tURL& url, const tSSGUID& device,
                            std::uint32_t timeoutMilliseconds, tStatus2& status);
void refreshNetworkDevice(const nQWMS100::tURL& url, const tSSGUID& device, tStatus2& status);
/// notReserved on any failure before the device is asked; -89000 when it offers no network controller.
tReservationStatus getNetworkDeviceReservationStatus(const nQWMS100::tURL& url, const tSSGUID& device,
                                                     std::uint32_t timeoutMilliseconds, tStatus2& status);

}  // namespace nDeviceAccessor
}  // namespace nQWDCL100
