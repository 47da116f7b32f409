// The requests that a far client sends to the runtime that this host opens for it, served in process: adds,
// changes, removals, phases, controls, pulls of actions and tokens. Each input opens a runtime of its own,
// sends it its requests in order and closes it; an answer stays inside the room that its call gave.
//
// An input is a run of requests, each its kind (one byte), the answer's room and the request's length (two
// bytes each, big-endian) and the request's bytes.

#include <array>
#include <span>
#include <vector>

#include "harness.h"
#include "package/startUp.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwobku/rpcServer.h"
#include "streams.h"

namespace {

using nQWSDX100::tStatus2;

constexpr std::uint32_t kTakeActions = 9;
constexpr std::size_t kRequestHeader = 5;
constexpr std::size_t kMostRequests = 8;

nQWZYRPCServer100::iNetworkSocketListener* runtimes() {
  static nQWZYRPCServer100::iNetworkSocketListener* const listener = [] {
    nQWKVRF100::startComponents();
    QW_FUZZ_EXPECT(nQWHXT110::offerRuntimes() == 0);
    nQWOBK100::tLongStatus code = 0;
    return nQWZYRPCServer100::tRPCServer::getSocketListenerByName(nQWHXT110::kRuntimeListenerName, &code);
  }();
  QW_FUZZ_EXPECT(listener != nullptr);
  return listener;
}

std::uint32_t twoBytes(const std::uint8_t* at) { return std::uint32_t(at[0]) << 8 | at[1]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nQWZYRPCServer100::iNetworkSocketListener* listener = runtimes();
  nQWOBK100::tLongStatus code = 0;
  nQWZYRPCServer100::iNetworkSocket* socket = listener->createSocket(nullptr, 0, code);
  QW_FUZZ_EXPECT(socket != nullptr && code == 0);
  std::span<const std::uint8_t> left(data, size);
  for (std::size_t served = 0; served < kMostRequests && left.size() >= kRequestHeader; ++served) {
    const std::uint32_t kind = left[0] % 12;
    const std::uint32_t room = twoBytes(&left[1]);
    const std::size_t length = std::min<std::size_t>(twoBytes(&left[3]), left.size() - kRequestHeader);
    std::vector<std::uint8_t> request(left.begin() + kRequestHeader,
                                      left.begin() + static_cast<std::ptrdiff_t>(kRequestHeader + length));
    left = left.subspan(kRequestHeader + length);
    // A pull waits for the first action no longer than it asks: here not at all.
    if (kind == kTakeActions)
      for (std::size_t i = 0; i < 4 && i < request.size(); ++i) request[i] = 0;
    // The room is the caller's exactly, so that the address sanitizer sees a byte beyond it.
    std::vector<std::uint8_t> reply(room);
    std::array<std::uint8_t, 3072> statusBuffer{};
    std::uint8_t none = 0;
    std::uint32_t replyLength = 0;
    nQWOBK100::tLongStatus status = 0;
    socket->dispatch(request.empty() ? &none : request.data(), static_cast<std::uint32_t>(request.size()),
                     reply.empty() ? &none : reply.data(), room, replyLength, kind, 0, statusBuffer.data(),
                     static_cast<std::uint32_t>(statusBuffer.size()), status);
    QW_FUZZ_EXPECT(replyLength <= room);
  }
  nQWOBK100::tLongStatus closing = 0;
  listener->destroySocket(socket, closing);
  return 0;
}

void writeSeeds() {
  constexpr std::uint32_t kUserMode = 1;
  constexpr std::uint32_t kAdd = 1, kChange = 2, kRemove = 3, kPhase = 4, kControl = 5, kPrepareStart = 7,
                          kIssueToken = 10;
  constexpr std::uint32_t kHasInput = 1, kHasOutput = 2;
  constexpr std::uint32_t kStream = 1;
  nQWMSRL100::tSimulatedStreamPrimitiveSettings settings;
  settings._perSampleRawDataWidthInBytes = 2;
  settings._perChannelRawDataWidthInBytes = 2;
  settings._adcResolutionInBits = 12;
  settings._rawMaximum = {4095.0};
  settings._rawMinimum = {0.0};
  settings._isContinuous = 1;

  // The requests as the far runtime's client writes them: big-endian fields and settings objects.
  auto written = [](auto write) {
    nFuzz::tObjectOutput output;
    nQWOBK100::tLongStatus status = 0;
    write(output.objects, status);
    QW_FUZZ_EXPECT(status >= 0);
    return output.bytes();
  };
  const std::vector<std::uint8_t> add =
      written([&](nQWOBK100::tObjectWriter& out, nQWOBK100::tLongStatus& s) {
        out.writeU32(kStream, s);
        out.writeU32(kUserMode, s);
        out.writeString("nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", s);
        out.writeObject(&settings, s);
      });
  const std::vector<std::uint8_t> change =
      written([&](nQWOBK100::tObjectWriter& out, nQWOBK100::tLongStatus& s) {
        out.writeU32(kStream, s);
        out.writeU32(1, s);
        out.writeObject(&settings, s);
      });
  auto words = [&](std::initializer_list<std::uint32_t> values) {
    return written([&](nQWOBK100::tObjectWriter& out, nQWOBK100::tLongStatus& s) {
      for (std::uint32_t value : values) out.writeU32(value, s);
    });
  };
  // Primitive, control code, flags, an input block of four bytes (its count, then each byte) and the
  // output's size.
  std::vector<std::uint8_t> controlBytes = words({kStream, nQWHXT100::kControlStart, kHasInput | kHasOutput});
  const std::vector<std::uint8_t> block = words({4});
  controlBytes.insert(controlBytes.end(), block.begin(), block.end());
  for (std::uint8_t each : {1, 2, 3, 4}) controlBytes.push_back(each);
  const std::vector<std::uint8_t> outputSize = words({8});
  controlBytes.insert(controlBytes.end(), outputSize.begin(), outputSize.end());

  struct tRequest {
    std::uint32_t kind, room;
    std::vector<std::uint8_t> bytes;
  };
  auto conversation = [](std::initializer_list<tRequest> requests) {
    std::vector<std::uint8_t> input;
    for (const tRequest& request : requests) {
      const auto length = static_cast<std::uint32_t>(request.bytes.size());
      input.insert(input.end(),
                   {static_cast<std::uint8_t>(request.kind), static_cast<std::uint8_t>(request.room >> 8),
                    static_cast<std::uint8_t>(request.room), static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(length)});
      input.insert(input.end(), request.bytes.begin(), request.bytes.end());
    }
    return input;
  };
  const std::vector<std::uint8_t> phases[] = {
      words({nQWHXT110::kPhaseLink}), words({nQWHXT110::kPhaseAttach}), words({nQWHXT110::kPhaseConnect})};
  nFuzz::seed("add", conversation({{kAdd, 0, add}}));
  nFuzz::seed("add-change-remove",
              conversation({{kAdd, 0, add}, {kChange, 0, change}, {kRemove, 0, words({kStream})}}));
  nFuzz::seed("add-reserve-start", conversation({{kAdd, 0, add},
                                                 {kPhase, 0, phases[0]},
                                                 {kPhase, 0, phases[1]},
                                                 {kPhase, 0, phases[2]},
                                                 {kPrepareStart, 0, {}},
                                                 {kControl, 8, controlBytes},
                                                 {kTakeActions, 4096, words({0})}}));
  nFuzz::seed("control-without-primitive", conversation({{kControl, 8, controlBytes}}));
  nFuzz::seed("token", conversation({{kIssueToken, 32, {}}}));
}
