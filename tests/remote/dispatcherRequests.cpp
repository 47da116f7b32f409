#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "qwkpwu/controlParameterBlock.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwobku/rpcServer.h"
#include "qwzysl/byteSinks2.h"
#include "remote/farPeers.h"

namespace nDispatcherTest {

using nQWSDX100::tStatus2;

/// Streams of every kind that count up from 1 and keep what they are given.
class tCountingStreams final : public nQWMSRL100::iInputStream,
                               public nQWMSRL100::iOutputStream,
                               public nQWMSRL100::iBufferInputStream,
                               public nQWMSRL100::iBufferOutputStream {
  QW_CLASS(tCountingStreams, nQWMSRL100::iInputStream, nQWMSRL100::iOutputStream,
           nQWMSRL100::iBufferInputStream, nQWMSRL100::iBufferOutputStream)
 public:
  std::uint32_t read(std::uint32_t samples, std::uint32_t, void* destination, const void*,
                     nQWMSRL100::iStreamAttributes*, tStatus2&) override {
    auto* values = static_cast<std::uint16_t*>(destination);
    for (std::uint32_t i = 0; i < samples; ++i) values[i] = static_cast<std::uint16_t>(++next);
    ++reads;
    return samples;
  }
  std::uint32_t write(std::uint32_t samples, std::uint32_t, const void*, const void*, tStatus2&) override {
    ++writes;
    return samples;
  }
  std::uint32_t getAvailableSamples(tStatus2&) override { return 5; }
  std::uint64_t read(std::uint32_t, std::uint64_t samples, std::uint32_t, std::int64_t, std::uint32_t,
                     nQWZYSL100::iWriteable2<unsigned char>& sink, nQWMSRL100::iStreamAttributes*,
                     tStatus2& status) override {
    std::vector<std::uint32_t> values(std::min(samples, deliverAtMost));
    for (auto& value : values) value = ++next;
    ++reads;
    // Samples that stay where they are, as a finished run's in its buffer, are lent to a sink that takes
    // them so.
    auto* inPlace = dynamic_cast<nQWZYSL100::iWriteableInPlace2<unsigned char>*>(&sink);
    if (lendSamples && inPlace) {
      kept = std::move(values);
      return inPlace->lend(reinterpret_cast<const unsigned char*>(kept.data()), kept.size() * 4) / 4;
    }
    return sink.write(reinterpret_cast<const unsigned char*>(values.data()), values.size() * 4, status) / 4;
  }
  std::uint64_t write(std::uint32_t, std::uint64_t samples, std::uint32_t, std::int64_t, std::uint32_t,
                      nQWZYSL100::iReadable2<unsigned char>& source, tStatus2& status) override {
    ++writes;
    std::vector<unsigned char> bytes(samples * 2);
    bytes.resize(source.read(bytes.data(), bytes.size(), status));
    written.insert(written.end(), bytes.begin(), bytes.end());
    return samples;
  }
  std::uint64_t getSamplePosition(std::uint32_t, std::uint32_t, std::int64_t, tStatus2&) override {
    return 7;
  }
  std::uint64_t getAvailableSamples(void*, std::uint32_t, std::int64_t, tStatus2&) override {
    return 1ull << 40;
  }
  std::uint64_t getCurrentPosition(std::uint32_t, tStatus2&) override { return 9; }

  std::uint32_t next = 0;
  int reads = 0, writes = 0;
  /// A buffered read delivers no more samples than this.
  std::uint64_t deliverAtMost = ~0ull;
  /// Whether a buffered read lends its samples, which stay in `kept`, where it can.
  bool lendSamples = false;
  std::vector<std::uint32_t> kept;
  std::vector<unsigned char> written;
};

QW_DEFINE_CLASS(tCountingStreams);

}  // namespace nDispatcherTest

namespace {

using nDispatcherTest::tCountingStreams;
using nQWSDX100::tStatus2;

class tUsableRuntime final : public nQWHXT100::iPrimitiveRuntime {
 public:
  std::uint32_t beginUse(tStatus2&) override {
    ++uses;
    return 1;
  }
  void endUse(tStatus2&) override { --uses; }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  int uses = 0;
};

using nTest::words;

struct tServed {
  std::int32_t code;
  std::uint32_t length;
  std::vector<std::uint8_t> reply;
};

template <class tStream>
tServed serve(nQWMSRL100::tNetworkDispatcherSocket<tStream>& socket, const std::vector<std::uint8_t>& request,
              std::uint32_t capacity, std::uint32_t kind) {
  tServed served{0, 0, std::vector<std::uint8_t>(capacity, 0)};
  std::array<std::uint8_t, 3072> statusBuffer{};
  socket.dispatch(request.data(), static_cast<std::uint32_t>(request.size()), served.reply.data(), capacity,
                  served.length, kind, 0, statusBuffer.data(), 3072, served.code);
  return served;
}

TEST(NetworkDispatcherRequests, AnUnbufferedReadWithAFalseWidthOrLengthIsRefusedAndTheSocketServesOn) {
  tCountingStreams streams;
  tUsableRuntime runtime;
  nQWMSRL100::tInputStreamNetworkDispatcherSocket socket(&streams, 2);
  socket.setRuntime(&runtime);
  const struct {
    const char* what;
    std::vector<std::uint8_t> request;
    std::uint32_t capacity;
    std::int32_t expected;
  } cases[] = {
      {"whole", words({4, 2, 0, 0}), 36 + 8, 0},
      {"whole, with a one-sample mask", words({4, 2, 0, 2}, 2), 36 + 8, 0},
      {"a mask of another width", words({4, 2, 0, 4}, 4), 36 + 8, -50150},
      {"a mask length beyond the request", words({4, 2, 0, 2}), 36 + 8, -50150},
      {"bytes after the mask", words({4, 2, 0, 0}, 1), 36 + 8, -50150},
      {"a header cut short", words({4, 2, 0}), 36 + 8, -50150},
      {"more samples than the reply holds", words({5, 2, 0, 0}), 36 + 8, -50150},
      {"a count whose bytes overflow", words({0xFFFFFFFF, 2, 0, 0}), 36 + 8, -50150},
      {"no room for the header", words({0, 2, 0, 0}), 20, -50150},
  };
  for (const auto& [what, request, capacity, expected] : cases) {
    const int readsBefore = streams.reads;
    const tServed served = serve(socket, request, capacity, 0);
    EXPECT_EQ(served.code, expected) << what;
    EXPECT_EQ(streams.reads - readsBefore, expected == 0 ? 1 : 0) << what;
    if (expected == 0) {
      EXPECT_EQ(served.length, capacity) << what;
      nQWHXT100::tFixedSizeControlParameterBlock reply(const_cast<std::uint8_t*>(served.reply.data()), 36);
      tStatus2 reading;
      for (int word = 0; word < 8; ++word) reply.readU32(reading);
      EXPECT_EQ(reply.readU32(reading), 4u) << what;
    }
  }
  EXPECT_EQ(runtime.uses, 0);
  EXPECT_EQ(serve(socket, words({}), 4, 1).code, 0);
}

TEST(NetworkDispatcherRequests, BufferedAndOutputRequestsAreCheckedAgainstTheDispatchersWidth) {
  tCountingStreams streams;
  tUsableRuntime runtime;
  nQWMSRL100::tBufferInputStreamNetworkDispatcherSocket input(&streams, 4);
  nQWMSRL100::tBufferOutputStreamNetworkDispatcherSocket output(&streams, 4);
  nQWMSRL100::tOutputStreamNetworkDispatcherSocket unbuffered(&streams, 2);
  input.setRuntime(&runtime);
  output.setRuntime(&runtime);
  unbuffered.setRuntime(&runtime);

  EXPECT_EQ(serve(input, words({0, 3, 0, 0, 0}), 40 + 12, 0).code, 0);
  EXPECT_EQ(serve(input, words({0, 4, 0, 0, 0}), 40 + 12, 0).code, -50150);
  EXPECT_EQ(serve(input, words({0, 3, 0, 0}), 40 + 12, 0).code, -50150);
  // A query of the full 64-bit count, and a kind outside the table, which answers nothing.
  const tServed available = serve(input, words({0, 0, 0}), 8, 2);
  EXPECT_EQ(available.code, 0);
  EXPECT_EQ(available.length, 8u);
  EXPECT_EQ(available.reply[5], 1u);
  const tServed unknown = serve(input, words({0}), 8, 9);
  EXPECT_EQ(unknown.code, 0);
  EXPECT_EQ(unknown.length, 0u);

  EXPECT_EQ(serve(output, words({0, 2, 0, 0, 0, 8}, 8), 8, 0).code, 0);
  EXPECT_EQ(serve(output, words({0, 2, 0, 0, 0, 6}, 6), 8, 0).code, -50150);
  EXPECT_EQ(serve(output, words({0, 2, 0, 0, 0, 8}, 4), 8, 0).code, -50150);
  EXPECT_EQ(serve(unbuffered, words({3, 2, 0, 0}, 6), 12, 0).code, 0);
  EXPECT_EQ(serve(unbuffered, words({3, 2, 0, 0}, 4), 12, 0).code, -50150);
  EXPECT_EQ(streams.writes, 2);
}

TEST(NetworkDispatcherRequests, ASocketWithoutRuntimeOrTargetRefusesWithoutReachingTheStream) {
  tCountingStreams streams;
  tUsableRuntime runtime;
  nQWMSRL100::tInputStreamNetworkDispatcherSocket noRuntime(&streams, 2);
  EXPECT_EQ(serve(noRuntime, words({1, 2, 0, 0}), 40, 0).code, -88702);
  nQWMSRL100::tInputStreamNetworkDispatcherSocket noTarget(nullptr, 2);
  noTarget.setRuntime(&runtime);
  EXPECT_EQ(serve(noTarget, words({1, 2, 0, 0}), 40, 0).code, -88702);
  EXPECT_EQ(streams.reads, 0);
  EXPECT_EQ(runtime.uses, 0);
}

// Samples that stay in the stream's buffer go out from there: the reply lends them between its header and
// the zeros after a short read, which lie in the room, and the runtime's use, which keeps the buffer, lasts
// until the reply has taken them.
TEST(NetworkDispatcherRequests, SamplesThatStayInTheirBufferAreLentAndKeepTheUseUntilTheReplyHasThem) {
  tCountingStreams streams;
  streams.lendSamples = true;
  streams.deliverAtMost = 2;
  tUsableRuntime runtime;
  nQWMSRL100::tNetworkDispatcherSocket<nQWMSRL100::iBufferInputStream> socket(&streams, 4);
  socket.setRuntime(&runtime);
  const tServed served = serve(socket, words({0, 3, 0, 0, 0}), 40 + 12, 0);
  EXPECT_EQ(served.code, 0);
  EXPECT_EQ(served.length, 52u);
  EXPECT_EQ(served.reply[32], 2u);  // the result: two samples
  const auto pieces = socket.lentReply();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].bytes, served.reply.data());
  EXPECT_EQ(pieces[0].size, 40u);
  EXPECT_EQ(pieces[1].bytes, reinterpret_cast<const std::uint8_t*>(streams.kept.data()));
  EXPECT_EQ(pieces[1].size, 8u);
  EXPECT_EQ(pieces[2].bytes, served.reply.data() + 48);
  EXPECT_EQ(pieces[2].size, 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(served.reply.begin() + 48, served.reply.end()),
            std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(runtime.uses, 1);
  socket.replyTaken();
  EXPECT_EQ(runtime.uses, 0);
  EXPECT_TRUE(socket.lentReply().empty());

  // A read that lends nothing ends its use at once.
  streams.lendSamples = false;
  EXPECT_EQ(serve(socket, words({0, 3, 0, 0, 0}), 40 + 12, 0).code, 0);
  EXPECT_TRUE(socket.lentReply().empty());
  EXPECT_EQ(runtime.uses, 0);
}

// Through the remote-call server as a peer sees it: a reply goes back at its full size, and what the
// stream did not fill is zeros, not whatever the reply's memory held.
TEST(NetworkDispatcherRequests, AShortReadGoesBackAtFullSizeWithZerosAfterItsSamples) {
  tCountingStreams streams;
  streams.deliverAtMost = 1;
  tUsableRuntime runtime;
  tStatus2 status;
  nQWMSRL100::tBufferInputStreamNetworkDispatcher dispatcher("short reads", 4, status);
  std::int32_t code = 0;
  nQWZYRPCServer100::iRPCClient* client = nQWZYRPCServer100::tRPCClientFactory::createRPCClientForPort(
      "127.0.0.1", nQWZYRPCServer100::tRPCServer::getListeningPort(), &code, 0);
  ASSERT_TRUE(client) << code;
  const std::uint32_t socket = client->openSocket("short reads", nullptr, 0, code);
  dispatcher.connect(&streams, &runtime, status);
  ASSERT_EQ(status.code, 0);

  const std::vector<std::uint8_t> request = words({0, 3, 0, 0, 0});
  std::vector<std::uint8_t> reply(40 + 12, 0xAA);
  std::array<std::uint8_t, 3072> statusBuffer{};
  std::uint32_t length = 0;
  client->call(socket, request.data(), static_cast<std::uint32_t>(request.size()), reply.data(),
               static_cast<std::uint32_t>(reply.size()), length, 0, 0, statusBuffer.data(), 3072, code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(length, 52u);
  EXPECT_EQ(reply[32], 1u);  // the result: one sample
  EXPECT_EQ(reply[39], 0u);
  EXPECT_EQ(reply[40], 1u);  // the sample
  EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 44, reply.end()), std::vector<std::uint8_t>(8, 0));
  client->closeSocket(socket, code);
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &code);
}

// The reply room that a connection keeps between calls holds nothing of the reply before: a short read
// that follows a full one on the same connection goes back with zeros after its samples.
TEST(NetworkDispatcherRequests, AShortReadAfterAFullOneCarriesNoneOfItsSamples) {
  tCountingStreams streams;
  tUsableRuntime runtime;
  tStatus2 status;
  nQWMSRL100::tBufferInputStreamNetworkDispatcher dispatcher("short after full", 4, status);
  std::int32_t code = 0;
  nQWZYRPCServer100::iRPCClient* client = nQWZYRPCServer100::tRPCClientFactory::createRPCClientForPort(
      "127.0.0.1", nQWZYRPCServer100::tRPCServer::getListeningPort(), &code, 0);
  ASSERT_TRUE(client) << code;
  const std::uint32_t socket = client->openSocket("short after full", nullptr, 0, code);
  dispatcher.connect(&streams, &runtime, status);
  ASSERT_EQ(status.code, 0);

  const std::vector<std::uint8_t> request = words({0, 3, 0, 0, 0});
  std::array<std::uint8_t, 3072> statusBuffer{};
  const auto read = [&](std::uint64_t deliverAtMost) {
    streams.deliverAtMost = deliverAtMost;
    std::vector<std::uint8_t> reply(40 + 12, 0xAA);
    std::uint32_t length = 0;
    client->call(socket, request.data(), static_cast<std::uint32_t>(request.size()), reply.data(),
                 static_cast<std::uint32_t>(reply.size()), length, 0, 0, statusBuffer.data(), 3072, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(length, 52u);
    return reply;
  };
  const std::vector<std::uint8_t> full = read(3);
  EXPECT_EQ(full[40], 1u);
  EXPECT_EQ(full[44], 2u);
  EXPECT_EQ(full[48], 3u);
  const std::vector<std::uint8_t> shortRead = read(1);
  EXPECT_EQ(shortRead[32], 1u);  // the result: one sample
  EXPECT_EQ(shortRead[40], 4u);  // the sample, counted on from the full read
  EXPECT_EQ(std::vector<std::uint8_t>(shortRead.begin() + 44, shortRead.end()),
            std::vector<std::uint8_t>(8, 0));
  client->closeSocket(socket, code);
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &code);
}

// A proxy and its dispatcher through the server: of a source that runs out inside a sample, the stream
// on the far side gets the whole samples only.
TEST(NetworkDispatcherRequests, ABufferedWriteReachesTheFarStreamWithItsWholeSamplesOnly) {
  tCountingStreams streams;
  tUsableRuntime runtime;
  tStatus2 status;
  nQWMSRL100::tBufferOutputStreamNetworkDispatcher dispatcher("whole samples", 2, status);
  nQWMSRL100::tBufferOutputStreamNetworkProxy proxy("", "whole samples", 2, status);
  proxy.connect(status);
  dispatcher.connect(&streams, &runtime, status);
  ASSERT_EQ(status.code, 0);

  const unsigned char samples[5] = {1, 2, 3, 4, 5};
  nQWZYSL100::tArrayReader2<unsigned char> given(samples, 5);
  nQWZYSL100::tByteArraySource source(given);
  EXPECT_EQ(proxy.write(0, 4, 0, 0, 100, source, status), 2u);
  // The source's end of data is this side's warning, as for a local stream.
  EXPECT_EQ(status.code, 88800);
  EXPECT_EQ(streams.writes, 1);
  EXPECT_EQ(streams.written, (std::vector<unsigned char>{1, 2, 3, 4}));
  dispatcher.disconnect();
}

}  // namespace
