/*
 * Tests the logging primitive from end to end by reading back the files it writes. The fixture
 * deploys a counting stream, a transfer strategy over it and the logging primitive on a real
 * runtime; since each stream value encodes its sample number, lost, repeated or reordered samples
 * show up in the file. A test fills the settings members, deploys, sends the preparation and start
 * controls, stops, unreserves and compares files, times and status codes. Two further tests run a
 * child process, one that meets a file size limit and one that gets killed, and the last checks
 * the write size arithmetic without a runtime.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libraries.h"
#include "logReader.h"
#include "qwdynlib/vdsf/vdsfBinding.h"
#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsel/logging/tVdsfWriter.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/settingsBase.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/logging/tLoggingPrimitiveSupervisor.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "reportItems.h"
#include "support/childProcess.h"
#include "support/home.h"

namespace nLoggingTest {

/// Settings of the counting stream: `channels` u32 values per sample, `samples` in all.
class tCountingStreamSettings final : public nQWMSRL100::tCloneableSettings<tCountingStreamSettings> {
  QW_CLASS(tCountingStreamSettings, nQWHXT100::tPrimitiveSettings)
 public:
  // Has to agree with kChannels, because the fixture sizes its buffers and describes its scalers
  // for two channels and leaves this default alone.
  std::uint32_t channels = 2;
  // Zero means that the stream has no end; tests of continuous tasks rely on this default.
  std::uint64_t samples = 0;
  /// At most this many samples per read; a read asking for more times out with what it got.
  std::uint32_t perRead = 0;
};

/// The mask that the last masked read of each stream was given, by the stream's sample count setting.
inline std::vector<std::vector<std::uint8_t>> masksGiven;

// The fraction comes first and the seconds second, the reverse of the order in which startOf finds
// them in a file's time property.
inline constexpr tSSTimeAbsolute kStart{0, 3'000'000'000};
// The fraction counts units of 2^-64 s, so 2^54 of them make 2^-10 s, which the files must show as
// a wf_increment of 1/1024.
inline constexpr tSSTimeAbsolute kPeriod{1ull << 54, 0};  // 2^-10 s

/// An unbuffered input stream whose channel c of sample k is k × 16 + c, with t0 kStart and dT kPeriod.
class tCountingStreamSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase,
                                        public nQWMSRL100::iInputStreamPrimitiveSupervisor,
                                        public nQWMSRL100::iInputStream {
  QW_CLASS(tCountingStreamSupervisor, nQWMSRL100::iInputStreamPrimitiveSupervisor, nQWMSRL100::iInputStream)
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime&,
                  nQWSDX100::tStatus2& status) override {
    applySettings(settings, status);
  }
  // When the cast yields null the former settings stay in force. The position in the stream is not
  // touched here, so new settings do not restart the count.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, nQWSDX100::tStatus2& status) override {
    if (const auto* own = tCountingStreamSettings::easyCast(settings, status)) _settings = *own;
  }
  // The supervisor is its own stream, so the pointer handed out is valid just as long as the
  // supervisor lives and must not be deleted.
  nQWMSRL100::iInputStream* getInputStream(nQWSDX100::tStatus2&) override { return this; }
  // Delivers the smallest of the samples asked for, the samples left and the per-read limit,
  // without blocking, and reports a shortfall through the status while still returning the samples
  // it has.
  std::uint32_t read(std::uint32_t samples, std::uint32_t, void* destination, const void* mask,
                     nQWMSRL100::iStreamAttributes* attributes, nQWSDX100::tStatus2& status) override {
    if (status.isFatal()) return 0;
    std::uint64_t n = samples;
    // The cut keeps _next from passing the sample total, so this unsigned difference does not
    // wrap. With 1000 samples and _next at 980, a request for 300 becomes 20.
    if (_settings.samples) n = std::min<std::uint64_t>(n, _settings.samples - _next);
    if (_settings.perRead) n = std::min<std::uint64_t>(n, _settings.perRead);
    if (mask) {
      // A mask has one byte for each data byte of one sample, 8 for two channels. It is copied
      // because the test compares it after the read has returned; the copies pile up in call order
      // across streams and tests.
      const auto* bytes = static_cast<const std::uint8_t*>(mask);
      masksGiven.emplace_back(bytes, bytes + 4 * _settings.channels);
    }
    auto* values = static_cast<std::uint32_t*>(destination);
    // Values are interleaved by channel: sample 3 gives 48 and 49. Dividing by 16 recovers the
    // sample number, as sampleNumbers does, until the 32-bit value wraps at sample 2^28.
    for (std::uint64_t k = 0; k < n; ++k)
      for (std::uint32_t c = 0; c < _settings.channels; ++c)
        values[k * _settings.channels + c] = std::uint32_t((_next + k) * 16 + c);
    // Nothing in this class sets the position back, so a supervisor that serves several runs goes
    // on counting where the last run ended.
    _next += n;
    if (attributes) {
      // Each read reports the same t0, the start of the stream and not of the block delivered. The
      // start time of a second or later file therefore has to be derived from the number of
      // samples before it.
      attributes->setT0(kStart, status);
      attributes->setDT(kPeriod, status);
    }
    // A short read raises one code when a finite stream has nothing left and another when it
    // delivers less than asked. With perRead 70 and a request for 300 it returns 70 with the
    // second code.
    if (n < samples) nQWKVRF100::raise(status, n == 0 && _settings.samples ? -200278 : -200284);
    return std::uint32_t(n);
  }
  std::uint32_t getAvailableSamples(nQWSDX100::tStatus2&) override { return 0; }

 private:
  tCountingStreamSettings _settings;
  std::uint64_t _next = 0;
};

QW_DEFINE_CLASS(tCountingStreamSettings);
QW_DEFINE_CLASS(tCountingStreamSupervisor);

}  // namespace nLoggingTest

namespace {

namespace fs = std::filesystem;
using namespace nQWMSRL100;
using nLoggingTest::kPeriod;
using nLoggingTest::kStart;
using nQWHXT100::tControlOperation;
using nQWHXT100::tEnvironmentID;
using nQWSDX100::tStatus2;

// The names must match the strings passed to add() exactly, since the change list refers to a
// supervisor's class by name.
constexpr nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<nLoggingTest::tCountingStreamSettings>("nLoggingTest::tCountingStreamSettings"),
    nQWOBK100::registration<nLoggingTest::tCountingStreamSupervisor>(
        "nLoggingTest::tCountingStreamSupervisor")};

constexpr std::uint32_t kChannels = 2;
// Bytes that one sample of all channels takes in a stream: 4 × 2 = 8.
constexpr std::uint32_t kWidth = 4 * kChannels;

/// The counting stream, a transfer strategy over it and a logging primitive, deployed by hand on the real
/// runtime, with two channels described by format-changing scales.
class Logging : public testing::Test {
 protected:
  void SetUp() override {
    // The test classes are enrolled before a change list can name them, and TearDown withdraws the
    // same table.
    nQWOBK100::enroll(kTestClasses);
    nQWKVRF100::buildVdsfLibraryPath(nQWKVRF100::vdsfLibraryPath(), nQWKVRF100::kOsKindDesktop);
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
    list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
    for (std::uint32_t c = 0; c < kChannels; ++c) {
      records[c].type = nQWMSEL200::kRecordAnalog;
      records[c].channelName = "ai" + std::to_string(c);
      // The arguments after the data type are the stream's index, the byte offset in its sample
      // and the width in bits, so channel 0 lies at byte 0 and channel 1 at byte 4 of stream 0.
      logging._scalers.emplace_back(
          tScalerFactory::createInputFormatChangingScaler(kDataTypeU32, 0, 4 * c, 32, status), status);
      // The settings carry bare addresses of the records, so the records must stay in place as
      // long as the deployed primitive may use them. As fixture members they outlive the runtime,
      // which TearDown destroys.
      logging._writerValues.push_back(reinterpret_cast<std::uintptr_t>(&records[c]));
    }
    // One entry for each stream, not for each channel; the tests with two streams replace it with
    // two entries.
    logging._bytesPerSample = {kWidth};
    logging._loggingOperation = 15847;
    logging._writerName = u"Task";
    // This chunk size decides where log-only files can change: the counts of 1200 and 600 samples
    // expected below are multiples of 300.
    logging._chunkSizeInSamples = 300;
    transfer._bytesPerSample = {kWidth};
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // Cleaning up uses a status of its own, because a test may end with an error in the shared
    // one.
    tStatus2 ending;
    // Many tests unreserve themselves, while those that stop at an error or a failed assertion
    // leave it to this line.
    if (runtime->isReserved()) runtime->unreserve(ending);
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, ending);
    nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
    // The classes are withdrawn last, once the runtime that was given supervisors of these classes
    // is gone.
    nQWOBK100::withdraw(kTestClasses);
  }

  // Gives the settings a fresh primitive ID and puts them on the change list. The supervisor
  // itself comes later, with applyChangeList, but the ID returned can already be used to link
  // other settings to it.
  std::uint32_t add(nQWHXT100::iPrimitiveSettings& settings, const char* className) {
    std::uint32_t id = nQWHXT100::kNoPrimitiveID;
    tEnvironmentID environment(nQWHXT100::kEnvironmentUserMode, nullptr);
    runtime->allocatePrimitiveID(environment, id, status);
    nQWOBK100::tLongStatus code = 0;
    settings.setRuntimePrimitiveID(id, code);
    list->add(settings, className, environment, status);
    return id;
  }

  /// Deploys and reserves: the stream, the transfer strategy and the logging primitive, in this order.
  void deploy(std::uint32_t mode, const fs::path& path) {
    // The order follows the links: the strategy's settings need the stream's ID and the logging
    // settings need the strategy's. Tests must fill the settings before this call, as nothing
    // carries later changes to the runtime.
    streamID = add(stream, "nLoggingTest::tCountingStreamSupervisor");
    transfer._streamPrimitiveIDs = {streamID};
    transferID = add(transfer, "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor");
    logging._transferStrategyPrimitiveID = transferID;
    logging._loggingMode = mode;
    logging._filePath = path.u16string();
    loggingID = add(logging, "nQWMSRL100::tLoggingPrimitiveSupervisor");
    runtime->applyChangeList(*list, status);
    // Reserving here means that a test which unreserves has to reserve again before another run.
    runtime->reserve(status);
  }

  // Takes the status to use, so that a test can provoke an error and check its code while the
  // shared status stays at zero for the steps that follow.
  void control(std::uint32_t id, std::uint32_t code, tStatus2& into) {
    runtime->execute(tControlOperation{id, code}, nullptr, nullptr, into);
  }
  void control(std::uint32_t id, std::uint32_t code) { control(id, code, status); }

  // Asks the logging primitive for one of its interfaces, which comes back as a 64-bit address in
  // an 8-byte block. T must be exactly the interface that the code stands for, because the cast
  // from an integer cannot adjust the pointer to another base or derived class.
  template <class T>
  T* face(std::uint32_t code) {
    nQWHXT100::tFixedSizeControlParameterBlock reply(8, status);
    runtime->execute(tControlOperation{loggingID, code}, nullptr, &reply, status);
    // The block has just been written to, so reading has to begin at its start again.
    reply.rewind();
    return reinterpret_cast<T*>(reply.readU64(status));
  }

  /// Waits for the done action of the run.
  bool waitForDone() {
    // Gets the runtime's action queue and takes actions from it until a done action turns up.
    // Actions of other kinds are dropped, and whatever follows the done action stays queued for
    // the next call.
    nQWOBK100::tLongStatus code = 0;
    tStatus2 asked;
    auto* queue = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamReadable>(
        runtime->queryInterface(nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), asked));
    if (!queue) return false;
    for (;;) {
      tStatus2 waited;
      // The limit holds for a single wait; if the actions read afterwards include no done action,
      // the loop waits anew with the full limit.
      queue->wait(120'000, waited);
      if (waited.code != 0) {
        ADD_FAILURE() << "waiting for the done action: " << waited.code;
        return false;
      }
      nQWHXT110::tSoftwareAction action;
      tStatus2 read;
      // One wake-up may stand for several actions, so the queue is drained before waiting again.
      while (queue->read(action, read))
        if (action.getEventType() == nQWHXT110::kEventDone) return true;
    }
  }

  /// Starts a run, waits until it is done, and stops it.
  void runLogOnly() {
    // The assertions in this helper end just the helper and not the test that calls it. A caller
    // therefore checks the status itself afterwards, and no stop is sent if the run did not get
    // going.
    runtime->prepareStart(status);
    control(transferID, 2);
    // This step makes the primitive ready to write: the tests with an unwritable path, a full disk
    // or a refused reservation expect their error here, before the start.
    control(loggingID, 2);
    control(loggingID, kControlLoggingStart);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(waitForDone());
    control(loggingID, kControlLoggingStop);
  }

  // Shared by nearly all steps of a test, so one check can cover the several calls before it.
  // Calls that are expected to fail get a status of their own.
  tStatus2 status;
  // The runtime and the change list are bare pointers made in SetUp, which TearDown must hand back
  // to their factories.
  nQWHXT110::iRuntime* runtime = nullptr;
  nQWHXT100::iRuntimeSpecificationChangeList* list = nullptr;
  nQWMSEL200::tChannelAttributes records[kChannels];
  // By default the stream is endless and has no limit per read; a test narrows this before it
  // deploys.
  nLoggingTest::tCountingStreamSettings stream;
  tTransferStrategyPrimitiveSettings transfer;
  tLoggingPrimitiveSettings logging;
  std::uint32_t streamID = 0, transferID = 0, loggingID = 0;
};

/// The samples of a file's one raw stream, as (channel 0) values divided by 16: the sample numbers.
std::vector<std::uint32_t> sampleNumbers(const nLogTest::tLogFile& log) {
  // Sessions in the order they were written: /vdsf_raw/2 before /vdsf_raw/10.
  std::map<std::uint64_t, const nLogTest::tRawSession*> sessions;
  // The number after the last slash becomes the key, so the map sorts sessions by value: as text,
  // 10 would come before 2.
  for (const auto& [name, session] : log.raw)
    sessions[std::stoull(name.substr(name.find_last_of('/') + 1))] = &session;
  std::vector<std::uint32_t> numbers;
  for (const auto& [index, written] : sessions) {
    const nLogTest::tRawSession& session = *written;
    // A session may hold no raw stream at all, and then it adds nothing.
    if (session.streams.empty()) continue;
    const std::vector<std::uint8_t>& bytes = session.streams[0];
    // The bound ignores an incomplete sample at the end: 20 bytes yield two samples of 8 bytes,
    // and the last 4 are left out.
    for (std::size_t at = 0; at + kWidth <= bytes.size(); at += kWidth) {
      std::uint32_t first, second;
      // The bytes are copied out because a byte vector gives no right to read it through a pointer
      // to another type.
      std::memcpy(&first, bytes.data() + at, 4);
      std::memcpy(&second, bytes.data() + at + 4, 4);
      // Channel 1 is one above channel 0 in each sample, so a shift by one channel or a torn
      // sample shows here, even in tests that look just at the number of samples.
      EXPECT_EQ(second, first + 1);
      numbers.push_back(first / 16);
    }
  }
  return numbers;
}

// A missing group or channel throws from at() and fails the test, while a missing time property
// gives a zero time, which differs from each start expected here.
tSSTimeAbsolute startOf(const nLogTest::tLogFile& log, const char* channel = "ai0") {
  const auto* time = nLogTest::property<nVDSF::tVdsTime>(
      log.groups.at("Task").channels.at(channel).properties, "wf_start_time");
  return time ? tSSTimeAbsolute{time->fraction, time->seconds} : tSSTimeAbsolute{};
}

// The time of the given sample, by adding the period once for each sample before it. After 1024
// steps the fraction has gained a whole second, so after(1200) is kStart plus 1 s and 176/1024 s.
// Steps of a power of two add up without rounding.
tSSTimeAbsolute after(std::uint64_t samples) {
  tSSTimeAbsolute t = kStart;
  for (std::uint64_t i = 0; i < samples; ++i) t = t + kPeriod;
  return t;
}

TEST_F(Logging, AFiniteLogOnlyRunSpansFilesThatHoldEverySampleOnce) {
  stream.samples = 2500;
  logging._isContinuous = 0;
  logging._sampleQuantitySamplesPerChan = 2500;
  logging._samplesPerFile = 1000;
  // The dot in the folder's name is deliberate bait: cutting the file's stem at the wrong dot
  // would put data_0001 beside the folder, which the last check looks for.
  fs::path folder = nTest::home() / "data.run";
  fs::create_directories(folder);
  deploy(kLoggingModeLog, folder / "log.h5");
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  control(transferID, 2);
  control(loggingID, 2);
  control(loggingID, kControlLoggingStart);
  ASSERT_EQ(status.code, 0);
  ASSERT_TRUE(waitForDone());

  // Done means written: the files hold every sample and every start time before the run is stopped.
  // A file changes at the first read boundary at or after 1000 samples; later names have no extension.
  const struct {
    const char* name;
    // Chunks of 300 reach 900, still short of 1000, and then 1200, where the file changes. The
    // second file ends at 2400 in the same way and the third gets the remaining 100.
    std::uint32_t first, count;
  } files[] = {{"log.h5", 0, 1200}, {"log_0001", 1200, 1200}, {"log_0002", 2400, 100}};
  // Used twice, before the stop and after unreserving, so that the done action is held to its
  // promise separately from what closing the files adds.
  auto check = [&](const char* when) {
    for (const auto& [name, first, count] : files) {
      nLogTest::tLogFile log = nLogTest::readLogFile(folder / name);
      ASSERT_TRUE(log.opened) << name << when;
      EXPECT_EQ(sampleNumbers(log).size(), count) << name << when;
      EXPECT_EQ(startOf(log), after(first)) << name << when;
    }
  };
  check(" once done");
  control(loggingID, kControlLoggingStop);
  EXPECT_EQ(status.code, 0);
  runtime->unreserve(status);
  ASSERT_EQ(status.code, 0);

  check(" once closed");
  for (const auto& [name, first, count] : files) {
    nLogTest::tLogFile log = nLogTest::readLogFile(folder / name);
    ASSERT_TRUE(log.opened) << name;
    std::vector<std::uint32_t> numbers = sampleNumbers(log);
    ASSERT_EQ(numbers.size(), count) << name;
    // The count alone would miss a repeated sample that hides a lost one, so each number is
    // compared.
    for (std::uint32_t i = 0; i < count; ++i) ASSERT_EQ(numbers[i], first + i) << name;
    EXPECT_EQ(startOf(log), after(first)) << name;
    EXPECT_EQ(startOf(log, "ai1"), after(first)) << name;
    EXPECT_EQ(
        *nLogTest::property<double>(log.groups.at("Task").channels.at("ai0").properties, "wf_increment"),
        1.0 / 1024);
  }
  // The run ends inside the third file, so no fourth one may be left behind, not even an empty
  // one.
  EXPECT_FALSE(fs::exists(folder / "log_0003"));
  EXPECT_FALSE(fs::exists(nTest::home() / "data_0001")) << "the stem is cut in the folder's name";
}

TEST_F(Logging, ReadsThatTimeOutStillLogEverySampleOnce) {
  stream.samples = 1000;
  // Each chunk of 300 now takes several reads, since one gives at most 70 samples and reports a
  // shortfall.
  stream.perRead = 70;
  logging._sampleQuantitySamplesPerChan = 1000;
  logging._samplesPerFile = 400;
  fs::path path = nTest::home() / "short.h5";
  deploy(kLoggingModeLog, path);
  runLogOnly();
  // The codes of the short reads stay inside the run and must not surface in the status of the
  // controls or the stop.
  EXPECT_EQ(status.code, 0);
  runtime->unreserve(status);
  // Chunks of 300 samples: a file changes only between chunks, after it holds 400 or more.
  const struct {
    const char* name;
    // The first file has 300 after one chunk, below 400, and changes at 600. The second holds 300
    // and then the last 100, so it reaches 400 just as the run ends and no third file follows.
    std::uint32_t count;
  } files[] = {{"short.h5", 600}, {"short_0001", 400}};
  std::vector<std::uint32_t> all;
  for (const auto& [name, count] : files) {
    nLogTest::tLogFile log = nLogTest::readLogFile(nTest::home() / name);
    ASSERT_TRUE(log.opened) << name;
    std::vector<std::uint32_t> numbers = sampleNumbers(log);
    EXPECT_EQ(numbers.size(), count) << name;
    // The samples gathered so far give the sample at which this file must begin: 0, then 600.
    EXPECT_EQ(startOf(log), after(all.size())) << name;
    all.insert(all.end(), numbers.begin(), numbers.end());
  }
  EXPECT_FALSE(fs::exists(nTest::home() / "short_0002"));
  ASSERT_EQ(all.size(), 1000u);
  for (std::uint32_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], i);
}

TEST_F(Logging, ControlRequestsDuringALogOnlyRunKeepEverySampleAtMostOnceAndInOrder) {
  logging._isContinuous = 1;
  const fs::path first = nTest::home() / "live.h5", second = nTest::home() / "next.h5";
  deploy(kLoggingModeLog, first);
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  control(transferID, 2);
  control(loggingID, 2);
  control(loggingID, kControlLoggingStart);
  // The worker reads on while the requests come.
  for (int round = 0; round < 5; ++round) {
    // Samples that pass during a pause may be missing from the file, which is why the final check
    // asks for rising numbers and not for consecutive ones.
    control(loggingID, kControlLoggingPause);
    control(loggingID, kControlLoggingResume);
  }
  nQWHXT100::tGrowableControlParameterBlock path;
  path.writeWideString(second.u16string(), status);
  // The new path is sent first and the request to change files second; in log-and-read mode the
  // request is refused without a path, as a later test shows.
  runtime->execute(tControlOperation{loggingID, kControlLoggingNewFilePath}, &path, nullptr, status);
  control(loggingID, kControlLoggingNewFile);
  control(loggingID, kControlLoggingStop);
  runtime->unreserve(status);
  ASSERT_EQ(status.code, 0);

  std::vector<std::uint32_t> all = sampleNumbers(nLogTest::readLogFile(first));
  // The stop follows at once, so the worker may not have reached the second file; its absence is
  // no failure.
  if (fs::exists(second)) {
    std::vector<std::uint32_t> later = sampleNumbers(nLogTest::readLogFile(second));
    all.insert(all.end(), later.begin(), later.end());
  }
  // A strict comparison rules out repeated samples as well as reordered ones, both within a file
  // and across the change of files.
  for (std::size_t i = 1; i < all.size(); ++i) ASSERT_LT(all[i - 1], all[i]) << i;
}

/// Waits up to a minute for `file` to be made.
bool appears(const fs::path& file) {
  // That the file exists says only that the worker has reached it, not that its samples are
  // complete; callers read its content after the run has been stopped.
  for (int tries = 0; !fs::exists(file); ++tries) {
    if (tries == 60'000) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(Logging, ALogOnlyRunAfterARunAddsToItsFilesAndAPathGivenMeanwhileIsOpenedAnew) {
  // The worker opens a file at every chunk while the new path comes: the spanned files that the earlier run
  // wrote must keep its samples, and the file of the path given must be made anew, whatever it held.
  logging._isContinuous = 1;
  // With the file limit equal to the chunk size of 300, each full chunk fills a file and the
  // worker is opening new ones nearly all the time.
  logging._samplesPerFile = logging._chunkSizeInSamples;
  const fs::path folder = nTest::home() / "runs";
  fs::create_directories(folder);
  // Each run ends by unreserving, so that the files can be read afterwards; the second run needs a
  // new reserve first.
  auto logOnlyRun = [&](const std::function<void()>& during) {
    runtime->prepareStart(status);
    control(transferID, 2);
    control(loggingID, 2);
    control(loggingID, kControlLoggingStart);
    during();
    control(loggingID, kControlLoggingStop);
    runtime->unreserve(status);
  };
  deploy(kLoggingModeLog, folder / "log.h5");
  // Waiting for log_0003 makes sure that the first run leaves several spanned files for the second
  // one to come back to.
  logOnlyRun([&] { EXPECT_TRUE(appears(folder / "log_0003")); });
  ASSERT_EQ(status.code, 0) << status.code;
  std::map<fs::path, std::vector<std::uint32_t>> earlier;
  // Keeps each file's samples as the first run left them, for the comparison after the second run.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    earlier[entry.path()] = sampleNumbers(nLogTest::readLogFile(entry.path()));
  // A file at the new path, as an earlier run could have left it.
  fs::copy_file(folder / "log.h5", folder / "next.h5");

  runtime->reserve(status);
  logOnlyRun([&] {
    // The worker is well into its files when the path comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    nQWHXT100::tGrowableControlParameterBlock path;
    path.writeWideString((folder / "next.h5").u16string(), status);
    runtime->execute(tControlOperation{loggingID, kControlLoggingNewFilePath}, &path, nullptr, status);
    // Once next_0001 exists, the worker has moved on from next.h5, so the file under test has
    // received its chunk.
    EXPECT_TRUE(appears(folder / "next_0001"));
  });
  ASSERT_EQ(status.code, 0) << status.code;

  for (const auto& [file, numbers] : earlier) {
    const std::vector<std::uint32_t> now = sampleNumbers(nLogTest::readLogFile(file));
    // The size is asserted first because std::equal takes its length from the earlier samples and
    // would read past the end of a shorter list.
    ASSERT_GE(now.size(), numbers.size()) << file;
    // The earlier samples must be the beginning of what the file holds now; anything the second
    // run added comes after them.
    EXPECT_TRUE(std::equal(numbers.begin(), numbers.end(), now.begin())) << file << " lost the earlier run";
  }
  EXPECT_EQ(nLogTest::readLogFile(folder / "log.h5").raw.size(), 2u) << "the later run adds to the file";
  const nLogTest::tLogFile next = nLogTest::readLogFile(folder / "next.h5");
  ASSERT_TRUE(next.opened);
  // One session alone proves little, because the copied file also had one. The next check, that
  // its first sample is later than the first run's, shows that the old content is gone.
  EXPECT_EQ(next.raw.size(), 1u) << "the file of the path given is made anew";
  const std::vector<std::uint32_t> numbers = sampleNumbers(next);
  ASSERT_FALSE(numbers.empty());
  EXPECT_GT(numbers.front(), earlier.at(folder / "log.h5").back()) << "the later run's samples";
}

TEST_F(Logging, ALogOnlyTaskRefusesReads) {
  stream.samples = 100;
  logging._sampleQuantitySamplesPerChan = 100;
  deploy(kLoggingModeLog, nTest::home() / "refuse.h5");
  auto* reader = face<iInputTransferStrategy>(kControlGetTransferStrategy);
  ASSERT_NE(reader, nullptr);
  std::vector<std::uint8_t> into(100 * kWidth);
  tStatus2 read;
  // Reading is refused as soon as the task is reserved; no run is needed. The refusal returns zero
  // samples and its code goes to a separate status.
  EXPECT_EQ(reader->readUnscaled(100, into.data(), nullptr, read), 0u);
  EXPECT_EQ(read.code, -201301);
  EXPECT_EQ(nLogTest::usagesOf(read), (std::vector<std::int32_t>{43, 83, 197}));
  // The control returns an iTransferController, so face() is asked for just that type, and the
  // dynamic_cast then finds the derived interface with a proper adjustment.
  auto* controller = dynamic_cast<iBufferInputStreamTransferController*>(
      face<iTransferController>(kControlGetTransferController));
  ASSERT_NE(controller, nullptr);
  tStatus2 moved;
  controller->setOffset(-10, moved);
  EXPECT_EQ(moved.code, -201300);
}

TEST_F(Logging, InLogAndReadModeTheFileHoldsWhatTheCallerRead) {
  fs::path path = nTest::home() / "read.h5";
  logging._isContinuous = 1;
  deploy(kLoggingModeLogAndRead, path);
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  control(transferID, 2);
  control(loggingID, 2);
  control(loggingID, kControlLoggingStart);
  auto* reader = face<iInputTransferStrategy>(kControlGetTransferStrategy);
  ASSERT_NE(reader, nullptr);
  std::vector<std::uint32_t> read;
  // The sizes lie above, below and far below the chunk size and add up to 1450 samples, so the
  // file must follow the caller's reads whatever their length.
  for (std::uint32_t count : {700u, 1u, 299u, 450u}) {
    std::vector<std::uint32_t> values(count * kChannels);
    EXPECT_EQ(reader->readUnscaled(count, values.data(), nullptr, status), count);
    read.insert(read.end(), values.begin(), values.end());
  }
  control(loggingID, kControlLoggingStop);
  runtime->unreserve(status);
  ASSERT_EQ(status.code, 0);

  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  const std::vector<std::uint8_t>& bytes = log.raw.begin()->second.streams.at(0);
  // 1450 samples of 8 bytes make 11600 bytes. The assertion also keeps the comparison below within
  // both buffers.
  ASSERT_EQ(bytes.size(), read.size() * 4);
  EXPECT_EQ(std::memcmp(bytes.data(), read.data(), bytes.size()), 0);
  EXPECT_EQ(startOf(log), kStart);
}

TEST_F(Logging, InLogAndReadModeSpannedFilesFollowANewFolder) {
  logging._isContinuous = 1;
  // Unlike in log-only mode, files change at exactly 1000 samples here, even within a read: the
  // fourth read covers samples 900 to 1199 and is split between two files.
  logging._samplesPerFile = 1000;
  deploy(kLoggingModeLogAndRead, nTest::home() / "read.h5");
  fs::create_directories(nTest::home() / "other");
  runtime->prepareStart(status);
  control(loggingID, 2);
  auto* reader = face<iInputTransferStrategy>(kControlGetTransferStrategy);
  ASSERT_NE(reader, nullptr);
  std::vector<std::uint32_t> values(300 * kChannels);
  for (int i = 0; i < 11; ++i) {
    // Eight reads have delivered 2400 samples by now, so the file that starts at sample 2000 is
    // open and goes on to its 1000 samples.
    if (i == 8) {
      // During the third file: later files go to another folder and keep counting.
      nQWHXT100::tGrowableControlParameterBlock path;
      // The slash at the end makes the path name a folder, so the files keep their stem and their
      // count: the next one is other/read_0003.
      path.writeWideString((nTest::home() / "other").u16string() + u"/", status);
      runtime->execute(tControlOperation{loggingID, kControlLoggingNewFilePath}, &path, nullptr, status);
    }
    EXPECT_EQ(reader->readUnscaled(300, values.data(), nullptr, status), 300u);
  }
  control(loggingID, kControlLoggingStop);
  runtime->unreserve(status);
  ASSERT_EQ(status.code, 0);

  const struct {
    fs::path path;
    // Eleven reads of 300 give 3300 samples, which leaves 300 for the file in the new folder.
    std::uint32_t first, count;
  } files[] = {{nTest::home() / "read.h5", 0, 1000},
               {nTest::home() / "read_0001", 1000, 1000},
               {nTest::home() / "read_0002", 2000, 1000},
               {nTest::home() / "other" / "read_0003", 3000, 300}};
  for (const auto& [path, first, count] : files) {
    nLogTest::tLogFile log = nLogTest::readLogFile(path);
    ASSERT_TRUE(log.opened) << path;
    std::vector<std::uint32_t> numbers = sampleNumbers(log);
    ASSERT_EQ(numbers.size(), count) << path;
    EXPECT_EQ(numbers.front(), first) << path;
    EXPECT_EQ(startOf(log), after(first)) << path;
  }
}

TEST_F(Logging, InLogAndReadModeANewFileNeedsItsPathFirst) {
  logging._isContinuous = 1;
  fs::path first = nTest::home() / "first.h5", second = nTest::home() / "second.h5";
  deploy(kLoggingModeLogAndRead, first);
  runtime->prepareStart(status);
  control(loggingID, 2);
  auto* reader = face<iInputTransferStrategy>(kControlGetTransferStrategy);
  ASSERT_NE(reader, nullptr);
  tStatus2 early;
  // No path has been given yet, so the request fails, with its own status to keep the shared one
  // at zero.
  control(loggingID, kControlLoggingNewFile, early);
  EXPECT_EQ(early.code, -229601);

  std::vector<std::uint32_t> values(100 * kChannels);
  EXPECT_EQ(reader->readUnscaled(100, values.data(), nullptr, status), 100u);
  nQWHXT100::tGrowableControlParameterBlock path;
  path.writeWideString(second.u16string(), status);
  runtime->execute(tControlOperation{loggingID, kControlLoggingNewFilePath}, &path, nullptr, status);
  tStatus2 pending;
  // Between the new path and the request for the new file, a read still delivers its samples but
  // reports a code, as these samples are not logged.
  EXPECT_EQ(reader->readUnscaled(100, values.data(), nullptr, pending), 100u);
  EXPECT_EQ(pending.code, -201403);
  EXPECT_EQ(values[0], 100u * 16) << "the caller still gets the samples";
  control(loggingID, kControlLoggingNewFile);
  EXPECT_EQ(reader->readUnscaled(100, values.data(), nullptr, status), 100u);
  control(loggingID, kControlLoggingStop);
  runtime->unreserve(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(sampleNumbers(nLogTest::readLogFile(first)).size(), 100u);
  std::vector<std::uint32_t> later = sampleNumbers(nLogTest::readLogFile(second));
  // Samples 0 to 99 are in the first file and 200 to 299 in the second; 100 to 199, read in
  // between, are in neither.
  ASSERT_EQ(later.size(), 100u);
  EXPECT_EQ(later.front(), 200u);
}

TEST_F(Logging, EveryStartEndsInAFinishedPhaseHoweverSoonTheStopComes) {
  logging._isContinuous = 1;
  deploy(kLoggingModeLog, nTest::home() / "quick.h5");
  ASSERT_EQ(status.code, 0);
  // The runs follow each other within one reservation, and each one waits for its own done action.
  // Were one missing, the wait would fail; a leftover one would be taken for the next run's.
  for (int run = 0; run < 20; ++run) {
    runtime->prepareStart(status);
    control(transferID, 2);
    control(loggingID, 2);
    control(loggingID, kControlLoggingStart);
    control(loggingID, kControlLoggingStop);
    ASSERT_EQ(status.code, 0) << run;
    // The wait comes after the stop here, so the done action must be sent even if the stop
    // overtook the worker.
    ASSERT_TRUE(waitForDone()) << run;
  }
  runtime->unreserve(status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Logging, AShortRawReadOfSeveralStreamsIsCompactedAsWithoutLogging) {
  stream.perRead = 70;
  // A second settings object is needed because add() writes the primitive ID into the one it is
  // given. The copy takes over the limit of 70.
  nLoggingTest::tCountingStreamSettings other = stream;
  std::uint32_t firstID = add(stream, "nLoggingTest::tCountingStreamSupervisor");
  std::uint32_t secondID = add(other, "nLoggingTest::tCountingStreamSupervisor");
  // deploy() links just one stream, so this test wires the primitives itself, with one width for
  // each stream in both settings.
  transfer._streamPrimitiveIDs = {firstID, secondID};
  transfer._bytesPerSample = {kWidth, kWidth};
  transferID = add(transfer, "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor");
  logging._bytesPerSample = {kWidth, kWidth};
  logging._transferStrategyPrimitiveID = transferID;
  logging._loggingMode = kLoggingModeLogAndRead;
  logging._isContinuous = 1;
  logging._filePath = (nTest::home() / "two.h5").u16string();
  loggingID = add(logging, "nQWMSRL100::tLoggingPrimitiveSupervisor");
  runtime->applyChangeList(*list, status);
  runtime->reserve(status);
  runtime->prepareStart(status);
  control(loggingID, 2);
  ASSERT_EQ(status.code, 0);
  auto* reader = face<iInputTransferStrategy>(kControlGetTransferStrategy);
  // The room is for 100 samples from each stream. Uncompacted, the second block would begin at
  // value 200; after a read of 70 it must begin at 70 × 2 = 140. The filler makes places that were
  // not written stand out.
  std::vector<std::uint32_t> values(2 * 100 * kChannels, 0xFFFFFFFF);
  tStatus2 read;
  ASSERT_EQ(reader->readUnscaled(100, values.data(), nullptr, read), 70u);
  // Block 1 follows block 0 directly: both hold samples 0 to 69.
  for (std::uint32_t block = 0; block < 2; ++block)
    for (std::uint32_t k = 0; k < 70; ++k) ASSERT_EQ(values[(block * 70 + k) * kChannels], k * 16) << block;
}

TEST_F(Logging, AMaskedReadOfSeveralStreamsAsksTheChannelsForTheirBytes) {
  nLoggingTest::tCountingStreamSettings other = stream;
  std::uint32_t firstID = add(stream, "nLoggingTest::tCountingStreamSupervisor");
  std::uint32_t secondID = add(other, "nLoggingTest::tCountingStreamSupervisor");
  transfer._streamPrimitiveIDs = {firstID, secondID};
  transfer._bytesPerSample = {kWidth, kWidth};
  transfer._useDataMask = 1;
  transferID = add(transfer, "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor");
  // The first channel lies in the first stream, the second in the second.
  logging._scalers[1] =
      tScaler(tScalerFactory::createInputFormatChangingScaler(kDataTypeU32, 1, 4, 32, status), status);
  // The second scaler now points to stream 1 at byte 4, so each stream has one channel in use and
  // one that nobody needs.
  logging._bytesPerSample = {kWidth, kWidth};
  logging._transferStrategyPrimitiveID = transferID;
  logging._loggingMode = kLoggingModeLogAndRead;
  logging._isContinuous = 1;
  logging._filePath = (nTest::home() / "masked.h5").u16string();
  loggingID = add(logging, "nQWMSRL100::tLoggingPrimitiveSupervisor");
  runtime->applyChangeList(*list, status);
  runtime->reserve(status);
  runtime->prepareStart(status);
  control(loggingID, 2);
  ASSERT_EQ(status.code, 0);
  auto* reader = face<iInputTransferStrategy>(kControlGetTransferStrategy);
  std::vector<std::uint32_t> values(2 * 10 * kChannels);
  // The list is shared by the whole program, so masks from earlier reads have to go before the
  // read under test.
  nLoggingTest::masksGiven.clear();
  EXPECT_EQ(reader->readUnscaled(10, values.data(), nullptr, status), 10u);
  ASSERT_EQ(status.code, 0);
  // Stream 0 is asked for bytes 0 to 3 of its sample and stream 1 for bytes 4 to 7. The comparison
  // also demands exactly one masked read from each stream, in stream order.
  const std::vector<std::vector<std::uint8_t>> expected = {{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
                                                           {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(nLoggingTest::masksGiven, expected);
}

TEST_F(Logging, AFullDiskEndsTheRunWithTheWritersError) {
  stream.samples = 100;
  logging._sampleQuantitySamplesPerChan = 100;
  // On Linux a write to this device fails as if the disk were full. Reserving the task still
  // succeeds; the error comes with the preparation.
  deploy(kLoggingModeLog, "/dev/full");
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  control(loggingID, 2);
  EXPECT_EQ(status.code, -201305);
}

TEST_F(Logging, AReservationTheDiskRefusesLeavesThePreparationWhenNotRequired) {
  // More room than any disk has, for a continuous task: its file space is reserved before the run.
  logging._isContinuous = 1;
  // 2^50 samples of 8 bytes are 2^53 bytes, or 8 PiB.
  logging._preallocationSizeInSamples = std::uint64_t(1) << 50;
  deploy(kLoggingModeLog, nTest::home() / "reserved.h5");
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  control(loggingID, 2);
  EXPECT_EQ(status.code, 0) << "a reservation that is not required may fail";
  runtime->unreserve(status);
}

TEST_F(Logging, ARequiredReservationTheDiskRefusesFailsThePreparation) {
  logging._isContinuous = 1;
  logging._preallocationSizeInSamples = std::uint64_t(1) << 50;
  // The one setting that differs from the test before: with it, the same refused reservation
  // becomes an error of the preparation.
  logging._isPreallocationRequired = 1;
  deploy(kLoggingModeLog, nTest::home() / "required.h5");
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  tStatus2 prepared;
  control(loggingID, 2, prepared);
  EXPECT_EQ(prepared.code, -201305);
}

/// A log-only run of a million samples in a process whose files may not grow beyond 3 MiB: the disk is
/// full in the middle of the run. Sends the code of the stop, or of the step that failed before it.
QW_CHILD_ROLE(logUntilTheDiskIsFull) {
  // The return codes 2 and 3 tell a wrong call and a limit that could not be set from a finished
  // run, for which the parent expects 0.
  if (channel.arguments().size() != 1) return 2;
  // The fixture is driven by hand here, outside the test runner. TestBody has to be defined for
  // the class to be instantiated, and the using lines make the protected members reachable.
  struct tRun final : Logging {
    void TestBody() override {}
    using Logging::deploy;
    using Logging::logging;
    using Logging::runLogOnly;
    using Logging::SetUp;
    using Logging::status;
    using Logging::stream;
    using Logging::TearDown;
  } run;
  // The samples alone take 1,000,000 × 8 = 8,000,000 bytes against a limit of 3,145,728, so the
  // file cannot be completed.
  if (!nLogTest::limitFileSizes(3 << 20)) return 3;
  run.SetUp();
  run.stream.samples = 1'000'000;
  run.logging._isContinuous = 0;
  run.logging._sampleQuantitySamplesPerChan = 1'000'000;
  run.deploy(kLoggingModeLog, fs::path(channel.arguments()[0]));
  if (run.status.code == 0) run.runLogOnly();
  // The code is sent before TearDown, so the parent gets it whatever happens while cleaning up.
  channel.send(std::to_string(run.status.code));
  run.TearDown();
  nLogTest::endAfterAFullDisk();
}

TEST(LogFile, ADiskThatFillsDuringTheRunEndsItWithTheWritersError) {
  nTest::tChild child("logUntilTheDiskIsFull", {(nTest::home() / "full.h5").string()});
  EXPECT_EQ(child.receive(), "-201305");
  EXPECT_EQ(child.wait(), 0);
  // The file opens as it is and holds the samples written before the disk was full.
  const nLogTest::tLogFile log = nLogTest::readLogFile(nTest::home() / "full.h5");
  ASSERT_TRUE(log.opened);
  ASSERT_EQ(log.raw.size(), 1u);
  const std::size_t kept = log.raw.begin()->second.streams.at(0).size();
  // The size must be above zero and below the full 8,000,000 bytes; where exactly the writing
  // broke off is left open.
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, 1'000'000u * kWidth);
}

TEST_F(Logging, AnUnwritablePathEndsTheRunWithTheWritersError) {
  stream.samples = 100;
  logging._sampleQuantitySamplesPerChan = 100;
  // The temporary stream is destroyed at the end of this statement, so the file exists and is
  // closed before its name is used as a folder.
  std::ofstream(nTest::home() / "file") << "a file, not a folder";
  deploy(kLoggingModeLog, nTest::home() / "file" / "x.h5");
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  control(loggingID, 2);
  EXPECT_EQ(status.code, -201304);
  // A run started all the same cannot write: its stop reports the failure, never success.
  tStatus2 started;
  // The shared status already holds the error of the preparation, so the start and the stop get
  // fresh ones that show what they report themselves.
  control(loggingID, kControlLoggingStart, started);
  ASSERT_EQ(started.code, 0);
  // Even a run that cannot write has to send its done action, or a caller waiting for it would
  // hang.
  ASSERT_TRUE(waitForDone());
  tStatus2 stopped;
  control(loggingID, kControlLoggingStop, stopped);
  EXPECT_TRUE(stopped.isFatal()) << stopped.code;
  // Without a new preparation, a new start ends at once and its stop reports the same failure.
  tStatus2 again, stoppedAgain;
  control(loggingID, kControlLoggingStart, again);
  // This stop does not wait for a done action, and it must give the same code as the first stop.
  control(loggingID, kControlLoggingStop, stoppedAgain);
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(stoppedAgain.code, stopped.code);
}

/// Writes three flushed blocks of 100 samples, then records that no flush has written yet, and waits for
/// the parent to kill it.
QW_CHILD_ROLE(writeUntilKilled) {
  // Builds the same channel description as the fixture but uses the writer directly, with no
  // runtime or worker, so the child knows exactly which flushes have finished when it reports.
  if (channel.arguments().size() != 1) return 2;
  const std::u16string path = fs::path(channel.arguments()[0]).u16string();
  tStatus2 own;
  nQWKVRF100::buildVdsfLibraryPath(nQWKVRF100::vdsfLibraryPath(), nQWKVRF100::kOsKindDesktop);
  nQWMSEL200::tChannelAttributes records[kChannels];
  std::vector<tScaler> scalers;
  std::vector<std::uint64_t> addresses;
  for (std::uint32_t c = 0; c < kChannels; ++c) {
    records[c].type = nQWMSEL200::kRecordAnalog;
    records[c].channelName = "ai" + std::to_string(c);
    scalers.emplace_back(tScalerFactory::createInputFormatChangingScaler(kDataTypeU32, 0, 4 * c, 32, own),
                         own);
    addresses.push_back(reinterpret_cast<std::uintptr_t>(&records[c]));
  }
  std::vector<std::uint32_t> widths{kWidth};
  std::uint32_t operation = 15847;
  std::u16string group = u"Task";
  nQWMSEL200::tVdsfWriter writer(widths, scalers, addresses, operation, group, 1, own);
  writer.open(path, own);
  writer.writeChannelLayout(100, 1, 0, 1, own);
  std::vector<std::uint32_t> block(100 * kChannels);
  for (std::uint32_t round = 0; round < 3; ++round) {
    // Values run from round × 1000 over 200 places, so the last block holds 2000 to 2199. They do
    // not follow the counting stream's scheme, which is why the parent does not use sampleNumbers.
    for (std::uint32_t i = 0; i < block.size(); ++i) block[i] = round * 1000 + i;
    const std::uint8_t* blocks[] = {reinterpret_cast<const std::uint8_t*>(block.data())};
    // One pointer and one size for each stream: 100 samples of 8 bytes are 800 bytes.
    writer.flushRawData(blocks, {100 * kWidth}, 100 * kWidth, 0, own);
  }
  // No flush follows this layout, so the parent must find no trace of it in the file.
  writer.writeChannelLayout(100, 1, 0, 0, own);
  channel.send(own.code == 0 ? "flushed" : "failed " + std::to_string(own.code));
  // Blocks here so that the kill comes between two flushes; returning 3 would show the parent that
  // the child was not killed.
  channel.receive();
  return 3;
}

TEST(LogFile, AFileWhoseWriterWasKilledBetweenTwoFlushesHoldsAllThatWasFlushed) {
  fs::path path = nTest::home() / "killed.h5";
  nTest::tChild child("writeUntilKilled", {path.string()});
  ASSERT_EQ(child.receive(), "flushed");
  child.kill();
  // A death by signal is reported as 128 plus the signal's number, 137 for SIGKILL.
  ASSERT_EQ(child.wait(), 128 + SIGKILL);
  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  ASSERT_TRUE(log.opened);
  ASSERT_EQ(log.raw.size(), 1u) << "the records of the layout after the last flush are not in the file";
  const std::vector<std::uint8_t>& bytes = log.raw.begin()->second.streams.at(0);
  // Three blocks of 800 bytes, 2400 in all.
  ASSERT_EQ(bytes.size(), 3u * 100 * kWidth);
  std::uint32_t last;
  std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
  // The last value is 2000 + 200 - 1 = 2199. It belongs to channel 1, so the scaled values of ai1
  // must end with the same number.
  EXPECT_EQ(last, 2000u + 100 * kChannels - 1);
  EXPECT_EQ(log.groupNames(), std::vector<std::string>{"Task"});
  EXPECT_EQ(nLogTest::scaledValues(log, "Task", "ai1").back(), 2000.0 + 100 * kChannels - 1);
}

TEST(LoggingWriteSize, FollowsTheSectorSize) {
  // Row 1: 1000 is no multiple of 512 and is required, so it stays, with an error that suggests
  // 1024. Row 2: it is rounded down to 512, and the warning suggests 12288, which is 10000 rounded
  // up to a multiple of 512 × 8. Row 4 keeps 1000 without a code. Rows 3 and 5 are halved twice
  // and once. Row 6 is not halved, as 10000000 / 2097152 is about 4.77.
  const struct {
    std::uint64_t writeSize, alignment;
    std::uint32_t required, continuous, adjustable;
    std::uint64_t buffer;
    std::uint32_t width;
    std::uint64_t expected;
    std::int32_t code;
    std::uint64_t suggested;
  } cases[] = {
      {1000, 512, 1, 0, 1, 10000, 8, 1000, -201382, 1024},
      {1000, 512, 0, 1, 1, 10000, 8, 512, 200052, 12288},
      {4194304, 512, 0, 0, 1, 16777216, 8, 1048576, 0, 0},
      {1000, 512, 0, 0, 1, 10000, 8, 1000, 0, 0},
      {3000000, 1000, 0, 0, 1, 3000000, 8, 1500000, 0, 0},
      {4194304, 512, 0, 0, 1, 10000000, 8, 4194304, 0, 0},  // the buffer holds no whole number of halves
  };
  for (const auto& c : cases) {
    tStatus2 status;
    EXPECT_EQ(tLoggingPrimitiveSupervisor::adjustWriteSize(c.writeSize, c.alignment, c.required, c.continuous,
                                                           c.adjustable, c.buffer, c.width, status),
              c.expected)
        << c.writeSize;
    EXPECT_EQ(status.code, c.code) << c.writeSize;
    // The error names the write size, the warning the buffer size, and both the value to choose.
    if (c.code == -201382) {
      EXPECT_EQ(nLogTest::usagesOf(status), (std::vector<std::int32_t>{244, 112}));
      EXPECT_EQ(nLogTest::itemValues<std::uint64_t>(status, 0), std::vector<std::uint64_t>{c.writeSize});
    } else if (c.code == 200052) {
      EXPECT_EQ(nLogTest::usagesOf(status), (std::vector<std::int32_t>{220, 112}));
      EXPECT_EQ(nLogTest::itemValues<std::uint64_t>(status, 0), std::vector<std::uint64_t>{c.buffer});
    }
    // Rows with code 0 carry no report items, so their suggested value of 0 is just a filler that
    // is not compared.
    if (c.code != 0) {
      EXPECT_EQ(nLogTest::itemValues<std::uint64_t>(status, 1), std::vector<std::uint64_t>{c.suggested})
          << c.writeSize;
    }
  }
}

}  // namespace
