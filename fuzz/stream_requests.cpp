// The requests that a far client sends to a stream dispatcher of this host, served in process: buffered
// and unbuffered reads, writes and queries, of a dispatcher whose sample width the input chooses as a far
// client's settings do. The unbuffered streams are the simulated device's; the buffered ones are small
// streams over memory. Whatever the request, the reply stays inside the room that the call gave, counts
// no more samples than were asked for, and no more than the reply holds.
//
// An input is the stream (its first byte), the dispatcher's width (its second), the message's kind (its
// third), the reply's room (two bytes, big-endian) and the request's bytes.

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "harness.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwmsrl/simulated/simulatedStreams.h"
#include "simulated.h"

namespace {

using nQWMSRL100::iBufferInputStream;
using nQWMSRL100::iBufferOutputStream;
using nQWMSRL100::iInputStream;
using nQWMSRL100::iOutputStream;
using nQWMSRL100::tNetworkDispatcherSocket;
using nQWSDX100::tStatus2;

/// The bytes of one sample of the buffered streams over memory, and the samples that they hold.
constexpr std::uint32_t kMemorySampleWidth = 4;
constexpr std::int64_t kMemorySamples = 256;
/// Relative-to codes of the streams over memory: from the first sample or from their own position.
constexpr std::uint32_t kFromFirstSample = 0, kFromOwnPosition = 1;

/// A position of a stream over memory, refused where it lies outside the memory.
std::int64_t positionOf(std::uint32_t mode, std::int64_t offset, std::int64_t own, tStatus2& status) {
  std::int64_t position = 0;
  if ((mode != kFromFirstSample && mode != kFromOwnPosition) ||
      __builtin_add_overflow(mode == kFromOwnPosition ? own : 0, offset, &position) || position < 0 ||
      position > kMemorySamples) {
    nQWKVRF100::raise(status, kErrorInvalidArgument);
    return 0;
  }
  return position;
}

/// A buffered stream over memory: its queries, and a transfer of samples through `move`, which moves up
/// to the bytes given between the memory at a position and the caller.
template <class tFace>
class tMemoryBuffer : public tFace {
 public:
  std::uint64_t getSamplePosition(std::uint32_t, std::uint32_t mode, std::int64_t offset,
                                  tStatus2& status) override {
    return static_cast<std::uint64_t>(positionOf(mode, offset, _position, status));
  }
  std::uint64_t getAvailableSamples(void*, std::uint32_t mode, std::int64_t offset,
                                    tStatus2& status) override {
    return static_cast<std::uint64_t>(kMemorySamples - positionOf(mode, offset, _position, status));
  }
  std::uint64_t getCurrentPosition(std::uint32_t, tStatus2&) override {
    return static_cast<std::uint64_t>(_position);
  }

 protected:
  /// The samples moved from the position asked for, after which the stream stands.
  template <class tMove>
  std::uint64_t transfer(std::uint64_t samples, std::uint32_t mode, std::int64_t offset, tStatus2& status,
                         tMove move) {
    if (status.isFatal()) return 0;
    const std::int64_t start = positionOf(mode, offset, _position, status);
    if (status.isFatal()) return 0;
    const std::uint64_t count = std::min<std::uint64_t>(samples, std::uint64_t(kMemorySamples - start));
    const std::uint64_t moved =
        move(_bytes.data() + start * kMemorySampleWidth, count * kMemorySampleWidth) / kMemorySampleWidth;
    _position = start + static_cast<std::int64_t>(moved);
    return moved;
  }

  std::array<std::uint8_t, kMemorySamples * kMemorySampleWidth> _bytes{};
  std::int64_t _position = 0;
};

class tMemoryBufferInput final : public tMemoryBuffer<iBufferInputStream> {
 public:
  tMemoryBufferInput() {
    for (std::size_t i = 0; i < _bytes.size(); ++i) _bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  }
  std::uint64_t read(std::uint32_t, std::uint64_t samples, std::uint32_t mode, std::int64_t offset,
                     std::uint32_t, nQWZYSL100::iWriteable2<unsigned char>& sink,
                     nQWMSRL100::iStreamAttributes*, tStatus2& status) override {
    return transfer(samples, mode, offset, status,
                    [&](std::uint8_t* at, std::uint64_t bytes) { return sink.write(at, bytes, status); });
  }
};

class tMemoryBufferOutput final : public tMemoryBuffer<iBufferOutputStream> {
 public:
  std::uint64_t write(std::uint32_t, std::uint64_t samples, std::uint32_t mode, std::int64_t offset,
                      std::uint32_t, nQWZYSL100::iReadable2<unsigned char>& source,
                      tStatus2& status) override {
    return transfer(samples, mode, offset, status,
                    [&](std::uint8_t* at, std::uint64_t bytes) { return source.read(at, bytes, status); });
  }
};

/// A runtime that is always connected.
class tConnectedRuntime final : public nQWHXT100::iPrimitiveRuntime {
 public:
  std::uint32_t beginUse(tStatus2&) override { return 1; }
  void endUse(tStatus2&) override {}
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
};

enum tStreamKind : std::uint8_t { kBufferedInput, kBufferedOutput, kInput, kOutput };
/// The widths that a far client's settings may give a dispatcher, among them none at all.
constexpr std::uint32_t kWidths[] = {kMemorySampleWidth, 2, 1, 0, 8, 3, 16, 0xFFFFFFFF};
/// The most room that an input gives a reply.
constexpr std::uint32_t kLargestRoom = 0xFFFF;
constexpr std::size_t kPrefix = 5;

/// The samples that a reply's header counts: an unbuffered read's in 32 bits after its times, a buffered
/// read's and a buffered query's in 64.
std::uint64_t countAt(const std::vector<std::uint8_t>& reply, std::size_t at, int bytes) {
  std::uint64_t count = 0;
  for (int i = bytes - 1; i >= 0; --i) count = count << 8 | reply[at + static_cast<std::size_t>(i)];
  return count;
}

template <class tStream>
void serve(tStream& stream, std::uint32_t width, std::uint32_t kind, std::uint32_t room,
           const std::vector<std::uint8_t>& request, std::vector<std::uint8_t>& reply,
           std::uint32_t& replyLength, std::int32_t& code) {
  static tConnectedRuntime runtime;
  tNetworkDispatcherSocket<tStream> socket(&stream, width);
  socket.setRuntime(&runtime);
  // The room is the caller's exactly, so that the address sanitizer sees a byte beyond it.
  reply.assign(room, 0xA5);
  std::array<std::uint8_t, 3072> statusBuffer{};
  std::uint8_t none = 0;
  nQWOBK100::tLongStatus status = 0;
  socket.dispatch(request.empty() ? &none : request.data(), static_cast<std::uint32_t>(request.size()),
                  reply.empty() ? &none : reply.data(), room, replyLength, kind, 0, statusBuffer.data(),
                  static_cast<std::uint32_t>(statusBuffer.size()), status);
  code = status;
}

/// A request's 32-bit field, little-endian as the dispatcher reads it; 0 beyond the request.
std::uint32_t fieldOf(const std::vector<std::uint8_t>& request, std::size_t word) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    const std::size_t at = word * 4 + static_cast<std::size_t>(i);
    value = value << 8 | (at < request.size() ? request[at] : 0);
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kPrefix) return 0;
  static tMemoryBufferInput bufferedInput;
  static tMemoryBufferOutput bufferedOutput;
  static nQWMSRL100::tSimulatedInputStream input;
  static nQWMSRL100::tSimulatedOutputStream output;
  static const bool made = [] {
    tStatus2 status;
    input.takeSettings(nFuzz::sixteenBitChannel(), status);
    output.takeSettings(nFuzz::sixteenBitChannel());
    return status.isNotFatal();
  }();
  QW_FUZZ_EXPECT(made);

  const auto stream = static_cast<tStreamKind>(data[0] % 4);
  const std::uint32_t width = kWidths[data[1] % std::size(kWidths)];
  const std::uint32_t kind = data[2] % 6;
  const std::uint32_t room = std::min<std::uint32_t>(std::uint32_t(data[3]) << 8 | data[4], kLargestRoom);
  const std::vector<std::uint8_t> request(data + kPrefix, data + size);
  std::vector<std::uint8_t> reply;
  std::uint32_t length = 0;
  std::int32_t code = 0;
  switch (stream) {
    case kBufferedInput:
      serve<iBufferInputStream>(bufferedInput, width, kind, room, request, reply, length, code);
      break;
    case kBufferedOutput:
      serve<iBufferOutputStream>(bufferedOutput, width, kind, room, request, reply, length, code);
      break;
    case kInput:
      serve<iInputStream>(input, width, kind, room, request, reply, length, code);
      break;
    case kOutput:
      serve<iOutputStream>(output, width, kind, room, request, reply, length, code);
      break;
  }
  QW_FUZZ_EXPECT(length <= room);
  if (code < 0 || length == 0) return 0;
  // A read counts no more samples than it asked for, and no more than its reply holds.
  constexpr std::uint32_t kTransfer = 0;
  if (stream == kBufferedInput && kind == kTransfer) {
    QW_FUZZ_EXPECT(length >= 40);
    const std::uint64_t count = countAt(reply, 32, 8);
    QW_FUZZ_EXPECT(count <= fieldOf(request, 1));
    QW_FUZZ_EXPECT(count * width <= length - 40);
  }
  if (stream == kInput && kind == kTransfer) {
    QW_FUZZ_EXPECT(length >= 36);
    const std::uint64_t count = countAt(reply, 32, 4);
    QW_FUZZ_EXPECT(count <= fieldOf(request, 0));
    QW_FUZZ_EXPECT(count * width <= length - 36);
  }
  if (stream == kBufferedOutput && kind == kTransfer)
    QW_FUZZ_EXPECT(length == 8 && countAt(reply, 0, 8) <= fieldOf(request, 1));
  if (stream == kOutput && kind == kTransfer)
    QW_FUZZ_EXPECT(length >= 12 && countAt(reply, 4, 4) <= fieldOf(request, 0));
  return 0;
}

namespace {

/// The fields of a request in the order that this library's stream proxies write them.
std::vector<std::uint8_t> fields(std::initializer_list<std::uint32_t> values, std::size_t samples = 0) {
  std::vector<std::uint8_t> bytes(values.size() * 4 + samples, 0);
  auto out =
      nQWHXT100::tFixedSizeControlParameterBlock(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  tStatus2 status;
  for (std::uint32_t value : values) out.writeU32(value, status);
  QW_FUZZ_EXPECT(status.isNotFatal());
  for (std::size_t i = values.size() * 4; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

}  // namespace

void writeSeeds() {
  constexpr std::uint32_t kTransfer = 0, kSamplePosition = 1, kAvailable = 2, kCurrent = 3;
  constexpr std::uint32_t kQuery = 1;
  constexpr std::uint32_t kMinusOne = 0xFFFFFFFF;
  const struct {
    const char* name;
    tStreamKind stream;
    std::uint8_t widthChoice;
    std::uint32_t kind;
    std::uint32_t room;
    std::vector<std::uint8_t> request;
  } seeds[] = {
      // Lead, count, relative-to, offset and time-out: the header and 16 samples of room.
      {"buffered-read", kBufferedInput, 0, kTransfer, 40 + 16 * 4, fields({0, 16, 0, 0, 1000})},
      {"buffered-read-before-own-position", kBufferedInput, 0, kTransfer, 40 + 8 * 4,
       fields({0, 8, 1, kMinusOne, 10})},
      {"buffered-read-none", kBufferedInput, 0, kTransfer, 40, fields({0, 0, 0, 0, 0})},
      // Lead, relative-to and offset; the current position only a lead.
      {"buffered-input-position", kBufferedInput, 0, kSamplePosition, 8, fields({0, 1, 4})},
      {"buffered-input-available", kBufferedInput, 0, kAvailable, 8, fields({0, 0, 0})},
      {"buffered-input-current", kBufferedInput, 0, kCurrent, 8, fields({0})},
      // The write's header ends in the bytes of the samples that follow it.
      {"buffered-write", kBufferedOutput, 0, kTransfer, 8, fields({0, 4, 0, 0, 1000, 16}, 16)},
      {"buffered-output-position", kBufferedOutput, 0, kSamplePosition, 8, fields({0, 0, 2})},
      {"buffered-output-available", kBufferedOutput, 0, kAvailable, 8, fields({0, 1, 0})},
      {"buffered-output-current", kBufferedOutput, 0, kCurrent, 8, fields({0})},
      // Count, width, time-out and mask bytes: one mask of a sample or none.
      {"read", kInput, 1, kTransfer, 36 + 32 * 2, fields({32, 2, 1000, 0})},
      {"read-masked", kInput, 1, kTransfer, 36 + 8 * 2, fields({8, 2, 1000, 2}, 2)},
      {"input-available", kInput, 1, kQuery, 4, {}},
      {"write", kOutput, 1, kTransfer, 12, fields({8, 2, 1000, 0}, 16)},
      {"write-masked", kOutput, 1, kTransfer, 12, fields({4, 2, 1000, 2}, 2 + 8)},
      // An unbuffered answer fills the room that it was given, the rest of it as zeros.
      {"write-with-room-beyond-its-answer", kOutput, 1, kTransfer, 37, fields({8, 2, 1000, 0}, 16)},
      {"output-available", kOutput, 1, kQuery, 12, fields({0, 0, 0, 0})},
  };
  for (const auto& [name, stream, widthChoice, kind, room, request] : seeds) {
    std::vector<std::uint8_t> seed = {static_cast<std::uint8_t>(stream), widthChoice,
                                      static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(room >> 8),
                                      static_cast<std::uint8_t>(room)};
    seed.insert(seed.end(), request.begin(), request.end());
    nFuzz::seed(name, seed);
  }
}
