#pragma once

/// How the parts of the hardware configuration read and write the configuration store: store results into
/// a status, held interfaces, queries, and numbers in stream properties. For this library's own sources.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"
#include "zys/interfaces.h"

namespace nQWTVC100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Tags that this library shares with the configuration-store back end.
inline constexpr nZYS::tTag kTagIdentifier = 0xB8C00032;
inline constexpr nZYS::tTag kTagDisplayName = 0xB8C0000B;
inline constexpr nZYS::tTag kTagHardwareObject = 0x20C00012;
inline constexpr nZYS::tTag kTagCapabilityObjects = 0xEEC00014;
inline constexpr nZYS::tTag kTagPhantom = 0x58C00025;
/// A sensor record that holds a bit-stream carries 1 here and is listed as a stored physical channel; one
/// that a carrier only names, or whose bit-stream was cleared, carries 0.
inline constexpr nZYS::tTag kTagSensorListed = 0x58C00035;
/// The serial number on a hardware object.
inline constexpr nZYS::tTag kTagSerialNumber = 0x58C0000B;

// The library's own tags, in one table so that no number gets two meanings. Devices:
inline constexpr nZYS::tTag kTagPresent = 0x58C10001;
inline constexpr nZYS::tTag kTagTemporaryPhantom = 0x58C10002;
inline constexpr nZYS::tTag kTagSleeveSerial = 0x58C10003;
inline constexpr nZYS::tTag kTagNetworkHostname = 0xB8C10009;
inline constexpr nZYS::tTag kTagEthernetIP = 0xB8C1000A;
inline constexpr nZYS::tTag kTagWirelessIP = 0xB8C1000B;
inline constexpr nZYS::tTag kTagIPPreference = 0x58C1000C;
/// What a network device reported of itself beside its addresses: its hardware address and its service
/// instance name.
inline constexpr nZYS::tTag kTagNetworkHardwareAddress = 0xB8C10060;
inline constexpr nZYS::tTag kTagNetworkServiceInstance = 0xB8C10061;
/// The device's accessory configurations, which it owns.
inline constexpr nZYS::tTag kTagAccessoryConfigurations = 0xEEC10010;
/// Device resources of kind k are the stream of this tag plus k (0 to 0xFFF).
inline constexpr nZYS::tTag kTagResources = 0xE2C11000;
// Sensor records:
inline constexpr nZYS::tTag kTagBitstream = 0xE2C10004;
inline constexpr nZYS::tTag kTagAlternateLayout = 0x58C10005;
inline constexpr nZYS::tTag kTagVirtualTEDS = 0x58C10006;
inline constexpr nZYS::tTag kTagCarrier = 0xE0C10007;
inline constexpr nZYS::tTag kTagCarrierIndex = 0x58C10008;
/// The device whose name the channel's name starts with, when the record was made.
inline constexpr nZYS::tTag kTagSensorDevice = 0x20C10055;
// Accessory configurations:
/// The accessory instance, which the configuration owns.
inline constexpr nZYS::tTag kTagConfiguredAccessory = 0x20C1000D;
inline constexpr nZYS::tTag kTagConnectedDevice = 0x20C1000E;
inline constexpr nZYS::tTag kTagConnector = 0x58C1000F;
// Trigger-bus objects:
inline constexpr nZYS::tTag kTagQLNKLineReservation = 0x58C10012;
/// The devices on the bus; the configuration-store back end relates them.
inline constexpr nZYS::tTag kTagQLNKDevices = 0xEEC0001F;
// Modules of modular chassis:
inline constexpr nZYS::tTag kTagModuleChassis = 0xE0C10040;
inline constexpr nZYS::tTag kTagModuleSlot = 0x58C10041;
// Signal-conditioning chassis classes:
/// Non-zero when modules of the class can be cabled from behind.
inline constexpr nZYS::tTag kTagCablingFromBehind = 0x58C10012;
// Signal-conditioning chassis configurations and modules:
inline constexpr nZYS::tTag kTagLMBRCommMode = 0x5AC10020;
inline constexpr nZYS::tTag kTagLMBRCommunicator = 0xE0C10021;
/// One record per slot: module, cabled device and digitizer (16 bytes each), digitization mode, daisy-chain
/// index and cabled channel offset (4 bytes each).
inline constexpr nZYS::tTag kTagLMBRSlots = 0xE2C10022;
/// On a module: its chassis configuration.
inline constexpr nZYS::tTag kTagLMBRModuleChassis = 0xE0C10023;
inline constexpr nZYS::tTag kTagLMBRJumperedGains = 0xE2C16024;
inline constexpr nZYS::tTag kTagLMBRJumperedFilters = 0xE2C16025;
inline constexpr nZYS::tTag kTagLMBRJumperedExcitations = 0xE2C16026;
/// Signed 32-bit entries, 4 bytes each.
inline constexpr nZYS::tTag kTagLMBRJumperedExcitationTypes = 0xE2C10027;
inline constexpr nZYS::tTag kTagLMBRJumperedBypass = 0x58C10028;
/// Streams, empty while unwritten: the cold-junction setting (4 bytes) and the gains (8 bytes each).
inline constexpr nZYS::tTag kTagAccessoryCJC = 0xE2C10050;
inline constexpr nZYS::tTag kTagAccessoryGains = 0xE2C10051;
// TEDS carrier configurations:
/// The carrier product object, which the configuration owns, and the communicator device.
inline constexpr nZYS::tTag kTagTEDSCarrier = 0x20C10052;
inline constexpr nZYS::tTag kTagTEDSCommunicator = 0x20C10053;
inline constexpr nZYS::tTag kTagTEDSConnector = 0x58C10054;
inline constexpr nZYS::tTag kTagTEDSCarrierName = 0xB8C00020;
inline constexpr nZYS::tTag kTagTEDSCarrierNumber = 0x58C0001F;
// Signal-conditioning carrier configurations and their modules:
inline constexpr nZYS::tTag kTagKDMDigitizer = 0xE0C10030;
inline constexpr nZYS::tTag kTagKDMConnectorNumber = 0x58C10031;
inline constexpr nZYS::tTag kTagKDMCarrierType = 0x5AC10032;
/// On a module: its carrier's configuration and its 0-based slot.
inline constexpr nZYS::tTag kTagKDMModuleConfiguration = 0xE0C10033;
inline constexpr nZYS::tTag kTagKDMModuleSlot = 0x58C10034;
// The root object of an offline store:
/// The computing device that an assistant prepares the store for.
inline constexpr nZYS::tTag kTagTargetHostname = 0xB8C10011;

inline constexpr tSSGUID kDeviceClass{
    0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};

/// A store result into the status: failures keep their own code.
bool check(nZYS::tResult result, tStatus2& status);

/// Releases a store interface at the end of its scope.
template <class T>
struct tHeld {
  T* p = nullptr;
  tHeld() = default;
  tHeld(const tHeld&) = delete;
  tHeld& operator=(const tHeld&) = delete;
  ~tHeld() {
    if (p) p->release();
  }
  T** out() { return &p; }
};

/// Text that the store handed out, freed.
std::u16string takeText(char16_t* text);

/// Every object of the class and its derived classes, in creation order; with a text condition on
/// `textTag` when `text` is given.
std::vector<tSSGUID> query(nZYS::IzysStorage& storage, const tSSGUID& classID, nZYS::tTag textTag,
                           const char16_t* text, tStatus2& status);

std::uint32_t readU32(nZYS::IzysObject* object, nZYS::tTag tag, tStatus2& status);
/// The null GUID when unwritten.
tSSGUID readGUIDValue(nZYS::IzysObject* object, nZYS::tTag tag, tStatus2& status);
/// Empty when unwritten.
std::u16string readText(nZYS::IzysObject* object, nZYS::tTag tag, tStatus2& status);
/// The null GUID when unwritten or when the object it named is gone.
tSSGUID readReference(nZYS::IzysObject* object, nZYS::tTag tag, tStatus2& status);

/// The whole content of a stream property.
std::vector<std::uint8_t> readStream(nZYS::IzysObject* object, nZYS::tTag tag, tStatus2& status);
void writeStream(nZYS::IzysObject* object, nZYS::tTag tag, const std::vector<std::uint8_t>& bytes,
                 tStatus2& status);

/// Unsigned numbers in stream properties: least significant byte first.
std::vector<std::uint8_t> bytesOf(std::uint64_t number, std::size_t width);
std::uint64_t numberOf(const std::uint8_t* bytes, std::size_t width);

}  // namespace nQWTVC100
