#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include "qwmsl/buffers/iTimerTimeout.h"
#include "qwmsl/buffers/tBufferAccessor2.h"
#include "qwmsl/classes.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwosku/memBlock.h"

namespace {

using nQWMSL100::tBufferAccessorConfiguration;
using nQWMSL100::tBufferPosition;
using nQWMSL100::tBufferReader2;
using nQWMSL100::tBufferWriter2;
using nQWSDX100::tStatus2;
using nQWZYSL100::tArrayReader2;
using nQWZYSL100::tArrayWriter2;
using nQWZYSL100::tByteArraySink;
using nQWZYSL100::tByteArraySource;

constexpr std::uint64_t kSample = 4;

// The two sides as the buffered input stream runs them: the producer claims before it fills and waits
// for the reader; the reader waits for the producer, bounded by its timer.
constexpr tBufferAccessorConfiguration kProducer{1, 1, 1, 1, 1, 1, 0, 1, 1, 0, kSample};
constexpr tBufferAccessorConfiguration kReader{0, 1, 1, 0, 1, 0, 0, 1, 1, 0, kSample};

/// A buffer of `samples` samples shared by a producer and a reader, each with its position block.
class SharedBuffer : public testing::Test {
 protected:
  void SetUp() override { nQWMSL100::startUp(); }
  void TearDown() override { nQWMSL100::shutDown(); }

  void make(std::uint64_t samples, tBufferAccessorConfiguration reader = kReader) {
    std::int32_t code = 0;
    buffer.allocate(samples * kSample, 64, &code);
    ASSERT_EQ(code, 0);
    writeBlock.setBufferIdentity(buffer.getIdentity());
    readBlock.setBufferIdentity(buffer.getIdentity());
    writeBlock.setTimer(&timer);
    writeBlock.setWaitMode(nQWMSL100::kWaitModeYield);
    producer.setConfiguration(kProducer);
    reader.publishChunkInBytes = std::max<std::uint64_t>(kSample, samples * kSample / 4 / kSample * kSample);
    this->reader.setConfiguration(reader);
    tStatus2 status;
    producer.attachBuffer(&writeBlock, status);
    producer.setPeer(&readBlock, buffer.getBlockSize());
    this->reader.attachBuffer(&readBlock, status);
    this->reader.setPeer(&writeBlock, 0);
    ASSERT_EQ(status.code, 0);
  }

  void arm(std::uint64_t milliseconds) {
    std::int32_t code = 0;
    timer.reset(&code);
    timer.setTimeout(milliseconds, 3, &code);
  }

  /// Writes the samples first, first + 1, ... as u32 values, waiting while the buffer is full.
  std::uint64_t produce(std::uint32_t first, std::uint32_t count, tStatus2& status) {
    std::vector<std::uint32_t> values(count);
    std::iota(values.begin(), values.end(), first);
    tArrayReader2<unsigned char> bytes(reinterpret_cast<const unsigned char*>(values.data()),
                                       count * kSample);
    tByteArraySource source(bytes);
    std::uint64_t written = 0;
    while (written < count * kSample && !status.isFatal()) {
      tStatus2 step;
      std::uint64_t moved = producer.write(source, count * kSample - written, step);
      written += moved;
      if (step.isFatal()) status = step;
      if (moved == 0) std::this_thread::yield();  // full: the reader has not caught up yet
    }
    return written / kSample;
  }

  /// Reads `count` samples into a sink over an array, which the reader may also fill in place; what the
  /// read did not deliver stays as the array held it, 0xEEEEEEEE.
  std::vector<std::uint32_t> consume(std::uint32_t count, tStatus2& status, bool inPlace = false) {
    std::vector<std::uint32_t> values(count, 0xEEEEEEEE);
    tArrayWriter2<unsigned char> bytes(reinterpret_cast<unsigned char*>(values.data()), count * kSample);
    tByteArraySink sink(bytes);
    nQWZYSL100::tByteArraySinkInPlace sinkInPlace(bytes);
    nQWZYSL100::iWriteable2<unsigned char>& into =
        inPlace ? static_cast<nQWZYSL100::iWriteable2<unsigned char>&>(sinkInPlace) : sink;
    std::uint64_t read = reader.read(into, count * kSample, status);
    EXPECT_EQ(bytes.position(), read);
    values.resize(read / kSample);
    return values;
  }

  nQWOSK100::tMemBlockReferenceBase buffer;
  tBufferPosition writeBlock, readBlock;
  nQWMSL100::tStreamTimerTimeout timer;
  tBufferWriter2 producer;
  tBufferReader2 reader;
};

TEST_F(SharedBuffer, UnevenReadsOverManyLapsHaveNoGapAndNoRepeat) {
  make(64);
  constexpr std::uint32_t kTotal = 20'000;
  std::thread filling([&] {
    tStatus2 status;
    for (std::uint32_t first = 0; first < kTotal && !status.isFatal(); first += 50)
      produce(first, 50, status);
    EXPECT_EQ(status.code, 0);
    tStatus2 closing;
    writeBlock.setPosition(producer.getPosition(), producer.getPosition(), 223800, closing);
  });
  const std::uint32_t counts[] = {1, 7, 13, 64, 3, 29, 50};
  std::uint32_t expected = 0;
  tStatus2 status;
  for (std::size_t i = 0; expected < kTotal && !status.isFatal(); ++i) {
    arm(60'000);
    std::uint32_t count = std::min(counts[i % std::size(counts)], kTotal - expected);
    std::vector<std::uint32_t> values = consume(count, status, i % 2 == 1);
    ASSERT_EQ(values.size(), count) << "status " << status.code;
    for (std::uint32_t value : values) ASSERT_EQ(value, expected++);
  }
  filling.join();
  // The last reads may already see the producer's end, which travels as a warning.
  EXPECT_FALSE(status.isFatal()) << status.code;
  EXPECT_EQ(reader.getPosition(), kTotal * kSample);

  // The stream has ended: a read past it gets what is there (nothing) and the producer's status.
  arm(60'000);
  tStatus2 past;
  EXPECT_TRUE(consume(1, past).empty());
  EXPECT_EQ(past.code, 223800);
  const auto* carried = nQWOBK100::classCast<nQWMSL100::tEmbeddedStatusStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(past.getDescription()));
  ASSERT_NE(carried, nullptr);
  tStatus2 unused;
  EXPECT_EQ(carried->getStatus(unused).code, 223800);
}

TEST_F(SharedBuffer, ReadingToTheEndOfTheBufferWrapsTheWindow) {
  make(8);
  tStatus2 status;
  arm(60'000);
  EXPECT_EQ(produce(0, 8, status), 8u);
  EXPECT_EQ(consume(8, status).size(), 8u);
  EXPECT_EQ(reader.getCursor(), reader.getBufferStart());
  EXPECT_EQ(reader.getPosition(), 8 * kSample);
  EXPECT_EQ(produce(8, 3, status), 3u);
  EXPECT_EQ(consume(3, status), (std::vector<std::uint32_t>{8, 9, 10}));
  EXPECT_EQ(status.code, 0);
}

/// A sink whose room is an array of its own, which also takes bytes where they lie when it is lent them.
class tLendingSink final : public nQWZYSL100::tByteArraySinkInPlace {
 public:
  explicit tLendingSink(std::uint64_t bytes)
      : tByteArraySinkInPlace(_array), copied(bytes), _array(copied.data(), bytes) {}
  std::uint64_t lend(const unsigned char* data, std::uint64_t count) override {
    if (count > _array.remaining()) return 0;
    lent.emplace_back(data, count);
    _array.advance(count);
    return count;
  }
  /// The values that reached the sink, copied or lent, in their order.
  std::vector<std::uint32_t> values() const {
    std::vector<std::uint32_t> all;
    const auto add = [&](const unsigned char* bytes, std::uint64_t count) {
      for (std::uint64_t at = 0; at + kSample <= count; at += kSample) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + at, kSample);
        all.push_back(value);
      }
    };
    if (lent.empty()) add(copied.data(), _array.position());
    for (const auto& [bytes, count] : lent) add(bytes, count);
    return all;
  }

  std::vector<unsigned char> copied;
  std::vector<std::pair<const unsigned char*, std::uint64_t>> lent;

 private:
  tArrayWriter2<unsigned char> _array;
};

// A producer that has closed writes nothing more until its next run: a sink that can hand its samples on
// from the buffer gets them there, without a copy. An open producer's samples are copied and checked.
TEST_F(SharedBuffer, AClosedProducersSamplesAreLentWhereTheyLieAndAnOpenOnesCopied) {
  // A reader that the producer may lap, as an acquisition's is: it checks what it hands on.
  tBufferAccessorConfiguration lapped = kReader;
  lapped.protectedFromOverwrite = 0;
  make(16, lapped);
  ASSERT_TRUE(reader.checksOverwrite());
  tStatus2 status;
  arm(60'000);
  produce(0, 6, status);
  tLendingSink open(3 * kSample);
  EXPECT_EQ(reader.read(open, 3 * kSample, status), 3 * kSample);
  EXPECT_TRUE(open.lent.empty());
  EXPECT_EQ(open.values(), (std::vector<std::uint32_t>{0, 1, 2}));

  tStatus2 closing;
  writeBlock.setPosition(producer.getPosition(), producer.getPosition(), 223800, closing);
  tLendingSink closed(3 * kSample);
  tStatus2 reading;
  EXPECT_EQ(reader.read(closed, 3 * kSample, reading), 3 * kSample);
  EXPECT_FALSE(reading.isFatal()) << reading.code;
  ASSERT_FALSE(closed.lent.empty());
  const auto* start = static_cast<const unsigned char*>(reader.getBufferStart());
  for (const auto& [bytes, count] : closed.lent) {
    EXPECT_GE(bytes, start);
    EXPECT_LE(bytes + count, start + buffer.getBlockSize());
  }
  EXPECT_EQ(closed.values(), (std::vector<std::uint32_t>{3, 4, 5}));
  EXPECT_EQ(reader.getPosition(), 6 * kSample);
}

TEST_F(SharedBuffer, TooShortATimeOutReturnsTheSamplesPresent) {
  make(16);
  tStatus2 status;
  produce(0, 5, status);
  arm(10);
  std::vector<std::uint32_t> values = consume(9, status);
  EXPECT_EQ(status.code, 50400);
  EXPECT_EQ(values, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(SharedBuffer, ResolvesPositionsAndRefusesOnesBeforeTheStart) {
  make(16);
  tStatus2 status;
  produce(0, 6, status);
  arm(60'000);
  consume(3, status);
  const struct {
    std::int64_t offset;
    std::uint32_t mode;
    std::uint64_t expected;
    std::int32_t code;
  } cases[] = {
      {0, nQWMSL100::kRelativeToOwnPosition, 12, 0},
      {-5 * 4, nQWMSL100::kRelativeToOwnPosition, 0, -50007},  // 5 samples before sample 3
      {2 * 4, nQWMSL100::kRelativeToStart, 8, 0},
      {-4, nQWMSL100::kRelativeToPeerPosition, 20, 0},
      {6, nQWMSL100::kRelativeToStart, 4, 0},  // rounded down to a whole sample
  };
  for (const auto& [offset, mode, expected, code] : cases) {
    tStatus2 resolving;
    EXPECT_EQ(reader.resolvePosition(offset, mode, false, resolving), expected) << offset << " " << mode;
    EXPECT_EQ(resolving.code, code) << offset << " " << mode;
  }
  tStatus2 available;
  EXPECT_EQ(reader.getAvailable(0, nQWMSL100::kRelativeToOwnPosition, available), 12u);
  EXPECT_EQ(available.code, 0);
}

TEST_F(SharedBuffer, SeekBackBelowTheHighWaterMarkChecksForOverwrites) {
  make(4);
  tStatus2 status;
  arm(60'000);
  produce(0, 4, status);
  consume(4, status);
  produce(4, 4, status);  // samples 0 to 3 are gone now
  EXPECT_EQ(reader.seek(0, nQWMSL100::kRelativeToStart, status), -16);
  ASSERT_EQ(status.code, 0);
  tStatus2 overwritten;
  EXPECT_EQ(reader.getAvailable(0, nQWMSL100::kRelativeToOwnPosition, overwritten), 0u);
  EXPECT_EQ(overwritten.code, 223801);
  tStatus2 fresh;
  EXPECT_EQ(reader.getAvailable(16, nQWMSL100::kRelativeToStart, fresh), 16u);
  EXPECT_EQ(fresh.code, 0);
}

/// Takes every byte offered and notes the position that the reader's block showed at each offer.
class tPublishedPositionsSink final : public nQWZYSL100::iWriteable2<unsigned char> {
 public:
  explicit tPublishedPositionsSink(const tBufferPosition& block) : _block(block) {}
  std::uint64_t write(const unsigned char*, std::uint64_t count, tStatus2&) override {
    seen.push_back(_block.readSlot().position);
    return count;
  }
  std::uint64_t writeByte(const unsigned char& value, tStatus2& status) override {
    return write(&value, 1, status);
  }
  std::uint64_t remaining() const override { return UINT64_MAX; }
  std::vector<std::uint64_t> seen;

 private:
  const tBufferPosition& _block;
};

TEST_F(SharedBuffer, AfterASeekBackTheReaderPublishesAtEachBoundaryAgain) {
  make(16);  // the reader publishes every 4 samples (16 bytes)
  tStatus2 status;
  arm(60'000);
  produce(0, 16, status);
  consume(16, status);
  ASSERT_EQ(status.code, 0);
  // A rewind to the start, as a new run makes: the boundaries of the earlier pass lie far ahead.
  ASSERT_EQ(reader.seek(0, nQWMSL100::kRelativeToStart, status), -64);
  tPublishedPositionsSink sink(readBlock);
  EXPECT_EQ(reader.read(sink, 12 * kSample, status), 12 * kSample);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sink.seen, (std::vector<std::uint64_t>{0, 16, 32}));
  EXPECT_EQ(readBlock.readSlot().position, 48u);
}

// A re-read below the high-water mark, of a producer still open and of one that has closed, into a sink
// that takes copies and into one that the reader fills in place: the samples still in the buffer come back
// as written, and a read from an overwritten one hands on none.
class ReReadAfterALap : public SharedBuffer, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(ReReadAfterALap, HandsOnOnlyWhatNoLaterPassOverwrote) {
  make(4);
  tStatus2 status;
  arm(60'000);
  produce(0, 4, status);
  consume(4, status);
  produce(4, 2, status);  // samples 0 and 1 are gone, 2 and 3 are still there
  ASSERT_EQ(status.code, 0);
  const auto [closed, inPlace] = GetParam();
  if (closed) writeBlock.setPosition(producer.getPosition(), producer.getPosition(), 223800, status);

  // A closed producer's end travels as a warning.
  reader.seek(2 * kSample, nQWMSL100::kRelativeToStart, status);
  ASSERT_FALSE(status.isFatal()) << status.code;
  ASSERT_TRUE(reader.checksOverwrite());
  tStatus2 intact;
  EXPECT_EQ(consume(4, intact, inPlace), (std::vector<std::uint32_t>{2, 3, 4, 5}));
  EXPECT_FALSE(intact.isFatal()) << intact.code;

  reader.seek(0, nQWMSL100::kRelativeToStart, status);
  ASSERT_FALSE(status.isFatal()) << status.code;
  tStatus2 lapped;
  EXPECT_TRUE(consume(4, lapped, inPlace).empty());
  EXPECT_EQ(lapped.code, 50410);
  EXPECT_EQ(reader.getPosition(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ProducerOpenOrClosedIntoCopiesOrInPlace, ReReadAfterALap,
                         testing::Combine(testing::Bool(), testing::Bool()));

}  // namespace
