#include "simdevice/simulatedDriver.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "qwavl/tValue.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/routing.h"
#include "qwkvra/usages/storage.h"
#include "qwlzb2u/routingFacade.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tURL.h"
#include "qwobku/tGUID.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/chassisSync/tSimulatedSyncDetection.h"
#include "simdevice/experts/channelReservations.h"
#include "simdevice/experts/classes.h"
#include "simdevice/network/simulatedNetworkDevices.h"
#include "simdevice/powerUp/tSimulatedPowerUpExpert.h"
#include "simdevice/switches/simulatedSwitches.h"
#include "simdevice/switches/tSimulatedSwitchScanExpert.h"
#include "simdevice/teds/simulatedSensors.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedDriverClient);
QW_DEFINE_CLASS(tSimulatedLegacyDriverClient);

using nQWKVRF100::raise;

namespace {

constexpr const char* kComponent = "simdevice";

void raiseCode(tStatus2& status, std::int32_t code,
               std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, kComponent, where.file_name(), where.line(), nullptr);
}

struct tDevices {
  std::mutex lock;
  std::map<tSSGUID, tSimulatedDeviceState> states;
  std::vector<tSSGUID> registered;
};

/// Made by the library's start and freed by its stop, never by the process's exit: the host may stop
/// the library after the process's static objects have gone.
tDevices* deviceTable = nullptr;

tDevices& devices() {
  if (!deviceTable) deviceTable = new tDevices;
  return *deviceTable;
}

template <class Change>
void change(const tSSGUID& device, Change body) {
  std::lock_guard guard(devices().lock);
  body(devices().states[device]);
}

tSSGUID deviceOf(nQWOBK100::tObject* object, tStatus2& status) {
  auto* guid = nQWOBK100::classCast<nQWOBK100::tGUID>(object);
  if (!guid) raiseCode(status, kErrorWrongClass);
  return guid ? guid->value : tSSGUID{};
}

constexpr nQWOBK100::tRegistration kClasses[] = {
    // Lives inside its driver client: the broker neither makes nor deletes one.
    nQWOBK100::abstractRegistration<tSimulatedCalibration>("nQWSIMDEV100::tSimulatedCalibration"),
    nQWOBK100::registration<tSimulatedDriverClient>("nQWSIMDEV100::tSimulatedDriverClient"),
    nQWOBK100::registration<tSimulatedLegacyDriverClient>("nQWSIMDEV100::tSimulatedLegacyDriverClient"),
};

}  // namespace

tSimulatedDeviceState getSimulatedDeviceState(const tSSGUID& device) {
  std::lock_guard guard(devices().lock);
  auto found = devices().states.find(device);
  return found == devices().states.end() ? tSimulatedDeviceState{} : found->second;
}

bool isCalibratable(const tSSGUID& device) {
  tStatus2 reading;
  nQWTVC100::tTVCConfiguration* configuration =
      nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, reading);
  if (!configuration) return false;
  const tSSGUID product = configuration->getObjectClass(device, reading);
  nQWTVC100::tTVCConfiguration::finalize(configuration, reading);
  std::uint32_t calibratable = 0;
  if (reading.isNotFatal())
    nQWMS100::tCapabilitiesAccessor::getClassU32Attribute(nQWMS100::tURL(), product,
                                                          kAttrCalibrationSupported, calibratable, reading);
  return reading.isNotFatal() && calibratable != 0;
}

void changeSimulatedDeviceState(const tSSGUID& device, void (*body)(tSimulatedDeviceState&, std::uint32_t),
                                std::uint32_t argument) {
  change(device, [&](tSimulatedDeviceState& state) { body(state, argument); });
}

void driveDevice(const tSSGUID& device, const std::string& driverClientClass, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(devices().lock);
  std::vector<tSSGUID>& registered = devices().registered;
  if (std::find(registered.begin(), registered.end(), device) != registered.end()) return;
  nQWHXT120::tDriverBroker::registerDriverClient(device, driverClientClass, status);
  if (status.isNotFatal()) registered.push_back(device);
}

namespace {

/// A reset device holds none of the routes made through its client.
void resetState(tSimulatedDeviceState& state) {
  ++state.resets;
  state.routes.clear();
}

}  // namespace

void tSimulatedDriverClient::attachObject(nQWOBK100::tObject* object, tStatus2& status) {
  if (status.isNotFatal()) _device = deviceOf(object, status);
  _calibration.setDevice(_device);
}

bool tSimulatedDriverClient::_calibratable() {
  if (_calibratableState < 0) _calibratableState = isCalibratable(_device) ? 1 : 0;
  return _calibratableState == 1;
}

void tSimulatedDriverClient::selfTest(tStatus2& status) {
  // A switch passes only when its relays can be operated; a test that fails is not counted.
  testRelaysOfSwitches(_device, status);
  if (status.isNotFatal()) change(_device, [](tSimulatedDeviceState& state) { ++state.selfTests; });
}

void tSimulatedDriverClient::reset(tStatus2& status) {
  if (status.isFatal()) return;
  // A reset switch has every relay open; a switch that a running scan holds refuses the reset, which then
  // changes nothing.
  openRelaysOfSwitches(_device, status);
  if (status.isFatal()) return;
  change(_device, resetState);
  // A reset ends the calibration session that is open on the device.
  endCalibrationSession(_device);
}

nQWOBK100::tObject* tSimulatedDriverClient::getInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal() || type.isEmpty()) return nullptr;
  // Power-up states are kept per digital line: a device without lines has none to offer.
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iDigitalPowerupStatesAccessor::staticGetClass(ignored) && !hasDigitalLines(_device))
    return nullptr;
  // Every interface of the client is a face of this one object.
  if (___CPPKRLDynamicCast(type.record()->classID()))
    return static_cast<nQWOBK100::tObject*>(static_cast<nQWHXT120::iDriverClient*>(this));
  return _calibratable() ? _calibration.faceOf(type) : nullptr;
}

void tSimulatedDriverClient::getAttribute(tAttributeID& attribute, const std::u16string&,
                                          nQWAVL100::iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (attribute != kAttrProductNumber) return raiseCode(status, kErrorAttributeNotForDevice);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return;
  std::uint32_t number = configuration->getDeviceConfiguration().getProductNumber(_device, status);
  if (status.isNotFatal()) value.assignFrom(nQWAVL100::tValue<std::uint32_t>(number), status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
}

void tSimulatedDriverClient::getFirmwareVersion(std::u16string& version, tStatus2& status) {
  if (status.isNotFatal()) version = getSimulatedDeviceState(_device).firmwareVersion;
}

nQWCAL100::iCalibrationManager* tSimulatedDriverClient::acquireCalibrationManager(tStatus2& status) {
  if (status.isFatal() || !_calibratable()) return nullptr;
  change(_device, [](tSimulatedDeviceState& state) { ++state.managersLent; });
  return &_calibration;
}

void tSimulatedDriverClient::releaseCalibrationManager(tStatus2& status) {
  if (status.isNotFatal())
    change(_device, [](tSimulatedDeviceState& state) { state.managersLent -= state.managersLent > 0; });
}

void tSimulatedDriverClient::_checkOwnTerminal(const std::u16string& terminal, tStatus2& status) {
  if (status.isFatal()) return;
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return;
  nQWKVRS100::tCaseInsensitiveWString name;
  tStatus2 reading;
  configuration->getDeviceConfiguration().getDeviceIdentifier(_device, name, reading);
  const std::uint32_t product = configuration->getDeviceConfiguration().getProductNumber(_device, reading);
  nQWTVC100::tTVCConfiguration::finalize(configuration, reading);
  const std::u16string prefix = u"/" + name.str() + u"/";
  const nQWLZB220::tTerminalFamily* family = nQWLZB220::findTerminalFamily(product);
  const bool own = reading.isNotFatal() && family && terminal.size() > prefix.size() &&
                   nQWKVRS100::tCaseInsensitiveWString(terminal.substr(0, prefix.size())) ==
                       nQWKVRS100::tCaseInsensitiveWString(prefix) &&
                   nQWLZB220::hasTerminal(*family, std::u16string_view(terminal).substr(prefix.size()));
  if (!own) raise(status, kErrorTerminalNotFound, {{kUsageNameLookedUp, std::u16string_view(terminal)}});
}

void tSimulatedDriverClient::_checkRouteTerminals(const std::u16string& source,
                                                  const std::u16string& destination, tStatus2& status) {
  for (const std::u16string* terminal : {&source, &destination}) {
    if (status.isFatal()) return;
    tStatus2 checking;
    _checkOwnTerminal(*terminal, checking);
    if (checking.code != kErrorTerminalNotFound) {
      nQWKVRF100::merge(status, checking);
      continue;
    }
    const std::u16string device = nQWLZB220::splitTerminalName(*terminal).device;
    raise(status, kErrorTerminalNotFound,
          {{kUsageNameLookedUp, std::u16string_view(*terminal)},
           {kUsageSourceTerminal, std::u16string_view(source)},
           {kUsageDestinationTerminal, std::u16string_view(destination)},
           {kUsageDevice, std::u16string_view(device)}});
  }
}

namespace {

/// What follows the device in a fully qualified terminal ("PFI0" of "/Dev2/PFI0"). A device's routes are
/// compared by these, so that they stay its own under a name that the configuration gives it later.
nQWKVRS100::tCaseInsensitiveWString ownPart(std::u16string_view terminal) {
  return nQWKVRS100::tCaseInsensitiveWString(nQWLZB220::splitTerminalName(terminal).terminal);
}

bool sameRoute(const std::pair<std::u16string, std::u16string>& route, const std::u16string& source,
               const std::u16string& destination) {
  return ownPart(route.first) == ownPart(source) && ownPart(route.second) == ownPart(destination);
}

/// The source of a route that a device's client holds into `destination`, for the resource library's
/// facade, which must not drive that terminal from another source as well. A device that the
/// configuration no longer has drives nothing, and one that it renamed drives its terminals under the new
/// name.
bool findClientRouteInto(std::u16string_view destination, std::u16string& source) {
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  std::vector<std::pair<tSSGUID, std::vector<std::pair<std::u16string, std::u16string>>>> held;
  {
    std::lock_guard guard(devices().lock);
    for (const auto& [device, state] : devices().states)
      if (!state.routes.empty()) held.emplace_back(device, state.routes);
  }
  if (held.empty()) return false;
  const nQWLZB220::tTerminalParts wanted = nQWLZB220::splitTerminalName(destination);
  const tText wantedDevice(wanted.device), wantedTerminal(wanted.terminal);
  tStatus2 reading;
  nQWTVC100::tTVCConfiguration* configuration =
      nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, reading);
  if (!configuration) return false;
  bool found = false;
  for (const auto& [device, routes] : held) {
    tStatus2 naming;
    tText name;
    configuration->getDeviceConfiguration().getDeviceIdentifier(device, name, naming);
    if (naming.isFatal() || name != wantedDevice) continue;
    for (const auto& [from, to] : routes) {
      if (ownPart(to) == wantedTerminal) {
        source = u"/" + name.str() + u"/" + ownPart(from).str();
        found = true;
        break;
      }
    }
    if (found) break;
  }
  nQWTVC100::tTVCConfiguration::finalize(configuration, reading);
  return found;
}

/// The source of the resource library's facade route into `terminal`; empty when there is none.
std::u16string facadeSourceInto(const std::u16string& terminal) {
  std::vector<nQWLZB220::tRoute> routes;
  tStatus2 listing;
  nQWLZB220::iLZBFacade::getSingleton().getRoutes(routes, listing);
  for (const nQWLZB220::tRoute& route : routes)
    if (nQWKVRS100::tCaseInsensitiveWString(route.destination) ==
        nQWKVRS100::tCaseInsensitiveWString(terminal))
      return route.source;
  return {};
}

/// `code` naming the route's source and destination, and the source that already drives the destination
/// when there is one.
void refuseRoute(tStatus2& status, std::int32_t code, const std::u16string& source,
                 const std::u16string& destination, const std::u16string& drivenBy = {},
                 std::source_location where = std::source_location::current()) {
  if (drivenBy.empty())
    return raise(status, code,
                 {{kUsageSourceTerminal, std::u16string_view(source)},
                  {kUsageDestinationTerminal, std::u16string_view(destination)}},
                 where);
  raise(status, code,
        {{kUsageSourceTerminal, std::u16string_view(source)},
         {kUsageDestinationTerminal, std::u16string_view(destination)},
         {kUsageDrivingSourceTerminal, std::u16string_view(drivenBy)}},
        where);
}

}  // namespace

void tSimulatedDriverClient::connectTerminals(const std::u16string& source, const std::u16string& destination,
                                              std::uint32_t signalModifiers, tStatus2& status) {
  _checkRouteTerminals(source, destination, status);
  nQWLZB220::checkSignalModifiers(source, destination, signalModifiers, status);
  if (status.isFatal()) return;
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  // A terminal does not drive itself, nor anything the device's oscillator, and a destination takes one
  // source: a second would drive the line against the first.
  if (tText(source) == tText(destination) || nQWLZB220::isOwnSource(ownPart(destination).view()))
    return refuseRoute(status, kErrorValueOutOfRange, source, destination);
  // A route of the resource library's facade from another device may drive the destination too, and so
  // may a signal that a task exports to it.
  if (const std::u16string other = facadeSourceInto(destination);
      !other.empty() && tText(other) != tText(source))
    return refuseRoute(status, kErrorValueOutOfRange, source, destination, other);
  if (std::u16string exported; findExportInto(destination, exported) && tText(exported) != tText(source))
    return refuseRoute(status, kErrorValueOutOfRange, source, destination, exported);
  std::u16string drivenBy;
  change(_device, [&](tSimulatedDeviceState& state) {
    for (const auto& route : state.routes) {
      if (sameRoute(route, source, destination)) return;
      if (ownPart(route.second) == ownPart(destination)) {
        // Named as the caller names the device now.
        drivenBy = destination.substr(0, destination.size() - ownPart(destination).size()) +
                   ownPart(route.first).str();
        return;
      }
    }
    state.routes.emplace_back(source, destination);
  });
  if (!drivenBy.empty()) refuseRoute(status, kErrorValueOutOfRange, source, destination, drivenBy);
}

void tSimulatedDriverClient::disconnectTerminals(const std::u16string& source,
                                                 const std::u16string& destination, tStatus2& status) {
  _checkRouteTerminals(source, destination, status);
  if (status.isFatal()) return;
  bool found = false;
  change(_device, [&](tSimulatedDeviceState& state) {
    found = std::erase_if(state.routes,
                          [&](const auto& route) { return sameRoute(route, source, destination); }) > 0;
  });
  if (!found) refuseRoute(status, kErrorRouteNotMade, source, destination);
}

void tSimulatedDriverClient::tristateOutputTerminal(const std::u16string& terminal, tStatus2& status) {
  _checkOwnTerminal(terminal, status);
  if (status.isFatal()) return;
  using tText = nQWKVRS100::tCaseInsensitiveWString;
  change(_device, [&](tSimulatedDeviceState& state) {
    std::erase_if(state.routes,
                  [&](const auto& route) { return ownPart(route.second) == ownPart(terminal); });
  });
  // The facade's routes from other devices into the terminal stop driving it as well.
  if (!facadeSourceInto(terminal).empty())
    nQWLZB220::iLZBFacade::getSingleton().tristateOutputTerminal(tText(terminal), status);
}

void tSimulatedDriverClient::readMemory(std::uint32_t channel, std::uint32_t byteCount,
                                        std::uint32_t memorySize, std::uint8_t* buffer, tStatus2& status) {
  readSensorMemory(_device, channel, byteCount, memorySize, buffer, status);
}

void tSimulatedDriverClient::writeMemory(std::uint32_t channel, std::uint32_t byteCount,
                                         std::uint32_t memorySize, const std::uint8_t* buffer,
                                         tStatus2& status) {
  writeSensorMemory(_device, channel, byteCount, memorySize, buffer, status);
}

void tSimulatedDriverClient::readRomID(std::uint32_t channel, std::uint8_t* romID, tStatus2& status) {
  readSensorRomID(_device, channel, romID, status);
}

void tSimulatedDriverClient::readRegister(std::uint32_t channel, std::uint8_t* bytes, tStatus2& status) {
  readSensorRegister(_device, channel, bytes, status);
}

void tSimulatedDriverClient::writeRegister(std::uint32_t channel, const std::uint8_t* bytes,
                                           tStatus2& status) {
  writeSensorRegister(_device, channel, bytes, status);
}

void tSimulatedDriverClient::getPowerupStatesExpertClassName(std::string& className, tStatus2& status) {
  if (status.isNotFatal()) className = "nQWSIMDEV100::tSimulatedPowerUpExpert";
}

std::uint32_t tSimulatedDriverClient::isRegisterLocked(std::uint32_t channel, tStatus2& status) {
  return isSensorRegisterLocked(_device, channel, status);
}

void tSimulatedLegacyDriverClient::attachObject(nQWOBK100::tObject* object, tStatus2& status) {
  if (status.isNotFatal()) _device = deviceOf(object, status);
}

void tSimulatedLegacyDriverClient::selfTest(tStatus2& status) {
  if (status.isNotFatal()) change(_device, [](tSimulatedDeviceState& state) { ++state.selfTests; });
}

void tSimulatedLegacyDriverClient::reset(tStatus2& status) {
  if (status.isNotFatal()) change(_device, resetState);
}

}  // namespace nQWSIMDEV100

namespace nQWSIMDEV100 {
namespace {

constexpr const char* kSimulatedDriverClientClass = "nQWSIMDEV100::tSimulatedDriverClient";

/// A simulated device of this machine's store that was stored after the library started gets its driver
/// client when it is first asked for.
bool driveStoredSimulatedDevice(const tSSGUID& device) {
  tStatus2 local;
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, local);
  if (!configuration) return false;
  std::uint32_t phantom = 0;
  configuration->getDeviceConfiguration().getPhantomDeviceState(device, phantom, local);
  nQWTVC100::tTVCConfiguration::finalize(configuration, local);
  if (local.isFatal() || phantom == 0) return false;
  driveDevice(device, kSimulatedDriverClientClass, local);
  return local.isNotFatal();
}

}  // namespace
}  // namespace nQWSIMDEV100

/// Registers the driver's classes and every simulated device of this machine's store with the broker;
/// a simulated device stored later is registered when its driver client is first asked for.
extern "C" __attribute__((visibility("default"))) void qwDeviceLibraryStart(std::int32_t* status) {
  using namespace nQWSIMDEV100;
  nQWOBK100::enroll(kClasses);
  enrollExpertClasses();
  enrollSwitchClasses();
  enrollSyncDetectionClasses();
  enrollScanExpertClasses();
  enrollNetworkClasses();
  enrollPowerUpClasses();
  devices();  // made before any driver client asks for it
  startSensors();
  tStatus2 local;
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, local);
  std::vector<tSSGUID> all;
  if (configuration) configuration->getDeviceConfiguration().getConfiguredDevices(all, local);
  for (const tSSGUID& device : all) {
    std::uint32_t phantom = 0;
    configuration->getDeviceConfiguration().getPhantomDeviceState(device, phantom, local);
    if (local.isFatal() || phantom == 0) continue;
    driveDevice(device, kSimulatedDriverClientClass, local);
  }
  if (configuration) nQWTVC100::tTVCConfiguration::finalize(configuration, local);
  nQWHXT120::tDriverBroker::addRegistrationFinder(&driveStoredSimulatedDevice, local);
  nQWLZB220::iLZBFacade::getSingleton().addKeptRouteFinder(&findClientRouteInto, local);
  // A signal that a task exports drives its terminal as a route does, whichever device's terminal it is.
  nQWLZB220::iLZBFacade::getSingleton().addKeptRouteFinder(&findExportInto, local);
  if (local.code != 0) nQWOSK100::mergeCode(*status, local.code);
}

extern "C" __attribute__((visibility("default"))) void qwDeviceLibraryStop(std::int32_t*) {
  using namespace nQWSIMDEV100;
  nQWHXT120::tDriverBroker::removeRegistrationFinder(&driveStoredSimulatedDevice);
  nQWLZB220::iLZBFacade::getSingleton().removeKeptRouteFinder(&findExportInto);
  nQWLZB220::iLZBFacade::getSingleton().removeKeptRouteFinder(&findClientRouteInto);
  {
    std::lock_guard guard(devices().lock);
    for (const tSSGUID& device : devices().registered)
      nQWHXT120::tDriverBroker::unregisterDriverClient(device);
    devices().registered.clear();
    devices().states.clear();
  }
  delete deviceTable;
  deviceTable = nullptr;
  withdrawScanExpertClasses();
  withdrawSyncDetectionClasses();
  forgetSensors();
  withdrawPowerUpClasses();
  forgetPowerUpStates();
  withdrawNetworkClasses();
  forgetCalibrationRecords();
  withdrawSwitchClasses();
  withdrawExpertClasses();
  nQWOBK100::withdraw(kClasses);
}
