#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qwkpwu/remoteRuntime.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwms/locks/tStorageLockNetworkProxy.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwobku/rpcFrames.h"
#include "qwzyslu/tStatus2NetworkProxy.h"
#include "support/englishReport.h"
#include "support/scriptedServer.h"

namespace {

namespace nFrames = nQWZYRPCServer100::nFrames;
using nQWSDX100::tStatus2;
using nQWZYSL100::tStatus2NetworkProxy;

/// A loopback port on which nothing listens.
std::uint16_t closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof where;
  ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
  ::close(fd);
  return ntohs(where.sin_port);
}

// Whatever went wrong on the way, the report names the host and the port that were called.
TEST(TransportFailures, NameTheHostAndPortCalled) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> answer;  // none: nothing listens
    std::int32_t expected;
  } cases[] = {
      {"no server", {}, -88900},
      {"a server that serves as many as it allows", nFrames::refusalFrame(-88903), -88903},
      {"a connection with as many sockets as allowed", nFrames::openReplyFrame(-88904, 1, 0), -88904},
      {"bytes that form no message", {0, 0, 0, 4, 0, 0, 0, 0}, -88905},
      {"a server that hangs up on the call", nFrames::openReplyFrame(0, 1, 1), -88902},
  };
  for (const auto& [what, answer, expected] : cases) {
    std::unique_ptr<nTest::tScriptedServer> server;
    if (!answer.empty()) server = std::make_unique<nTest::tScriptedServer>(answer);
    const std::uint16_t port = server ? server->port : closedPort();
    tStatus2 status;
    tStatus2NetworkProxy proxy("127.0.0.1", port, "any", nullptr, 0, status);
    proxy.call(nullptr, 0, nullptr, 0, nullptr, 0, 0, status);
    EXPECT_EQ(status.code, expected) << what;
    const std::string report = nTest::englishReport(status);
    for (const std::string& line : {std::string("Host: 127.0.0.1\n"), "Port: " + std::to_string(port) + "\n"})
      EXPECT_NE(report.find(line), std::string::npos) << what << ": " << line << " in\n" << report;
  }
}

// A server that sends an answer to no call: the client does not take it for the answer to its next call,
// whose caller learns that the connection is lost and gets no reply.
TEST(TransportFailures, AnAnswerToNoCallIsHandedToNoCaller) {
  const std::vector<std::uint8_t> forged{'f', 'o', 'r', 'g'};
  // The forged answer even carries the number that the call will have.
  std::vector<std::uint8_t> answers = nFrames::openReplyFrame(0, 1, 1);
  for (std::uint8_t byte : nFrames::callReplyFrame(0, 2, {}, forged)) answers.push_back(byte);
  nTest::tScriptedServer server(answers);
  tStatus2 status;
  tStatus2NetworkProxy proxy("127.0.0.1", server.port, "any", nullptr, 0, status);
  std::uint8_t reply[4] = {};
  std::uint32_t length = 0;
  proxy.call(nullptr, 0, reply, sizeof reply, &length, 0, 0, status);
  EXPECT_EQ(status.code, -88902);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(reply, reply + 4), std::vector<std::uint8_t>(4, 0));
}

/// A setting of the process for as long as it lives.
class tSetting {
 public:
  tSetting(const char* name, const std::string& value) : _name(name) { ::setenv(name, value.c_str(), 1); }
  ~tSetting() { ::unsetenv(_name); }

 private:
  const char* _name;
};

// A far host that takes every connection and opens every socket, and then answers no call: each client of
// the library ends its call at the time limit (here 200 ms) with a report that names host, port and
// limit, instead of waiting for ever. A far stream's read that may wait 100 ms for its samples gets those
// 100 ms more.
TEST(TransportFailures, CallsToAFarHostThatNeverAnswersEndAtTheTimeLimit) {
  nTest::tSilentServer server("127.0.0.2");
  const tSetting farPort("QWKVRF_RPC_FAR_PORT", std::to_string(server.port));
  const tSetting limit("QWKVRF_RPC_TIME_LIMIT", "200");
  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
    const char* limit;
  } cases[] = {
      {"a far store",
       [](tStatus2& status) {
         nQWMS100::tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
         nQWMS100::tStorageAccessorNetworkProxy store(url, status);
         store.getPlatform(status);
       },
       "200.0e-3"},
      {"the release of a far store's lock",
       [](tStatus2& status) {
         nQWMS100::tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
         nQWMS100::tStorageLockNetworkProxy lock(url, status);
         lock.releaseRead(status);
       },
       "200.0e-3"},
      {"a far stream's read",
       [](tStatus2& status) {
         nQWMSRL100::tInputStreamNetworkProxy stream("127.0.0.2", "any", 4, status);
         stream.connect(status);
         std::uint8_t samples[16] = {};
         stream.read(4, 100, samples, nullptr, nullptr, status);
       },
       "300.0e-3"},
      {"a far runtime",
       [](tStatus2& status) { nQWHXT110::tRemoteRuntimeConnection runtime("127.0.0.2", status); },
       "200.0e-3"},
  };
  for (const auto& [what, call, expectedLimit] : cases) {
    tStatus2 status;
    call(status);
    EXPECT_EQ(status.code, -88906) << what;
    const std::string report = nTest::englishReport(status);
    const std::string lines[] = {"Host: 127.0.0.2\n", "Port: " + std::to_string(server.port) + "\n",
                                 std::string("Time-out (seconds):  ") + expectedLimit + "\n"};
    for (const std::string& line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << what << ": " << line << " in\n" << report;
  }
}

// A far host that opens every socket and answers every call with four bytes, whatever the call's answer
// should hold: a far runtime's token of the wrong length is refused as an answer that forms no message,
// with a report that names the host and the port, rather than taken as a token.
TEST(TransportFailures, AFarRuntimesAnswerOfTheWrongLengthNamesTheHostAndPort) {
  std::uint16_t port = 0;
  const int listening = nTest::listenOnFreePort("127.0.0.2", port);
  std::thread far([listening] {
    static const std::uint8_t kFourBytes[4] = {1, 2, 3, 4};
    for (int served = 0; served < 1; ++served) {
      const int peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
      nFrames::tRequest request;
      for (;;) {
        const std::vector<std::uint8_t> body = nTest::receiveFrameBody(peer);
        if (body.empty() || !nFrames::parseRequest(body, request)) break;
        const std::vector<std::uint8_t> answer =
            request.type == nFrames::kOpen   ? nFrames::openReplyFrame(0, request.callID, 1)
            : request.type == nFrames::kCall ? nFrames::callReplyFrame(0, request.callID, {}, kFourBytes)
                                             : nFrames::closeReplyFrame(0, request.callID);
        ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      ::close(peer);
    }
  });
  {
    const tSetting farPort("QWKVRF_RPC_FAR_PORT", std::to_string(port));
    tStatus2 status;
    nQWHXT110::tRemoteRuntimeConnection runtime("127.0.0.2", status);
    EXPECT_EQ(status.code, -88905);
    const std::string report = nTest::englishReport(status);
    for (const std::string& line : {std::string("Host: 127.0.0.2\n"), "Port: " + std::to_string(port) + "\n"})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
  ::shutdown(listening, SHUT_RDWR);
  far.join();
  ::close(listening);
}

}  // namespace
