#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "package/hostEntry.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwkpwu/softwareActionQueue.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwobku/rpcServer.h"
#include "qwsdxu/statusBuffer.h"
#include "qwzyslu/tStatus2NetworkSocket.h"
#include "remote/farPeers.h"
#include "remote/remoteHost.h"
#include "support/childProcess.h"
#include "support/englishReport.h"

namespace nTest {

using nQWSDX100::tStatus2;

/// The stand-in's ID in the tests' far runtimes, and its control that posts actions.
constexpr std::uint32_t kPoster = 1;
constexpr std::uint32_t kPost = 1000;

/// The control of the stand-in below that posts a status event, its code and its one report item.
constexpr std::uint32_t kPostFailure = 1001;
constexpr std::int32_t kPostedFailure = -200077;
constexpr const char16_t* kPostedChannel = u"Dev1/ai7";

/// The control of the stand-in below that refuses, with the same failure.
constexpr std::uint32_t kRefuse = 1002;

/// A stand-in primitive that posts as many scheduler actions as its control asks for, numbered from 0,
/// and answers with the number of posts refused; or, asked for kPostFailure, posts one status event of a
/// failure that names a channel.
class tPostingSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase {
  QW_CLASS(tPostingSupervisor, nQWHXT100::tPrimitiveSupervisorBase)
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings&, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override {
    nQWOBK100::tLongStatus code = 0;
    _actions = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamWritable>(
        runtime.queryInterface(nQWHXT110::iSoftwareActionStreamWritable::staticGetClass(code), status));
  }
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override {
    if (code == kRefuse)
      return nQWKVRF100::raise(status, kPostedFailure, {{kUsageChannelName, std::u16string(kPostedChannel)}});
    if (_actions && code == kPostFailure) {
      tStatus2 failure;
      nQWKVRF100::raise(failure, kPostedFailure, {{kUsageChannelName, std::u16string(kPostedChannel)}});
      return _actions->write(nQWHXT110::tSoftwareActionForStatusEvent(kPoster, failure), status);
    }
    if (!_actions || !input || !output) return;
    const std::uint32_t count = input->readU32(status);
    std::uint32_t refused = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      tStatus2 posting;
      _actions->write(nQWHXT110::tSoftwareAction(nQWHXT110::kEventSchedulerAction, 1, i), posting);
      if (posting.isFatal()) ++refused;
    }
    output->writeU32(refused, status);
  }

 private:
  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
};
QW_DEFINE_CLASS(tPostingSupervisor);

constexpr nQWOBK100::tRegistration kPosters[] = {
    nQWOBK100::registration<tPostingSupervisor>("nTest::tPostingSupervisor"),
};

}  // namespace nTest

// A far host whose runtime can host the stand-in that posts actions.
QW_CHILD_ROLE(farHostWithPosters) {
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  nQWOBK100::enroll(nTest::kPosters);
  channel.send(std::to_string(code) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  while (!channel.receive().empty()) {
  }
  nQWOBK100::withdraw(nTest::kPosters);
  qwkvrfCleanup();
  return 0;
}

namespace {

using nQWSDX100::tStatus2;
using nTest::kPost;
using nTest::kPoster;

/// The far runtime of a connection, with the stand-in that posts added.
struct tFarPoster {
  tFarPoster() {
    nQWHXT100::iRuntimeSpecificationChangeList::tChange change;
    change.primitiveID = kPoster;
    change.settings = std::make_shared<nQWMSRL100::tNetworkProxyPrimitiveSettings>(
        nTest::kRemoteHostAddress, kPoster, nQWHXT100::kNoPrimitiveID, "poster", 4, status);
    change.supervisorClassName = "nTest::tPostingSupervisor";
    std::int32_t code = 0;
    change.environment = nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, "", &code);
    runtime.add(change, status);
  }
  /// The posts of `count` actions that the far runtime refused.
  std::uint32_t post(std::uint32_t count) {
    std::uint8_t in[4] = {}, out[4] = {};
    nQWHXT100::tFixedSizeControlParameterBlock input(in, sizeof in), output(out, sizeof out);
    input.writeU32(count, status);
    input.rewind();
    runtime.control(kPoster, kPost, &input, &output, status);
    output.rewind();
    return output.readU32(status);
  }
  /// Pulls until a pull brings nothing: the data of every action, in the order taken.
  std::vector<std::uint64_t> pullAll() {
    std::vector<std::uint64_t> data;
    nQWHXT110::tSoftwareActionQueue actions;
    for (std::size_t before = ~std::size_t{0}; before != data.size() && status.isNotFatal();) {
      before = data.size();
      runtime.pullActions(actions, 0, status);
      tStatus2 reading;
      for (nQWHXT110::tSoftwareAction action; actions.read(action, reading) == 1;)
        data.push_back(action.getData());
    }
    return data;
  }

  tStatus2 status;
  nQWHXT110::tRemoteRuntimeConnection runtime{nTest::kRemoteHostAddress, status};
};

bool hasNoReturnAddress(const tStatus2& status) {
  return std::ranges::all_of(status.getReturnAddresses(), [](std::uintptr_t at) { return at == 0; });
}

bool countsUpFrom0(const std::vector<std::uint64_t>& data) {
  for (std::size_t i = 0; i < data.size(); ++i)
    if (data[i] != i) return false;
  return true;
}

// More actions than one answer carries come over several pulls, every one of them in order, where one
// pull used to fail and lose them all.
TEST(FarActions, MoreActionsThanOneAnswerCarriesComeOverSeveralPullsAndNoneIsLost) {
  nTest::tRemoteHost host("farHostWithPosters");
  ASSERT_EQ(host.initializeCode, 0);
  tFarPoster far;
  ASSERT_EQ(far.status.code, 0);
  constexpr std::uint32_t kActions = 60000;  // 20 bytes each: more than the 1 MiB of one answer
  EXPECT_EQ(far.post(kActions), 0u);
  const std::vector<std::uint64_t> data = far.pullAll();
  EXPECT_EQ(far.status.code, 0);
  EXPECT_EQ(data.size(), kActions);
  EXPECT_TRUE(countsUpFrom0(data));
}

// A client that takes none of its actions makes the far runtime hold no more of them than two answers
// carry; the posts beyond are refused, and what was kept arrives whole once the client asks.
TEST(FarActions, AFarRuntimeWhoseClientTakesNothingKeepsNoMoreActionsThanTwoAnswersCarry) {
  nTest::tRemoteHost host("farHostWithPosters");
  ASSERT_EQ(host.initializeCode, 0);
  tFarPoster far;
  ASSERT_EQ(far.status.code, 0);
  constexpr std::uint32_t kHeld = 2 * ((1048576 - 4) / 20);
  EXPECT_EQ(far.post(kHeld), 0u);
  EXPECT_EQ(far.post(1000), 1000u);
  const std::vector<std::uint64_t> data = far.pullAll();
  EXPECT_EQ(far.status.code, 0);
  EXPECT_EQ(data.size(), kHeld);
  EXPECT_TRUE(countsUpFrom0(data));
  // Room again once taken.
  EXPECT_EQ(far.post(3), 0u);
  EXPECT_EQ(far.pullAll().size(), 3u);
}

// The status event that a far primitive posts reaches the client whole, among the actions before and
// after it: its code, the component, file and line of its raise and its report, as a primitive here posts
// it, where it used to come as its code alone, raised by the runtime's client.
TEST(FarActions, AFarStatusEventComesWithTheWholeStatusOfItsRaise) {
  nTest::tRemoteHost host("farHostWithPosters");
  ASSERT_EQ(host.initializeCode, 0);
  tFarPoster far;
  ASSERT_EQ(far.status.code, 0);
  EXPECT_EQ(far.post(3), 0u);
  far.runtime.control(kPoster, nTest::kPostFailure, nullptr, nullptr, far.status);
  EXPECT_EQ(far.post(2), 0u);
  ASSERT_EQ(far.status.code, 0);
  nQWHXT110::tSoftwareActionQueue actions;
  std::vector<nQWHXT110::tSoftwareAction> taken;
  for (std::size_t before = ~std::size_t{0}; before != taken.size() && far.status.isNotFatal();) {
    before = taken.size();
    far.runtime.pullActions(actions, 0, far.status);
    tStatus2 reading;
    for (nQWHXT110::tSoftwareAction action; actions.read(action, reading) == 1;) taken.push_back(action);
  }
  ASSERT_EQ(far.status.code, 0);
  ASSERT_EQ(taken.size(), 6u);
  EXPECT_EQ(taken[2].getData(), 2u);
  EXPECT_EQ(taken[4].getData(), 0u);
  const tStatus2& posted = taken[3].getStatus();
  EXPECT_EQ(taken[3].getEventType(), 2u);
  EXPECT_EQ(posted.code, -200077);
  EXPECT_STREQ(posted.getComponent(), "qwkvrfu");
  EXPECT_STREQ(posted.getFile(), "tests/remote/farRuntimePeers.cpp");
  EXPECT_NE(posted.getLine(), 0u);
  const std::string report = nTest::englishReport(posted);
  EXPECT_NE(report.find("Channel: Dev1/ai7\n"), std::string::npos) << report;
  for (const std::size_t plain : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(taken[plain].getStatus().code, 0) << plain;
  EXPECT_TRUE(hasNoReturnAddress(posted));
}

// A far refusal comes with its place and report but without the far host's return addresses, which tell
// a peer where the host's code lies; the same refusal raised here keeps its own, also through a status
// buffer of this process.
TEST(FarControls, AFarRefusalCarriesNoneOfTheFarHostsReturnAddresses) {
  nTest::tRemoteHost host("farHostWithPosters");
  ASSERT_EQ(host.initializeCode, 0);
  tFarPoster far;
  ASSERT_EQ(far.status.code, 0);
  far.runtime.control(kPoster, nTest::kRefuse, nullptr, nullptr, far.status);
  EXPECT_EQ(far.status.code, -200077);
  EXPECT_STREQ(far.status.getFile(), "tests/remote/farRuntimePeers.cpp");
  EXPECT_NE(far.status.getLine(), 0u);
  const std::string report = nTest::englishReport(far.status);
  EXPECT_NE(report.find("Channel: Dev1/ai7\n"), std::string::npos) << report;
  EXPECT_TRUE(hasNoReturnAddress(far.status));

  nTest::tPostingSupervisor here;
  tStatus2 refused;
  here.control(nTest::kRefuse, nullptr, nullptr, refused);
  ASSERT_EQ(refused.code, -200077);
  EXPECT_EQ(refused.getLine(), far.status.getLine());
  EXPECT_FALSE(hasNoReturnAddress(refused));
  std::vector<std::uint8_t> buffer(nQWSDX100::kStatusBufferSize);
  ASSERT_EQ(nQWSDX100::writeStatusToBuffer(refused, buffer), 1u);
  tStatus2 readBack;
  ASSERT_TRUE(nQWSDX100::readStatusFromBuffer(buffer, readBack));
  EXPECT_TRUE(std::ranges::equal(readBack.getReturnAddresses(), refused.getReturnAddresses()));
}

/// A socket of the store's and the stream relays' kind that refuses every request with a raise of its own.
class tRefusingSocket final : public nQWZYSL100::tStatus2NetworkSocket {
 protected:
  void handleRequest(const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t& replyLength,
                     std::uint32_t, std::uint32_t, tStatus2& status) override {
    replyLength = 0;
    nQWKVRF100::raise(status, nTest::kPostedFailure,
                      {{kUsageChannelName, std::u16string(nTest::kPostedChannel)}});
  }
};

// The status bytes that a socket of the store or of a stream relay sends its peer hold the refusal without
// the serving process's return addresses.
TEST(FarControls, ASocketsStatusBytesCarryNoReturnAddresses) {
  tRefusingSocket socket;
  std::vector<std::uint8_t> buffer(nQWSDX100::kStatusBufferSize);
  std::uint8_t reply = 0;
  std::uint32_t replyLength = 0;
  nQWOBK100::tLongStatus code = 0;
  socket.dispatch(nullptr, 0, &reply, 1, replyLength, 0, 0, buffer.data(),
                  static_cast<std::uint32_t>(buffer.size()), code);
  EXPECT_EQ(code, -200077);
  tStatus2 sent;
  ASSERT_TRUE(nQWSDX100::readStatusFromBuffer(buffer, sent));
  EXPECT_EQ(sent.code, -200077);
  EXPECT_STREQ(sent.getFile(), "tests/remote/farRuntimePeers.cpp");
  EXPECT_TRUE(hasNoReturnAddress(sent));
}

using nTest::addFar;

// The controls by which the far host's primitives hand one another their objects and buffers are
// refused to a far client, and its answer carries nothing of the far host's memory: no address of a
// scheduler action, none of the addresses that a kernel buffer's attach gives, and a detach frees nothing
// that the host's own primitives may be using.
TEST(FarControls, ControlsThatHandOutOrSwapTheFarHostsMemoryAreRefusedToItsClient) {
  nTest::tRemoteHost host("farHostWithPosters");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, status);
  ASSERT_EQ(status.code, 0);
  constexpr std::uint32_t kAction = 1, kBuffer = 2, kUserMode = 1, kKernelMode = 2;
  ASSERT_EQ(addFar(runtime, kAction, std::make_shared<nQWMSRL100::tSchedulerActionPrimitiveSettings>(),
                   "nQWMSRL100::tSchedulerActionSupervisor", kUserMode),
            0);
  ASSERT_EQ(addFar(runtime, kBuffer, std::make_shared<nQWMSRL100::tBufferInputStreamKernelModeSettings>(),
                   nQWMSRL100::tBufferInputStreamKernelModeSettings::kSupervisorClassName, kKernelMode),
            0);
  // An attach of a buffer of 4096 bytes, as a user-mode stream of that host sends it.
  std::vector<std::uint8_t> attach(60, 0);
  attach[1] = 16;
  const struct {
    const char* what;
    std::uint32_t primitive, code;
    std::vector<std::uint8_t> input;
    std::uint32_t outputSize;
  } cases[] = {
      {"the scheduler action's address", kAction, 500, {}, 8},
      {"a kernel buffer's attach", kBuffer, 256, attach, 24},
      {"a kernel buffer's detach", kBuffer, 257, {}, 0},
  };
  for (const auto& [what, primitive, code, input, outputSize] : cases) {
    std::vector<std::uint8_t> in = input, out(outputSize, 0);
    nQWHXT100::tFixedSizeControlParameterBlock inBlock(in.data(), static_cast<std::uint32_t>(in.size())),
        outBlock(out.data(), outputSize);
    tStatus2 asking;
    runtime.control(primitive, code, in.empty() ? nullptr : &inBlock, outputSize ? &outBlock : nullptr,
                    asking);
    EXPECT_EQ(asking.code, -50150) << what;
    EXPECT_EQ(out, std::vector<std::uint8_t>(outputSize, 0)) << what;
  }
  // The primitives themselves go on: the far runtime reserves and runs down as before.
  runtime.runPhase(nQWHXT110::kPhaseLink, status);
  runtime.runPhase(nQWHXT110::kPhaseUnlink, status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
