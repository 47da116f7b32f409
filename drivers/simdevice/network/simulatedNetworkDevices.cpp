/*
 * Has devices reached through the simulated driver. A client factory first has the device driven
 * by the class that driverClientClass names, then lets the framework's own factory make the
 * client, so the two factories differ only in that name. The network driver client keeps its
 * reservation in the device's state: reserve and unreserve write it through
 * changeSimulatedDeviceState, and getReservationStatus reads it back.
 */
#include "simdevice/network/simulatedNetworkDevices.h"

#include <source_location>

#include "qwkvra/status/general.h"
#include "qwms/session/tStorageSession.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedNetworkDriverClient);
QW_DEFINE_CLASS(tSimulatedDeviceClientFactory);
QW_DEFINE_CLASS(tSimulatedNetworkDeviceClientFactory);

namespace {

constexpr const char* kFrameworkFactory = "nQWDCL100::tHXTDeviceClientFactory";

// The default argument is evaluated at the call, so the report carries the caller's file and line,
// not those of this helper.
void raiseCode(tStatus2& status, std::int32_t code,
               std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "simdevice", where.file_name(), where.line(), nullptr);
}

// The first name must stay equal to the text that
// tSimulatedNetworkDeviceClientFactory::driverClientClass returns, since that text is what
// driveDevice is given.
constexpr nQWOBK100::tRegistration kNetworkClasses[] = {
    nQWOBK100::registration<tSimulatedNetworkDriverClient>("nQWSIMDEV100::tSimulatedNetworkDriverClient"),
    nQWOBK100::registration<tSimulatedDeviceClientFactory>("nQWSIMDEV100::tSimulatedDeviceClientFactory"),
    nQWOBK100::registration<tSimulatedNetworkDeviceClientFactory>(
        "nQWSIMDEV100::tSimulatedNetworkDeviceClientFactory"),
};

void setReservation(tSimulatedDeviceState& state, bool reserved, std::uint32_t timeoutMilliseconds) {
  state.reserved = reserved;
  state.reservationTimeoutMilliseconds = timeoutMilliseconds;
}

}  // namespace

std::uint32_t tSimulatedNetworkDriverClient::isReachable(std::uint32_t, tStatus2& status) {
  return status.isFatal() ? 0 : 1;
}

nQWDCL100::tReservationStatus tSimulatedNetworkDriverClient::getReservationStatus(std::uint32_t,
                                                                                  tStatus2& status) {
  if (status.isFatal()) return nQWDCL100::tReservationStatus::notReserved;
  return getSimulatedDeviceState(_device).reserved ? nQWDCL100::tReservationStatus::reservedByThisHost
                                                   : nQWDCL100::tReservationStatus::notReserved;
}

// The override argument is ignored: reserving a device that is already reserved succeeds and
// replaces the stored timeout.
void tSimulatedNetworkDriverClient::reserve(std::uint32_t, std::uint32_t timeoutMilliseconds,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  changeSimulatedDeviceState(
      _device,
      [](tSimulatedDeviceState& state, std::uint32_t timeout) { setReservation(state, true, timeout); },
      timeoutMilliseconds);
}

void tSimulatedNetworkDriverClient::unreserve(std::uint32_t timeoutMilliseconds, tStatus2& status) {
  if (status.isFatal()) return;
  changeSimulatedDeviceState(
      _device,
      [](tSimulatedDeviceState& state, std::uint32_t timeout) { setReservation(state, false, timeout); },
      timeoutMilliseconds);
}

void tSimulatedNetworkDriverClient::refresh(tStatus2&) {}
void tSimulatedNetworkDriverClient::reserved5(tStatus2&) {}
void tSimulatedNetworkDriverClient::reserved2(tStatus2&) {}

nQWDCL100::iDeviceClient* tSimulatedDeviceClientFactory::createDeviceClient(
    nQWMS100::iStorageSession* session, const tSSGUID& device, tStatus2& status) {
  // Comes before the client is made, so a device that cannot be driven gets no client.
  driveDevice(device, driverClientClass(), status);
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName(kFrameworkFactory, code);
  nQWOBK100::tObject* object = code < 0 ? nullptr : type.newInstance(code);
  auto* framework = nQWOBK100::classCast<nQWDCL100::iDeviceClientFactory>(object);
  if (!framework) {
    // A negative code from the lookup or the creation is passed on as it is; without one, the
    // object is null or no client factory.
    raiseCode(status, code < 0 ? code : kErrorWrongClass);
    return nullptr;
  }
  nQWDCL100::iDeviceClient* client = framework->createDeviceClient(session, device, status);
  // The factory serves this one call. Its deletion reports to a code of its own, so a failure
  // there neither changes the status nor costs the caller the client.
  nQWOBK100::tLongStatus deleting = 0;
  type.deleteInstance(object, deleting);
  return client;
}

nQWOBK100::tObject* tSimulatedDeviceClientFactory::getInterface(const nQWOBK100::tClass& type,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Records are compared by address: a request for iDeviceClientFactory itself is answered, one
  // for a class derived from it is not.
  if (type.record() == &nQWDCL100::iDeviceClientFactory::___myClassImplementation) return this;
  raiseCode(status, kErrorUnsupported);
  return nullptr;
}

void enrollNetworkClasses() { nQWOBK100::enroll(kNetworkClasses); }
void withdrawNetworkClasses() { nQWOBK100::withdraw(kNetworkClasses); }

}  // namespace nQWSIMDEV100
