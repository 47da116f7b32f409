/*
 * Drives a stream dispatcher from end to end through the kernel link. The fixture deploys a
 * counting stream and a dispatcher that names it by primitive ID, then opens a proxy by the
 * dispatcher's name. A read travels as hand-packed bytes through the proxy to the dispatcher and
 * on to the stream, and the samples, reply and status come back in buffers the test owns. Classes
 * must be enrolled before the change list is applied, and the runtime reserved before the proxy is
 * opened.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qwkpwu/classes.h"
#include "qwkpwu/runtime.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsl/classes.h"
#include "qwmsrl/classes.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwmsrl/core/settingsBase.h"
#include "qwmsrl/core/supervisors.h"
#include "qwobku/objectStreams.h"
#include "qwosku/kernelLink.h"
#include "qwsdxu/classes.h"
#include "qwzysl/byteStreams.h"

namespace nDispatchTest {

/// A stream that counts up from 100, or fails with a status the tests choose.
class tCountingStreamSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase,
                                        public nQWMSRL100::iInputStreamPrimitiveSupervisor,
                                        public nQWMSRL100::iInputStream {
  QW_CLASS(tCountingStreamSupervisor, nQWHXT100::tPrimitiveSupervisorBase,
           nQWMSRL100::iInputStreamPrimitiveSupervisor, nQWMSRL100::iInputStream)
 public:
  nQWMSRL100::iInputStream* getInputStream(nQWSDX100::tStatus2&) override { return this; }
  std::uint32_t read(std::uint32_t samples, std::uint32_t, void* destination, const void*,
                     nQWMSRL100::iStreamAttributes* attributes, nQWSDX100::tStatus2& status) override {
    // The failing path writes no samples and leaves the attributes alone, so a caller sees only
    // the status and a count of 0.
    if (failWith) {
      nQWKVRF100::raise(status, failWith, {{kUsageAttribute, 6410}});
      return 0;
    }
    auto* values = static_cast<std::uint32_t*>(destination);
    for (std::uint32_t i = 0; i < samples; ++i) values[i] = 100 + i;
    // Callers may pass no attributes. The time stamp lists its fraction before its seconds, so
    // this is 42 whole seconds.
    if (attributes) attributes->setT0({0, 42}, status);
    return samples;
  }
  std::uint32_t getAvailableSamples(nQWSDX100::tStatus2&) override { return 77; }

  // Static because the runtime creates the supervisor from its class name and the tests hold no
  // pointer to it. Zero means success.
  static inline std::int32_t failWith = 0;
};

class tDispatcherSettings final : public nQWMSRL100::tCloneableSettings<tDispatcherSettings>,
                                  public nQWMSRL100::iStreamDispatcherSettings {
  QW_CLASS(tDispatcherSettings, nQWHXT100::tPrimitiveSettings, nQWMSRL100::iStreamDispatcherSettings)
 public:
  const std::string& getDispatcherName() const override { return name; }
  std::uint32_t getLinkedStreamPrimitiveID() const override { return linkedID; }
  std::string name = "test dispatcher";
  // The stream's own settings keep this default; only the dispatcher's are pointed at another
  // primitive.
  std::uint32_t linkedID = nQWHXT100::kNoPrimitiveID;
};

QW_DEFINE_CLASS(tCountingStreamSupervisor);
QW_DEFINE_CLASS(tDispatcherSettings);

}  // namespace nDispatchTest

namespace {

using nDispatchTest::tCountingStreamSupervisor;
using nDispatchTest::tDispatcherSettings;
using nQWSDX100::tStatus2;

constexpr nQWOBK100::tRegistration kTestClasses[] = {
    nQWOBK100::registration<tCountingStreamSupervisor>("nDispatchTest::tCountingStreamSupervisor"),
    nQWOBK100::registration<tDispatcherSettings>("nDispatchTest::tDispatcherSettings")};

// Stores the low `bytes` bytes of `value`, lowest first, whatever the host's byte order: 0x0102 in
// 2 bytes becomes 02 01. `bytes` must not exceed 8, or the shift would reach the width of the
// value.
void put(std::uint8_t* at, std::uint64_t value, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

/// A stream in a kernel environment served by a dispatcher, and a link that reaches the dispatcher.
class KernelDispatcher : public testing::Test {
 protected:
  void SetUp() override {
    nQWSDX100::startUp();
    nQWHXT100::startUp();
    nQWMSL100::startUp();
    nQWMSRL100::startUp();
    // The change list names classes by string, so the test classes must be known before it is
    // applied.
    nQWOBK100::enroll(kTestClasses);
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(status);
    auto* list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
    nQWHXT100::tEnvironmentID kernel(2, nullptr);
    std::uint32_t streamID = 0, dispatcherID = 0;
    runtime->allocatePrimitiveID(kernel, streamID, status);
    runtime->allocatePrimitiveID(kernel, dispatcherID, status);
    tDispatcherSettings stream, dispatcher;
    stream.setRuntimePrimitiveID(streamID, status.code);
    dispatcher.setRuntimePrimitiveID(dispatcherID, status.code);
    // Has to be set before the dispatcher joins the list; this ID is its only tie to the stream.
    dispatcher.linkedID = streamID;
    list->add(stream, "nDispatchTest::tCountingStreamSupervisor", kernel, status);
    list->add(dispatcher, "nQWMSRL100::tInputStreamDispatcherPrimitiveSupervisor", kernel, status);
    runtime->applyChangeList(*list, status);
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, status);
    runtime->reserve(status);
    std::int32_t code = 0;
    link = nQWOSK100::libLoad({1, nQWOSK100::kKernelLinkURL}, &code);
    // The name must equal the one in the dispatcher's settings. A null link skips the call and
    // leaves its load error in `code` for the assertion below.
    proxy = link ? link->openProxy("test dispatcher", 0, 0, &code) : nullptr;
    ASSERT_EQ(code, 0);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    // The value outlives the fixture, so a failure set by one test would otherwise reach the next.
    tCountingStreamSupervisor::failWith = 0;
    std::int32_t code = 0;
    if (link) link->closeProxy(&proxy, &code);
    nQWOSK100::libUnload(link, &code);
    tStatus2 ending;
    nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
    nQWOBK100::withdraw(kTestClasses);
    nQWMSRL100::shutDown();
    nQWMSL100::shutDown();
    nQWHXT100::shutDown();
    nQWSDX100::shutDown();
  }

  /// One read of `samples` through the call block; the code that came back.
  std::int32_t read(std::uint32_t samples, std::uint32_t* destination, std::uint8_t (&reply)[48]) {
    // Both blocks start as zeros, so the bytes not filled below, such as 4 to 7 and 16 to 23 of
    // the request, go out as zero.
    std::uint8_t request[32] = {}, block[40] = {};
    put(request, samples, 4);
    put(request + 8, reinterpret_cast<std::uintptr_t>(destination), 8);
    put(request + 24, 1, 4);
    // The call block carries addresses and sizes: the request at 0 and 8, the status buffer at 16
    // and 24, and at 32 the place for the operation's code.
    put(block, reinterpret_cast<std::uintptr_t>(request), 8);
    put(block + 8, sizeof request, 4);
    put(block + 16, reinterpret_cast<std::uintptr_t>(statusBuffer), 8);
    put(block + 24, sizeof statusBuffer, 4);
    std::int32_t code = 0, transport = 0;
    put(block + 32, reinterpret_cast<std::uintptr_t>(&code), 8);
    std::uint32_t length = 0;
    // Two results come back: `transport` tells whether the call itself went through, `code` what
    // the stream's read reported.
    proxy->call(block, sizeof block, reply, sizeof reply, &length, 0, 0, &transport);
    EXPECT_EQ(transport, 0);
    return code;
  }

  tStatus2 status;
  nQWHXT110::iRuntime* runtime = nullptr;
  nQWOSK100::iLib* link = nullptr;
  nQWOSK100::iKernelProxy* proxy = nullptr;
  // A member rather than a local of read(), so a test can still decode the status after the call
  // has returned.
  std::uint8_t statusBuffer[3072] = {};
};

TEST_F(KernelDispatcher, ServesReadsOfTheLinkedStream) {
  std::uint32_t values[4] = {};
  std::uint8_t reply[48] = {};
  EXPECT_EQ(read(4, values, reply), 0);
  // Only the low byte of the sample count is compared, which is enough for 4.
  EXPECT_EQ(reply[0], 4);
  EXPECT_EQ(values[0], 100u);
  EXPECT_EQ(values[3], 103u);
  EXPECT_EQ(reply[16], 42);  // the seconds of t0
  EXPECT_EQ(statusBuffer[0], 0);
}

TEST_F(KernelDispatcher, CarriesTheStreamsWholeStatusBack) {
  // Takes effect although the stream is already deployed, since the value is looked up on each
  // read.
  tCountingStreamSupervisor::failWith = -200279;
  std::uint32_t values[1] = {};
  std::uint8_t reply[48] = {};
  EXPECT_EQ(read(1, values, reply), -200279);
  ASSERT_EQ(statusBuffer[0], 1);  // the flag word, low byte first
  // The serialized status starts after the four-byte flag word.
  nQWZYSL100::tArrayReader<unsigned char> bytes(statusBuffer + 4, sizeof statusBuffer - 4);
  nQWZYSL100::tByteArrayDataReader data(bytes);
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tObjectReader reader(data, code);
  tStatus2 carried;
  carried.readExternal(reader, code);
  EXPECT_EQ(carried.code, -200279);
  EXPECT_STREQ(carried.getComponent(), "qwkvrfu");
  EXPECT_NE(carried.getDescription(), nullptr);
}

// Unreserving takes the dispatcher away while the proxy is still open, so closing the proxy
// reports -50503. TearDown closes it again and ignores the code.
TEST_F(KernelDispatcher, WithdrawnAtUnreserve) {
  tStatus2 unreserving;
  runtime->unreserve(unreserving);
  std::int32_t closed = 0;
  link->closeProxy(&proxy, &closed);
  EXPECT_EQ(closed, -50503);
}

}  // namespace
