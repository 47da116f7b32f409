/*
 * Checks that a call reply frame filled through its status and reply pointers comes out equal to
 * one built from separate buffers, and that parsing it gives back the same code, status and reply.
 * Each test writes into the frame's rooms first and calls finish last, with the code and the
 * length of the reply. The parser is handed the frame without its four-byte count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qwobku/rpcFrames.h"

namespace {

namespace nFrames = nQWZYRPCServer100::nFrames;
using tBytes = std::vector<std::uint8_t>;

/// The body of a whole frame, after its count, which must match.
nFrames::tBytes body(const tBytes& frame) {
  EXPECT_GE(frame.size(), 4u);
  const std::uint32_t count =
      std::uint32_t(frame[0]) << 24 | std::uint32_t(frame[1]) << 16 | std::uint32_t(frame[2]) << 8 | frame[3];
  EXPECT_EQ(count, frame.size() - 4);
  return nFrames::tBytes(frame).subspan(4);
}

TEST(CallReplyFrames, FilledInPlaceMatchTheFrameOfCopiedBuffers) {
  const tBytes status = {1, 2, 3, 4, 5, 6}, reply = {9, 8, 7, 6, 5, 4, 3, 2};
  const struct {
    std::uint32_t replyCapacity, replyLength;
    std::size_t sent;
  } cases[] = {
      {8, 8, 8},   // all of the room
      {16, 5, 5},  // the unused room is dropped
      {8, 20, 8},  // a length past the room is cut to it
      {0, 0, 0},
  };
  for (const auto& [capacity, length, sent] : cases) {
    nFrames::tCallReplyFrame frame(static_cast<std::uint32_t>(status.size()), capacity);
    std::memcpy(frame.status(), status.data(), status.size());
    // The smaller of the two sizes bounds the copy: a capacity of 16 still has only eight source
    // bytes, and a capacity of 0 copies nothing.
    std::memcpy(frame.reply(), reply.data(), std::min<std::size_t>(capacity, reply.size()));
    const tBytes built = frame.finish(-50150, length);
    const tBytes expected(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(sent));
    EXPECT_EQ(built, nFrames::callReplyFrame(-50150, status, expected)) << capacity << " " << length;

    nFrames::tReply parsed;
    ASSERT_TRUE(nFrames::parseReply(body(built), nFrames::kCall, capacity, 64, parsed));
    EXPECT_EQ(parsed.code, -50150);
    EXPECT_EQ(tBytes(parsed.status.begin(), parsed.status.end()), status);
    EXPECT_EQ(tBytes(parsed.reply.begin(), parsed.reply.end()), expected);
  }
}

TEST(CallReplyFrames, SendTheirStatusRoomZeroedWhereNothingWroteIt) {
  nFrames::tCallReplyFrame frame(4, 4);
  // Only the second status byte is written and the reply is not touched at all, so every other
  // byte that is parsed below must come from the frame's own zeroing.
  frame.status()[1] = 7;
  nFrames::tReply parsed;
  const tBytes built = frame.finish(0, 4);
  ASSERT_TRUE(nFrames::parseReply(body(built), nFrames::kCall, 4, 4, parsed));
  EXPECT_EQ(tBytes(parsed.status.begin(), parsed.status.end()), (tBytes{0, 7, 0, 0}));
  EXPECT_EQ(tBytes(parsed.reply.begin(), parsed.reply.end()), (tBytes{0, 0, 0, 0}));
}

}  // namespace
