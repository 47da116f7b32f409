#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
      {"a server that serves as many as it allows", nFrames::closeReplyFrame(-88903), -88903},
      {"a connection with as many sockets as allowed", nFrames::openReplyFrame(-88904, 0), -88904},
      {"bytes that form no message", {0, 0, 0, 4, 0, 0, 0, 0}, -88905},
      {"a server that hangs up on the call", nFrames::openReplyFrame(0, 1), -88902},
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
  std::vector<std::uint8_t> answers = nFrames::openReplyFrame(0, 1);
  for (std::uint8_t byte : nFrames::callReplyFrame(0, {}, forged)) answers.push_back(byte);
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

}  // namespace
