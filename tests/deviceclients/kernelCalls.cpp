// Calls into the kernel component bring the far side's status back whole, or its code when the status
// cannot travel.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwosku/kernelLink.h"
#include "qwzyslu/statusBuffer.h"
#include "qwzyslu/tStatus2KernelProxyWrapper.h"
#include "qwzyslu/tStatus2NetworkProxy.h"
#include "qwzyslu/tStatus2NetworkSocket.h"

namespace {

using nQWSDX100::tStatus2;
using nQWZYSL100::tKernelCallBlock;
using nQWZYSL100::tStatus2KernelProxyWrapper;

/// Serves the call block as the kernel component does: the handler's status goes into the status buffer
/// and the status code, and the request is echoed as the reply.
class tServingProxy final : public nQWOSK100::iKernelProxy {
 public:
  std::function<void(tStatus2&)> handler;
  /// When set, the status buffer is flagged but holds these bytes instead of a status.
  bool garbage = false;

  void call(const void* input, std::uint32_t inputSize, void* output, std::uint32_t outputSize,
            std::uint32_t* outputLength, std::uint32_t, std::uint32_t, std::int32_t*) override {
    ASSERT_EQ(inputSize, sizeof(tKernelCallBlock));
    tKernelCallBlock block;
    std::memcpy(&block, input, sizeof block);
    ASSERT_EQ(block.statusBufferCapacity, 3072u);
    auto* buffer = reinterpret_cast<std::uint8_t*>(block.statusBufferAddress);
    auto* code = reinterpret_cast<std::int32_t*>(block.statusCodeAddress);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(*code, 0);
    std::uint32_t length = block.requestSize < outputSize ? block.requestSize : outputSize;
    std::memcpy(output, reinterpret_cast<const void*>(block.requestAddress), length);
    if (outputLength) *outputLength = length;
    tStatus2 served;
    handler(served);
    *code = served.code;
    nQWZYSL100::writeStatusToBuffer(served, {buffer, block.statusBufferCapacity});
    if (garbage) std::memset(buffer + 4, 0xA5, 64), buffer[0] = 1;
  }
};

tStatus2 callThrough(tServingProxy& proxy, tStatus2 status = {}) {
  tStatus2KernelProxyWrapper wrapper;
  wrapper.setProxy(&proxy, status);
  const char request[] = "ping";
  char reply[8] = {};
  std::uint32_t length = 0;
  wrapper.call(request, sizeof request, reply, sizeof reply, &length, 0, 0, status);
  EXPECT_EQ(length, sizeof request);
  EXPECT_STREQ(reply, "ping");
  return status;
}

/// Raises -50150 with ten report items that together hold `length` characters: a report quotes only the
/// start of a long text, so a status too long for the status buffer holds many texts.
void raiseWithLongText(tStatus2& status, std::size_t length) {
  const std::u16string part(length / 10, u'x');
  nQWKVRF100::raise(status, -50150,
                    {{kUsageAttribute, part},
                     {kUsageChannelName, part},
                     {kUsageDevice, part},
                     {kUsageAllowedValues, part},
                     {kUsagePhysicalChannel, part},
                     {kUsageRequestedValue, part},
                     {kUsageAttributeValue, part},
                     {kUsageMaximum, part},
                     {kUsageMinimum, part},
                     {kUsageScaleName, part}});
}

TEST(KernelCalls, ErrorWithDescriptionArrivesWhole) {
  tServingProxy proxy;
  std::uint32_t line = 0;
  proxy.handler = [&](tStatus2& status) {
    line = __LINE__ + 1;
    nQWKVRF100::raise(status, -50150, {{kUsageAttribute, 6410}});
  };
  tStatus2 status = callThrough(proxy);
  EXPECT_EQ(status.code, -50150);
  EXPECT_STREQ(status.getComponent(), "qwkvrfu");
  EXPECT_NE(std::string(status.getFile()).find("kernelCalls.cpp"), std::string::npos);
  EXPECT_EQ(status.getLine(), line);
  EXPECT_TRUE(status.getDescription());
}

TEST(KernelCalls, WhatCannotTravelWholeArrivesAsItsCode) {
  const struct {
    const char* name;
    std::size_t textLength;  // 0: no description
    bool garbage;
  } cases[] = {
      {"no description", 0, false},
      {"longer than the buffer", 4000, false},
      {"unreadable buffer", 10, true},
  };
  for (const auto& [name, textLength, garbage] : cases) {
    tServingProxy proxy;
    proxy.garbage = garbage;
    proxy.handler = [&](tStatus2& status) {
      if (textLength == 0) return void(status.setCodeByRule(-50150, "kernel", "kernel.cpp", 3, nullptr));
      raiseWithLongText(status, textLength);
    };
    tStatus2 status = callThrough(proxy);
    EXPECT_EQ(status.code, -50150) << name;
    EXPECT_STREQ(status.getComponent(), "qwzyslu proxy") << name;
    EXPECT_FALSE(status.getDescription()) << name;
  }
}

TEST(KernelCalls, CleanReplyLeavesTheCallersWarning) {
  tServingProxy proxy;
  proxy.handler = [](tStatus2&) {};
  tStatus2 warned;
  warned.setCodeByRule(50400, "caller", "caller.cpp", 9, nullptr);
  tStatus2 status = callThrough(proxy, warned);
  EXPECT_EQ(status.code, 50400);
  EXPECT_STREQ(status.getComponent(), "caller");
}

TEST(KernelCalls, LongStatusIsNotFlagged) {
  tStatus2 status;
  raiseWithLongText(status, 4000);
  std::uint8_t buffer[3072];
  std::memset(buffer, 0xFF, sizeof buffer);
  EXPECT_EQ(nQWZYSL100::writeStatusToBuffer(status, buffer), 0u);
  EXPECT_EQ(buffer[0] | buffer[1] | buffer[2] | buffer[3], 0);
}

TEST(KernelCalls, WithoutProxyTheCallFails) {
  tStatus2KernelProxyWrapper wrapper;
  tStatus2 status;
  wrapper.call(nullptr, 0, nullptr, 0, nullptr, 0, 0, status);
  EXPECT_EQ(status.code, -50004);
}

}  // namespace

namespace {

/// Raises what the test asks for, and echoes the request.
class tEchoSocket final : public nQWZYSL100::tStatus2NetworkSocket {
 public:
  std::int32_t raised = 0;
  std::int32_t seen = 0;

 protected:
  void handleRequest(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                     std::uint32_t& replyLength, std::uint32_t, std::uint32_t, tStatus2& status) override {
    seen = status.code;
    replyLength = requestSize < replyCapacity ? requestSize : replyCapacity;
    std::memcpy(reply, request, replyLength);
    if (raised) nQWKVRF100::raise(status, raised, {{kUsageAttribute, 6410}});
  }
};

TEST(NetworkSockets, HandlerStatusGoesBackWholeAndAFailedCallerIsNotServed) {
  const struct {
    std::int32_t incoming, raised, seen, outgoing;
    bool served;
  } cases[] = {
      {0, 0, 0, 0, true},
      {0, -50150, 0, -50150, true},
      {50400, 0, 50400, 50400, true},
      {50400, -50150, 50400, -50150, true},
      {-50004, -50150, 0, -50004, false},
  };
  for (const auto& [incoming, raised, seen, outgoing, served] : cases) {
    tEchoSocket socket;
    socket.raised = raised;
    std::uint8_t buffer[3072] = {};
    char reply[8] = {};
    std::uint32_t length = 0;
    nQWOBK100::tLongStatus code = incoming;
    socket.dispatch("ping", 5, reply, sizeof reply, length, 0, 0, buffer, sizeof buffer, code);
    EXPECT_EQ(code, outgoing) << incoming << " " << raised;
    EXPECT_EQ(length, served ? 5u : 0u) << incoming;
    EXPECT_EQ(socket.seen, seen) << incoming;
    tStatus2 carried;
    EXPECT_EQ(nQWZYSL100::mergeStatusFromBuffer(buffer, carried), raised != 0 && served) << incoming;
    if (raised != 0 && served) {
      EXPECT_EQ(carried.code, raised);
    }
  }
}

}  // namespace

namespace {

/// A listener whose sockets raise what the test asks for.
class tEchoListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  std::int32_t raised = 0;
  bool describe = true;
  int open = 0;
  std::int32_t seen = 0;
  /// When set, the sockets are those of a broken far side, whose code and status buffer disagree: they
  /// answer with this code but flag a status that holds only a warning.
  std::int32_t contradictWith = 0;

  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t,
                                                  nQWOBK100::tLongStatus&) override {
    ++open;
    if (contradictWith != 0) return new tContradictingSocket(*this);
    return new tListenerSocket(*this);
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, nQWOBK100::tLongStatus&) override {
    --open;
    delete socket;
    socket = nullptr;
  }

 private:
  class tListenerSocket final : public nQWZYSL100::tStatus2NetworkSocket {
   public:
    explicit tListenerSocket(tEchoListener& owner) : _owner(owner) {}

   protected:
    void handleRequest(const void* request, std::uint32_t requestSize, void* reply,
                       std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t, std::uint32_t,
                       tStatus2& status) override {
      _owner.seen = status.code;
      replyLength = requestSize < replyCapacity ? requestSize : replyCapacity;
      std::memcpy(reply, request, replyLength);
      if (_owner.raised == 0) return;
      if (_owner.describe)
        nQWKVRF100::raise(status, _owner.raised, {{kUsageAttribute, 6410}});
      else
        status.code = _owner.raised;
    }

   private:
    tEchoListener& _owner;
  };

  class tContradictingSocket final : public nQWZYRPCServer100::iNetworkSocket {
   public:
    explicit tContradictingSocket(tEchoListener& owner) : _owner(owner) {}
    void dispatch(const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t& replyLength, std::uint32_t,
                  std::uint32_t, void* statusBuffer, std::uint32_t statusBufferSize,
                  nQWOBK100::tLongStatus& code) override {
      replyLength = 0;
      tStatus2 warning;
      nQWKVRF100::raise(warning, 88800, {{kUsageAttribute, 6410}});
      nQWZYSL100::writeStatusToBuffer(warning, {static_cast<std::uint8_t*>(statusBuffer), statusBufferSize});
      code = _owner.contradictWith;
    }

   private:
    tEchoListener& _owner;
  };
};

struct tNetworkCalls : testing::Test {
  void SetUp() override {
    nQWOBK100::tLongStatus code = 0;
    nQWZYRPCServer100::tRPCServer::registerSocketListener(&listener, "echo listener", &code);
    ASSERT_EQ(code, 0);
  }
  void TearDown() override {
    nQWOBK100::tLongStatus code = 0;
    nQWZYRPCServer100::tRPCServer::unregisterSocketListener("echo listener", &code);
    EXPECT_EQ(listener.open, 0);
  }
  tEchoListener listener;
};

TEST_F(tNetworkCalls, ServerStatusArrivesWholeOrAsItsCode) {
  const struct {
    std::int32_t before, raised;
    bool describe;
    std::int32_t seen, after;
    const char* component;
  } cases[] = {
      {0, 0, true, 0, 0, ""},
      {0, -50150, true, 0, -50150, "qwkvrfu"},
      {0, -50150, false, 0, -50150, "qwzyslu proxy"},
      {50400, 0, true, 50400, 50400, ""},
      {50400, -50150, true, 50400, -50150, "qwkvrfu"},
  };
  for (const auto& [before, raised, describe, seen, after, component] : cases) {
    listener.raised = raised;
    listener.describe = describe;
    tStatus2 status;
    if (before != 0) status.setCodeByRule(before, "caller", "here", 1, nullptr);
    nQWZYSL100::tStatus2NetworkProxy proxy("localhost", 0, "echo listener", nullptr, 0, status);
    char reply[8] = {};
    std::uint32_t length = 0;
    proxy.call("ping", 5, reply, sizeof reply, &length, 0, 0, status);
    EXPECT_EQ(listener.seen, seen) << raised;
    EXPECT_EQ(status.code, after) << raised;
    EXPECT_EQ(length, 5u);
    EXPECT_STREQ(reply, "ping");
    if (raised != 0) {
      EXPECT_STREQ(status.getComponent(), component) << raised << describe;
    }
    if (raised == 0 && before != 0) {
      EXPECT_STREQ(status.getComponent(), "caller");
    }
  }
}

TEST_F(tNetworkCalls, AFarFailureCodeFailsTheCallWhateverItsStatusBufferHolds) {
  const struct { std::int32_t farCode, seen; } cases[] = {{-50150, -50150}, {-88902, -88902}, {88800, 88800}};
  for (const auto& [farCode, seen] : cases) {
    listener.contradictWith = farCode;
    tStatus2 status;
    nQWZYSL100::tStatus2NetworkProxy proxy("localhost", 0, "echo listener", nullptr, 0, status);
    ASSERT_EQ(status.code, 0);
    proxy.call(nullptr, 0, nullptr, 0, nullptr, 0, 0, status);
    EXPECT_EQ(status.code, seen) << farCode;
  }
}

TEST_F(tNetworkCalls, UnknownListenerOrHostFailsTheOpen) {
  tStatus2 unknown;
  nQWZYSL100::tStatus2NetworkProxy proxy("", "no such listener", nullptr, 0, unknown);
  EXPECT_EQ(unknown.code, -88321);
  // A loopback port that is bound but not listening refuses the connection.
  const int bound = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof where;
  ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
  ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&where), &length), 0);
  tStatus2 remote;
  nQWZYSL100::tStatus2NetworkProxy far("127.0.0.1", ntohs(where.sin_port), "echo listener", nullptr, 0,
                                       remote);
  ::close(bound);
  EXPECT_EQ(remote.code, -88900);
  EXPECT_EQ(listener.open, 0);
}

}  // namespace
