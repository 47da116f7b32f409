// Builds a simulated modular chassis with two modules from the product catalogue, saves it to the local
// configuration store, reads analog inputs of one module through a task, and deletes the chassis with its
// modules again.
//
//   chassis [--channels N] [--rate SAMPLES_PER_SECOND] [--samples N] [--help]
//
// The chassis is a four-slot zMOD-9174 with an analog output module (ZM-9263) in slot 1 and an analog
// input module (ZM-9201) in slot 2. The program prints the stored chassis and modules, and each channel's
// count, minimum, maximum and RMS of what the task read. Any failure prints the error report and ends
// with exit code 1.

#include "exampleSupport.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;
using nQWMS100::tStorageSessionBuilderAndBroker;

namespace {

constexpr const char* kUsage =
    "usage: chassis [--channels N] [--rate SAMPLES_PER_SECOND] [--samples N]\n"
    "Saves a simulated four-slot chassis with an output module in slot 1 and an input module in slot 2,\n"
    "reads N voltage channels (default 2, at most 8) of the input module for N samples (default 100) at the\n"
    "rate (default 1000), prints each channel's count, minimum, maximum and RMS, and deletes the chassis.";

constexpr std::uint32_t kWithChildren = 1;

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t channels = 2, samplesPerChannel = 100;
  double rate = 1000.0;
  if (!parseOptions(argc, argv,
                    {{.name = "--channels", .count = &channels, .least = 1, .most = 8},
                     {.name = "--rate", .number = &rate, .least = 0, .aboveLeast = true},
                     {.name = "--samples", .count = &samplesPerChannel, .least = 2, .most = 10000000}},
                    kUsage))
    return 2;
  tStatus2 status;
  nQWMS100::iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(nQWMS100::tURL(), status);
  exitOnError(status);

  // The chassis and its modules are made by class; each is named after its chassis and slot.
  tCaseInsensitiveWString chassisName, outputName, inputName;
  {
    nQWMS100::tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID chassis = nQWMS100::nStorageSessionMultiClass::createProduct(
        writer, nQWSIMDEV100::kFourSlotChassis, kSimulated, status);
    const tSSGUID output = nQWMS100::nStorageSessionMultiClass::createModuleProduct(
        writer, nQWSIMDEV100::kAnalogOutputModule, chassis, 1, status);
    const tSSGUID input = nQWMS100::nStorageSessionMultiClass::createModuleProduct(
        writer, nQWSIMDEV100::kAnalogInputModule, chassis, 2, status);
    writer.getName(chassis, chassisName, status);
    writer.getName(output, outputName, status);
    writer.getName(input, inputName, status);
    writer.save(status);
  }
  exitOnError(status);
  std::printf("saved %s with %s in slot 1 and %s in slot 2\n", narrow(chassisName.str()).c_str(),
              narrow(outputName.str()).c_str(), narrow(inputName.str()).c_str());

  // A module of a simulated chassis is a device like any other.
  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString unnamed;
  nQWMSAI100::MAPICreateTask(&task, unnamed, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, channelRange(inputName, "ai", channels), u"",
                                      kTerminalConfigurationDefault, -10.0, 10.0, kUnitsVolts, u"", created,
                                      status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kEdgeRising, kSampleModeFinite, samplesPerChannel,
                                   status);
  nQWMSEL200::iReaderExpert* reader = task ? task->getReaderExpert(status) : nullptr;
  std::vector<double> samples(samplesPerChannel * created.size());
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(samples.data());
  std::uint64_t read = 0;
  if (reader)
    reader->read(kReadTypeAll, samplesPerChannel, volts, read,
                 static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);

  // Deleting the chassis with its children removes the modules too; a run that failed deletes it as well,
  // so that none is left behind.
  tStatus2 deleting;
  {
    nQWMS100::tStorageSessionWriterWithLock writer(session, deleting);
    tSSGUID chassis{};
    writer.getObjectGUIDFromName(nQWKVRA100::tStorageClass::ZMODChassis, chassisName, chassis, deleting);
    writer.deleteObject(chassis, kWithChildren, deleting);
    writer.save(deleting);
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, deleting);
  exitOnError(status);
  exitOnError(deleting);
  std::printf("deleted %s and its modules\n", narrow(chassisName.str()).c_str());

  std::vector<tStatistics> statistics(created.size());
  for (std::size_t channel = 0; channel < created.size(); ++channel)
    for (std::uint64_t sample = 0; sample < read; ++sample)
      statistics[channel].add(samples[channel * read + sample]);
  printStatistics(created, statistics);
  return 0;
}
