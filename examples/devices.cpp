// What a client does with a device outside a task. Each step is a function of its own:
//   - lists the terminals of a simulated multifunction device, public ones first, as the route control
//     library gives them;
//   - routes a signal from one of its terminals to another and removes the route again;
//   - gives an analog input a pressure sensor's data sheet from a virtual TEDS file, prints what the data
//     sheet holds and reads the sensor through a channel made from it, in the data sheet's unit and scaled
//     by its calibration (0 to 1000 Pa over -10 to 10 V), inside the channel's range; the data sheet stays
//     pending and is dropped again;
//   - closes and opens a relay of a simulated switch through the loaded switch service, printing the
//     relay's position and how often it has closed.
//
//   devices [--help]
//
// The multifunction device is added to the local configuration store when it has none. The switch is a
// simulated PXI-2800 carrier with one SW-2810 switch device of a 16-channel multiplexer card, saved for the
// run and deleted again. Any failure prints the error report and ends with exit code 1.

#include <bit>
#include <filesystem>
#include <fstream>
#include <utility>

#include "exampleSupport.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/routing/immediateRouting.h"
#include "qwmsai/routing/routeLibrary.h"
#include "qwmsai/switches/switchOperations.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;
using nQWMS100::tStorageSessionBuilderAndBroker;

namespace {

constexpr const char* kUsage =
    "usage: devices\n"
    "Lists the terminals of a simulated multifunction device, routes PFI0 to the start trigger of its "
    "analog\n"
    "input and removes the route, reads a pressure sensor through a channel made from its data sheet,\n"
    "then saves a simulated switch, closes and opens one of its relays,\n"
    "printing the relay's position and count, and deletes the switch.";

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
  constexpr std::uint32_t kNoSignalModifiers = 0;
  nQWMSAI100::MAPIDAQConnectTerminals(source, destination, kNoSignalModifiers, status);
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
    const tSSGUID carrier = nQWMS100::nStorageSessionMultiClass::createProduct(
        writer, nQWSIMDEV100::kSwitchCarrier, kSimulated, status);
    const tSSGUID device = nQWMS100::nStorageSessionTrellix::createTrellixDevice(
        writer, nQWSIMDEV100::kSwitchDevice, carrier, tCaseInsensitiveWString(u"1-Wire 16x1"), status);
    nQWMS100::nStorageSessionTrellix::createTrellixCard(writer, nQWSIMDEV100::kSwitchCard, carrier, 1, device,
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
  constexpr std::uint32_t kWaitForSettling = 1;
  nQWMSAI100::MAPISwitchCloseRelays(relay, kWaitForSettling, status);
  exitOnError(status);
  printRelay(relay);
  nQWMSAI100::MAPISwitchOpenRelays(relay, kWaitForSettling, status);
  exitOnError(status);
  printRelay(relay);
  deleteSwitch(session, carrierName);
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  exitOnError(status);
}

/// A data sheet of 33 bytes: maker 77, model 1234, version C2, serial number 43981, then one template of
/// a voltage-output sensor (ID 30) measuring pressure (measurand 12) from 0 to 1000 over -10 to 10 V, and
/// the selector that ends the chain, each field least significant bit first.
std::vector<std::uint8_t> pressureDataSheet() {
  constexpr std::uint32_t kTemplate = 66, kAfterSelector = kTemplate + 80;
  std::vector<std::uint8_t> sheet(33, 0);
  auto put = [&](std::uint32_t position, std::uint32_t width, std::uint32_t value) {
    for (std::uint32_t bit = 0; bit < width; ++bit)
      if (value >> bit & 1)
        sheet[(position + bit) / 8] |= static_cast<std::uint8_t>(1u << (position + bit) % 8);
  };
  put(0, 14, 77);
  put(14, 15, 1234);
  put(29, 5, 3);
  put(34, 6, 2);
  put(40, 24, 43981);
  put(kTemplate, 8, 30);
  put(kTemplate + 8, 6, 12);
  put(kTemplate + 14, 32, std::bit_cast<std::uint32_t>(0.0f));
  put(kTemplate + 46, 32, std::bit_cast<std::uint32_t>(1000.0f));
  put(kAfterSelector + 19, 1, 1);  // an electrical range follows
  put(kAfterSelector + 20, 32, std::bit_cast<std::uint32_t>(-10.0f));
  put(kAfterSelector + 52, 32, std::bit_cast<std::uint32_t>(10.0f));
  put(kAfterSelector + 109, 2, 1);
  return sheet;
}

/// A virtual TEDS file holds one byte per bit, after the header "[v03]".
std::string writeVirtualTedsFile(const std::vector<std::uint8_t>& sheet) {
  std::string bytes;
  std::string all = "[v03]";
  all.append(sheet.begin(), sheet.end());
  for (unsigned char byte : all)
    for (int bit = 0; bit < 8; ++bit) bytes.push_back(byte >> bit & 1 ? '\x01' : '\0');
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "devices-example.ted";
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

/// Configures the data sheet on the device's first analog input, prints what it holds and reads the
/// sensor through a channel made from it.
void configureSensorFromDataSheet(const std::u16string& device) {
  constexpr std::uint64_t samples = 100;
  tStatus2 status;
  const tCaseInsensitiveWString channel(device + u"/ai0");
  const std::string file = writeVirtualTedsFile(pressureDataSheet());
  nQWMSAI100::MAPIConfigureTeds(channel, file, status);
  std::filesystem::remove(file);
  exitOnError(status);

  std::vector<std::uint8_t> bitstream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
      u"", channel, bitstream, alternateLayout, isVirtual, status);
  std::uint32_t templateID = 0;
  nQWMSAI100::MAPIIsTedsConfigured(u"", channel, templateID, status);
  exitOnError(status);
  std::int32_t decoding = 0;
  const nQWMS100::tBasicTeds basic = nQWMS100::decodeBasicTeds(bitstream, alternateLayout != 0, decoding);
  std::u16string units;
  nQWMS100::getTedsPhysicalUnits(bitstream, units, decoding);
  std::printf("%s: %s data sheet of %zu bytes\n", narrow(channel.view()).c_str(),
              isVirtual ? "virtual" : "sensor", bitstream.size());
  std::printf("  manufacturer %u, model %u, version %c%u, serial number %u\n", basic.manufacturerID,
              basic.modelNumber, basic.versionLetter, basic.versionNumber, basic.serialNumber);
  std::printf("  first template %u, measures in %s\n", templateID, narrow(units).c_str());

  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateTEDSAIVoltageChan(task, channel, u"pressure", kTerminalConfigurationDefault, 200.0,
                                          800.0, kUnitsVolts, u"", created, status);
  tCaseInsensitiveWString channelUnits;
  nQWMSAI100::get21E0(task, u"pressure", channelUnits, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kEdgeRising, kSampleModeFinite, samples, status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  exitOnError(status);
  std::vector<double> values(samples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaled(nQWMSRL100::kFormatF64);
  scaled.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(kReadTypeAll, samples, scaled, read,
               static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);
  tStatistics statistics;
  for (std::uint64_t sample = 0; sample < read; ++sample) statistics.add(values[sample]);
  std::printf("pressure: %llu samples in %s from %.6g to %.6g\n", static_cast<unsigned long long>(read),
              narrow(channelUnits.view()).c_str(), statistics.minimum, statistics.maximum);

  // Nothing was saved: dropping the pending change leaves the configuration as it was.
  nQWMSAI100::MAPIRevertTedsChanges(u"", status);
  exitOnError(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (!parseOptions(argc, argv, {}, kUsage)) return 2;
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);
  listTerminals(device);
  routeASignal(device);
  configureSensorFromDataSheet(device.str());
  closeAndOpenARelay();
  return 0;
}
