#pragma once

/// The hardware configuration of one configuration store: devices with their identifiers, product data,
/// states, physical channels and accessories, the TEDS and network views of them, and the lists of the
/// store's scales and user-interface items. An instance is a view over one
/// store and its transaction and holds no data of its own: what it writes is pending in the store until
/// the store is saved, and what it reads is the store's. One instance may be used from several threads;
/// the store guards itself.
///
/// Every operation takes the status last and does nothing when it already holds an error. Store results
/// that fail arrive in the status as their own codes (0x80040303 for an unknown object).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"
#include "qwtvcu/capabilities.h"

namespace nZYS {
class IzysConfiguration;
class IzysStorage;
class IzysObject;
}  // namespace nZYS

namespace nQWTVC100 {

class tTVCConfiguration;
class tZMODConfiguration;

/// One physical channel of a device. A composite channel (a port) stands for the channels of its
/// expansion list (its lines).
class tPhysicalChannelInfo {
 public:
  /// The channel part of the name, without the device.
  const tCaseInsensitiveWString& getName() const { return name; }
  const std::vector<std::uint32_t>& getUsageTypes() const { return usageTypes; }
  std::uint32_t getTerminalKind() const { return terminalKind; }
  bool isPort() const { return port; }
  /// Other names of the channel on its device.
  const std::vector<tCaseInsensitiveWString>& getAliases() const { return aliases; }
  bool isComposite() const { return port; }
  /// The names of the channels that a composite channel stands for; empty for any other.
  const std::vector<tCaseInsensitiveWString>& getExpansionList() const { return expansionList; }
  /// Whether `channel` (without the device) names it: its name, or an alias of a channel that is not
  /// composite.
  bool isCalled(const tCaseInsensitiveWString& channel) const {
    return channel == name || (!port && std::find(aliases.begin(), aliases.end(), channel) != aliases.end());
  }

  tCaseInsensitiveWString name;
  std::vector<std::uint32_t> usageTypes;
  std::uint32_t terminalKind = 0;
  bool port = false;
  bool tedsCapable = false;
  std::vector<tCaseInsensitiveWString> aliases;
  std::vector<tCaseInsensitiveWString> expansionList;
};

class tDeviceConfiguration {
 public:
  explicit tDeviceConfiguration(tTVCConfiguration& owner) : _owner(owner) {}

  /// A new device of the product class; `simulated` non-zero makes it phantom. It gets the first free
  /// name "DevN" and the capability objects of its class.
  tSSGUID createInstanceOfProduct(const tSSGUID& productClass, std::uint32_t simulated, tStatus2& status);
  /// Removes the device and what it owns.
  void destroyProductInstance(const tSSGUID& device, tStatus2& status);
  void destroyProductObjectInstance(const tSSGUID& device, tStatus2& status) {
    destroyProductInstance(device, status);
  }

  /// -200220 when no device has that name.
  tSSGUID getDeviceGuidByDeviceIdentifier(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Empty text without error for the null GUID.
  void getDeviceIdentifier(const tSSGUID& device, tCaseInsensitiveWString& name, tStatus2& status);
  /// -201028, and no change, when another device has the name, in any case.
  void setDeviceIdentifier(const tSSGUID& device, const tCaseInsensitiveWString& name, tStatus2& status);
  /// The display name that was set, else "QW " and the identifier.
  void getDevicePRXDisplayName(const tSSGUID& device, tCaseInsensitiveWString& name, tStatus2& status);
  /// Takes "QW " and the identifier, or a storage session's display name (`QW 1234: "Dev1"`, after a
  /// slot for a module); -200220 for any other text or an unknown device.
  tSSGUID getDeviceGuidFromPRXDisplayName(const tCaseInsensitiveWString& name, tStatus2& status);

  /// Every device of the store, in creation order.
  void getConfiguredDevices(std::vector<tSSGUID>& devices, tStatus2& status);
  /// `includePhantom` 0: only devices that are not phantom.
  void getDevices(std::uint32_t includePhantom, std::vector<tSSGUID>& devices, tStatus2& status);

  void getDeviceProductNameForAPI(const tSSGUID& device, tCaseInsensitiveWString& name, tStatus2& status);
  /// The display text of the object's class: 10691, else 10690.
  void getDeviceProductDisplayName(const tSSGUID& device, tCaseInsensitiveWString& name, tStatus2& status);
  /// For a class or an instance; 12588 when the class names no bus.
  void getBusType(const tSSGUID& classOrDevice, std::int32_t& busType, tStatus2& status);
  std::uint32_t getProductNumber(const tSSGUID& classOrDevice, tStatus2& status);
  void getPhantomDeviceState(const tSSGUID& device, std::uint32_t& state, tStatus2& status);
  void getTemporaryPhantomDeviceState(const tSSGUID& device, std::uint32_t& state, tStatus2& status);
  void setTemporaryPhantomDeviceState(const tSSGUID& device, std::uint32_t state, tStatus2& status);
  void setPhantomDeviceState(const tSSGUID& device, std::uint32_t state, tStatus2& status);
  /// Keeps the text that getDevicePRXDisplayName answers from now on.
  void setDevicePRXDisplayName(const tSSGUID& device, const tCaseInsensitiveWString& name, tStatus2& status);
  /// 0: not present.
  void getDevicePresentState(const tSSGUID& device, std::uint32_t& state, tStatus2& status);
  void setDevicePresentState(const tSSGUID& device, std::uint32_t state, tStatus2& status);
  /// Devices here have no driver to wait for: returns at once for a known device.
  void waitForDeviceDriverToLoad(const tSSGUID& device, std::uint32_t timeoutMilliseconds, tStatus2& status);
  /// The device's resources of one kind (0 to 4095: bus addresses, serial numbers, slots); 1 when it has
  /// some. A device without resources of that kind gives an empty list and the warning 50002.
  std::uint32_t getDeviceResources(const tSSGUID& device, std::int32_t kind,
                                   std::vector<std::uint32_t>& resources, tStatus2& status);
  /// Replaces the device's resources of one kind; an empty list removes them.
  void setDeviceResources(const tSSGUID& device, std::int32_t kind,
                          const std::vector<std::uint32_t>& resources, tStatus2& status);

  // Accessories. A connected accessory is an instance of its accessory class and an accessory
  // configuration that ties it to one connector of one device; the device owns the configuration and the
  // configuration the instance, so that both go with the device.

  /// The accessory class whose display text (10691, else 10690) is `name`, compared without case. The
  /// null GUID without error for an empty name; -50150 for a name that no accessory class has.
  tSSGUID getAccessoryCLSIDFromProductDisplayName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Connects a new accessory of the class to the device's connector and gives out the new accessory
  /// instance and its configuration. -50150 when the connector is not one of the device's, is taken, or
  /// does not take that accessory. A null class connects nothing and leaves both out arguments null.
  void connectAccessoryToDeviceConnector(const tSSGUID& device, std::uint32_t connector,
                                         const tSSGUID& accessoryClass, tSSGUID& accessory,
                                         tSSGUID& configuration, tStatus2& status);
  /// As above, on the device's first connector.
  void connectAccessoryToDevice(const tSSGUID& device, const tSSGUID& accessoryClass, tSSGUID& accessory,
                                tSSGUID& configuration, tStatus2& status) {
    connectAccessoryToDeviceConnector(device, 0, accessoryClass, accessory, configuration, status);
  }
  /// Removes the accessory instance and its configuration; -50150 when it is not connected to the device.
  void disconnectAccessoryFromDevice(const tSSGUID& device, const tSSGUID& accessory, tStatus2& status);
  /// Every accessory configuration of the store, in the order of connection.
  void getAllAccessoryConfigurations(std::vector<tSSGUID>& configurations, tStatus2& status);
  tSSGUID getAccessoryConfigurationAccessory(const tSSGUID& configuration, tStatus2& status);
  tSSGUID getAccessoryConfigurationConnectedDevice(const tSSGUID& configuration, tStatus2& status);
  std::uint32_t getAccessoryConfigurationConnector(const tSSGUID& configuration, tStatus2& status);
  /// The accessory's cold-junction setting; -50150 while none was written.
  std::uint32_t getAccessoryCJCSetting(const tSSGUID& configuration, tStatus2& status);
  void setAccessoryCJCSetting(const tSSGUID& configuration, std::uint32_t setting, tStatus2& status);
  /// The accessory's gains, in channel order; -50150 while none were written.
  void getAccessoryGainSettings(const tSSGUID& configuration, std::vector<double>& gains, tStatus2& status);
  void setAccessoryGainSettings(const tSSGUID& configuration, const std::vector<double>& gains,
                                tStatus2& status);

  /// A new trigger-bus object, pending in the store's transaction; its GUID is the bus's ID.
  tSSGUID createQLNKBus(tStatus2& status);
  /// The devices related to the bus, in the order in which they were added.
  void getDevicesOnQLNKBus(const tSSGUID& bus, std::vector<tSSGUID>& devices, tStatus2& status);
  /// A device that is not on the bus is no failure.
  void removeDeviceFromQLNKBus(const tSSGUID& bus, const tSSGUID& device, tStatus2& status);
  void setQLNKBusLineReservationState(const tSSGUID& bus, std::uint32_t state, tStatus2& status);
  std::uint32_t getQLNKBusLineReservationState(const tSSGUID& bus, tStatus2& status);

 private:
  tTVCConfiguration& _owner;
};

class tCapabilityAccess {
 public:
  explicit tCapabilityAccess(tTVCConfiguration& owner) : _owner(owner) {}
  /// One record per physical channel of the device's product.
  void getDevicePhysicalChannels(const tSSGUID& device, std::vector<tPhysicalChannelInfo>& channels,
                                 tStatus2& status);

 private:
  tTVCConfiguration& _owner;
};

/// The TEDS of physical channels. Each channel that has one is a sensor record in the store, named by the
/// channel's full name ("Dev1/ai0", without regard to case), with its bit-stream, layout and virtual flags
/// and the carrier it hangs on. Like every change of the store, what these write is pending until saved.
class tTEDSConfiguration {
 public:
  explicit tTEDSConfiguration(tTVCConfiguration& owner) : _owner(owner) {}
  /// `found` is 1 when the channel's sensor record holds a bit-stream; otherwise 0, with an empty
  /// `bitstream` and `alternateLayout` 0, and no error.
  void getTEDSSensorBitstream(const tCaseInsensitiveWString& channel, std::uint32_t& found,
                              std::vector<std::uint8_t>& bitstream, std::uint32_t& alternateLayout,
                              tStatus2& status);
  /// Replaces the bit-stream and the layout flag; a record is listed while it holds a bit-stream. A channel
  /// without a record gets one when it hangs on a carrier; any other fails with -201233.
  void setTEDSSensorBitstream(const tCaseInsensitiveWString& channel,
                              const std::vector<std::uint8_t>& bitstream, std::uint32_t alternateLayout,
                              tStatus2& status);
  /// 1 when the TEDS came from a virtual TEDS file; -201233 for a channel without a record.
  std::uint32_t getIsVirtualTEDS(const tCaseInsensitiveWString& channel, tStatus2& status);
  void setIsVirtualTEDS(const tCaseInsensitiveWString& channel, std::uint32_t isVirtual, tStatus2& status);
  /// Creates the channel's sensor record on `carrier` (the null GUID: on none) at `index`, or finds the one
  /// that is there; a second call for the same channel changes nothing but a carrier it names.
  void addTEDSSensorInfo(const tSSGUID& carrier, const tCaseInsensitiveWString& channel, std::uint32_t index,
                         tSSGUID& sensor, tStatus2& status);
  /// Renames the sensor records of the device's channels, on the device or on a TEDS interface, after its
  /// current name: "Dev1/ai0" of a device now named Oven becomes "Oven/ai0".
  void updateTEDSSensorInfoObjectPhysicalChannelByDeviceID(const tSSGUID& device, tStatus2& status);
  /// The sensor records of the device's channels: those that hang on it as their carrier and those named
  /// after its identifier ("Dev1/..."), in store order.
  void getTEDSSensorInfoObjectsForDeviceID(const tSSGUID& device, std::vector<tSSGUID>& sensors,
                                           tStatus2& status);
  /// Removes the channel's sensor record; a channel without one is left as it is.
  void eraseTEDSSensorInfo(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// Names the sensor after its channel.
  void setTEDSSensorDisplayName(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// The full channel name of a sensor record; the store's code for an object that it does not hold.
  void getTEDSPhysicalChannelFromGUID(const tSSGUID& sensor, tCaseInsensitiveWString& channel,
                                      tStatus2& status);
  /// The channel's sensor record; the null GUID when it has none.
  tSSGUID getTEDSSensorGUIDFromPhysicalChannel(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// The names ("Dev1/ai0") of the device's channels that can carry TEDS.
  void getDeviceAIPhysicalChannels(const tSSGUID& device, std::vector<tCaseInsensitiveWString>& names,
                                   tStatus2& status);
  /// The device that carries the channel's TEDS and the channel's index among its TEDS channels; the null
  /// GUID and 0 when the channel carries none.
  void getTEDSCarrierAndChannelFromPhysicalChannel(const tCaseInsensitiveWString& channel, tSSGUID& carrier,
                                                   std::uint32_t& index, tStatus2& status);

  // TEDS carriers: an interface that reads the TEDS of the sensors on its channels for a device, its
  // communicator. A carrier configuration names its carrier product object, which it owns, the
  // communicator, the connector of the communicator it uses, and its own name and number. The sensor
  // records of its channels hang on the configuration, by channel index.

  /// A new configuration and a new carrier of the TEDS interface class; -50150 for another class.
  tSSGUID createTEDSCarrierConfiguration(const tSSGUID& carrierClass, tStatus2& status);
  /// Removes the configuration, its carrier and the sensor records that hang on it.
  void deleteTEDSCarrierConfiguration(const tSSGUID& configuration, tStatus2& status);
  /// Every carrier configuration of the store, in creation order.
  void getSavedTEDSCarriers(std::vector<tSSGUID>& configurations, tStatus2& status);
  /// -50150 for an object that is no carrier configuration.
  tSSGUID getTEDSCarrierFromCarrierConfiguration(const tSSGUID& configuration, tStatus2& status);
  /// The communicator (the null GUID when none is set), the name and the number.
  void getTEDSCarrierParameters(const tSSGUID& configuration, tSSGUID& communicator,
                                tCaseInsensitiveWString& name, std::uint32_t& number, tStatus2& status);
  void setTEDSCarrierCommunicator(const tSSGUID& configuration, const tSSGUID& communicator,
                                  tStatus2& status);
  std::uint32_t getTEDSCarrierDigitizerConnectorNumber(const tSSGUID& configuration, tStatus2& status);
  void setTEDSCarrierDigitizerConnectorNumber(const tSSGUID& configuration, std::uint32_t connector,
                                              tStatus2& status);
  /// The full name of the channel whose sensor record hangs on the configuration at that index; empty
  /// when none does.
  void getConnectedPhysicalChannel(const tSSGUID& configuration, std::uint32_t index,
                                   tCaseInsensitiveWString& channel, tStatus2& status);
  /// The TEDS interface class whose display text (10691, else 10690) or product type is `name`; -50150
  /// when none has it.
  tSSGUID getTEDSInterfaceClassGUIDFromDisplayName(const tCaseInsensitiveWString& name, tStatus2& status);

 private:
  /// The channel's sensor record with one reference, or null.
  nZYS::IzysObject* _findSensor(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// The record, made when the channel hangs on a carrier; -201233 otherwise.
  nZYS::IzysObject* _sensorForWriting(const tCaseInsensitiveWString& channel, tStatus2& status);
  nZYS::IzysObject* _existingSensor(const tCaseInsensitiveWString& channel, tStatus2& status);

  tTVCConfiguration& _owner;
};

/// The network settings of devices on a network bus: host name, the two addresses, which of them to
/// prefer, and the sleeve serial number.
class tNetworkConfiguration {
 public:
  /// Stored as given; a value that is neither reads back as it was written.
  enum tIPPreference : std::uint32_t { kPreferEthernet = 0, kPreferWireless = 1 };

  explicit tNetworkConfiguration(tTVCConfiguration& owner) : _owner(owner) {}

  /// A new device of the network product with that product number, with these settings. It is named
  /// `name`, or the first free "DevN" when that is empty, is not phantom, and its hardware object holds
  /// `serialNumber`. -50150 when no product on a network bus has that number.
  tSSGUID createNetworkedDevice(std::uint32_t productNumber, const tCaseInsensitiveWString& hostname,
                                const tCaseInsensitiveWString& wirelessIP,
                                const tCaseInsensitiveWString& ethernetIP,
                                const tCaseInsensitiveWString& name, std::uint32_t sleeveSerial,
                                std::uint32_t serialNumber, tStatus2& status);

  // Unwritten settings read as empty text or 0.
  void getHostname(const tSSGUID& device, tCaseInsensitiveWString& hostname, tStatus2& status);
  void setHostname(const tSSGUID& device, const tCaseInsensitiveWString& hostname, tStatus2& status);
  void getEthernetIP(const tSSGUID& device, tCaseInsensitiveWString& address, tStatus2& status);
  void setEthernetIP(const tSSGUID& device, const tCaseInsensitiveWString& address, tStatus2& status);
  void getWirelessIP(const tSSGUID& device, tCaseInsensitiveWString& address, tStatus2& status);
  void setWirelessIP(const tSSGUID& device, const tCaseInsensitiveWString& address, tStatus2& status);
  void getIPPreference(const tSSGUID& device, tIPPreference& preference, tStatus2& status);
  void setIPPreference(const tSSGUID& device, tIPPreference preference, tStatus2& status);
  void getSleeveSerial(const tSSGUID& device, std::uint32_t& serial, tStatus2& status);
  void setSleeveSerial(const tSSGUID& device, std::uint32_t serial, tStatus2& status);
  /// The hardware address and the service instance name that the device reported when it was added.
  void getHardwareAddress(const tSSGUID& device, tCaseInsensitiveWString& address, tStatus2& status);
  void setHardwareAddress(const tSSGUID& device, const tCaseInsensitiveWString& address, tStatus2& status);
  void getServiceInstance(const tSSGUID& device, tCaseInsensitiveWString& name, tStatus2& status);
  void setServiceInstance(const tSSGUID& device, const tCaseInsensitiveWString& name, tStatus2& status);

 private:
  void _readText(const tSSGUID& device, std::uint32_t tag, tCaseInsensitiveWString& text, tStatus2& status);
  void _writeText(const tSSGUID& device, std::uint32_t tag, const tCaseInsensitiveWString& text,
                  tStatus2& status);

  tTVCConfiguration& _owner;
};

/// The signal-conditioning chassis of the store. Each chassis is a configuration object that bears the
/// chassis's name, number, communicating device and communication mode and owns the chassis's product
/// instance; per slot (0-based index) it keeps the module, the cabled device, the digitizer, the
/// digitization mode, the daisy-chain index and the cabled channel offset. A module is a device instance of
/// its module class that knows its chassis configuration and keeps its jumpered settings. A slot index
/// outside the chassis, a slot without a module or an object that is no such configuration or module
/// fails with -50150.
class tLMBRConfiguration {
 public:
  explicit tLMBRConfiguration(tTVCConfiguration& owner) : _owner(owner) {}
  /// -200220 when no chassis bears the identifier.
  tSSGUID getChassisConfigurationGUIDFromChassisIdentifier(const tCaseInsensitiveWString& identifier,
                                                           tStatus2& status);
  /// -200220 when the configuration is no chassis of the store.
  tSSGUID getChassisGUIDFromChassisConfiguration(const tSSGUID& configuration, tStatus2& status);
  /// 1 when the chassis's class sits on a PXI bus; the store's code for an unknown configuration.
  std::uint32_t isPXIChassis(const tSSGUID& configuration, tStatus2& status);
  /// Whether modules of the chassis's class can be cabled from behind: the class's store says so.
  void getSupportsCablingFromBehind(const tSSGUID& configuration, std::uint32_t& supported, tStatus2& status);

  /// Every chassis configuration, in creation order.
  void getSavedLMBRChassis(std::vector<tSSGUID>& configurations, tStatus2& status);
  /// The chassis or module class of that product type; -50150 when there is none.
  tSSGUID getLMBRChassisCLSID(const tCaseInsensitiveWString& typeName, tStatus2& status);
  tSSGUID getLMBRModuleCLSID(const tCaseInsensitiveWString& typeName, tStatus2& status);
  void getLMBRChassisTypeName(const tSSGUID& configuration, tCaseInsensitiveWString& typeName,
                              tStatus2& status);
  /// A chassis of the class with as many slots as its class has; `simulated` non-zero makes it phantom.
  /// The new configuration's GUID.
  tSSGUID createChassis(const tSSGUID& chassisClass, std::uint32_t simulated, tStatus2& status);
  /// The configuration, its chassis and its modules.
  void removeChassis(const tSSGUID& configuration, tStatus2& status);
  void getChassisParameters(const tSSGUID& configuration, std::uint32_t& number,
                            tCaseInsensitiveWString& name, tSSGUID& communicator, tStatus2& status);
  /// -201028, and no change, when another chassis has the name, in any case.
  void setChassisParameters(const tSSGUID& configuration, std::uint32_t number,
                            const tCaseInsensitiveWString& name, const tSSGUID& communicator,
                            tStatus2& status);
  void setChassisCommunicator(const tSSGUID& configuration, const tSSGUID& communicator, tStatus2& status);
  /// The chassis's name; -50150 for the null GUID.
  void getChassisID(const tSSGUID& configuration, tCaseInsensitiveWString& name, tStatus2& status);
  std::int32_t getLMBRCommMode(const tSSGUID& configuration, tStatus2& status);
  void setLMBRCommMode(const tSSGUID& configuration, std::int32_t mode, tStatus2& status);
  std::uint32_t getNumSlots(const tSSGUID& configuration, tStatus2& status);
  /// The null GUID for a slot without a cable.
  tSSGUID getCabledDevice(const tSSGUID& configuration, std::uint32_t index, tStatus2& status);
  void setCabledDevice(const tSSGUID& configuration, std::uint32_t index, const tSSGUID& device,
                       tStatus2& status);

  /// A new module of the class in the free slot; its GUID.
  tSSGUID addModule(const tSSGUID& configuration, std::uint32_t index, const tSSGUID& moduleClass,
                    tStatus2& status);
  /// Removes the module of the slot and its device instance.
  void removeModule(const tSSGUID& configuration, std::uint32_t index, tStatus2& status);
  /// The null GUID for a module that sits in no chassis.
  tSSGUID getChassisConfigurationGUIDFromModule(const tSSGUID& module, tStatus2& status);
  /// The 1-based slot of the module.
  std::uint32_t getModuleSlot(const tSSGUID& configuration, const tSSGUID& module, tStatus2& status);
  std::uint32_t getModuleDaisyChainIndex(const tSSGUID& configuration, std::uint32_t index, tStatus2& status);
  void setModuleDaisyChainIndex(const tSSGUID& configuration, std::uint32_t index, std::uint32_t chain,
                                tStatus2& status);
  tSSGUID getModuleDigitizer(const tSSGUID& configuration, std::uint32_t index, tStatus2& status);
  void setModuleDigitizer(const tSSGUID& configuration, std::uint32_t index, const tSSGUID& digitizer,
                          tStatus2& status);
  std::int32_t getModuleDigitizationMode(const tSSGUID& configuration, std::uint32_t index, tStatus2& status);
  void setModuleDigitizationMode(const tSSGUID& configuration, std::uint32_t index, std::int32_t mode,
                                 tStatus2& status);
  /// One entry per slot.
  void getCabledChannelOffsets(const tSSGUID& configuration, std::vector<std::int32_t>& offsets,
                               tStatus2& status);
  /// -50150 unless the list has one entry per slot.
  void setCabledChannelOffsets(const tSSGUID& configuration, const std::vector<std::int32_t>& offsets,
                               tStatus2& status);

  // The jumpered settings of a module; unwritten ones read as empty lists and 0.
  void getLMBRJumperedModuleGainSetting(const tSSGUID& module, std::vector<double>& gains, tStatus2& status);
  void setLMBRJumperedModuleGainSetting(const tSSGUID& module, const std::vector<double>& gains,
                                        tStatus2& status);
  void getLMBRJumperedModuleFilterSetting(const tSSGUID& module, std::vector<double>& filters,
                                          tStatus2& status);
  void setLMBRJumperedModuleFilterSetting(const tSSGUID& module, const std::vector<double>& filters,
                                          tStatus2& status);
  void getLMBRJumperedModuleExcitationSetting(const tSSGUID& module, std::vector<double>& excitations,
                                              tStatus2& status);
  void setLMBRJumperedModuleExcitationSetting(const tSSGUID& module, const std::vector<double>& excitations,
                                              tStatus2& status);
  void getLMBRJumperedModuleExcitationTypeSetting(const tSSGUID& module, std::vector<std::int32_t>& types,
                                                  tStatus2& status);
  void setLMBRJumperedModuleExcitationTypeSetting(const tSSGUID& module,
                                                  const std::vector<std::int32_t>& types, tStatus2& status);
  std::uint32_t getLMBRJumperedModuleBypassFilter(const tSSGUID& module, tStatus2& status);
  void setLMBRJumperedModuleBypassFilter(const tSSGUID& module, std::uint32_t bypass, tStatus2& status);

 private:
  struct tSlot;
  std::vector<tSlot> _readSlots(const tSSGUID& configuration, tStatus2& status);
  void _writeSlots(const tSSGUID& configuration, const std::vector<tSlot>& slots, tStatus2& status);
  /// Reads the slots, lets `change` edit the one of the index and writes them back.
  template <class Change>
  void _editSlot(const tSSGUID& configuration, std::uint32_t index, tStatus2& status, const Change& change);
  tSSGUID _classOfType(const tSSGUID& base, const tCaseInsensitiveWString& typeName, tStatus2& status);

  tTVCConfiguration& _owner;
};

/// The signal-conditioning carriers of the store. Each carrier is a connector block configuration that
/// bears the carrier's name, the device it is cabled to, the connector number and the carrier type, owns
/// the carrier's product instance, and has as many slots (0-based index) as its class. A module is a device
/// instance of its module class that knows its carrier's configuration and its slot. A slot index outside the
/// carrier, a taken or empty slot, or an object that is no such configuration fails with -50150.
class tKDMConfiguration {
 public:
  explicit tKDMConfiguration(tTVCConfiguration& owner) : _owner(owner) {}

  /// Every carrier configuration, in creation order.
  void getSavedKDMConnectorBlocks(std::vector<tSSGUID>& configurations, tStatus2& status);
  /// A carrier of the class with as many slots as its class has; `simulated` non-zero makes it phantom.
  /// The new configuration's GUID.
  tSSGUID createKDMConnectorBlock(const tSSGUID& carrierClass, std::uint32_t simulated, tStatus2& status);
  /// The configuration, its carrier and its modules.
  void removeKDMConnectorBlock(const tSSGUID& configuration, tStatus2& status);
  /// The carrier instance that the configuration owns.
  tSSGUID getConnectorBlockGUIDFromConfig(const tSSGUID& configuration, tStatus2& status);
  void getKDMConnectorBlockID(const tSSGUID& configuration, tCaseInsensitiveWString& name, tStatus2& status);
  /// The product type of the carrier's class.
  void getKDMConnectorBlockTypeName(const tSSGUID& configuration, tCaseInsensitiveWString& typeName,
                                    tStatus2& status);
  /// The null GUID for a carrier that is cabled to no device.
  tSSGUID getKDMConnectorBlockDigitizer(const tSSGUID& configuration, tStatus2& status);
  void setKDMConnectorBlockDigitizer(const tSSGUID& configuration, const tSSGUID& device, tStatus2& status);
  std::uint32_t getKDMCarrierDigitizerConnectorNumber(const tSSGUID& configuration, tStatus2& status);
  void setKDMCarrierDigitizerConnectorNumber(const tSSGUID& configuration, std::uint32_t connector,
                                             tStatus2& status);
  /// 1 until another type is set.
  std::int32_t getKDMCarrierType(const tSSGUID& configuration, tStatus2& status);
  void setKDMCarrierType(const tSSGUID& configuration, std::int32_t type, tStatus2& status);
  /// The phantom state of the carrier.
  std::uint32_t isCarrierSimulated(const tSSGUID& configuration, tStatus2& status);
  /// The carrier or module class of that product type (compared without case); -50150 when there is none.
  tSSGUID getKDMCarrierClassGUIDFromDisplayName(const tCaseInsensitiveWString& typeName, tStatus2& status);
  tSSGUID getKDMModuleCLSIDFromProductDisplayName(const tCaseInsensitiveWString& typeName, tStatus2& status);
  /// A new module of the class in the free slot, phantom when the carrier is; its GUID.
  tSSGUID addKDMModule(const tSSGUID& configuration, const tSSGUID& moduleClass, std::uint32_t index,
                       tStatus2& status);
  /// Removes the module of the slot and its device instance.
  void removeKDMModule(const tSSGUID& configuration, std::uint32_t index, tStatus2& status);
  /// The null GUID for a module that sits in no carrier.
  tSSGUID getConnectorBlockConfigGUIDFromKDMModule(const tSSGUID& module, tStatus2& status);
  /// The 0-based slot of the module.
  std::uint32_t getKDMModuleSlot(const tSSGUID& configuration, const tSSGUID& module, tStatus2& status);

 private:
  /// The module of each slot of the configuration; the null GUID for an empty one.
  std::vector<tSSGUID> _slots(const tSSGUID& configuration, tStatus2& status);
  tSSGUID _classOfType(const tSSGUID& base, const tCaseInsensitiveWString& typeName, tStatus2& status);

  tTVCConfiguration& _owner;
};

/// The custom scales of the store.
class tScaleConfiguration {
 public:
  explicit tScaleConfiguration(tTVCConfiguration& owner) : _owner(owner) {}
  /// Every scale, in creation order.
  void getAllScales(std::vector<tSSGUID>& scales, tStatus2& status);
  /// -50150 for an object that is not a scale.
  void getScaleName(const tSSGUID& scale, tCaseInsensitiveWString& name, tStatus2& status);

 private:
  tTVCConfiguration& _owner;
};

/// The switch devices of the store.
class tSwitchConfiguration {
 public:
  explicit tSwitchConfiguration(tTVCConfiguration& owner) : _owner(owner) {}
  /// The topologies that the switch device's product can be set to, in catalogue order; none for a
  /// device that is no switch or whose product names none. The store's code for an unknown device.
  void getAllTopologies(const tSSGUID& device, std::vector<tCaseInsensitiveWString>& topologies,
                        tStatus2& status);

 private:
  tTVCConfiguration& _owner;
};

/// The user-interface items of tasks and global channels: the records that configuration tools keep
/// beside the stored tasks and channels, named like them.
class tChannelTaskUIConfiguration {
 public:
  explicit tChannelTaskUIConfiguration(tTVCConfiguration& owner) : _owner(owner) {}
  /// In creation order.
  void getAllTaskUIItems(std::vector<tSSGUID>& items, tStatus2& status);
  void getAllChannelUIItems(std::vector<tSSGUID>& items, tStatus2& status);
  /// -50150 for an object that is not a user-interface item.
  void getUIItemName(const tSSGUID& item, tCaseInsensitiveWString& name, tStatus2& status);
  // The item of that name, compared without case; -201233 and the null GUID when there is none.
  tSSGUID getTaskUIItemFromName(const tCaseInsensitiveWString& name, tStatus2& status);
  tSSGUID getChannelUIItemFromName(const tCaseInsensitiveWString& name, tStatus2& status);

 private:
  tTVCConfiguration& _owner;
};

/// Hands out the configuration store that device objects are read from.
class iZYSStorageRetriever {
 public:
  /// The store with one reference for the caller, or null.
  virtual nZYS::IzysStorage* getStorage(tStatus2& status) = 0;

 protected:
  ~iZYSStorageRetriever() = default;
};

/// One device component that physical channels of a task's channel lie on, with the expert that drives it.
struct tComponent {
  tSSGUID guid{};
  /// The channel's physical channel names that lie on this component.
  std::vector<tCaseInsensitiveWString> physicalChannels;
  /// The broker class name of the component's expert.
  std::string expertClassName;
};

class tTVCConfiguration {
 public:
  /// An instance over `storage`, which it keeps a reference to.
  static tTVCConfiguration* initialize4(nZYS::IzysStorage* storage, tStatus2& status);
  /// An instance over the store of `host` (null or empty: this machine), opened through the store library.
  static tTVCConfiguration* initialize4(const char16_t* host, std::uint32_t flags, tStatus2& status);
  /// The instance of a host as the process keeps one per host: over the store of `configuration`, or of
  /// this machine when it is null.
  static tTVCConfiguration* initialize(nZYS::IzysConfiguration* configuration, tStatus2& status);
  /// As initialize4 over the store of `host`.
  static tTVCConfiguration* initialize(const char16_t* host, std::uint32_t flags, tStatus2& status);
  /// Ends an instance; pending changes stay in the store's transaction.
  static void finalize(tTVCConfiguration* configuration, tStatus2& status);

  /// True when the store object carries a capability object of that class; `capability` then holds it
  /// with one reference.
  static bool getCapabilityByCLSID(nZYS::IzysObject* object, const tSSGUID& capabilityClass,
                                   nZYS::IzysObject** capability, tStatus2& status);

  /// The store, with one added reference for the caller.
  nZYS::IzysStorage* getStorage(tStatus2& status);
  /// The store, without a reference.
  nZYS::IzysStorage* getPrimaryStorage(tStatus2& status);

  /// Publishes the store's pending changes and adds 1 to the store's change number. A distributed device
  /// that createInstanceOfProduct made through this configuration since the last save or revert must hold
  /// the banks that its class lists, and a bank made so must belong to a device: the store cannot keep
  /// them otherwise, so nothing is published and the save gives -201235 naming the device, its product
  /// type and its class.
  void saveConfiguration(tStatus2& status);
  /// The hardware configuration keeps nothing of its own, so there is nothing to write ahead of the
  /// store's save: it neither publishes nor moves the change number.
  void saveConfigurationUnsafeWithoutLockProtection(tStatus2& status);
  /// Drops the store's pending changes.
  void revertConfiguration(tStatus2& status);
  /// Non-zero when the change number moved since `stamp`, which is brought up to date.
  std::uint32_t isZYSConfigurationChanged(std::uint32_t& stamp, tStatus2& status);
  /// Every instance reads the store's change number as it is now, so it sees other processes' saves; this
  /// checks that the number can be read and reports the store's code when it cannot.
  void enableZYSChangeDetection(tStatus2& status);
  /// The store's change number; 0 without a root object.
  std::uint64_t getChangeNumber(tStatus2& status);
  /// A number that moves with every change that this configuration's reads can see, its own pending ones
  /// and the saves of others, told without reading the store; false when the store cannot tell.
  bool getReadChangeStamp(std::uint64_t& stamp);

  /// Empty for this machine.
  void getHostname(std::u16string& host) const { host = _host; }
  /// Fails (-50150) unless the store is an offline store file. The computing device set for the store,
  /// else the host that the store's location names.
  void getOfflineStorageComputingDeviceHostname(std::u16string& host, tStatus2& status);
  /// Names the computing device that the offline store is prepared for; pending in the store's transaction
  /// like every other change. `changed` becomes 1 when another device was named before, else 0. Fails
  /// (-50150) unless the store is an offline store file.
  void setOfflineStorageComputingDeviceHostname(const std::u16string& host, std::uint32_t& changed,
                                                tStatus2& status);

  /// A number that stands for the instance while it lives, the same at every call; 0 with -50004 for null.
  static std::uint32_t ptrToHandle(tTVCConfiguration* configuration, tStatus2& status);
  /// The instance of a handle; null with -50150 for a handle of no living instance.
  static tTVCConfiguration* handleToPtr(std::uint32_t handle, tStatus2& status);
  tSSGUID getObjectClass(const tSSGUID& object, tStatus2& status);
  /// The components that the physical channels of `device` lie on, the root device first. A device
  /// stands alone here, so that is the device itself with all of the names, when its product names an
  /// expert; a product without one lists no component. The device library that registers the expert is
  /// loaded first (the loader's error when it cannot be). The store's code for an unknown device.
  void getComponentList(const tSSGUID& device, const std::vector<tCaseInsensitiveWString>& physicalChannels,
                        std::vector<tComponent>& components, tStatus2& status);

  tDeviceConfiguration& getDeviceConfiguration() { return _devices; }
  tCapabilityAccess& getCapabilityAccess() { return _capabilities; }
  tTEDSConfiguration& getTEDSConfiguration() { return _teds; }
  tNetworkConfiguration& getNetworkConfiguration() { return _network; }
  tLMBRConfiguration& getLMBRConfiguration() { return _lmbr; }
  /// The modular chassis and their modules (qwtvcu/tZMODConfiguration.h).
  tZMODConfiguration getZMODConfiguration();
  tKDMConfiguration& getKDMConfiguration() { return _kdm; }
  tScaleConfiguration& getScaleConfiguration() { return _scales; }
  tSwitchConfiguration& getSwitchConfiguration() { return _switches; }
  tChannelTaskUIConfiguration& getChannelTaskUIConfiguration() { return _uiItems; }
  /// Every instance has one, valid while the instance lives: it yields this instance's store. Null only
  /// when the status already holds an error.
  iZYSStorageRetriever* getSecondaryStorageRetriever(tStatus2& status);

  // For the parts of this configuration.
  /// The store object, with one reference, or null with the store's code.
  nZYS::IzysObject* openObject(const tSSGUID& id, tStatus2& status);
  const tStatDevCapHierarchyTable* table(tStatus2& status) const;
  /// Keeps a product instance that createInstanceOfProduct made, for the check of the next save.
  void rememberCreatedInstance(const tSSGUID& instance);

 private:
  /// -201235 naming the first of them that is a distributed device without its banks or a bank without
  /// its device.
  void _refuseIncompleteDistributedDevices(const std::vector<tSSGUID>& created, tStatus2& status);
  std::vector<tSSGUID> _takeCreatedInstances();

  tTVCConfiguration(nZYS::IzysStorage* storage, std::u16string host);
  ~tTVCConfiguration();

  nZYS::IzysStorage* _storage;
  std::u16string _host;
  tDeviceConfiguration _devices{*this};
  tCapabilityAccess _capabilities{*this};
  tLMBRConfiguration _lmbr{*this};
  tKDMConfiguration _kdm{*this};
  tTEDSConfiguration _teds{*this};
  tNetworkConfiguration _network{*this};
  tScaleConfiguration _scales{*this};
  tSwitchConfiguration _switches{*this};
  tChannelTaskUIConfiguration _uiItems{*this};
  std::mutex _createdGuard;
  std::vector<tSSGUID> _createdSinceSave;

  class tOwnStoreRetriever final : public iZYSStorageRetriever {
   public:
    explicit tOwnStoreRetriever(tTVCConfiguration& owner) : _owner(owner) {}
    nZYS::IzysStorage* getStorage(tStatus2& status) override { return _owner.getStorage(status); }

   private:
    tTVCConfiguration& _owner;
  } _retriever{*this};
};

/// A remote host's driver as this machine knows it (from the registry key
/// "Software\Quorwell\Pravex\Hosts\<host>"). Unknown hosts give -201192.
class tRemoteTVCProxy {
 public:
  explicit tRemoteTVCProxy(const char* host) : _host(host ? host : "") {}
  /// The host's platform code as its entry gives it; 0 to 8 are the platforms that this library knows.
  std::int32_t getPlatform(tStatus2& status) const;
  /// Removes from `classIDs` the classes below `base` that are not installed on the host.
  void filterInstalledClassIDs(const tSSGUID& base, std::vector<tSSGUID>& classIDs, tStatus2& status) const;

 private:
  std::string _host;
};

/// Raises an error when the driver on the host is too old for this library; this machine always passes.
void isMovraVersionCompatible(const char16_t* host, tStatus2& status);

std::uint32_t getMovraMajorVersion();
std::uint32_t getMovraMinorVersion();
std::uint32_t getMovraUpdateVersion();

}  // namespace nQWTVC100
