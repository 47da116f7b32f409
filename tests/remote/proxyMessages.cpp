#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "qwkpwu/controlParameterBlock.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwmsrl/readValues/tStreamAttributes.h"
#include "qwobku/rpcFrames.h"
#include "qwzysl/byteSinks2.h"
#include "support/scriptedServer.h"

namespace {

using nQWSDX100::tStatus2;
using namespace nQWMSRL100;

/// A far side that answers every message with the reply the test sets up, and keeps the last request.
class tScriptedSocket final : public nQWZYRPCServer100::iNetworkSocket {
 public:
  void dispatch(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t, void*, std::uint32_t,
                std::int32_t&) override {
    lastKind = kind;
    lastRequest.assign(static_cast<const std::uint8_t*>(request),
                       static_cast<const std::uint8_t*>(request) + requestSize);
    lastCapacity = replyCapacity;
    const std::size_t bytes = std::min<std::size_t>(answer.size(), replyCapacity);
    std::memcpy(reply, answer.data(), bytes);
    replyLength = replyCapacity;
    ++calls;
  }
  std::vector<std::uint8_t> answer, lastRequest;
  std::uint32_t lastKind = 0, lastCapacity = 0;
  int calls = 0;
};

class tScriptedListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return &socket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& given, std::int32_t&) override { given = nullptr; }
  tScriptedSocket socket;
};

/// Little-endian words, as the control parameter blocks hold them.
std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t value : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return bytes;
}

std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[index * 4 + i];
  return value;
}

struct NetworkProxyMessages : testing::Test {
  void SetUp() override {
    std::int32_t code = 0;
    nQWZYRPCServer100::tRPCServer::registerSocketListener(&listener, "scripted dispatcher", &code);
    ASSERT_EQ(code, 0);
  }
  void TearDown() override {
    std::int32_t code = 0;
    nQWZYRPCServer100::tRPCServer::unregisterSocketListener("scripted dispatcher", &code);
  }
  template <class tProxy>
  std::unique_ptr<tProxy> connected(std::uint32_t width) {
    tStatus2 status;
    auto proxy = std::make_unique<tProxy>("", "scripted dispatcher", width, status);
    proxy->connect(status);
    EXPECT_EQ(status.code, 0);
    return proxy;
  }
  tScriptedListener listener;
};

TEST_F(NetworkProxyMessages, ABufferedReadDeliversTheSamplesReadAndTheFarTiming) {
  auto proxy = connected<tBufferInputStreamNetworkProxy>(2);
  // t0 {fraction 5, seconds 9} and dt {fraction 3, seconds 0}, each as its four words from the last; then
  // the result 2 and three samples' room, of which two were read.
  listener.socket.answer = words({0, 9, 0, 5, 0, 0, 0, 3, 2, 0});
  listener.socket.answer.insert(listener.socket.answer.end(), {0x11, 0x22, 0x33, 0x44, 0xEE, 0xEE});
  std::vector<unsigned char> into(6, 0);
  nQWZYSL100::tArrayWriter2<unsigned char> room(into.data(), into.size());
  nQWZYSL100::tByteArraySink sink(room);
  tStreamAttributes timing;
  tStatus2 status;
  EXPECT_EQ(proxy->read(0, 3, 1, -4, 250, sink, &timing, status), 2u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(room.position(), 4u);
  EXPECT_EQ(into[3], 0x44);
  EXPECT_EQ(timing.getT0(status).seconds, 9);
  EXPECT_EQ(timing.getT0(status).fraction, 5u);
  EXPECT_EQ(timing.getDT(status).fraction, 3u);
  // The request: reserved, count, relative-to, offset, time-out; the reply has room for every sample.
  EXPECT_EQ(listener.socket.lastRequest, words({0, 3, 1, 0xFFFFFFFC, 250}));
  EXPECT_EQ(listener.socket.lastCapacity, 40u + 6u);
}

TEST_F(NetworkProxyMessages, CountsThatDoNotTravelAndAnswersBeyondTheRequestAreRefused) {
  auto input = connected<tBufferInputStreamNetworkProxy>(4);
  std::vector<unsigned char> into(64);
  nQWZYSL100::tArrayWriter2<unsigned char> room(into.data(), into.size());
  nQWZYSL100::tByteArraySink sink(room);
  const struct {
    std::uint64_t samples;
    std::int64_t offset;
  } untravelled[] = {
      {1ull << 32, 0}, {1, std::int64_t(1) << 31}, {1, -(std::int64_t(1) << 31) - 1}, {1ull << 62, 0}};
  for (const auto& [samples, offset] : untravelled) {
    tStatus2 status;
    EXPECT_EQ(input->read(0, samples, 0, offset, 0, sink, nullptr, status), 0u);
    EXPECT_EQ(status.code, -50150) << samples << " " << offset;
  }
  EXPECT_EQ(listener.socket.calls, 0);

  // The far side claims more samples than were asked for: its answer forms no message.
  listener.socket.answer = words({0, 0, 0, 0, 0, 0, 0, 0, 9, 0});
  tStatus2 lying;
  EXPECT_EQ(input->read(0, 2, 0, 0, 0, sink, nullptr, lying), 0u);
  EXPECT_EQ(lying.code, -88905);
  EXPECT_EQ(room.position(), 0u);

  auto unbuffered = connected<tInputStreamNetworkProxy>(2);
  listener.socket.answer = words({0, 0, 0, 0, 0, 0, 0, 0, 5});
  std::uint16_t values[4] = {};
  tStatus2 claimed;
  EXPECT_EQ(unbuffered->read(4, 0, values, nullptr, nullptr, claimed), 0u);
  EXPECT_EQ(claimed.code, -88905);
}

TEST_F(NetworkProxyMessages, ABufferedWriteSendsOnlyTheWholeSamplesItsSourceDelivers) {
  auto output = connected<tBufferOutputStreamNetworkProxy>(2);
  listener.socket.answer = words({2, 0});
  const unsigned char samples[5] = {1, 2, 3, 4, 5};
  nQWZYSL100::tArrayReader2<unsigned char> given(samples, 5);
  nQWZYSL100::tByteArraySource source(given);
  tStatus2 status;
  EXPECT_EQ(output->write(0, 4, 0, 0, 100, source, status), 2u);
  const std::vector<std::uint8_t>& sent = listener.socket.lastRequest;
  ASSERT_EQ(sent.size(), 24u + 4u);
  EXPECT_EQ(wordAt(sent, 1), 2u);
  EXPECT_EQ(wordAt(sent, 5), 4u);
  EXPECT_EQ(sent[27], 4);
}

TEST_F(NetworkProxyMessages, TheUnbufferedQueriesSendTheirFixedSizes) {
  auto input = connected<tInputStreamNetworkProxy>(2);
  listener.socket.answer = words({6});
  tStatus2 status;
  EXPECT_EQ(input->getAvailableSamples(status), 6u);
  EXPECT_TRUE(listener.socket.lastRequest.empty());
  EXPECT_EQ(listener.socket.lastKind, 1u);

  auto output = connected<tOutputStreamNetworkProxy>(2);
  listener.socket.answer = words({1, 0, 12});
  EXPECT_EQ(output->getAvailableSamples(status), 12u);
  EXPECT_EQ(listener.socket.lastRequest, std::vector<std::uint8_t>(16, 0));
  EXPECT_EQ(listener.socket.lastCapacity, 12u);
  EXPECT_EQ(status.code, 0);
}

/// Takes every write, and counts them.
class tRecordingSink final : public nQWZYSL100::iWriteable2<unsigned char> {
 public:
  std::uint64_t write(const unsigned char* data, std::uint64_t count, tStatus2& status) override {
    if (status.isFatal()) return 0;
    bytes.insert(bytes.end(), data, data + count);
    ++writes;
    return count;
  }
  std::uint64_t writeByte(const unsigned char& value, tStatus2& status) override {
    return write(&value, 1, status);
  }
  std::uint64_t remaining() const override { return ~std::uint64_t(0); }
  std::vector<unsigned char> bytes;
  int writes = 0;
};

/// The answer of a buffered read of `samples` 2-byte samples of which `read` were read: t0 seconds 7,
/// then the samples' bytes, each the low byte of its index.
std::vector<std::uint8_t> largeReadAnswer(std::uint32_t samples, std::uint32_t read) {
  std::vector<std::uint8_t> answer = words({0, 7, 0, 0, 0, 0, 0, 1, read, 0});
  for (std::uint32_t i = 0; i < 2 * samples; ++i) answer.push_back(static_cast<std::uint8_t>(i * 13 + 1));
  return answer;
}

// A read whose reply is far larger than one receive takes reaches its sink with the samples read, whole
// and in order, however the reply arrives, and the far timing reaches the attributes.
TEST_F(NetworkProxyMessages, ALargeBufferedReadReachesItsSinkWholeAndInOrder) {
  constexpr std::uint32_t kSamples = 1u << 21;
  auto proxy = connected<tBufferInputStreamNetworkProxy>(2);
  for (const std::uint32_t read : {kSamples, kSamples / 2 + 1, 0u}) {
    listener.socket.answer = largeReadAnswer(kSamples, read);
    tRecordingSink sink;
    tStreamAttributes timing;
    tStatus2 status;
    EXPECT_EQ(proxy->read(0, kSamples, 1, 0, 250, sink, &timing, status), read);
    EXPECT_EQ(status.code, 0) << read;
    const std::vector<unsigned char> expected(listener.socket.answer.begin() + 40,
                                              listener.socket.answer.begin() + 40 + 2 * std::size_t(read));
    EXPECT_TRUE(sink.bytes == expected) << read << ": " << sink.bytes.size() << " bytes";
    EXPECT_GE(sink.writes, 1) << read;
    EXPECT_EQ(timing.getT0(status).seconds, 7) << read;
    EXPECT_EQ(timing.getDT(status).fraction, 1u) << read;
  }
}

// A far host whose answer to a large read ends part way: the read reports the lost connection, and counts
// the samples that reached its sink while the answer came, and no more, as a local read that fails part way
// counts those that it delivered.
TEST(NetworkProxyFailures, AReadWhoseAnswerEndsPartWayCountsWhatReachedItsSink) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  constexpr std::uint32_t kSamples = 1u << 20;
  std::uint16_t port = 0;
  const int listening = nTest::listenOnFreePort("127.0.0.1", port);
  std::thread far([&] {
    const int peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    nFrames::tRequest request;
    for (int frame = 0; frame < 2; ++frame) {
      const std::vector<std::uint8_t> body = nTest::receiveFrameBody(peer);
      if (body.empty() || !nFrames::parseRequest(body, request)) break;
      std::vector<std::uint8_t> answer = nFrames::openReplyFrame(0, request.callID, 1);
      if (request.type == nFrames::kCall) {
        const std::vector<std::uint8_t> reply = largeReadAnswer(kSamples, kSamples);
        answer = nFrames::callReplyFrame(0, request.callID, {}, reply);
        // A third of it, then the end.
        answer.resize(answer.size() / 3);
      }
      ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    ::shutdown(peer, SHUT_RDWR);
    ::close(peer);
  });
  ::setenv("QWKVRF_RPC_FAR_PORT", std::to_string(port).c_str(), 1);
  tStatus2 status;
  tBufferInputStreamNetworkProxy proxy("127.0.0.1", "any", 2, status);
  proxy.connect(status);
  ::unsetenv("QWKVRF_RPC_FAR_PORT");
  ASSERT_EQ(status.code, 0);
  tRecordingSink sink;
  const std::uint64_t read = proxy.read(0, kSamples, 1, 0, 250, sink, nullptr, status);
  EXPECT_EQ(status.code, -88902);
  EXPECT_GT(read, 0u);
  EXPECT_EQ(read * 2, sink.bytes.size());
  const std::vector<std::uint8_t> sent = largeReadAnswer(kSamples, kSamples);
  EXPECT_TRUE(std::equal(sink.bytes.begin(), sink.bytes.end(), sent.begin() + 40));
  far.join();
  ::close(listening);
}

}  // namespace
