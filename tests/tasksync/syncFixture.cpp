/*
 * Implements the fixture that the task tests share: it adds devices to the configuration, builds a
 * task over them, runs it and reports what the simulated devices were told to do. A test calls
 * addDevices first, then createTask, then startAndStop or acquireVolts. The members task, names
 * and library carry the state between these calls, and TearDown releases the task and the library.
 * Control events identify devices by GUID, so devicesAt and committed translate between GUIDs and
 * names through the configuration.
 */
#include "syncFixture.h"

#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace tasksync {

namespace {

constexpr std::int32_t kDefaultTerminalConfiguration = -1;
constexpr std::int32_t kVolts = 10348;
constexpr std::int32_t kRisingEdge = 0;
constexpr std::int32_t kFiniteSamples = 10178;

}  // namespace

// Gives the text shown with a failed check, for example "-229640 at file.cpp:12".
std::string where(const tStatus2& status) {
  return std::to_string(status.code) + " at " + status.getFile() + ":" + std::to_string(status.getLine());
}

// Destroys the task while the device library is still loaded, then unloads it. A test that
// destroys its task itself must set task to null, or it would be destroyed a second time here.
void tSyncTask::TearDown() {
  tStatus2 ending;
  if (task) nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  EXPECT_EQ(ending.code, 0) << where(ending);
  std::int32_t code = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  library = nullptr;
}

// May be called several times in a test: names grows with each call, while the library is loaded
// only once. After a second call with two products, the new devices are the last two entries of
// names, not the first two.
void tSyncTask::addDevices(std::initializer_list<tSSGUID> products, std::uint32_t simulated) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration) << where(status);
  for (const tSSGUID& product : products) {
    const tSSGUID device =
        configuration->getDeviceConfiguration().createInstanceOfProduct(product, simulated, status);
    // A device that is not simulated takes part once the system finds it.
    if (!simulated) configuration->getDeviceConfiguration().setDevicePresentState(device, 1, status);
    tCaseInsensitiveWString name;
    configuration->getDeviceConfiguration().getDeviceIdentifier(device, name, status);
    names.emplace_back(name.data(), name.size());
  }
  // Saved before it is closed, because deviceGUID opens the configuration anew and looks for the
  // devices there.
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::int32_t code = 0;
  if (!library) library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  ASSERT_TRUE(library) << code;
}

// Opens and closes the configuration on each call. A failure is recorded with EXPECT, since the
// fatal ASSERT macros cannot be used in a function that returns a value.
tSSGUID tSyncTask::deviceGUID(const char16_t* name) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  const tSSGUID guid = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(
      tCaseInsensitiveWString(name), status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  EXPECT_EQ(status.code, 0) << where(status);
  return guid;
}

// Creates and clocks in one step. A failed ASSERT leaves only this function, so the calling test
// goes on.
void tSyncTask::createTask(const char16_t* physicalChannels, double rate, std::uint64_t samples) {
  tStatus2 status;
  createTask(physicalChannels, status);
  clock(rate, samples, status);
  ASSERT_EQ(status.code, 0) << where(status);
}

// Creates a task only if there is none; otherwise the channels join the existing one. A loop that
// wants a fresh task each time has to destroy the old one and clear the pointer.
void tSyncTask::createTask(const char16_t* physicalChannels, tStatus2& status) {
  tCaseInsensitiveWString taskName;
  if (!task) nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  addChannels(physicalChannels, status);
}

namespace {

// Takes the task as a parameter, as does clockFinite, so that the fixture's own task and those of
// createOtherTask are set up alike, with a range of -10 to 10 volts.
void addVoltageChannels(nQWMSAI100::tTask* task, const char16_t* physicalChannels, tStatus2& status) {
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, physicalChannels, u"", kDefaultTerminalConfiguration, -10.0, 10.0,
                                      kVolts, u"", created, status);
}

void clockFinite(nQWMSAI100::tTask* task, double rate, std::uint64_t samples, tStatus2& status) {
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kRisingEdge, kFiniteSamples, samples, status);
}

}  // namespace

void tSyncTask::addChannels(const char16_t* physicalChannels, tStatus2& status) {
  addVoltageChannels(task, physicalChannels, status);
}

void tSyncTask::clock(double rate, std::uint64_t samples, tStatus2& status) {
  clockFinite(task, rate, samples, status);
}

// The caller owns the returned task and must destroy it, since the fixture's TearDown knows only
// its own. It is clocked for 1000 samples at a rate of 1000, one second of data.
nQWMSAI100::tTask* tSyncTask::createOtherTask(const char16_t* name, const char16_t* physicalChannels,
                                              tStatus2& status) {
  nQWMSAI100::tTask* other = nullptr;
  tCaseInsensitiveWString taskName(name);
  nQWMSAI100::MAPICreateTask(&other, taskName, u"", u"", nullptr, status);
  addVoltageChannels(other, physicalChannels, status);
  clockFinite(other, 1000, 1000, status);
  return other;
}

void tSyncTask::removeChannel(const char16_t* channel) {
  tStatus2 status;
  part<nQWMAS100::iChannelManager>()->removeChannel(tCaseInsensitiveWString(channel), status);
  ASSERT_EQ(status.code, 0) << where(status);
}

std::uint32_t tSyncTask::verificationState() {
  tStatus2 own;
  return part<nQWMAS100::iStateAccessor>()->getVerificationState(own);
}

// Clears the events before the start, so that devicesAt and committed describe this run alone.
// They stay readable after the stop, until the next clearing.
void tSyncTask::startAndStop() {
  tStatus2 status;
  nQWSIMDEV100::clearControlEvents();
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
}

// Returns the samples grouped by channel: sample s of channel c is at c * samples + s, so with 200
// samples the second channel begins at index 200. The count in read is per channel. Failures are
// left in status for the caller to check; without a reader the values stay zero and read stays 0,
// but the task is still stopped.
std::vector<double> tSyncTask::acquireVolts(std::size_t channels, std::uint64_t samples, std::uint64_t& read,
                                            tStatus2& status) {
  std::vector<double> values(channels * samples);
  read = 0;
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  if (reader) {
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
    // The reader writes straight into the vector, which therefore has its full size beforehand and
    // must not be resized until the read is over.
    volts.setDestination(values.data());
    reader->read(0, samples, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
  }
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
  return values;
}

// Lists the devices in the order in which their events were recorded, not in the order of names.
// Each matching event adds an entry, so a device committed twice appears twice.
std::vector<std::u16string> tSyncTask::devicesAt(nQWSIMDEV100::tDeviceStep step) {
  std::vector<std::u16string> order;
  for (const nQWSIMDEV100::tControlEvent& event : nQWSIMDEV100::getControlEvents()) {
    if (event.step != step) continue;
    for (const std::u16string& name : names)
      if (deviceGUID(name.c_str()) == event.device) order.push_back(name);
  }
  return order;
}

// The loop runs to the end, so the last commit of the device wins. A device without a commit event
// gives default settings.
nQWSIMDEV100::tRunSettings tSyncTask::committed(const char16_t* device) {
  const tSSGUID guid = deviceGUID(device);
  nQWSIMDEV100::tRunSettings settings;
  for (const nQWSIMDEV100::tControlEvent& event : nQWSIMDEV100::getControlEvents())
    if (event.step == nQWSIMDEV100::tDeviceStep::kCommit && event.device == guid) settings = event.settings;
  return settings;
}

}  // namespace tasksync
