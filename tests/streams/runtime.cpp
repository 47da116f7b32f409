/*
 * Deploys buffers and simulated producers in a runtime and reads their data as a user-mode stream
 * would. A test adds settings to a change list, applies it, reserves, attaches to the kernel
 * buffer by a control request and maps the addresses in the reply. After prepareStart it starts
 * the buffer and then the producer; samples arrive through the shared position blocks, and the end
 * of a run through the software action queue. Further tests cover refused deployments, aborting,
 * loading the kernel link and the byte layout of control blocks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "qwkpwu/classes.h"
#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsl/buffers/iTimerTimeout.h"
#include "qwmsl/buffers/tBufferAccessor2.h"
#include "qwmsl/classes.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwmsrl/classes.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/core/settingsBase.h"
#include "qwosku/kernelLink.h"
#include "qwosku/memBlock.h"
#include "qwsdxu/classes.h"
#include "support/simulatedSignal.h"

namespace nStreamTest {

/// Settings of a paced producer or consumer, and of the kernel buffers, for these tests.
class tPacedSettings final : public nQWMSRL100::tCloneableSettings<tPacedSettings>,
                             public nQWMSRL100::iPacedStreamSettings {
  // One class serves both the buffer and the producer; each test changes only the fields its
  // primitive needs.
  QW_CLASS(tPacedSettings, nQWHXT100::tPrimitiveSettings, nQWMSRL100::iPacedStreamSettings)
 public:
  std::uint32_t getBufferPrimitiveID() const override { return bufferID; }
  std::uint32_t getSampleAggregatesPer100Seconds() const override { return per100Seconds; }
  std::uint64_t getSamplesPerChannel() const override { return samples; }
  std::uint32_t getIsContinuous() const override { return continuous; }
  std::uint32_t getPerSampleRawDataWidthInBytes() const override { return 4; }
  // Equal to the width per sample, so the tests run with a single channel whose words are kSample
  // bytes.
  std::uint32_t getPerChannelRawDataWidthInBytes() const override { return 4; }
  const std::vector<std::int32_t>& getRawMinimumPerChannel() const override { return minimum; }
  const std::vector<std::int32_t>& getRawMaximumPerChannel() const override { return maximum; }
  const nQWMSRL100::tPacedTriggering& getTriggering() const override { return triggering; }

  // The producer's link to its buffer. It stays unset for the buffer itself, and the tests fill it
  // in before adding the producer.
  std::uint32_t bufferID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t per100Seconds = 100'000;  // 1000 samples per second
  std::uint64_t samples = 0;
  std::uint32_t continuous = 1;
  std::vector<std::int32_t> minimum{0}, maximum{0x7FFFFFFF};
  nQWMSRL100::tPacedTriggering triggering;
};

QW_DEFINE_CLASS(tPacedSettings);

}  // namespace nStreamTest

namespace {

using nQWHXT100::tControlOperation;
using nQWHXT100::tEnvironmentID;
using nQWHXT110::iRuntime;
using nQWSDX100::tStatus2;
using nStreamTest::tPacedSettings;

constexpr nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tPacedSettings>("nStreamTest::tPacedSettings")};

constexpr std::uint32_t kSample = 4;

// Sets up an empty runtime and change list; each test decides what to deploy. Both stay owned by
// the fixture and are destroyed before the libraries shut down.
class Runtime : public testing::Test {
 protected:
  void SetUp() override {
    nQWSDX100::startUp();
    nQWHXT100::startUp();
    nQWMSL100::startUp();
    nQWMSRL100::startUp();
    nQWOBK100::enroll(kTestClasses);
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
    list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // A fresh status, because some tests leave an error in `status` that should not reach the
    // cleanup calls.
    tStatus2 ending;
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, ending);
    nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
    nQWOBK100::withdraw(kTestClasses);
    nQWMSRL100::shutDown();
    nQWMSL100::shutDown();
    nQWHXT100::shutDown();
    nQWSDX100::shutDown();
  }

  // Allocates an ID in the environment, stamps it on the settings and queues them under the class
  // name. Nothing is created until the change list is applied, so a wrong class name goes
  // unnoticed here.
  std::uint32_t add(tPacedSettings& settings, const char* className, std::uint32_t kind) {
    std::uint32_t id = nQWHXT100::kNoPrimitiveID;
    tEnvironmentID environment(kind, nullptr);
    runtime->allocatePrimitiveID(environment, id, status);
    settings.setRuntimePrimitiveID(id, status.code);
    list->add(settings, className, environment, status);
    return id;
  }

  // Sends a request without parameter blocks. The tests send 2 to start a primitive and 3 to stop
  // the producer; errors gather in `status`.
  void control(std::uint32_t id, std::uint32_t code) {
    runtime->execute(tControlOperation{id, code}, nullptr, nullptr, status);
  }

  /// Sends the attach request to a kernel buffer of `samples` samples; the addresses of the reply.
  std::vector<std::uint64_t> attach(std::uint32_t id, std::uint32_t samples,
                                    const nQWMSL100::tBufferAccessorConfiguration& kernel) {
    // The sizes are exact: 15 values of 4 bytes make 60, and three 8-byte addresses make 24. A
    // value added below needs a larger request.
    nQWHXT100::tFixedSizeControlParameterBlock request(60, status), reply(24, status);
    // The order is the format, as the request carries no names. The first value is the buffer size
    // in bytes, so 512 samples are sent as 2048.
    const std::uint32_t values[] = {samples * kSample,
                                    1,
                                    1,
                                    0,
                                    kernel.stopAtPeerStatus,
                                    kernel.waitForPeer,
                                    kernel.protectedFromOverwrite,
                                    kernel.ignoreHighWaterMark,
                                    kernel.skipUnderflowCheck,
                                    kernel.reserveRegion,
                                    kernel.notifyOnPublish,
                                    kernel.stopOnOverwrite,
                                    kernel.keepOverwrittenTarget,
                                    std::uint32_t(kernel.publishChunkInBytes),
                                    std::uint32_t(kernel.alignmentInBytes)};
    for (std::uint32_t value : values) request.writeU32(value, status);
    runtime->execute(tControlOperation{id, 256}, &request, &reply, status);
    // Braces guarantee evaluation from left to right, so the addresses come out in reply order:
    // the data, the read position block, the write position block. Plain function arguments would
    // not promise that.
    return {reply.readU64(status), reply.readU64(status), reply.readU64(status)};
  }

  // Asks the runtime for its queue interface. The cast can yield null, so a caller should check
  // before use.
  nQWHXT110::iSoftwareActionStreamReadable* actions() {
    nQWOBK100::tLongStatus code = 0;
    return nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamReadable>(
        runtime->queryInterface(nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), status));
  }

  tStatus2 status;
  iRuntime* runtime = nullptr;
  nQWHXT100::iRuntimeSpecificationChangeList* list = nullptr;
};

/// The user-mode end of a kernel input buffer: maps it and reads through an accessor, as the buffered
/// input stream does.
struct tUserReader {
  tUserReader(const std::vector<std::uint64_t>& addresses, std::uint32_t samples, tStatus2& status) {
    std::int32_t code = 0;
    mapping.assignExternalPointerNonShared(samples * kSample, reinterpret_cast<void*>(addresses[0]), 0,
                                           &code);
    // Both blocks are used in place at the addresses from the reply and are not owned here. The
    // reader is a local of the test, so it is gone before TearDown destroys the runtime.
    readBlock = reinterpret_cast<nQWMSL100::tBufferPosition*>(addresses[1]);
    writeBlock = reinterpret_cast<nQWMSL100::tBufferPosition*>(addresses[2]);
    // Both position blocks get the identity of this mapping, which ties them to the same buffer.
    readBlock->setBufferIdentity(mapping.getIdentity());
    writeBlock->setBufferIdentity(mapping.getIdentity());
    // The timer belongs on the write block, because a reader waits for the producer's position and
    // not for its own.
    writeBlock->setTimer(&timer);
    writeBlock->setWaitMode(nQWMSL100::kWaitModeSleep);
    writeBlock->setSleepTime(1);
    // The next-to-last value is a quarter of the buffer in bytes, 512 for a buffer of 512 samples;
    // the last is the sample size.
    reader.setConfiguration({0, 1, 1, 0, 1, 0, 0, 1, 1, samples * kSample / 4, kSample});
    reader.attachBuffer(readBlock, status);
    // The reader advances its own block and takes the producer's as its peer.
    reader.setPeer(writeBlock, 0);
  }

  // Reads up to `count` samples within the time given. The result is shorter when the stream ends
  // or the time runs out, and `status` then tells why.
  std::vector<std::uint32_t> read(std::uint32_t count, std::uint32_t milliseconds, tStatus2& status) {
    std::int32_t code = 0;
    // Each read gets its full time; without the reset, a timer used by the last read could refuse
    // the new setting.
    timer.reset(&code);
    timer.setTimeout(milliseconds, 3, &code);
    // Sized in full beforehand, since the sink writes straight into this memory; it is cut to the
    // samples that arrived afterwards.
    std::vector<std::uint32_t> values(count);
    nQWZYSL100::tArrayWriter2<unsigned char> bytes(reinterpret_cast<unsigned char*>(values.data()),
                                                   count * kSample);
    nQWZYSL100::tByteArraySink sink(bytes);
    values.resize(reader.read(sink, count * kSample, status) / kSample);
    // A read that found its data at once may never have started the timer, and stopping an idle
    // timer is an error.
    if (timer.isRunning(&code)) timer.stop(&code);
    return values;
  }

  nQWOSK100::tMemBlockReferenceBase mapping;
  nQWMSL100::tBufferPosition *readBlock, *writeBlock;
  nQWMSL100::tStreamTimerTimeout timer;
  nQWMSL100::tBufferReader2 reader;
};

// The kernel side's configuration, sent field by field in the attach request. Its last value keeps
// positions on whole samples.
constexpr nQWMSL100::tBufferAccessorConfiguration kKernelInput{1, 1, 1, 1, 1, 1, 0, 1, 1, 0, kSample};

TEST_F(Runtime, DeploysKernelPrimitivesByClassNameAndPacesTheProducer) {
  tPacedSettings buffer, producer;
  std::uint32_t bufferID = add(buffer, "nQWMSRL100::tBufferInputStreamKernelModeSupervisor", 2);
  producer.bufferID = bufferID;
  std::uint32_t producerID = add(producer, "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor", 2);
  runtime->applyChangeList(*list, status);
  runtime->reserve(status);
  ASSERT_EQ(status.code, 0);
  // The default environment ID is enough to find the producer, although it was allocated in an
  // environment of kind 2.
  EXPECT_NE(runtime->getSupervisor(tEnvironmentID(), producerID, status), nullptr);

  constexpr std::uint32_t kSamples = 512;
  // Attaching comes after reserve and before the start, so the reader's position blocks are in
  // place when the first sample is written.
  tUserReader user(attach(bufferID, kSamples, kKernelInput), kSamples, status);
  ASSERT_EQ(status.code, 0);
  runtime->prepareStart(status);
  // The buffer is started before the producer that writes to it.
  control(bufferID, 2);
  control(producerID, 2);
  ASSERT_EQ(status.code, 0);

  // Three laps of the buffer in uneven reads: every sample once, in order.
  const std::uint32_t counts[] = {37, 1, 250, 99, 16};
  std::vector<std::uint32_t> got;
  for (std::size_t i = 0; got.size() < 3 * kSamples; ++i) {
    std::vector<std::uint32_t> values = user.read(counts[i % std::size(counts)], 60'000, status);
    ASSERT_EQ(status.code, 0);
    got.insert(got.end(), values.begin(), values.end());
  }
  // Compares against as many words as were read, since the last read goes beyond the third lap.
  EXPECT_EQ(got, testsupport::producedWordsFrom(0, got.size()));
  // A continuous producer does not finish by itself; this request ends the run and brings the done
  // event waited for below.
  control(producerID, 3);
  nQWHXT110::iSoftwareActionStreamReadable* queue = actions();
  ASSERT_NE(queue, nullptr);
  queue->wait(60'000, status);
  nQWHXT110::tSoftwareAction action;
  EXPECT_EQ(queue->read(action, status), 1u);
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventDone);
  runtime->unreserve(status);
  EXPECT_EQ(status.code, 0);
}

// A finite producer stops by itself after 300 samples, reports done with that count and leaves the
// data in the buffer for a later read.
TEST_F(Runtime, FiniteRunClosesTheBufferAfterItsSamples) {
  tPacedSettings buffer, producer;
  std::uint32_t bufferID = add(buffer, "nQWMSRL100::tBufferInputStreamKernelModeSupervisor", 2);
  producer.bufferID = bufferID;
  producer.continuous = 0;
  // Fits into the 1024-sample buffer, so the producer can finish before anyone reads.
  producer.samples = 300;
  producer.per100Seconds = 0;  // rate 0: no clock, every sample at once
  std::uint32_t producerID = add(producer, "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor", 2);
  runtime->applyChangeList(*list, status);
  runtime->reserve(status);
  tUserReader user(attach(bufferID, 1024, kKernelInput), 1024, status);
  runtime->prepareStart(status);
  control(bufferID, 2);
  control(producerID, 2);
  ASSERT_EQ(status.code, 0);

  nQWHXT110::iSoftwareActionStreamReadable* queue = actions();
  queue->wait(60'000, status);
  nQWHXT110::tSoftwareAction action;
  ASSERT_EQ(queue->read(action, status), 1u);
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventDone);
  EXPECT_EQ(action.getData(), 300u);

  EXPECT_EQ(user.read(300, 60'000, status).size(), 300u);
  tStatus2 past;
  // Ends at once with the end-of-stream warning and not after 60 seconds, because the closed
  // buffer can never deliver sample 301.
  EXPECT_TRUE(user.read(1, 60'000, past).empty());
  EXPECT_EQ(past.code, 223800);
}

// With no clock and no reader, a continuous producer fills the 64 samples at once. As unread data
// is not overwritten, the run fails with -200279.
TEST_F(Runtime, FullBufferWithoutOverwritingFailsTheRun) {
  tPacedSettings buffer, producer;
  std::uint32_t bufferID = add(buffer, "nQWMSRL100::tBufferInputStreamKernelModeSupervisor", 2);
  producer.bufferID = bufferID;
  producer.per100Seconds = 0;
  std::uint32_t producerID = add(producer, "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor", 2);
  runtime->applyChangeList(*list, status);
  runtime->reserve(status);
  tUserReader user(attach(bufferID, 64, kKernelInput), 64, status);
  runtime->prepareStart(status);
  control(bufferID, 2);
  control(producerID, 2);
  nQWHXT110::iSoftwareActionStreamReadable* queue = actions();
  nQWHXT110::tSoftwareAction action;
  queue->wait(60'000, status);
  ASSERT_EQ(queue->read(action, status), 1u);
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventStatus);
  // The error of a running producer reaches the test through the queue, not through `status`,
  // since no call of the test caused it.
  EXPECT_EQ(action.getStatus().code, -200279);
  // The same code stands in the write block, where a waiting reader would find it.
  EXPECT_EQ(user.writeBlock->readSlot().code, -200279);
  // A time-out of zero suffices, as all 64 samples are already in the buffer.
  EXPECT_EQ(user.read(64, 0, status).size(), 64u);  // what was acquired stays readable
}

TEST_F(Runtime, RefusesWhatItCannotDo) {
  tPacedSettings settings;
  add(settings, "nQWMSRL100::tNoSuchSupervisor", 1);
  // The unknown name is reported when the list is applied, not when the settings were added.
  runtime->applyChangeList(*list, status);
  EXPECT_EQ(status.code, -88302);

  const struct {
    const char* name;
    std::int32_t code;
  } refusals[] = {{"nQWMSRL100::iInputStream", -88306}, {"nStreamTest::tPacedSettings", -89000}};
  for (const auto& [name, code] : refusals) {
    tStatus2 adding;
    // Removes the entry that failed before, which would otherwise be applied again along with the
    // new one.
    list->clear(adding);
    // add() works on the fixture's status, which still holds the last failure.
    status = tStatus2();
    add(settings, name, 1);
    runtime->applyChangeList(*list, adding);
    EXPECT_EQ(adding.code, code) << name;
  }

  tStatus2 lookup, release, remote;
  EXPECT_EQ(runtime->getSupervisor(tEnvironmentID(), 12345, lookup), nullptr);
  // The same unknown ID gives different codes: -50004 when it is looked up and -50150 when it is
  // released.
  EXPECT_EQ(lookup.code, -50004);
  runtime->releasePrimitiveID(tEnvironmentID(), 12345, release);
  EXPECT_EQ(release.code, -50150);
  // A host that the remote-call settings do not reach: no name is looked up outside loopback.
  EXPECT_EQ(nQWHXT110::tRuntimeFactory::createRuntime("host.invalid", remote), nullptr);
  EXPECT_EQ(remote.code, -88322);
}

// The abort may come before or during the wait, and no handshake orders the two: the wait has to
// end with -88709 either way.
TEST_F(Runtime, AbortFromAnotherThreadEndsAWaitAndRefusesUseUntilReserved) {
  nQWHXT110::iSoftwareActionStreamReadable* queue = actions();
  std::atomic<std::int32_t> waited{0};
  std::thread reader([&] {
    tStatus2 waiting;
    // No time limit, so only the abort can end this wait; if it did not, the join below would
    // hang.
    queue->wait(0xFFFFFFFF, waiting);
    waited = waiting.code;
  });
  tStatus2 aborting;
  runtime->abort(aborting);
  reader.join();
  EXPECT_EQ(waited.load(), -88709);

  // The reference form throws if the runtime lacks this interface, so a failure shows at once.
  auto& use = dynamic_cast<nQWHXT100::iPrimitiveRuntime&>(*runtime);
  tStatus2 refused;
  // A refused use returns 0 and must not be paired with endUse; the accepted one below returns 1
  // and is.
  EXPECT_EQ(use.beginUse(refused), 0u);
  EXPECT_EQ(refused.code, -88709);
  // Reserving again lifts the abort.
  runtime->reserve(status);
  tStatus2 again;
  EXPECT_EQ(use.beginUse(again), 1u);
  use.endUse(again);
  EXPECT_EQ(again.code, 0);
}

// A foreign host and a foreign scheme are both refused as bad arguments with -50150, before it
// matters whether the component exists. A local address with an unknown component gives -50251.
TEST(KernelLink, LoadsOnlyLocalComponentsThatExist) {
  const struct {
    const char* url;
    std::int32_t code;
  } cases[] = {{"oskktp://localhost/qwkvrfk", 0},
               {"oskktp://host.invalid/qwkvrfk", -50150},
               {"http://localhost/qwkvrfk", -50150},
               {"oskktp://localhost/qwnosuchcomponent", -50251}};
  for (const auto& [url, code] : cases) {
    std::int32_t status = 0;
    nQWOSK100::iLib* link = nQWOSK100::libLoad(nQWOSK100::tLibLoadParameters{1, url}, &status);
    EXPECT_EQ(status, code) << url;
    EXPECT_EQ(link != nullptr, code == 0) << url;
    if (link) {
      std::int32_t missing = 0;
      // The link loads without a runtime, but no dispatcher has been registered, so there is
      // nothing to open.
      EXPECT_EQ(link->openProxy("no dispatcher", 0, 0, &missing), nullptr);
      EXPECT_EQ(missing, -50004);
    }
    // Reached with a null link in the failing cases, too.
    nQWOSK100::libUnload(link, &status);
  }
}

TEST(ControlBlocks, ValuesComeBackInTheOrderWritten) {
  tStatus2 status;
  nQWHXT100::tGrowableControlParameterBlock block;
  block.writeU32(7, status);
  block.writeI32(-3, status);
  block.writeU64(0x1122334455667788ull, status);
  block.writeWideString(u"C:\\log.tdms", status);
  // A wide string takes a 4-byte count and 2 bytes per character: 11 characters make 22, and the
  // whole block 42 bytes.
  EXPECT_EQ(block.getBufferSize(), 4u + 4 + 8 + 4 + 22);
  // Reading keeps its own place, so it begins at the first value although writing has moved to the
  // end.
  EXPECT_EQ(block.readU32(status), 7u);
  EXPECT_EQ(block.readI32(status), -3);
  EXPECT_EQ(block.readU64(status), 0x1122334455667788ull);
  EXPECT_EQ(block.readWideString(status), u"C:\\log.tdms");
  EXPECT_EQ(status.code, 0);
  tStatus2 past;
  // Reading past the end yields zero and an error, so a caller has to look at the status to tell
  // it from a stored zero.
  EXPECT_EQ(block.readU32(past), 0u);
  EXPECT_EQ(past.code, -50150);

  std::uint8_t bytes[8] = {};
  nQWHXT100::tFixedSizeControlParameterBlock fixed(bytes, sizeof bytes);
  tStatus2 full;
  // Fills the 8 bytes exactly, which makes the single byte written next the first that does not
  // fit.
  fixed.writeU64(0x0102030405060708ull, full);
  EXPECT_EQ(bytes[0], 0x08);  // little-endian
  fixed.writeU8(1, full);
  EXPECT_EQ(full.code, -50150);

  // The count reads as 0x7FFFFFFF while only 4 bytes follow. It must be checked against what is
  // left before it is used as a length.
  std::uint8_t claim[8] = {0xFF, 0xFF, 0xFF, 0x7F};  // a count far beyond the bytes there
  nQWHXT100::tFixedSizeControlParameterBlock lying(claim, sizeof claim);
  tStatus2 checked;
  EXPECT_TRUE(lying.readWideString(checked).empty());
  EXPECT_EQ(checked.code, -50150);
}

}  // namespace
