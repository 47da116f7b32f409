/*
 * Calls a stream of the kernel environment from the user environment, through a proxy that finds
 * its dispatcher by name, and checks that samples, timing attributes and errors make the crossing.
 * The fixture deploys one fake stream, a dispatcher and a proxy for each direction, and hands the
 * tests the proxies' streams. The fake stream keeps its state in static members, so the tests
 * steer and inspect it without holding the object that the runtime made. Other tests take the
 * proxy supervisor, its settings and the read values on their own. The last one compares a
 * simulated stream read through a proxy with the same stream read directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qwkpwu/classes.h"
#include "qwkpwu/runtime.h"
#include "qwkvra/usages.h"
#include "qwmsl/classes.h"
#include "qwmsrl/classes.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/readValues/tRecordReadRequest.h"
#include "qwmsrl/readValues/tStreamAttributes.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwobku/objectStreams.h"
#include "qwsdxu/classes.h"
#include "qwzysl/byteStreams.h"

namespace nProxyTest {

using nQWSDX100::tStatus2;

/// A kernel-side input stream that counts up from 100 and reports t0 and dt, and an output stream that
/// keeps what it is given; both fail with a status the tests choose.
class tKernelStreams final : public nQWHXT100::tPrimitiveSupervisorBase,
                             public nQWMSRL100::iInputStreamPrimitiveSupervisor,
                             public nQWMSRL100::iOutputStreamPrimitiveSupervisor,
                             public nQWMSRL100::iInputStream,
                             public nQWMSRL100::iOutputStream {
  QW_CLASS(tKernelStreams, nQWHXT100::tPrimitiveSupervisorBase, nQWMSRL100::iInputStreamPrimitiveSupervisor,
           nQWMSRL100::iOutputStreamPrimitiveSupervisor, nQWMSRL100::iInputStream, nQWMSRL100::iOutputStream)
 public:
  // One object is supervisor and stream at once, so both getters hand out this. The pointer is
  // good for as long as the runtime keeps the supervisor.
  nQWMSRL100::iInputStream* getInputStream(tStatus2&) override { return this; }
  nQWMSRL100::iOutputStream* getOutputStream(tStatus2&) override { return this; }
  std::uint32_t read(std::uint32_t samples, std::uint32_t timeout, void* destination, const void*,
                     nQWMSRL100::iStreamAttributes* attributes, tStatus2& status) override {
    // Recorded before the failure check, so a failing read also leaves its time-out here.
    lastTimeout = timeout;
    // The comma expression raises the status first and then yields 0. A failing read therefore
    // reports no samples, leaves the destination alone and does not advance the counter.
    if (failWith) return nQWKVRF100::raise(status, failWith, {{kUsageAttribute, 6410}}), 0;
    auto* values = static_cast<std::uint32_t*>(destination);
    // The counter runs on between calls: after a reset a read of 4 gives 100 to 103, and the next
    // read starts at 104. The destination must have room for that many 32-bit words.
    for (std::uint32_t i = 0; i < samples; ++i) values[i] = next++;
    // Attributes are optional, and a null pointer skips the timing. The braces put the fraction
    // first and the seconds second, so {7, 42} reads back as 42 seconds and fraction 7.
    if (attributes) {
      attributes->setT0({7, 42}, status);
      attributes->setDT({1u << 20, 0}, status);
    }
    return samples;
  }
  std::uint32_t write(std::uint32_t samples, std::uint32_t, const void* source, const void*,
                      tStatus2& status) override {
    if (failWith) return nQWKVRF100::raise(status, failWith), 0;
    const auto* values = static_cast<const std::uint32_t*>(source);
    // Appends rather than replaces, so the order and number of the write calls can be checked from
    // one vector.
    written.insert(written.end(), values, values + samples);
    return samples;
  }
  // A fixed, recognisable answer that depends on neither the samples nor failWith.
  std::uint32_t getAvailableSamples(tStatus2&) override { return 77; }

  // Static, because the runtime creates the object by class name and the tests have no instance to
  // set up. Zero means success; another value is raised as the status code of reads and writes.
  static inline std::int32_t failWith = 0;
  static inline std::uint32_t next = 100;
  // The fixture does not reset this one, so look at it only after a read in the same test.
  static inline std::uint32_t lastTimeout = 0;
  static inline std::vector<std::uint32_t> written;
};

QW_DEFINE_CLASS(tKernelStreams);

}  // namespace nProxyTest

namespace {

using namespace nQWMSRL100;
using nProxyTest::tKernelStreams;

// The string is the name by which the change list in SetUp asks for the class, so the two must
// agree letter for letter.
constexpr nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tKernelStreams>("nProxyTest::tKernelStreams")};

// Brings the libraries up for one test and takes them down in the reverse order. Declare it before
// whatever uses the runtime, so that it is destroyed last.
class tStarted {
 public:
  tStarted() {
    nQWSDX100::startUp();
    nQWHXT100::startUp();
    nQWMSL100::startUp();
    nQWMSRL100::startUp();
    nQWOBK100::enroll(kTestClasses);
  }
  ~tStarted() {
    // The test class was enrolled last, on top of the started libraries, so it is withdrawn before
    // the first of them shuts down.
    nQWOBK100::withdraw(kTestClasses);
    nQWMSRL100::shutDown();
    nQWMSL100::shutDown();
    nQWHXT100::shutDown();
    nQWSDX100::shutDown();
  }
};

/// A stream in the kernel environment behind its dispatcher, and the user-mode proxy of each direction,
/// all deployed by class name on the real runtime and reserved.
class KernelProxy : public testing::Test {
 protected:
  void SetUp() override {
    // The static state outlives a test. Without this reset a test would see the failure code, the
    // counter or the written samples of the one before it.
    tKernelStreams::failWith = 0;
    tKernelStreams::next = 100;
    tKernelStreams::written.clear();
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
    auto* list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
    nQWHXT100::tEnvironmentID kernel(2, nullptr), user(1, nullptr);
    std::uint32_t streamID = 0, inDispatcher = 0, outDispatcher = 0;
    runtime->allocatePrimitiveID(kernel, streamID, status);
    runtime->allocatePrimitiveID(kernel, inDispatcher, status);
    runtime->allocatePrimitiveID(kernel, outDispatcher, status);
    runtime->allocatePrimitiveID(user, inProxyID, status);
    runtime->allocatePrimitiveID(user, outProxyID, status);
    tUserKernelProxyPrimitiveSettings stream(streamID, nQWHXT100::kNoPrimitiveID, "", status);
    // A dispatcher and its proxy are matched by the linked stream ID and the dispatcher name
    // together. Both directions link to the same stream, so the names have to differ for each
    // proxy to find the dispatcher of its own direction.
    tUserKernelProxyPrimitiveSettings inServe(inDispatcher, streamID, "proxied input", status);
    tUserKernelProxyPrimitiveSettings outServe(outDispatcher, streamID, "proxied output", status);
    tUserKernelProxyPrimitiveSettings inProxy(inProxyID, streamID, "proxied input", status);
    tUserKernelProxyPrimitiveSettings outProxy(outProxyID, streamID, "proxied output", status);
    using tNames = tUserKernelProxyPrimitiveSettings;
    list->add(stream, "nProxyTest::tKernelStreams", kernel, status);
    list->add(inServe, tNames::getInputStreamDispatcherPrimitiveSupervisorClassName(status), kernel, status);
    list->add(outServe, tNames::getOutputStreamDispatcherPrimitiveSupervisorClassName(status), kernel,
              status);
    list->add(inProxy, tNames::getInputStreamProxyPrimitiveSupervisorClassName(status), user, status);
    list->add(outProxy, tNames::getOutputStreamProxyPrimitiveSupervisorClassName(status), user, status);
    runtime->applyChangeList(*list, status);
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, status);
    runtime->reserve(status);
    // Guards the lookups below, which dereference their result without a null check. When it
    // fails, gtest skips the test body but still runs TearDown.
    ASSERT_EQ(status.code, 0);
    // The stream belongs to the supervisor and the supervisor to the runtime, so input and output
    // must not be used once TearDown has destroyed the runtime.
    input =
        nQWOBK100::classCast<iInputStreamPrimitiveSupervisor>(runtime->getSupervisor(user, inProxyID, status))
            ->getInputStream(status);
    output = nQWOBK100::classCast<iOutputStreamPrimitiveSupervisor>(
                 runtime->getSupervisor(user, outProxyID, status))
                 ->getOutputStream(status);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
  }
  void TearDown() override {
    // A fresh status, because a test may leave an error in the fixture's own one, as the error
    // tests do.
    tStatus2 ending;
    runtime->unreserve(ending);
    EXPECT_EQ(ending.code, 0);
    nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
  }

  // The first member, so the libraries are up before the other members are constructed and stay up
  // until those are destroyed.
  tStarted started;
  tStatus2 status;
  nQWHXT110::iRuntime* runtime = nullptr;
  std::uint32_t inProxyID = 0, outProxyID = 0;
  iInputStream* input = nullptr;
  iOutputStream* output = nullptr;
};

TEST_F(KernelProxy, ReadsAndQueriesTheKernelStream) {
  std::uint32_t values[4] = {};
  tStreamAttributes timing;
  EXPECT_EQ(input->read(4, 250, values, nullptr, &timing, status), 4u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(values[0], 100u);
  EXPECT_EQ(values[3], 103u);
  EXPECT_EQ(tKernelStreams::lastTimeout, 250u);
  EXPECT_EQ(timing.getT0(status).seconds, 42);
  EXPECT_EQ(timing.getT0(status).fraction, 7u);
  EXPECT_EQ(timing.getDT(status).fraction, 1u << 20);
  // Without an attributes object the read goes on, and nothing is reported.
  EXPECT_EQ(input->read(2, 0, values, nullptr, nullptr, status), 2u);
  // The first read took 100 to 103, so 104 shows that the second one neither lost nor repeated a
  // sample.
  EXPECT_EQ(values[0], 104u);
  EXPECT_EQ(input->getAvailableSamples(status), 77u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(KernelProxy, WritesAndQueriesTheKernelStream) {
  const std::uint32_t values[3] = {5, 6, 7};
  EXPECT_EQ(output->write(3, 0, values, nullptr, status), 3u);
  // Sends the 7 a second time from the middle of the array, which shows that the proxy starts at
  // the pointer it is given and that the stream appends.
  EXPECT_EQ(output->write(1, 0, values + 2, nullptr, status), 1u);
  EXPECT_EQ(tKernelStreams::written, (std::vector<std::uint32_t>{5, 6, 7, 7}));
  EXPECT_EQ(output->getAvailableSamples(status), 77u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(KernelProxy, ErrorsOfTheKernelStreamArriveWhole) {
  tKernelStreams::failWith = -200279;
  std::uint32_t values[1] = {};
  EXPECT_EQ(input->read(1, 0, values, nullptr, nullptr, status), 0u);
  EXPECT_EQ(status.code, -200279);
  // The description travels with the code, not only the bare code.
  EXPECT_STREQ(status.getComponent(), "qwkvrfu");
  EXPECT_NE(status.getDescription(), nullptr);
  // A new status for the write: the first one already holds the read's error, and with a failed
  // status the proxy would not make the call.
  tStatus2 writing;
  EXPECT_EQ(output->write(1, 0, values, nullptr, writing), 0u);
  EXPECT_EQ(writing.code, -200279);
}

TEST_F(KernelProxy, AFailedStatusMakesNoCall) {
  tStatus2 failed;
  failed.code = -1;
  std::uint32_t values[1] = {};
  EXPECT_EQ(input->read(1, 0, values, nullptr, nullptr, failed), 0u);
  EXPECT_EQ(input->getAvailableSamples(failed), 0u);
  EXPECT_EQ(output->write(1, 0, values, nullptr, failed), 0u);
  // A returned zero alone could also come from a call that failed in the kernel. The untouched
  // counter and the empty vector show that the kernel stream was not reached at all.
  EXPECT_EQ(tKernelStreams::next, 100u);
  EXPECT_TRUE(tKernelStreams::written.empty());
}

// The proxies' streams can still be called after an unreserve, because their supervisors stay
// until the runtime is destroyed. What goes away is the dispatcher behind them, so the calls come
// back with zero and -50004.
TEST_F(KernelProxy, ACallAfterUnreserveNeverReachesTheDispatcherAndReturnsZero) {
  tStatus2 unreserving;
  runtime->unreserve(unreserving);
  EXPECT_EQ(unreserving.code, 0);  // the withdrawn dispatcher's -50503 is not an error at unlink
  std::uint32_t values[1] = {};
  EXPECT_EQ(input->read(1, 0, values, nullptr, nullptr, status), 0u);
  EXPECT_EQ(status.code, -50004);
  // Starts clean, so that the -50004 below is the output proxy's own answer and not the one the
  // read left behind.
  tStatus2 writing;
  EXPECT_EQ(output->getAvailableSamples(writing), 0u);
  EXPECT_EQ(writing.code, -50004);
  runtime->reserve(status);  // reserved again for TearDown
}

TEST(ProxySupervisor, NewSettingsReplaceTheStreamByAnUnconnectedOne) {
  tStarted started;
  tInputStreamProxyPrimitiveSupervisor supervisor;
  tStatus2 status;
  tUserKernelProxyPrimitiveSettings settings(3, 4, "nobody", status);
  supervisor.applySettings(settings, status);
  // The second call takes the replacement path, where a stream from the first call already exists.
  supervisor.applySettings(settings, status);
  ASSERT_NE(supervisor.getInputStream(status), nullptr);
  EXPECT_EQ(supervisor.getRuntimePrimitiveID(), 3u);
  std::uint32_t values[1] = {};
  // No runtime is involved and nobody serves the name, so the stream exists but is not connected.
  // It gives the same -50004 as a proxy whose dispatcher was withdrawn.
  EXPECT_EQ(supervisor.getInputStream(status)->read(1, 0, values, nullptr, nullptr, status), 0u);
  EXPECT_EQ(status.code, -50004);

  tStatus2 wrong;
  // Settings of another class are refused with -89000. The stream made by the earlier settings
  // stays, and the getter returns it although its status has already failed.
  tBufferInputStreamKernelModeSettings other;
  supervisor.applySettings(other, wrong);
  EXPECT_EQ(wrong.code, -89000);
  EXPECT_NE(supervisor.getInputStream(wrong), nullptr);
}

TEST(ProxySettings, TravelAsTwoIDsAndTheName) {
  tStarted started;
  tStatus2 status;
  tUserKernelProxyPrimitiveSettings settings(11, 12, "dispatcher", status);
  // Larger than the settings need. The reader stops after the fields it knows, so the unused tail
  // does no harm.
  std::vector<unsigned char> bytes(256);
  // Writing and reading share this code, which is checked once after both, so a failure on either
  // side shows up there.
  nQWOBK100::tLongStatus code = 0;
  {
    // The layers stack up: a byte array, a writer of plain values on it, and an object writer on
    // top. The block ends them before the same bytes are opened for reading.
    nQWZYSL100::tArrayWriter<unsigned char> sink(bytes.data(), bytes.size());
    nQWZYSL100::tFixedByteDataWriter data(sink);
    nQWOBK100::tObjectWriter writer(data, code);
    settings.writeExternal(writer, code);
  }
  tUserKernelProxyPrimitiveSettings read;
  {
    nQWZYSL100::tArrayReader<unsigned char> source(bytes.data(), bytes.size());
    nQWZYSL100::tByteArrayDataReader data(source);
    nQWOBK100::tObjectReader reader(data, code);
    read.readExternal(reader, code);
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(read.getRuntimePrimitiveID(code), 11u);
  EXPECT_EQ(read.getRuntimeLinkedStreamPrimitiveID(status), 12u);
  EXPECT_EQ(read.getDispatcherName(status), "dispatcher");

  // The clone belongs to the caller, hence the delete further down.
  auto* copy = settings.cloneSettings(status);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getLinkedStreamPrimitiveID(), 12u);
  EXPECT_EQ(copy->getDispatcherName(), "dispatcher");
  // Going through tObject drops the static type, so classCast has to find the interface at run
  // time.
  EXPECT_NE(nQWOBK100::classCast<iStreamDispatcherSettings>(static_cast<nQWOBK100::tObject*>(copy)), nullptr);
  delete copy;

  const std::string& name =
      tUserKernelProxyPrimitiveSettings::getInputStreamProxyPrimitiveSupervisorClassName(status);
  // Compares addresses, not text: repeated calls must return the same string object, so a caller
  // may keep the reference.
  EXPECT_EQ(&name,
            &tUserKernelProxyPrimitiveSettings::getInputStreamProxyPrimitiveSupervisorClassName(status));
  EXPECT_EQ(tUserKernelProxyPrimitiveSettings::getOutputStreamDispatcherPrimitiveSupervisorClassName(status),
            "nQWMSRL100::tOutputStreamDispatcherPrimitiveSupervisor");

  // A setter given a failed status changes nothing, so the name and the 12 from the constructor
  // must survive.
  tStatus2 failed;
  failed.code = -1;
  settings.setDispatcherName("other", failed);
  settings.setRuntimeLinkedStreamPrimitiveID(99, failed);
  EXPECT_EQ(settings.getDispatcherName(), "dispatcher");
  EXPECT_EQ(settings.getLinkedStreamPrimitiveID(), 12u);
}

TEST(ReadValues, StreamAttributesKeepWhatAGoodStatusSets) {
  tStreamAttributes attributes;
  tStatus2 status, failed;
  failed.code = -1;
  // The getters answer even with a failed status, while the setters obey it. T0 therefore ends at
  // {1, 2}, since {3, 4} came with the failed status, and DT keeps its initial zero.
  EXPECT_EQ(attributes.getT0(failed).seconds, 0);
  attributes.setT0({1, 2}, status);
  attributes.setT0({3, 4}, failed);
  attributes.setDT({5, 0}, failed);
  EXPECT_EQ(attributes.getT0(failed).seconds, 2);
  EXPECT_EQ(attributes.getDT(status).fraction, 0u);
  iStreamAttributes& plain = attributes;
  // The lookup by class ID finds the interface and the concrete class. It gives null for tObject,
  // which this class does not offer.
  EXPECT_EQ(plain.___CPPKRLDynamicCast(&iStreamAttributes::___classID), &plain);
  EXPECT_EQ(plain.___CPPKRLDynamicCast(&tStreamAttributes::___classID), &attributes);
  EXPECT_EQ(plain.___CPPKRLDynamicCast(&nQWOBK100::tObject::___classID), nullptr);
}

TEST(ReadValues, RecordReadRequestDefaultsAndItsNullDestination) {
  tRecordReadRequest request;
  EXPECT_EQ(request.getReadLocation(), 1u);
  EXPECT_EQ(request.getRecordNumber(), 0u);
  EXPECT_EQ(request.getAttributes(), nullptr);
  tStatus2 status, failed;
  failed.code = -1;
  // With no destination set, the request hands out one shared null writer instead of a null
  // pointer, so callers can write without a check.
  auto& none = request.getDestination(status);
  EXPECT_EQ(&none, &tRecordReadRequest::getNullWriter());
  unsigned char bytes[8] = {};
  // The null writer claims to have taken whatever it is offered, 8 of 8 here, but takes nothing on
  // a failed status.
  EXPECT_EQ(none.write(bytes, 8, status), 8u);
  EXPECT_EQ(none.write(bytes, 8, failed), 0u);
  EXPECT_TRUE(none.writeByte(bytes[0], status));
  EXPECT_FALSE(none.writeByte(bytes[0], failed));
  // The largest 32-bit value, so code that asks for room before writing does not find the null
  // writer full.
  EXPECT_EQ(none.remaining(), 0xFFFFFFFFu);

  nQWZYSL100::tArrayWriter2<unsigned char> array(bytes, sizeof bytes);
  nQWZYSL100::tVirtualWriter<nQWZYSL100::tArrayWriter2<unsigned char>> sink(array);
  // The request keeps a reference to the sink, as the address check below shows. The sink, the
  // array writer and the bytes must therefore outlive its use.
  request.setDestination(sink, status);
  EXPECT_EQ(request.getDestination(status).remaining(), 8u);
  request.setNumberOfSamples(5, failed);
  request.setRecordNumber(3, status);
  EXPECT_EQ(&request.getDestination(status), &sink);
  // A failed status yields the null writer even though a destination is set, so a caller that
  // ignores the error writes nothing into the real one.
  EXPECT_EQ(&request.getDestination(failed), &none);
  EXPECT_EQ(request.getNumberOfSamples(), 0u);
  tRecordReadRequest copy = request;
  EXPECT_EQ(copy.getRecordNumber(), 3u);
}

TEST(KernelProxyOfASimulatedStream, ReadsWhatTheStreamReadsDirectlyAndWrites) {
  tStarted started;
  tStatus2 status;
  auto* runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
  auto* list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
  nQWHXT100::tEnvironmentID kernel(2, nullptr), user(1, nullptr);
  std::uint32_t ids[7] = {};
  // The first four IDs go to the kernel environment and the last three to the user one. The names
  // bound below rely on that order, so a new ID must be inserted in the right group and the limit
  // moved with it.
  for (int i = 0; i < 7; ++i) runtime->allocatePrimitiveID(i < 4 ? kernel : user, ids[i], status);
  const auto [kernelIn, kernelOut, inDispatcher, outDispatcher, inProxy, outProxy, direct] = ids;
  tSimulatedStreamPrimitiveSettings sine;
  // Two bytes per sample is why the tests below read into 16-bit vectors. The raw range of 0 to
  // 4095 is that of 12 bits.
  sine._perSampleRawDataWidthInBytes = 2;
  sine._perChannelRawDataWidthInBytes = 2;
  sine._adcResolutionInBits = 12;
  sine._rawMaximum = {4095.0};
  sine._rawMinimum = {0.0};
  sine.setRuntimePrimitiveID(kernelIn, status.code);
  list->add(sine, "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", kernel, status);
  // One settings object serves three primitives with just the ID changed in between, so the test
  // counts on each add taking the settings as they stand at the call. The equal settings also make
  // the proxied and the direct waveform comparable.
  sine.setRuntimePrimitiveID(direct, status.code);
  list->add(sine, "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", user, status);
  sine.setRuntimePrimitiveID(kernelOut, status.code);
  list->add(sine, "nQWMSRL100::tSimulatedOutputStreamPrimitiveSupervisor", kernel, status);
  using tNames = tUserKernelProxyPrimitiveSettings;
  list->add(tUserKernelProxyPrimitiveSettings(inDispatcher, kernelIn, "simulated input", status),
            tNames::getInputStreamDispatcherPrimitiveSupervisorClassName(status), kernel, status);
  list->add(tUserKernelProxyPrimitiveSettings(outDispatcher, kernelOut, "simulated output", status),
            tNames::getOutputStreamDispatcherPrimitiveSupervisorClassName(status), kernel, status);
  list->add(tUserKernelProxyPrimitiveSettings(inProxy, kernelIn, "simulated input", status),
            tNames::getInputStreamProxyPrimitiveSupervisorClassName(status), user, status);
  list->add(tUserKernelProxyPrimitiveSettings(outProxy, kernelOut, "simulated output", status),
            tNames::getOutputStreamProxyPrimitiveSupervisorClassName(status), user, status);
  runtime->applyChangeList(*list, status);
  nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, status);
  runtime->reserve(status);
  ASSERT_EQ(status.code, 0);

  // There is no null check, so the ID must be that of a deployed user-mode input supervisor; the
  // assertion above stops the test if the deployment failed.
  auto inputOf = [&](std::uint32_t id) {
    return nQWOBK100::classCast<iInputStreamPrimitiveSupervisor>(runtime->getSupervisor(user, id, status))
        ->getInputStream(status);
  };
  std::vector<std::uint16_t> proxied(600), straight(600);
  tStreamAttributes timing;
  EXPECT_EQ(inputOf(inProxy)->read(600, 0, proxied.data(), nullptr, &timing, status), 600u);
  EXPECT_EQ(inputOf(direct)->read(600, 0, straight.data(), nullptr, nullptr, status), 600u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(proxied, straight);
  EXPECT_NE(proxied.front(), proxied[150]);  // a waveform, not a constant

  auto* output =
      nQWOBK100::classCast<iOutputStreamPrimitiveSupervisor>(runtime->getSupervisor(user, outProxy, status))
          ->getOutputStream(status);
  EXPECT_EQ(output->write(600, 0, proxied.data(), nullptr, status), 600u);
  EXPECT_EQ(status.code, 0);

  tStatus2 ending;
  runtime->unreserve(ending);
  EXPECT_EQ(ending.code, 0);
  nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
}

}  // namespace
