#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "os/loader.h"
#include "os/paths.h"
#include "package/hostEntry.h"
#include "package/startUp.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwobku/rpcServer.h"
#include "remote/remoteHost.h"
#include "support/simulatedDevice.h"
#include "support/simulatedSignal.h"

// The far host of a measurement task: the simulated device's library runs there as here. Its arguments
// bound the MiB of the buffers that it holds for its peers and, with "threads" third, the threads that it
// may start, its own start's among them, else the MiB of address space that it has beyond what it took to
// start, which leaves room for a few threads' stacks and no more. Its initialisation code is -1 when the
// bound of its threads could not be set.
QW_CHILD_ROLE(taskHost) {
  nTest::listenAsRemoteHost();
  const auto& arguments = channel.arguments();
  const bool byThreads = arguments.size() > 2 && arguments[2] == "threads";
  // Before the library's threads start, which take on the rights that this thread keeps.
  const bool limited = !byThreads || nTest::limitThreads(std::stoul(arguments[1]));
  if (!arguments.empty() && !arguments[0].empty())
    ::setenv("QWKVRF_RPC_BUFFER_MEMORY", arguments[0].c_str(), 1);
  const std::int32_t code = qwkvrfInitialize();
  nQWSDX100::tStatus2 status;
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  if (arguments.size() > 1 && !byThreads) nTest::leaveAddressSpace(std::stoul(arguments[1]));
  const std::int32_t answer = !limited ? -1 : (library ? code : status.code);
  channel.send(std::to_string(answer) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  while (!channel.receive().empty()) {
  }
  std::int32_t unloaded = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &unloaded);
  qwkvrfCleanup();
  return 0;
}

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSAI100::tTask;
using nQWSDX100::tStatus2;

constexpr std::int32_t kVolts = 10348;
constexpr std::int32_t kRisingEdge = 0;
constexpr std::int32_t kFiniteSamples = 10178;
constexpr std::int32_t kContinuousSamples = 10123;
constexpr nQWKVRA100::tAttributeID kReadTimeout = 4644;

std::string where(const tStatus2& status) {
  return std::to_string(status.code) + " at " + (status.getFile() ? status.getFile() : "") + ":" +
         std::to_string(status.getLine());
}

/// A voltage task on the channel (Dev1/ai0 unless given) of the store at `storage` ("" for this machine's),
/// with an input buffer of `bufferSamples` when not 0, started.
tTask* startVoltageTask(const std::u16string& name, const std::u16string& storage, std::int32_t mode,
                        double rate, std::uint64_t samples, tStatus2& status,
                        std::u16string_view channel = u"Dev1/ai0", std::uint64_t bufferSamples = 0) {
  tCaseInsensitiveWString given(name);
  tTask* task = nullptr;
  nQWMSAI100::MAPICreateTask(&task, given, u"", u"", nullptr, tCaseInsensitiveWString(storage), status);
  if (!task) return nullptr;
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, channel, u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kRisingEdge, mode, samples, status);
  if (bufferSamples) nQWMSAI100::set186C(task, bufferSamples, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  return task;
}

/// Whether the task's runtime is on another host.
bool isRemote(tTask* task) {
  tStatus2 own;
  auto* remote = nQWMSAI100::queryTaskInterface<nQWMAS100::iRemoteTargetAccessor>(*task, own, 0);
  return remote && remote->isRemote();
}

/// Up to `count` volts of the task's one channel, waiting up to `timeout` seconds for them.
std::vector<double> readVolts(tTask* task, std::uint64_t count, double timeout, tStatus2& status) {
  std::vector<double> values;
  nQWOBK100::tLongStatus cast = 0;
  if (auto* attribute =
          nQWMSAI100::castToF64Attribute(nQWMSAI100::getReadAttributePtr(*task, kReadTimeout, status), &cast))
    attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, timeout, status);
  if (cast != 0) return values;
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  if (!reader) return values;
  values.assign(count, 0.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, count, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  values.resize(read);
  return values;
}

/// Hands a write the same volts on every channel.
class tVoltsToWrite final : public nQWMSRL100::tScalingStrategy {
 public:
  explicit tVoltsToWrite(std::vector<double> volts)
      : tScalingStrategy(nQWMSRL100::kFormatF64), _volts(std::move(volts)) {}
  void scale(std::uint64_t, std::uint64_t start, std::uint64_t count, const std::vector<std::uint8_t*>& raw,
             const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status) override {
    for (std::size_t channel = 0; _channelIDs && channel < _channelIDs->size(); ++channel)
      if (nQWMSRL100::iScaler* scaler = _scalerAt(channel))
        scaler->scale(_volts.data() + start, sizeof(double), raw.data(), bytesPerSample.data(), 0, count,
                      _format, status);
  }

 private:
  std::vector<double> _volts;
};

/// Writes `count` volts of 1 V to the task, which its first write starts.
std::uint64_t writeVolts(tTask* task, std::uint64_t count, tStatus2& status) {
  nQWMSEL200::iWriterExpert* writer = task->getWriterExpert(status);
  if (!writer) return 0;
  tVoltsToWrite volts(std::vector<double>(count, 1.0));
  std::uint64_t written = 0;
  writer->write(0, count, volts, written, status);
  return written;
}

std::u16string reportOf(const tStatus2& status) {
  std::u16string text;
  nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(status, nullptr, text);
  return text;
}

/// A measurement task here and one whose runtime is on the far host, both on Dev1 of the simulated device:
/// the far host shares this machine's home, so its own store is this one's, and it runs the device library
/// like this one.
struct RemoteTask : testing::Test {
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
    nQWKVRF100::startComponents();
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library) << where(status);
    host = std::make_unique<nTest::tRemoteHost>("taskHost");
    ASSERT_EQ(host->initializeCode, 0);
  }
  void TearDown() override {
    for (tTask* task : tasks) {
      tStatus2 stopping, ending;
      nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, stopping);
      nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
      // A task whose far host has gone cannot stop its far part, but it goes all the same.
      if (farHostAlive) {
        EXPECT_EQ(stopping.code, 0) << where(stopping);
      }
      EXPECT_FALSE(ending.isFatal()) << where(ending);
    }
    if (host && farHostAlive) host->send("");
    host.reset();
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    nQWKVRF100::stopComponents();
  }
  tTask* start(const std::u16string& name, const std::u16string& storage, std::int32_t mode, double rate,
               std::uint64_t samples) {
    tStatus2 starting;
    tTask* task = startVoltageTask(name, storage, mode, rate, samples, starting);
    if (task) tasks.push_back(task);
    EXPECT_EQ(starting.code, 0) << where(starting);
    return starting.isFatal() ? nullptr : task;
  }

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
  std::unique_ptr<nTest::tRemoteHost> host;
  std::vector<tTask*> tasks;
  bool farHostAlive = true;
};

TEST_F(RemoteTask, ReadsTheSameSignalAsALocalTask) {
  tTask* local = start(u"Here", u"", kFiniteSamples, 1000.0, 300);
  tTask* far = start(u"There", u"127.0.0.2", kFiniteSamples, 1000.0, 300);
  ASSERT_TRUE(local && far);
  EXPECT_TRUE(isRemote(far));
  EXPECT_FALSE(isRemote(local));

  tStatus2 readingHere, readingThere;
  const std::vector<double> here = readVolts(local, 300, 10.0, readingHere);
  const std::vector<double> there = readVolts(far, 300, 10.0, readingThere);
  ASSERT_EQ(readingHere.code, 0) << where(readingHere);
  ASSERT_EQ(readingThere.code, 0) << where(readingThere);
  ASSERT_EQ(there.size(), 300u);
  EXPECT_EQ(there, here);
  EXPECT_EQ(testsupport::firstDeparture(there, 0, 0, 1), there.size());

  // Its samples come from the far host: once that is gone, the far task reads none.
  host->child().kill();
  host->child().wait();
  farHostAlive = false;
  tStatus2 hostGone;
  EXPECT_TRUE(readVolts(far, 1, 1.0, hostGone).empty());
  EXPECT_TRUE(hostGone.isFatal());
}

TEST_F(RemoteTask, ATimedOutReadBringsItsSamplesAndTheFarErrorWithItsReportItems) {
  tTask* local = start(u"Here", u"", kContinuousSamples, 100.0, 1000);
  tTask* far = start(u"There", u"127.0.0.2", kContinuousSamples, 100.0, 1000);
  ASSERT_TRUE(local && far);

  tStatus2 shortHere, shortThere;
  readVolts(local, 500, 0.0, shortHere);
  const std::vector<double> present = readVolts(far, 500, 0.0, shortThere);
  ASSERT_EQ(shortThere.code, -200284) << where(shortThere);
  ASSERT_LT(present.size(), 500u);
  EXPECT_EQ(testsupport::firstDeparture(present, 0, 0, 1), present.size());
  // Raised by the user-mode stream, which for the far task lives only on the far host, and reported with
  // the same items as the local task's.
  EXPECT_NE(std::string(shortThere.getFile()).find("usermode"), std::string::npos) << shortThere.getFile();
  // Only the samples that came in time and the task's name differ.
  const auto withoutRun = [](std::u16string report) {
    for (const std::u16string_view label : {u"\nSamples read: ", u"\nTask: "}) {
      const std::size_t at = report.find(label);
      if (at != std::u16string::npos) report.erase(at, report.find(u'\n', at + 1) - at);
    }
    return report;
  };
  const std::u16string report = reportOf(shortThere);
  EXPECT_EQ(withoutRun(report), withoutRun(reportOf(shortHere))) << nTest::narrowText(report);
  EXPECT_NE(report.find(u"Attribute: ReadRelativeTo\n"), std::u16string::npos) << nTest::narrowText(report);
  EXPECT_NE(report.find(u"\nSamples read: " +
                        [](std::string digits) {
                          return std::u16string(digits.begin(), digits.end());
                        }(std::to_string(present.size())) +
                        u"\n"),
            std::u16string::npos)
      << nTest::narrowText(report);
  EXPECT_NE(report.find(u"\nTask: There\n"), std::u16string::npos) << nTest::narrowText(report);

  // The next read goes on from the samples that the short one took.
  tStatus2 next;
  const std::vector<double> more = readVolts(far, 5, 10.0, next);
  ASSERT_EQ(next.code, 0) << where(next);
  ASSERT_EQ(more.size(), 5u);
  EXPECT_EQ(testsupport::firstDeparture(more, present.size(), 0, 1), more.size());
}

// The buffers of far tasks take the far host's memory for its peers: beyond the bound for all of them
// (here 8 MiB) a task's start is refused with a report that names the buffer size and the bound, the far
// host holds nothing more for it, and once another far task has gone it starts and reads.
TEST_F(RemoteTask, FarBuffersHoldNoMoreThanTheBoundForAllPeers) {
  host->send("");
  host.reset();
  host = std::make_unique<nTest::tRemoteHost>("taskHost", std::vector<std::string>{"8"});
  ASSERT_EQ(host->initializeCode, 0);
  // Two-byte samples: 6 MiB each.
  constexpr std::uint64_t kSamples = 3u << 20;
  tTask* first = startVoltageTask(u"First", u"127.0.0.2", kContinuousSamples, 1000.0, 1000, status,
                                  u"Dev1/ai0", kSamples);
  ASSERT_TRUE(first);
  tasks.push_back(first);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  tTask* second = startVoltageTask(u"Second", u"127.0.0.2", kContinuousSamples, 1000.0, 1000, refused,
                                   u"Dev1/ai1", kSamples);
  ASSERT_TRUE(second);
  tasks.push_back(second);
  EXPECT_EQ(refused.code, -88907) << where(refused);
  const std::string report = nTest::narrowText(reportOf(refused));
  for (const char* line : {"Buffer size asked for: 6291456\n", "Maximum value: 8388608\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  tStatus2 reading;
  EXPECT_EQ(readVolts(first, 5, 10.0, reading).size(), 5u);
  EXPECT_EQ(reading.code, 0) << where(reading);

  tStatus2 stopping, ending;
  nQWMSAI100::MAPIControl(first, nQWMSAI100::kControlStop, stopping);
  nQWMSAI100::MAPIDestroyTask(first, nullptr, ending);
  tasks.erase(tasks.begin());
  EXPECT_EQ(ending.code, 0) << where(ending);
  tStatus2 starting;
  nQWMSAI100::MAPIControl(second, nQWMSAI100::kControlStart, starting);
  EXPECT_EQ(starting.code, 0) << where(starting);
  EXPECT_EQ(readVolts(second, 5, 10.0, reading).size(), 5u);
  EXPECT_EQ(reading.code, 0) << where(reading);
}

// A far host that the system lets start no more threads refuses the start of the far task whose stream
// needs one, with the code that says so, and goes on serving the far tasks that run. The threads (or, under
// the address sanitizer where the far host's threads cannot be bounded, its address space) left to the far
// host grow until the stream's thread, rather than a connection's, is the first that is refused.
TEST_F(RemoteTask, AFarStartForWhichNoThreadStartsIsRefusedAndTheFarHostGoesOn) {
  const nTest::tThreadBoundPreload preload;
  host->send("");
  host.reset();
  host = std::make_unique<nTest::tRemoteHost>("taskHost", std::vector<std::string>{"", "64", "threads"});
  const bool byThreads = host->initializeCode != -1;
#if !defined(__SANITIZE_ADDRESS__)
  ASSERT_TRUE(byThreads) << "the far host's threads could not be bounded";
#endif
  const int first = byThreads ? 0 : 40, last = byThreads ? 64 : 240, step = byThreads ? 1 : 2;
  const char* const unit = byThreads ? " threads: " : " MiB: ";
  bool refusedAStart = false;
  for (int bound = first; bound < last && !refusedAStart && farHostAlive; bound += step) {
    host->send("");
    host.reset();
    host = std::make_unique<nTest::tRemoteHost>(
        "taskHost", std::vector<std::string>{"", std::to_string(bound), byThreads ? "threads" : "bytes"});
    ASSERT_NE(host->initializeCode, -1) << "the far host's threads could not be bounded";
    // Too few threads for the library's own start.
    if (host->initializeCode != 0) continue;
    std::vector<tTask*> running;
    for (char16_t channel = u'0'; channel < u'8'; ++channel) {
      tStatus2 starting;
      tTask* task = startVoltageTask(u"Far" + std::u16string(1, channel), u"127.0.0.2", kContinuousSamples,
                                     1000.0, 1000, starting, u"Dev1/ai" + std::u16string(1, channel));
      if (task) tasks.push_back(task);
      // A lost connection is the far host's end.
      if (starting.code == -88902) farHostAlive = false;
      ASSERT_NE(starting.code, -88902) << bound << unit << where(starting);
      if (starting.isFatal()) {
        // Refused beside a far task that runs, which the far host goes on serving; a far host bounded by
        // its address space may find no room for a connection's thread first.
        refusedAStart = starting.code == -52008 && (!running.empty() || !byThreads);
        break;
      }
      running.push_back(task);
    }
    for (tTask* task : running) {
      tStatus2 reading;
      EXPECT_EQ(readVolts(task, 5, 10.0, reading).size(), 5u) << bound << unit;
      EXPECT_EQ(reading.code, 0) << bound << unit << where(reading);
    }
    for (tTask* task : tasks) {
      tStatus2 ending;
      nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
    }
    tasks.clear();
  }
  EXPECT_TRUE(refusedAStart);
}

// A wait for the end of a far run whose host has gone, killed or cleaned up while the run went on, ends at
// once: the run's stream of software actions has failed, whether the wait is without limit or for longer
// than the run would take, and a host that was killed is named. The run's end can no longer come, and a
// wait that went on would hang or end as a time-out that names the wrong thing. A host that cleans up
// ends its runtimes and its streams' dispatchers, and then ends.
TEST_F(RemoteTask, AWaitUntilDoneOnAFarTaskWhoseHostHasGoneEndsAtOnce) {
  const struct {
    const char* what;
    bool cleanUp;
    double timeout;
  } cases[] = {{"killed, without limit", false, -1.0},
               {"killed, for longer than the run", false, 120.0},
               {"cleaned up, without limit", true, -1.0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    if (!host) {
      host = std::make_unique<nTest::tRemoteHost>("taskHost");
      farHostAlive = true;
    }
    tTask* far = start(u"There", u"127.0.0.2", kFiniteSamples, 100.0, 10000);
    ASSERT_TRUE(far);
    if (row.cleanUp)
      host->send("");
    else
      host->child().kill();
    host->child().wait();
    host.reset();
    farHostAlive = false;

    tStatus2 waiting;
    nQWMSAI100::MAPIWaitUntilDone(far, row.timeout, waiting);
    EXPECT_EQ(waiting.code, -88711) << where(waiting);
    if (!row.cleanUp) {
      EXPECT_NE(reportOf(waiting).find(u"Host: 127.0.0.2\n"), std::u16string::npos)
          << nTest::narrowText(reportOf(waiting));
    }
    tStatus2 ending;
    nQWMSAI100::MAPIDestroyTask(far, nullptr, ending);
    EXPECT_FALSE(ending.isFatal()) << where(ending);
    tasks.pop_back();
  }
}

// A read and a write of running far tasks whose host has gone deliver nothing and fail with the lost
// connection, naming the task as well as the host, as a read or write of a task here names the task.
TEST_F(RemoteTask, AReadAndAWriteOfFarTasksWhoseHostHasGoneNameTheTaskAndTheHost) {
  tTask* input = start(u"FarInput", u"127.0.0.2", kContinuousSamples, 100.0, 1000);
  ASSERT_TRUE(input);
  tCaseInsensitiveWString name(u"FarOutput");
  tTask* output = nullptr;
  nQWMSAI100::MAPICreateTask(&output, name, u"", u"", nullptr, tCaseInsensitiveWString(u"127.0.0.2"), status);
  ASSERT_TRUE(output) << where(status);
  tasks.push_back(output);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAOVoltageChan(output, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created,
                                      status);
  nQWMSAI100::MAPICfgSampClkTiming(output, u"", 100.0, kRisingEdge, kContinuousSamples, 1000, status);
  nQWMSAI100::set186D(output, 200, status);
  EXPECT_EQ(writeVolts(output, 200, status), 200u);
  ASSERT_EQ(status.code, 0) << where(status);
  host->child().kill();
  host->child().wait();
  farHostAlive = false;

  tStatus2 reading, writing;
  EXPECT_TRUE(readVolts(input, 10, 10.0, reading).empty());
  EXPECT_EQ(writeVolts(output, 10, writing), 0u);
  const struct {
    const char* what;
    const tStatus2& status;
    std::u16string task;
  } cases[] = {{"read", reading, u"FarInput"}, {"write", writing, u"FarOutput"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.status.code, -88902) << where(row.status);
    const std::u16string report = reportOf(row.status);
    for (const std::u16string& line :
         {std::u16string(u"\nHost: 127.0.0.2\n"), u"\nTask: " + row.task + u"\n"})
      EXPECT_NE(report.find(line), std::u16string::npos) << nTest::narrowText(report);
  }
}

/// Sets a task's read or write setting of the given type.
template <class T>
void setStreamSetting(tTask* task, nQWKVRA100::tAttributeID id, T value, bool write, tStatus2& status) {
  nQWMEL200::iAttribute* attribute = write ? nQWMSAI100::getWriteAttributePtr(*task, id, status)
                                           : nQWMSAI100::getReadAttributePtr(*task, id, status);
  auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute);
  if (status.isFatal()) return;
  ASSERT_TRUE(typed) << id;
  typed->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
}

// What a client does wrong is refused the same whether the task's runtime runs here or on another host:
// the same code, and a report that names the same channel, setting, value and what is allowed, whichever
// host found the fault (the far host's streams find the samples that are gone).
TEST_F(RemoteTask, AFarRefusalNamesWhatTheSameRefusalHereNames) {
  constexpr nQWKVRA100::tAttributeID kWriteStartsTask = 6437;
  constexpr nQWKVRA100::tAttributeID kReadRelativeTo = 6410;
  constexpr std::int32_t kFromFirstSample = 10424;
  constexpr std::int32_t kLog = 15844;
  constexpr std::int32_t kCreateFile = 15848;
  const auto voltageChannel = [](tTask* task, double minimum, double maximum, tStatus2& status) {
    nQWMEL200::tNameList created;
    nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, minimum, maximum, kVolts, u"", created,
                                        status);
  };
  const struct {
    const char* what;
    std::function<void(tTask*, const std::u16string&, tStatus2&)> run;
  } cases[] = {
      {"a range that the device cannot give",
       [&](tTask* task, const std::u16string&, tStatus2& status) {
         voltageChannel(task, -100.0, 100.0, status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
       }},
      {"a rate beyond the device",
       [&](tTask* task, const std::u16string&, tStatus2& status) {
         voltageChannel(task, -10.0, 10.0, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1e9, kRisingEdge, kFiniteSamples, 100, status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
       }},
      {"a terminal that does not exist",
       [&](tTask* task, const std::u16string&, tStatus2& status) {
         voltageChannel(task, -10.0, 10.0, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"/Dev1/PFI99", 1000.0, kRisingEdge, kFiniteSamples, 100,
                                          status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
       }},
      {"a task with no channels",
       [](tTask* task, const std::u16string&, tStatus2& status) {
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
       }},
      {"a read past the end of a finite run",
       [&](tTask* task, const std::u16string&, tStatus2& status) {
         voltageChannel(task, -10.0, 10.0, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 10000.0, kRisingEdge, kFiniteSamples, 100, status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
         if (status.isNotFatal()) readVolts(task, 150, 10.0, status);
       }},
      {"a log file that cannot be made",
       [&](tTask* task, const std::u16string&, tStatus2& status) {
         voltageChannel(task, -10.0, 10.0, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kFiniteSamples, 100, status);
         nQWMSAI100::MAPIConfigureLogging(task, tCaseInsensitiveWString(u"/no/such/folder/log.h5"), kLog,
                                          tCaseInsensitiveWString(u""), kCreateFile, status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
       }},
      {"a channel that another task holds",
       [&](tTask* task, const std::u16string& storage, tStatus2& status) {
         tStatus2 holding;
         tTask* holder = startVoltageTask(u"Holder", storage, kContinuousSamples, 1000.0, 1000, holding);
         EXPECT_EQ(holding.code, 0) << where(holding);
         voltageChannel(task, -10.0, 10.0, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kContinuousSamples, 1000, status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
         tStatus2 ending;
         if (holder) nQWMSAI100::MAPIDestroyTask(holder, nullptr, ending);
       }},
      {"samples that the buffer no longer holds",
       [&](tTask* task, const std::u16string&, tStatus2& status) {
         voltageChannel(task, -10.0, 10.0, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 10000.0, kRisingEdge, kContinuousSamples, 1000, status);
         nQWMSAI100::set186C(task, 1000, status);
         nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
         readVolts(task, 1000, 10.0, status);
         readVolts(task, 1000, 10.0, status);
         setStreamSetting<std::int32_t>(task, kReadRelativeTo, kFromFirstSample, false, status);
         readVolts(task, 10, 10.0, status);
       }},
      {"a write to a task that is not running",
       [](tTask* task, const std::u16string&, tStatus2& status) {
         nQWMEL200::tNameList created;
         nQWMSAI100::MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created,
                                             status);
         setStreamSetting<std::uint32_t>(task, kWriteStartsTask, 0, true, status);
         if (status.isNotFatal()) writeVolts(task, 1, status);
       }},
  };
  const auto refusal = [](const auto& run, const std::u16string& storage) {
    tTask* task = nullptr;
    tStatus2 status;
    tCaseInsensitiveWString name(u"Refused");
    nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, tCaseInsensitiveWString(storage), status);
    if (task) run(task, storage, status);
    tStatus2 ending;
    if (task) nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
    EXPECT_FALSE(ending.isFatal()) << where(ending);
    return status;
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const tStatus2 here = refusal(row.run, u"");
    const tStatus2 there = refusal(row.run, u"127.0.0.2");
    ASSERT_TRUE(here.isFatal()) << where(here);
    EXPECT_EQ(there.code, here.code) << where(there);
    EXPECT_EQ(nTest::narrowText(reportOf(there)), nTest::narrowText(reportOf(here)));
  }
}

/// Counts the ends of a task's runs that its done event reports, and the code of the last failure.
struct tRunEnds final : nQWMSAI100::iDoneEventAction {
  struct tSeen {
    std::mutex lock;
    std::condition_variable changed;
    int done = 0;
    int failed = 0;
    std::int32_t failure = 0;
  };
  explicit tRunEnds(tSeen& seen) : seen(seen) {}
  void taskDone() override {
    std::lock_guard guard(seen.lock);
    ++seen.done;
    seen.changed.notify_all();
  }
  void taskFailed(tStatus2& status) override {
    std::lock_guard guard(seen.lock);
    ++seen.failed;
    seen.failure = status.code;
    seen.changed.notify_all();
  }
  tSeen& seen;
};

// A far task whose done event a client awaits hears of its host's death as of any failed stream of its
// run's actions: the event reports the run failed, and the run is over.
TEST_F(RemoteTask, TheDoneEventOfAFarTaskWhoseHostHasGoneReportsTheRunFailed) {
  tCaseInsensitiveWString name(u"There");
  tTask* far = nullptr;
  nQWMSAI100::MAPICreateTask(&far, name, u"", u"", nullptr, tCaseInsensitiveWString(u"127.0.0.2"), status);
  ASSERT_TRUE(far) << where(status);
  tasks.push_back(far);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(far, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(far, u"", 100.0, kRisingEdge, kFiniteSamples, 10000, status);
  tRunEnds::tSeen seen;
  nQWMSAI100::registerDoneStatusEvent(*far, new tRunEnds(seen), 0, status);
  nQWMSAI100::MAPIControl(far, nQWMSAI100::kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  host->child().kill();
  host->child().wait();
  farHostAlive = false;

  {
    std::unique_lock guard(seen.lock);
    seen.changed.wait(guard, [&] { return seen.done + seen.failed > 0; });
    EXPECT_EQ(seen.failed, 1);
    EXPECT_EQ(seen.failure, -200992);
  }
  tStatus2 waiting;
  nQWMSAI100::MAPIWaitUntilDone(far, -1.0, waiting);
  EXPECT_TRUE(waiting.isFatal()) << where(waiting);
}

/// Keeps the status with which a task's done event reports its run failed.
struct tRunFailure final : nQWMSAI100::iDoneEventAction {
  struct tSeen {
    std::mutex lock;
    std::condition_variable changed;
    bool ended = false;
    tStatus2 failure;
  };
  explicit tRunFailure(tSeen& seen) : seen(seen) {}
  void taskDone() override { end(tStatus2()); }
  void taskFailed(tStatus2& status) override { end(status); }
  void end(const tStatus2& status) {
    std::lock_guard guard(seen.lock);
    seen.ended = true;
    seen.failure = status;
    seen.changed.notify_all();
  }
  tSeen& seen;
};

// A run that fails while it goes on reports its failure as the same run here does: the done event hands the
// client the same code and a report that names the same things, and the wait for the run's end gives the
// same code, raised where the failure was found. An output whose writes run out fails in the far host's
// streams, which post the failure; the second file of a log that spans files cannot be made when a file of
// its name is there already.
TEST_F(RemoteTask, AFarRunThatFailsReportsItsFailureAsTheSameRunHere) {
  constexpr std::int32_t kLogOnly = 15844, kCreateFile = 15848;
  constexpr nQWKVRA100::tAttributeID kWriteSize = 12227, kSamplesPerFile = 12260, kWriteStartsTask = 6437;
  const auto voltageChannel = [](tTask* task, tStatus2& status) {
    nQWMEL200::tNameList created;
    nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created,
                                        status);
  };
  using tSetUp = std::function<void(tTask*, const std::filesystem::path&, tStatus2&)>;
  const struct {
    const char* what;
    tSetUp setUp;
  } cases[] = {
      {"an output whose writes run out",
       [](tTask* task, const std::filesystem::path&, tStatus2& status) {
         nQWMEL200::tNameList created;
         nQWMSAI100::MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created,
                                             status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 10000.0, kRisingEdge, kFiniteSamples, 300, status);
         nQWMSAI100::set186D(task, 200, status);
         setStreamSetting<std::uint32_t>(task, kWriteStartsTask, 0, true, status);
         writeVolts(task, 100, status);
       }},
      {"a spanned log file that is there already",
       [&](tTask* task, const std::filesystem::path& folder, tStatus2& status) {
         std::ofstream(folder / "span_0001") << "taken";
         voltageChannel(task, status);
         nQWMSAI100::MAPICfgSampClkTiming(task, u"", 10000.0, kRisingEdge, kFiniteSamples, 1000, status);
         nQWMSAI100::MAPIConfigureLogging(task, tCaseInsensitiveWString((folder / "span.h5").u16string()),
                                          kLogOnly, tCaseInsensitiveWString(u"Run"), kCreateFile, status);
         setStreamSetting<std::uint64_t>(task, kWriteSize, 100, false, status);
         setStreamSetting<std::uint64_t>(task, kSamplesPerFile, 100, false, status);
       }},
  };
  // The status of the done event, and that of the wait for the end.
  const auto failedRun = [&](const tSetUp& setUp, const std::u16string& storage, const char* folderName) {
    const std::filesystem::path folder = nOS::homeFolder() / folderName;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    tRunFailure::tSeen seen;
    tCaseInsensitiveWString name(u"Failing");
    tTask* task = nullptr;
    tStatus2 status, waiting;
    nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, tCaseInsensitiveWString(storage), status);
    if (!task) return std::pair{status, waiting};
    setUp(task, folder, status);
    nQWMSAI100::registerDoneStatusEvent(*task, new tRunFailure(seen), 0, status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    EXPECT_EQ(status.code, 0) << where(status);
    if (status.isNotFatal()) {
      std::unique_lock guard(seen.lock);
      seen.changed.wait(guard, [&] { return seen.ended; });
    }
    nQWMSAI100::MAPIWaitUntilDone(task, -1.0, waiting);
    tStatus2 ending;
    nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
    std::lock_guard guard(seen.lock);
    return std::pair{status.isFatal() ? status : seen.failure, waiting};
  };
  const auto withoutFolder = [](const tStatus2& status, const char* folder) {
    std::string report = nTest::narrowText(reportOf(status));
    const std::string named = (nOS::homeFolder() / folder).string();
    for (std::size_t at = report.find(named); at != std::string::npos; at = report.find(named))
      report.replace(at, named.size(), "<folder>");
    return report;
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const auto [here, waitingHere] = failedRun(row.setUp, u"", "here");
    const auto [there, waitingThere] = failedRun(row.setUp, u"127.0.0.2", "there");
    ASSERT_TRUE(here.isFatal()) << where(here);
    EXPECT_EQ(there.code, here.code) << where(there);
    EXPECT_STREQ(there.getFile(), here.getFile());
    EXPECT_EQ(withoutFolder(there, "there"), withoutFolder(here, "here"));
    EXPECT_EQ(waitingThere.code, waitingHere.code) << where(waitingThere);
    EXPECT_STREQ(waitingThere.getFile(), waitingHere.getFile());
  }
}

}  // namespace
