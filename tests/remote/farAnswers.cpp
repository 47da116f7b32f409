// The far clients of streams and runtimes against a far host whose answers lie: short, with counts that no
// answer to the call can hold, or with a status that is not the answer's own. Each is refused as an answer
// that forms no message, naming the host and the port, and hands the caller nothing made up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "package/hostEntry.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwkpwu/softwareActionQueue.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwobku/objectStreams.h"
#include "qwobku/rpcServer.h"
#include "qwzysl/byteSinks2.h"
#include "qwzysl/byteStreams.h"
#include "qwzyslu/statusBuffer.h"
#include "remote/remoteHost.h"
#include "support/englishReport.h"
#include "support/socketListener.h"

namespace {

using nQWSDX100::tStatus2;

constexpr const char* kLyingStream = "lyingStream";
constexpr std::uint8_t kFarSample = 0x5A, kUntouched = 0xEE;
constexpr std::uint32_t kWidth = 2;

/// A far listener whose every answer is the one it was last told: its code, the code of the status that goes
/// with it (0: none), and its bytes, followed by a number of bytes of kFarSample.
class tLyingListener;

class tLyingSocket final : public nQWZYRPCServer100::iNetworkSocket {
 public:
  explicit tLyingSocket(tLyingListener& listener) : _listener(listener) {}
  void dispatch(const void*, std::uint32_t, void* reply, std::uint32_t capacity, std::uint32_t& length,
                std::uint32_t, std::uint32_t, void* statusBuffer, std::uint32_t statusSize,
                nQWOBK100::tLongStatus& code) override;

 private:
  tLyingListener& _listener;
};

class tLyingListener final : public nTest::tListenerOfOwnSockets<tLyingListener, tLyingSocket> {
 public:
  /// "<code> <status code> <samples bytes> <hex bytes>"
  void tell(const std::string& line) {
    std::lock_guard lock(_mutex);
    std::istringstream words(line);
    std::uint32_t padding = 0;
    std::string hex;
    words >> _code >> _statusCode >> padding >> hex;
    _answer.clear();
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
      _answer.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16)));
    _answer.insert(_answer.end(), padding, kFarSample);
  }

 private:
  friend class tLyingSocket;
  std::mutex _mutex;
  std::int32_t _code = 0, _statusCode = 0;
  std::vector<std::uint8_t> _answer;
};

void tLyingSocket::dispatch(const void*, std::uint32_t, void* reply, std::uint32_t capacity,
                            std::uint32_t& length, std::uint32_t, std::uint32_t, void* statusBuffer,
                            std::uint32_t statusSize, nQWOBK100::tLongStatus& code) {
  std::lock_guard lock(_listener._mutex);
  length = std::min<std::uint32_t>(capacity, static_cast<std::uint32_t>(_listener._answer.size()));
  std::copy_n(_listener._answer.begin(), length, static_cast<std::uint8_t*>(reply));
  code = _listener._code;
  if (_listener._statusCode == 0 || !statusBuffer) return;
  tStatus2 far;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
  far.setCodeByRule(_listener._statusCode, "lyingStream", "lyingStream", 0, &description);
  nQWZYSL100::writeStatusToBuffer(far, {static_cast<std::uint8_t*>(statusBuffer), statusSize});
}

}  // namespace

// A far host whose listener of the name that the argument gives, in place of its own, lies.
QW_CHILD_ROLE(lyingHost) {
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  const std::string name = channel.arguments().at(0);
  tLyingListener liar;
  nQWOBK100::tLongStatus registered = 0;
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(name.c_str(), &registered);
  registered = 0;
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&liar, name.c_str(), &registered);
  channel.send(std::to_string(code < 0 ? code : registered) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  for (std::string line = channel.receive(); !line.empty(); line = channel.receive()) {
    liar.tell(line);
    channel.send("told");
  }
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(name.c_str(), &registered);
  return 0;
}

namespace {

/// The bytes of an answer's fields, in the order and widths of the stream messages.
class tAnswer {
 public:
  tAnswer& u32(std::uint32_t value) { return _put(value, 4); }
  tAnswer& u64(std::uint64_t value) { return _put(value, 8); }
  /// The two times of a read's header, zeros.
  tAnswer& times() { return _put(0, 8)._put(0, 8)._put(0, 8)._put(0, 8); }
  std::vector<std::uint8_t> bytes;

 private:
  tAnswer& _put(std::uint64_t value, std::uint32_t size) {
    std::vector<std::uint8_t> field(size);
    tStatus2 writing;
    nQWHXT100::tFixedSizeControlParameterBlock block(field.data(), size);
    if (size == 4) block.writeU32(static_cast<std::uint32_t>(value), writing);
    if (size == 8) block.writeU64(value, writing);
    bytes.insert(bytes.end(), field.begin(), field.end());
    return *this;
  }
};

std::string told(std::int32_t code, std::int32_t statusCode, std::uint32_t sampleBytes,
                 const tAnswer& answer) {
  std::ostringstream line;
  line << code << ' ' << statusCode << ' ' << sampleBytes << ' ';
  for (std::uint8_t byte : answer.bytes)
    line << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 15];
  if (answer.bytes.empty()) line << '-';
  return line.str();
}

/// Whether the report of `status` names the far host and the port called.
void expectNamesTheHost(const tStatus2& status, int port, const char* what) {
  const std::string report = nTest::englishReport(status);
  for (const std::string& line : {std::string("Host: 127.0.0.2\n"), "Port: " + std::to_string(port) + "\n"})
    EXPECT_NE(report.find(line), std::string::npos) << what << ": " << line << " in\n" << report;
}

template <class tProxy>
std::unique_ptr<tProxy> connected(tStatus2& status) {
  auto proxy = std::make_unique<tProxy>(nTest::kRemoteHostAddress, kLyingStream, kWidth, status);
  proxy->connect(status);
  return proxy;
}

}  // namespace

// Every read, write and query of the four stream proxies, each answered in a way that no far stream of
// this version answers: the call fails with -88905 naming the far host and its port, counts only what
// reached the caller, and the caller's array holds the far host's bytes up to that count and nothing
// beyond it.
TEST(FarAnswers, MalformedAnswersAreRefusedNamingTheHostAndCountOnlyWhatWasDelivered) {
  nTest::tRemoteHost host("lyingHost", {kLyingStream});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 opening;
  auto bufferedIn = connected<nQWMSRL100::tBufferInputStreamNetworkProxy>(opening);
  auto bufferedOut = connected<nQWMSRL100::tBufferOutputStreamNetworkProxy>(opening);
  auto in = connected<nQWMSRL100::tInputStreamNetworkProxy>(opening);
  auto out = connected<nQWMSRL100::tOutputStreamNetworkProxy>(opening);
  ASSERT_EQ(opening.code, 0);

  constexpr std::uint32_t kAsked = 4;
  // Enough samples that the proxy hands some to the sink while the rest of the answer is on its way.
  constexpr std::uint32_t kManyAsked = 40000;
  std::vector<std::uint8_t> array;
  const auto bufferedRead = [&](std::uint32_t samples) {
    return [&, samples](tStatus2& status) -> std::uint64_t {
      array.assign(std::size_t(samples) * kWidth, kUntouched);
      nQWZYSL100::tArrayWriter2<unsigned char> room(array.data(), array.size());
      nQWZYSL100::tByteArraySink sink(room);
      return bufferedIn->read(0, samples, 0, 0, 1000, sink, nullptr, status);
    };
  };
  const auto unbufferedRead = [&](tStatus2& status) -> std::uint64_t {
    array.assign(kAsked * kWidth, kUntouched);
    return in->read(kAsked, 1000, array.data(), nullptr, nullptr, status);
  };
  const std::vector<std::uint8_t> samples(kAsked * kWidth, 0x11);
  const auto bufferedWrite = [&](tStatus2& status) -> std::uint64_t {
    array.clear();
    nQWZYSL100::tArrayReader2<unsigned char> from(samples.data(), samples.size());
    nQWZYSL100::tByteArraySource source(from);
    return bufferedOut->write(0, kAsked, 0, 0, 1000, source, status);
  };
  const auto unbufferedWrite = [&](tStatus2& status) -> std::uint64_t {
    array.clear();
    return out->write(kAsked, 1000, samples.data(), nullptr, status);
  };
  const auto query = [&](std::function<std::uint64_t(tStatus2&)> ask) {
    return [&, ask](tStatus2& status) {
      array.clear();
      return ask(status);
    };
  };
  constexpr std::int32_t kWarning = 88800, kOtherWarning = 50400, kFarError = -200279;
  const struct {
    const char* what;
    std::string answer;
    std::function<std::uint64_t(tStatus2&)> call;
  } cases[] = {
      {"a buffered read answered with nothing", told(0, 0, 0, {}), bufferedRead(kAsked)},
      {"a buffered read answered with less than its header", told(0, 0, 0, tAnswer().times()),
       bufferedRead(kAsked)},
      {"a buffered read answered with fewer samples than it counts",
       told(0, 0, 3 * kWidth, tAnswer().times().u64(kAsked)), bufferedRead(kAsked)},
      {"a buffered read answered with more samples than were asked for",
       told(0, 0, (kAsked + 1) * kWidth, tAnswer().times().u64(kAsked + 1)), bufferedRead(kAsked)},
      {"a buffered read answered with a status of another code",
       told(kWarning, kFarError, kAsked * kWidth, tAnswer().times().u64(kAsked)), bufferedRead(kAsked)},
      {"a large buffered read answered with half the samples it counts",
       told(0, 0, kManyAsked / 2 * kWidth, tAnswer().times().u64(kManyAsked)), bufferedRead(kManyAsked)},
      {"an unbuffered read answered with nothing", told(0, 0, 0, {}), unbufferedRead},
      {"an unbuffered read answered with less than its header", told(0, 0, 0, tAnswer().times()),
       unbufferedRead},
      {"an unbuffered read answered with fewer samples than it counts",
       told(0, 0, kWidth, tAnswer().times().u32(kAsked)), unbufferedRead},
      {"an unbuffered read answered with more samples than were asked for",
       told(0, 0, (kAsked + 1) * kWidth, tAnswer().times().u32(kAsked + 1)), unbufferedRead},
      {"a buffered write answered with nothing", told(0, 0, 0, {}), bufferedWrite},
      {"a buffered write answered short", told(0, 0, 0, tAnswer().u32(kAsked)), bufferedWrite},
      {"a buffered write answered with more samples than were sent", told(0, 0, 0, tAnswer().u64(kAsked + 1)),
       bufferedWrite},
      {"a buffered write answered with a warning whose status is another's",
       told(kWarning, kOtherWarning, 0, tAnswer().u64(kAsked)), bufferedWrite},
      {"an unbuffered write answered short", told(0, 0, 0, tAnswer().u32(kAsked).u32(kAsked)),
       unbufferedWrite},
      {"an unbuffered write answered for another count",
       told(0, 0, 0, tAnswer().u32(kAsked + 1).u32(kAsked).u32(0)), unbufferedWrite},
      {"an unbuffered write answered with more samples than were sent",
       told(0, 0, 0, tAnswer().u32(kAsked).u32(kAsked + 1).u32(0)), unbufferedWrite},
      {"a buffered query answered short", told(0, 0, 0, tAnswer().u32(kAsked)),
       query([&](tStatus2& s) { return bufferedIn->getAvailableSamples(nullptr, 0, 0, s); })},
      {"a buffered position answered with nothing", told(0, 0, 0, {}),
       query([&](tStatus2& s) { return bufferedOut->getCurrentPosition(0, s); })},
      {"an unbuffered input query answered with nothing", told(0, 0, 0, {}),
       query([&](tStatus2& s) { return std::uint64_t{in->getAvailableSamples(s)}; })},
      {"an unbuffered output query answered short", told(0, 0, 0, tAnswer().u32(0).u32(0)),
       query([&](tStatus2& s) { return std::uint64_t{out->getAvailableSamples(s)}; })},
  };
  for (const auto& [what, answer, call] : cases) {
    host.send(answer);
    ASSERT_EQ(host.receive(), "told") << what;
    tStatus2 status;
    const std::uint64_t count = call(status);
    EXPECT_EQ(status.code, -88905) << what;
    expectNamesTheHost(status, host.port, what);
    if (array.empty()) {
      EXPECT_EQ(count, 0u) << what;
      continue;
    }
    // A read counts the samples that reached the array; past them the array is as the caller left it.
    EXPECT_LE(count * kWidth, array.size()) << what;
    std::size_t differs = 0;
    while (differs < array.size() && array[differs] == (differs < count * kWidth ? kFarSample : kUntouched))
      ++differs;
    EXPECT_EQ(differs, array.size()) << what << ": byte " << differs << " of " << count << " samples";
    // Only a large answer hands samples to the sink before it has all come.
    if (array.size() == kAsked * kWidth) {
      EXPECT_EQ(count, 0u) << what;
    }
  }
  host.send("");
}

// A far runtime that answers a control with less than its output block, or with nothing: the control is
// refused naming the host, and the caller's output block keeps none of the answer's bytes.
TEST(FarAnswers, AFarControlAnsweredShortIsRefusedAndLeavesTheOutputBlock) {
  nTest::tRemoteHost host("lyingHost", {nQWHXT110::kRuntimeListenerName});
  ASSERT_EQ(host.initializeCode, 0);
  constexpr std::uint32_t kTokenBytes = 32;
  host.send(told(0, 0, kTokenBytes, {}));
  ASSERT_EQ(host.receive(), "told");
  tStatus2 opening;
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, opening);
  ASSERT_EQ(opening.code, 0);
  for (const std::uint32_t answered : {0u, 4u}) {
    const std::string what = std::to_string(answered) + " bytes of 8";
    host.send(told(0, 0, answered, {}));
    ASSERT_EQ(host.receive(), "told");
    std::vector<std::uint8_t> bytes(8, kUntouched);
    nQWHXT100::tFixedSizeControlParameterBlock output(bytes.data(), 8);
    tStatus2 status;
    runtime.control(1, 0, nullptr, &output, status);
    EXPECT_EQ(status.code, -88905) << what;
    expectNamesTheHost(status, host.port, what.c_str());
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(8, kUntouched)) << what;
  }
  host.send("");
}

namespace {

/// The bytes of a far runtime's answer: its values big-endian.
class tRuntimeAnswer {
 public:
  tRuntimeAnswer& u32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  /// A byte run: its count, then `run` without its last `cut` bytes.
  tRuntimeAnswer& run(const std::vector<std::uint8_t>& run, std::size_t cut = 0) {
    u32(static_cast<std::uint32_t>(run.size()));
    bytes.insert(bytes.end(), run.begin(), run.end() - static_cast<std::ptrdiff_t>(cut));
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

/// A status raised with a description, in the form that statuses travel in.
std::vector<std::uint8_t> externalStatus(std::int32_t code) {
  tStatus2 status;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
  status.setCodeByRule(code, "lyingRuntime", "lyingRuntime", 1, &description);
  nQWOBK100::tLongStatus writing = 0;
  nQWZYSL100::tByteArray array;
  nQWZYSL100::tByteArrayDataWriter data(array);
  nQWOBK100::tObjectWriter writer(data, writing);
  status.writeExternal(writer, writing);
  EXPECT_EQ(writing, 0);
  const auto bytes = array.bytes();
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// A far runtime whose answer of actions gives them statuses that are not theirs: the pull is refused naming
// the host, and no action of that answer reaches the caller's queue. The status that is the action's own is
// taken whole.
TEST(FarAnswers, AFarStatusThatIsNotItsActionsIsRefusedAndHandsOverNoAction) {
  nTest::tRemoteHost host("lyingHost", {nQWHXT110::kRuntimeListenerName});
  ASSERT_EQ(host.initializeCode, 0);
  constexpr std::uint32_t kTokenBytes = 32, kStatusEvent = 2, kObserver = 1;
  host.send(told(0, 0, kTokenBytes, {}));
  ASSERT_EQ(host.receive(), "told");
  tStatus2 opening;
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, opening);
  ASSERT_EQ(opening.code, 0);
  const std::vector<std::uint8_t> own = externalStatus(-200077), other = externalStatus(-200078);
  /// One action with the code, then the statuses that follow it.
  const auto actionWith = [&](std::int32_t code) {
    tRuntimeAnswer answer;
    answer.u32(1).u32(kStatusEvent).u32(kObserver).u32(0).u32(0).u32(static_cast<std::uint32_t>(code));
    return answer;
  };
  const struct {
    const char* what;
    tRuntimeAnswer answer;
    std::int32_t expected;
  } cases[] = {
      {"its own status", actionWith(-200077).u32(1).u32(0).run(own), 0},
      {"the status of an action that is not there", actionWith(-200077).u32(1).u32(1).run(own), -88905},
      {"a status of another code", actionWith(-200077).u32(1).u32(0).run(other), -88905},
      {"a status for an action without one", actionWith(0).u32(1).u32(0).run(own), -88905},
      {"its status twice", actionWith(-200077).u32(2).u32(0).run(own).u32(0).run(own), -88905},
      {"its status cut short", actionWith(-200077).u32(1).u32(0).run(own, 1), -88905},
      {"more statuses than follow", actionWith(-200077).u32(2).u32(0).run(own), -88905},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tAnswer bytes;
    bytes.bytes = row.answer.bytes;
    host.send(told(0, 0, 0, bytes));
    ASSERT_EQ(host.receive(), "told");
    nQWHXT110::tSoftwareActionQueue actions;
    tStatus2 pulling, reading;
    runtime.pullActions(actions, 0, pulling);
    EXPECT_EQ(pulling.code, row.expected);
    nQWHXT110::tSoftwareAction action;
    const std::uint32_t read = actions.read(action, reading);
    if (row.expected != 0) {
      expectNamesTheHost(pulling, host.port, row.what);
      EXPECT_EQ(read, 0u);
      continue;
    }
    ASSERT_EQ(read, 1u);
    EXPECT_EQ(action.getStatus().code, -200077);
    EXPECT_STREQ(action.getStatus().getFile(), "lyingRuntime");
  }
  host.send("");
}
