/*
 * Connects, disconnects and tristates terminals by one of two roads: the client of the device that
 * holds them, or the routing facade. Each entry point splits its terminal texts into device and
 * part, gathers failures in a local status, and hands that status to route() with one callable per
 * road. route() looks up the device and its class attribute, opens the client when the class asks
 * for it, and then runs one of the two callables. A failure before the device call is dropped with
 * the local status, and the facade then gets the caller's original texts.
 */
#include "qwmsai/routing/immediateRouting.h"

#include <memory>

#include "qwdcl/deviceClients.h"
#include "qwdcl/nDeviceAccessor.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages.h"
#include "qwkvrs/nameRules.h"
#include "qwlzb2u/routingFacade.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/utilities/deviceLookups.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

/// The facade takes modifier 1 as 2.
constexpr std::uint32_t kModifierGivenAsOne = 1;
constexpr std::uint32_t kModifierForFacade = 2;

bool isQualified(const tString& terminal) { return !terminal.empty() && terminal.str().front() == u'/'; }

/// The device and terminal parts of "/device/terminal"; -89129 naming the terminal part (the text when
/// it has none) under the usage.
bool splitTerminal(const tString& terminal, std::uint32_t usage, tString& device, tString& part,
                   tStatus2& status) {
  if (!isQualified(terminal)) {
    reportInvalidRouteTerminal(terminal, usage, status);
    return false;
  }
  // Parsing and the name check report into a status of their own, because the caller is to see the
  // terminal error with its usage and not the parser's code.
  tStatus2 checking;
  parseNameToComponentsW(terminal, device, part, checking);
  if (checking.isNotFatal() && !device.empty())
    nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(part.str(), 2, checking);
  // An empty device counts as a failure even when the parser reports none. The error names the
  // part if there is one, otherwise the whole text, so it never names an empty string for a
  // qualified terminal.
  if (checking.isFatal() || device.empty()) {
    reportInvalidRouteTerminal(part.empty() ? terminal : part, usage, status);
    return false;
  }
  return true;
}

/// The device's immediate-routing interface, with its client and factory, over this machine's store.
class tDeviceClientRoad {
 public:
  // Each step needs the object made by the one before, so the constructor stops at the first
  // failure and leaves the interface null. A factory or client can also come back null without an
  // error, which is why users must test both the status and routing().
  tDeviceClientRoad(const tSSGUID& device, tStatus2& status) : _session(nQWMS100::tURL(), status) {
    if (status.isFatal()) return;
    _factory = std::make_unique<nQWDCL100::tDeviceClientFactoryPtr>(
        nQWDCL100::nDeviceClient::createDeviceClientFactory(*_session.get(), device, status));
    if (status.isFatal() || !_factory->get()) return;
    _client.reset((*_factory)->createDeviceClient(_session.get(), device, status));
    if (status.isFatal() || !_client) return;
    _routing = getImmediateRoutingInterface(*_client, status);
  }
  nQWDCL100::iImmediateRouting* routing() const { return _routing; }

 private:
  // Given back in reverse: client, factory, session.
  nQWMS100::tStorageSessionPtr _session;
  std::unique_ptr<nQWDCL100::tDeviceClientFactoryPtr> _factory;
  std::unique_ptr<nQWDCL100::iDeviceClient> _client;
  // Not owned: it is obtained from the client and is used only while this object keeps that client
  // alive.
  nQWDCL100::iImmediateRouting* _routing = nullptr;
};

/// Takes the device-client road when the device's class routes through its client and everything it needs
/// is there; otherwise the facade road. `local` holds what went wrong before.
template <class tDeviceCall, class tFacadeCall>
void route(const tString& device, tStatus2& local, tStatus2& status, tDeviceCall onDevice,
           tFacadeCall onFacade) {
  // With an error already in the local status the lookup does nothing and the attribute query is
  // skipped by the short circuit, so the zero GUID is never used for a query.
  tSSGUID guid{};
  findRouteDeviceGUID(device, guid, local);
  const bool routesItself =
      local.isNotFatal() && nQWDCL100::nDeviceAccessor::getDeviceClassBoolAttribute(u"", guid, local) != 0;
  // The attribute query writes to the same status, so its answer counts only if it left no error
  // there.
  if (routesItself && local.isNotFatal()) {
    tDeviceClientRoad road(guid, local);
    if (local.isNotFatal() && road.routing()) {
      // From here on there is no way back to the facade: an error of the device call is merged
      // into the caller's status and ends the route. The road object is still alive during the
      // call and is torn down on return.
      onDevice(*road.routing(), local);
      nQWKVRF100::merge(status, local);
      return;
    }
  }
  // The local status is not merged here, so neither errors nor warnings from the preparation reach
  // the caller. The facade callables write straight into the caller's status.
  onFacade(nQWLZB220::iLZBFacade::getSingleton());
}

}  // namespace

void reportInvalidRouteTerminal(const tString& text, std::uint32_t usage, tStatus2& status) {
  // Clearing first lets the new error replace one that is already held, instead of competing with
  // it.
  nQWKVRF100::clearStatus(status);
  const std::u16string meant = nQWKVRS100::terminalWithLeadingSlash(text.view());
  // The second usage, the terminal as it was probably meant, is added only when a suggestion could
  // be formed.
  if (meant.empty()) return raise(status, kErrorTerminalNotFound, {{static_cast<tUsage>(usage), text}});
  raise(status, kErrorTerminalNotFound,
        {{static_cast<tUsage>(usage), text}, {kUsageTerminalWithDevice, meant}});
}

void getRouteDeviceName(const tString& source, const tString& destination, tString& device,
                        tStatus2& status) {
  if (status.isFatal()) return;
  tString sourceDevice, sourcePart, destinationDevice, destinationPart;
  // The source is checked first, and a bad source ends the check, so with two bad terminals only
  // the source is reported.
  if (!splitTerminal(source, kUsageSourceTerminal, sourceDevice, sourcePart, status) ||
      !splitTerminal(destination, kUsageDestinationTerminal, destinationDevice, destinationPart, status))
    return;
  if (sourceDevice != destinationDevice)
    return raise(status, kErrorRouteTerminalsOnTwoDevices,
                 {{kUsageSourceDevice, sourceDevice},
                  {kUsageSourceTerminal, sourcePart},
                  {kUsageDestinationDevice, destinationDevice},
                  {kUsageDestinationTerminal, destinationPart}});
  // Written only on success. For "/Dev1/PFI0" and "/Dev1/PFI1" it is the device part of the
  // source; after any failure the caller's value is unchanged.
  device = sourceDevice;
}

void findRouteDeviceGUID(const tString& device, tSSGUID& guid, tStatus2& status) {
  if (status.isFatal()) return;
  queryDeviceGUIDByDeviceName(nQWMS100::tURL(), device, guid, status);
  // Two different codes can mean that the device is unknown, and both become the one route error
  // that names the device. Other errors pass through as they came.
  if (status.code == kErrorStoreObjectMissing || status.code == kErrorDeviceNotFound) {
    nQWKVRF100::clearStatus(status);
    raise(status, kErrorRouteDeviceNotFound, {{kUsageNameLookedUp, device}});
  }
}

nQWDCL100::iImmediateRouting* getImmediateRoutingInterface(nQWDCL100::iDeviceClient& client,
                                                           tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* answer =
      client.getInterface(nQWDCL100::iImmediateRouting::staticGetClass(ignored), status);
  if (status.isFatal()) return nullptr;
  // A query can succeed and still give an object that does not cast to the interface; that case
  // gets an error of its own, so a null result always comes with an error in the status.
  auto* routing = nQWOBK100::classCast<nQWDCL100::iImmediateRouting>(answer);
  if (!routing) raise(status, kErrorWrongClass);
  return routing;
}

void MAPIDAQConnectTerminals(const tString& source, const tString& destination, std::uint32_t signalModifiers,
                             tStatus2& status) {
  if (status.isFatal()) return;
  // The caller's status stays out of the preparation, since a terminal that cannot be split here
  // must still reach the facade: connecting "PFI0" fails in getRouteDeviceName, and the facade is
  // then called with "PFI0".
  tStatus2 local;
  tString device;
  getRouteDeviceName(source, destination, device, local);
  route(
      device, local, status,
      [&](nQWDCL100::iImmediateRouting& routing, tStatus2& on) {
        routing.connectTerminals(source.str(), destination.str(), signalModifiers, on);
      },
      [&](nQWLZB220::iLZBFacade& facade) {
        // Only the facade gets the changed value: 1 becomes 2, while 0 or 2 stay as they are. The
        // device client above receives the caller's number untouched.
        const std::uint32_t modifiers =
            signalModifiers == kModifierGivenAsOne ? kModifierForFacade : signalModifiers;
        facade.connectTerminals(source, destination, modifiers, status);
      });
}

void MAPIDAQDisconnectTerminals(const tString& source, const tString& destination, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 local;
  tString device;
  getRouteDeviceName(source, destination, device, local);
  route(
      device, local, status,
      [&](nQWDCL100::iImmediateRouting& routing, tStatus2& on) {
        routing.disconnectTerminals(source.str(), destination.str(), on);
      },
      [&](nQWLZB220::iLZBFacade& facade) { facade.disconnectTerminals(source, destination, status); });
}

void MAPIDAQTristateOutputTerminal(const tString& terminal, tStatus2& status) {
  if (status.isFatal()) return;
  // Unlike connect and disconnect, a missing leading slash is refused here, before route() could
  // pass it to the facade. Other malformed terminals still go there.
  if (!isQualified(terminal)) return reportInvalidRouteTerminal(terminal, kUsageTerminal, status);
  tStatus2 local;
  tString device, part;
  // The result can be ignored because a failure is also held in the local status, which route()
  // reads.
  splitTerminal(terminal, kUsageTerminal, device, part, local);
  route(
      device, local, status,
      [&](nQWDCL100::iImmediateRouting& routing, tStatus2& on) {
        routing.tristateOutputTerminal(terminal.str(), on);
      },
      [&](nQWLZB220::iLZBFacade& facade) { facade.tristateOutputTerminal(terminal, status); });
}

}  // namespace nQWMSAI100
