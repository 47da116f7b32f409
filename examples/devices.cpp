// What a client does with a device outside a task. Each step is a function of its own:
//   - lists the terminals of a simulated multifunction device, public ones first, as the route control
//     library gives them;
//   - routes a signal from one of its terminals to another and removes the route again;
//   - closes and opens a relay of a simulated switch through the loaded switch service, printing the
//     relay's position and how often it has closed.
//
//   devices [--help]
//
// The multifunction device is added to the local configuration store when it has none. The switch is a
// simulated PXI-2800 carrier with one SW-2810 switch device of a 16-channel multiplexer card, saved for the
// run and deleted again. Any failure prints the error report and ends with exit code 1.

#include <utility>

#include "exampleSupport.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/routing/immediateRouting.h"
#include "qwmsai/routing/routeLibrary.h"
#include "qwmsai/switches/switchOperations.h"

using namespace example;
using nQWMS100::tStorageSessionBuilderAndBroker;

namespace {

constexpr const char* kUsage =
    "usage: devices\n"
    "Lists the terminals of a simulated multifunction device, routes PFI0 to the start trigger of its "
    "analog\n"
    "input and removes the route, then saves a simulated switch, closes and opens one of its relays,\n"
    "printing the relay's position and count, and deletes the switch.";

// The catalogue's switch carrier, switch card and switch device.
constexpr tSSGUID kCarrierClass{0x5B3E8C14, 0x72A9, 0x5D06, {0x9F, 0x41, 0xC8, 0x2D, 0x6A, 0x17, 0xE3, 0xB0}};
constexpr tSSGUID kCardClass{0xA6D20F93, 0x3E57, 0x5B8C, {0x8D, 0x14, 0xF0, 0x7B, 0x92, 0x5C, 0x61, 0xE4}};
constexpr tSSGUID kSwitchClass{0xE48C71B5, 0x0D26, 0x5A3F, {0xB7, 0xE9, 0x3C, 0x5A, 0x18, 0xF4, 0x02, 0xD7}};

/// Prints the device's terminals: its own first, then the lines of its bus.
void listTerminals(const tCaseInsensitiveWString& device) {
  tStatus2 status;
  std::vector<tCaseInsensitiveWString> terminals;
  nQWMSAI100::queryRouteLibraryTerminalVisibility(u"", device.str(), 1, 1, terminals, status);
  exitOnError(status);
  std::printf("%zu terminals of %s:", terminals.size(), narrow(device.str()).c_str());
  for (const tCaseInsensitiveWString& terminal : terminals)
    std::printf(" %s", narrow(terminal.str()).c_str());
  std::printf("\n");
}

/// Routes PFI0 of the device to the start trigger of its analog input, and removes the route.
void routeASignal(const tCaseInsensitiveWString& device) {
  const tCaseInsensitiveWString source(u"/" + device.str() + u"/PFI0");
  const tCaseInsensitiveWString destination(u"/" + device.str() + u"/ai/StartTrigger");
  tStatus2 status;
  nQWMSAI100::MAPIDAQConnectTerminals(source, destination, 0, status);
  exitOnError(status);
  std::printf("routed %s to %s\n", narrow(source.str()).c_str(), narrow(destination.str()).c_str());
  nQWMSAI100::MAPIDAQDisconnectTerminals(source, destination, status);
  exitOnError(status);
  std::printf("removed the route\n");
}

void printRelay(const tCaseInsensitiveWString& relay) {
  tStatus2 status;
  std::int32_t position = 0;
  std::uint32_t count = 0;
  nQWMSAI100::MAPISwitchGetSingleRelayPosition(relay, position, status);
  nQWMSAI100::MAPISwitchGetSingleRelayCount(relay, count, status);
  exitOnError(status);
  std::printf("%s: %s, closed %u times\n", narrow(relay.str()).c_str(), position ? "closed" : "open", count);
}

/// A simulated switch saved to the local store: a carrier with one switch device and card. Its device and
/// carrier names.
std::pair<tCaseInsensitiveWString, tCaseInsensitiveWString> saveSwitch(nQWMS100::iStorageSession* session) {
  tStatus2 status;
  tCaseInsensitiveWString switchName, carrierName;
  {
    nQWMS100::tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID carrier =
        nQWMS100::nStorageSessionMultiClass::createProduct(writer, kCarrierClass, kSimulated, status);
    const tSSGUID device = nQWMS100::nStorageSessionTrellix::createTrellixDevice(
        writer, kSwitchClass, carrier, tCaseInsensitiveWString(u"1-Wire 16x1"), status);
    nQWMS100::nStorageSessionTrellix::createTrellixCard(writer, kCardClass, carrier, 1, device,
                                                        tCaseInsensitiveWString(u"1-Wire 16x1"), status);
    writer.getName(device, switchName, status);
    writer.getName(carrier, carrierName, status);
    writer.save(status);
  }
  exitOnError(status);
  return {switchName, carrierName};
}

void deleteSwitch(nQWMS100::iStorageSession* session, const tCaseInsensitiveWString& carrierName) {
  tStatus2 status;
  nQWMS100::tStorageSessionWriterWithLock writer(session, status);
  // The store names its objects anew when it saves them; the carrier takes its cards and device along.
  tSSGUID carrier{};
  writer.getObjectGUIDFromName(nQWKVRA100::tStorageClass::TrellixCarrier, carrierName, carrier, status);
  writer.deleteObject(carrier, 1, status);
  writer.save(status);
  exitOnError(status);
}

/// Saves a simulated switch, closes its relay k3 and opens it again, and deletes the switch.
void closeAndOpenARelay() {
  tStatus2 status;
  nQWMS100::iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(nQWMS100::tURL(), status);
  exitOnError(status);
  const auto [switchName, carrierName] = saveSwitch(session);
  const tCaseInsensitiveWString relay(switchName.str() + u"/k3");
  nQWMSAI100::MAPISwitchCloseRelays(relay, 1, status);
  exitOnError(status);
  printRelay(relay);
  nQWMSAI100::MAPISwitchOpenRelays(relay, 1, status);
  exitOnError(status);
  printRelay(relay);
  deleteSwitch(session, carrierName);
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  exitOnError(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (!parseOptions(argc, argv, {}, kUsage)) {
    std::puts(kUsage);
    return 2;
  }
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);
  listTerminals(device);
  routeASignal(device);
  closeAndOpenARelay();
  return 0;
}
