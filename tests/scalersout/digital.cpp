/*
 * Tests the digital scalers, which move line and port values in and out of packed port bytes, and
 * the port splitting stages, which rearrange the bytes of a value before or after an inner digital
 * scaler. Streams start with a known fill, so a bit changed outside a channel's own lines shows
 * up. Creation is tested for its choice of class and its refusals, and scaling for its results and
 * error items. The last test has the stages describe themselves to a tRecordingWriter, which keeps
 * the calls as text so that their order and arguments can be compared.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "fixtures.h"
#include "qwobku/tObject.h"
#include "qwsmcu/core/iWriteableScale.h"

namespace {

using namespace nScalerTest;
using namespace nQWMSRL100;
using tU32s = std::vector<std::uint32_t>;
using tBytes = std::vector<std::uint8_t>;

// Gives the fully qualified class name, by which the factory test tells the whole-port variants
// from the general scaler.
std::string classNameOf(iScaler* scaler) {
  nQWOBK100::tLongStatus status = 0;
  return scaler->getClass(status).getName(status);
}

// Consecutive numbers from first on: range(16, 8) is 16 to 23, and a count of 0 gives an empty
// list.
tU32s range(std::uint32_t first, std::uint32_t count) {
  tU32s lines(count);
  std::iota(lines.begin(), lines.end(), first);
  return lines;
}

// Frames of 12 bytes: a port byte shared by two channels at byte 1, and a 32-bit port at bytes 4 to 7.
constexpr std::uint32_t kFrame = 12;

TEST(Digital, ChannelsSharingAPortByteAndASplitPortKeepToTheirOwnLines) {
  tStatus2 status;
  // Channel A: lines 0 to 3 of byte 1; channel B, inverted: lines 4, 5 and 7 of the same byte.
  const tU32s linesA = {8, 9, 10, 11}, linesB = {12, 13, 15}, portA = {1};
  tChain writeA(tScalerFactory::createOutputDigitalScaler(0, 0, linesA, portA, 0, status));
  tChain writeB(tScalerFactory::createOutputDigitalScaler(0, 0, linesB, portA, 1, status));
  tChain readA(tScalerFactory::createInputDigitalScaler(0, 0, linesA, portA, 0, status));
  tChain readB(tScalerFactory::createInputDigitalScaler(0, 0, linesB, portA, 1, status));
  // Channel C: logical byte 0 is byte 2 of the 32-bit port at offset 4 (lines 16 to 23 of that port).
  const tU32s portC = {0, 1, 2, 3};
  tChain writeC(tScalerFactory::createPortSplittingDOScaler(
      {2}, {0xFF}, range(0, 8),
      tScalerFactory::createOutputDigitalScaler(0, 4, range(16, 8), portC, 0, 4, 0, status), status));
  tChain readC(tScalerFactory::createPortSplittingDIScaler(
      {2}, {0xFF}, range(0, 8),
      tScalerFactory::createInputDigitalScaler(0, 4, range(16, 8), portC, 0, 4, 0, status), status));
  ASSERT_EQ(status.code, 0);

  // The fill 0x5A has bits set and clear, so both a stray set and a stray clear are noticed.
  tStream stream(kFrame, 3, 0x5A);
  std::uint8_t portValues[3] = {0x0F, 0x06, 0x00};
  std::uint8_t valuesB[3] = {0x00, 0xA0, 0xB0};  // bits 4, 5, 7 only
  writeA->scale(portValues, 1, stream.buffers(), stream.strides(), 0, 3, kFormatPortU8, status);
  writeB->scale(valuesB, 1, stream.buffers(), stream.strides(), 0, 3, kFormatPortU8, status);
  // One byte per line, lowest line first. The three samples make the port bytes 0xE5, 0x80 and
  // 0xFF.
  std::uint8_t lineValues[3 * 8] = {1, 0, 1, 0, 0,      1, 1, 1, /**/ 0, 0, 0, 0,
                                    0, 0, 0, 1, /**/ 1, 1, 1, 1, 1,      1, 1, 1};
  writeC->scale(lineValues, 8, stream.buffers(), stream.strides(), 0, 3, kFormatLines, status);
  ASSERT_EQ(status.code, 0);

  for (int k = 0; k < 3; ++k) {
    // Byte 1: A's lines as written, B's inverted, bit 6 (nobody's) as it was (0x5A has it set).
    const std::uint8_t expected = (portValues[k] & 0x0F) | (~valuesB[k] & 0xB0) | 0x40;
    EXPECT_EQ(stream.at<std::uint8_t>(k, 1), expected) << k;
    std::uint8_t physical = 0;
    for (int i = 0; i < 8; ++i) physical |= lineValues[k * 8 + i] << i;
    // Only byte 2 of the 32-bit port changes, so sample 0 reads 0x5AE55A5A. The other three bytes
    // belong to the port but to none of the channel's lines.
    EXPECT_EQ(stream.at<std::uint32_t>(k, 4), 0x5A005A5Au | (std::uint32_t{physical} << 16)) << k;
    for (std::uint32_t other : {0u, 2u, 3u, 8u, 9u, 10u, 11u})
      EXPECT_EQ(stream.bytes[k * kFrame + other], 0x5A);
  }

  std::uint8_t readPort[3], readLinesB[3 * 3], readSplit[3];
  readA->scale(readPort, 1, stream.buffers(), stream.strides(), 0, 3, kFormatPortU8, status);
  readB->scale(readLinesB, 3, stream.buffers(), stream.strides(), 0, 3, kFormatLines, status);
  readC->scale(readSplit, 1, stream.buffers(), stream.strides(), 0, 3, kFormatPortU8, status);
  ASSERT_EQ(status.code, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(readPort[k], portValues[k]);
    // Line format packs the channel's lines without gaps: the bytes stand for bits 4, 5 and 7 in
    // list order. The reader inverts again, so the values come back as they were given to the
    // writer.
    EXPECT_EQ(readLinesB[k * 3 + 0], (valuesB[k] >> 4) & 1);
    EXPECT_EQ(readLinesB[k * 3 + 1], (valuesB[k] >> 5) & 1);
    EXPECT_EQ(readLinesB[k * 3 + 2], (valuesB[k] >> 7) & 1);
    std::uint8_t physical = 0;
    for (int i = 0; i < 8; ++i) physical |= lineValues[k * 8 + i] << i;
    EXPECT_EQ(readSplit[k], physical);
  }
}

TEST(Digital, LineByteOfTwoIsRefusedAndKeepsThatLine) {
  tStatus2 status;
  tChain write(tScalerFactory::createOutputDigitalScaler(0, 0, {0, 1}, {0}, 0, status));
  tStream stream(1, 1, 0xFF);
  std::uint8_t values[2] = {2, 0};
  write->scale(values, 2, stream.buffers(), stream.strides(), 0, 1, kFormatLines, status);
  EXPECT_EQ(status.code, -200562);
  EXPECT_EQ(usageAt(status, 0), 195);
  EXPECT_EQ(itemValues<std::uint32_t>(status, 0), tU32s{2});
  EXPECT_EQ(usageAt(status, 1), 197);
  // The status carries the offending value first and then all the lines of the channel, not just
  // the bad one. The extra parentheses keep the macro from splitting the braces at the comma.
  EXPECT_EQ(itemValues<std::uint32_t>(status, 1), (tU32s{0, 1}));
  EXPECT_EQ(stream.bytes[0], 0xFD);  // line 0 kept, line 1 written
}

TEST(Digital, LinesOutsideThePortAreRefusedAtCreation) {
  for (bool output : {false, true}) {
    tStatus2 status;
    const tU32s lines = {0, 9}, port = {0};
    iScaler* made = output ? tScalerFactory::createOutputDigitalScaler(0, 0, lines, port, 0, status)
                           : tScalerFactory::createInputDigitalScaler(0, 0, lines, port, 0, status);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(status.code, -50150);
  }
}

TEST(Digital, FactoryPicksWholePortVariants) {
  // A whole-port class needs every line of a contiguous port of 1, 2 or 4 bytes and no inversion.
  // The order of the lines does not matter, as the shuffled 32-line case shows. Inversion, a gap
  // in the port bytes (0, 2, 3, 4) or a single byte of a four-byte port lead to the general class.
  const struct {
    tU32s lines, port;
    std::uint32_t inversion, bytesInPort;
    const char* input;
  } cases[] = {
      {range(0, 8), {0}, 0, 0, "nQWKVRF100::nQWSMCU100::tInputDigitalPortU8Scaler"},
      {range(0, 8), {0}, 1, 0, "nQWKVRF100::nQWSMCU100::tInputDigitalScaler"},
      {range(8, 16), {1, 2}, 0, 2, "nQWKVRF100::nQWSMCU100::tInputDigitalPortU16Scaler"},
      {{3,  2,  1,  0,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
        31, 30, 29, 28, 27, 26, 25, 24, 16, 17, 18, 19, 20, 21, 22, 23},
       {0, 1, 2, 3},
       0,
       0,
       "nQWKVRF100::nQWSMCU100::tInputDigitalPortU32Scaler"},
      {range(0, 32), {0, 2, 3, 4}, 0, 0, "nQWKVRF100::nQWSMCU100::tInputDigitalScaler"},
      {range(8, 8), {1}, 0, 4, "nQWKVRF100::nQWSMCU100::tInputDigitalScaler"},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    tChain input(tScalerFactory::createInputDigitalScaler(0, 0, c.lines, c.port, c.inversion, c.bytesInPort,
                                                          0, status));
    tChain output(tScalerFactory::createOutputDigitalScaler(0, 0, c.lines, c.port, c.inversion, c.bytesInPort,
                                                            0, status));
    ASSERT_TRUE(input && output);
    EXPECT_EQ(classNameOf(input.top), c.input);
    // Input and output classes differ only in that one word, so a single expected name serves both
    // directions.
    std::string outputName = c.input;
    outputName.replace(outputName.find("Input"), 5, "Output");
    EXPECT_EQ(classNameOf(output.top), outputName);
  }
}

TEST(Digital, PortFormatsReadAndWriteThroughTheLineMask) {
  tStatus2 status;
  tStream stream(4, 2);
  stream.put<std::uint32_t>(0, 0, 0xCAFEF0F0);
  stream.put<std::uint32_t>(1, 0, 0x12345678);
  // Lines 0, 1 and 7 of byte 0.
  tChain some(tScalerFactory::createInputDigitalScaler(0, 0, {0, 1, 7}, {0}, 0, status));
  std::uint8_t bytes[2];
  some->scale(bytes, 1, stream.buffers(), stream.strides(), 0, 2, kFormatPortU8, status);
  EXPECT_EQ(bytes[0], 0xF0 & 0x83);
  EXPECT_EQ(bytes[1], 0x78 & 0x83);
  // Lines 8 to 15 of a 32-bit port, placed at byte 1 of the value.
  tChain placed(tScalerFactory::createInputDigitalScaler(0, 0, range(8, 8), {1}, 0, 4, 1, status));
  std::uint32_t words[2];
  placed->scale(words, 4, stream.buffers(), stream.strides(), 0, 2, kFormatPortU32, status);
  // Byte 1 of 0xCAFEF0F0 is 0xF0 and lands in bits 8 to 15 of the value, with zeros around it.
  EXPECT_EQ(words[0], 0xF000u);
  EXPECT_EQ(words[1], 0x5600u);
  ASSERT_EQ(status.code, 0);
  // An 8-bit value is too narrow for this channel. The item gives the width required, 32 bits as
  // for the whole four-byte port, although only one byte of it carries lines.
  placed->scale(bytes, 1, stream.buffers(), stream.strides(), 0, 2, kFormatPortU8, status);
  EXPECT_EQ(status.code, -200563);
  EXPECT_EQ(usageAt(status, 0), 280);
  EXPECT_EQ(itemValues<std::uint32_t>(status, 0), tU32s{32});

  // Three port bytes: too wide for 16 bits, written in 32 the fourth byte is ignored.
  tStatus2 wide;
  tChain three(tScalerFactory::createOutputDigitalScaler(0, 0, range(0, 24), {0, 1, 2}, 0, wide));
  // Three bytes do not fit 16 bits, and the next width is 32. Writing has a code of its own,
  // different from that for reading.
  std::uint16_t half = 0xFFFF;
  three->scale(&half, 2, stream.buffers(), stream.strides(), 0, 1, kFormatPortU16, wide);
  EXPECT_EQ(wide.code, -200879);
  EXPECT_EQ(usageAt(wide, 0), 281);
  EXPECT_EQ(itemValues<std::uint32_t>(wide, 0), tU32s{32});
  tStatus2 ok;
  std::uint32_t word = 0x11223344;
  three->scale(&word, 4, stream.buffers(), stream.strides(), 0, 1, kFormatPortU32, ok);
  EXPECT_EQ(ok.code, 0);
  // The three port bytes take 0x223344. The top byte 0x11 of the value is dropped and the stream
  // keeps its 0xCA.
  EXPECT_EQ(stream.at<std::uint32_t>(0, 0), 0xCA223344u);

  // A scaled offset that would put the port past the end of the value.
  tStatus2 past;
  tChain beyond(tScalerFactory::createInputDigitalScaler(0, 0, range(0, 16), {0, 1}, 0, 4, 3, past));
  // Two port bytes placed at byte 3 would take bytes 3 and 4 of a value that ends at byte 3. One
  // status goes through both creation and scaling, so the check does not depend on which of them
  // refuses.
  beyond->scale(words, 4, stream.buffers(), stream.strides(), 0, 2, kFormatPortU32, past);
  EXPECT_EQ(past.code, -50150);
}

TEST(Digital, SetMaskMarksOnlyTheChannelsLines) {
  tStatus2 status;
  tChain channel(tScalerFactory::createInputDigitalScaler(1, 2, {0, 1, 7, 9}, {0, 1}, 0, status));
  std::uint8_t mask[6] = {};
  EXPECT_EQ(channel->setMask(0, mask, status), 0u);
  EXPECT_EQ(mask[2], 0);
  EXPECT_NE(channel->setMask(1, mask, status), 0u);
  EXPECT_EQ(mask[2], 0x83);
  EXPECT_EQ(mask[3], 0x02);
  EXPECT_EQ(mask[4], 0);
}

TEST(PortSplitting, MovesLogicalBytesInAndOutOfThePhysicalPort) {
  const tU32s whole = {0, 1, 2, 3};
  // Entry i of the offsets says which physical byte takes logical byte i; the mask applies to that
  // byte after any shift. In the last case 0xDAB splits into 0xAB, which goes to byte 1, and 0x0D,
  // which goes to byte 0: 0x0000AB0D. In the second, 0x05 shifted by 4 becomes 0x50 and passes the
  // mask 0xF0.
  const struct {
    tU32s offsets;
    tBytes masks, shifts;
    std::uint32_t logical, physical;
    tScaledDataFormat format;
  } writes[] = {
      {{3}, {0xF0}, {}, 0x5A, 0x50000000, kFormatPortU8},
      {{0}, {0xF0}, {4}, 0x05, 0x00000050, kFormatPortU8},
      {{1, 0}, {0xFF, 0x0F}, {}, 0xDAB, 0x0000AB0D, kFormatPortU16},
  };
  for (const auto& w : writes) {
    tStatus2 status;
    // The inner scaler owns all 32 lines, so physical bytes without a logical one are written as
    // zero and the 0x77 fill disappears.
    iScaler* inner = tScalerFactory::createOutputDigitalScaler(0, 0, range(0, 32), whole, 0, status);
    tChain stage(w.shifts.empty()
                     ? tScalerFactory::createPortSplittingDOScaler(w.offsets, w.masks, {}, inner, status)
                     : tScalerFactory::createPortSplittingShiftingDOScaler(w.offsets, w.masks, {}, w.shifts,
                                                                           inner, status));
    tStream stream(4, 1, 0x77);
    std::uint32_t value = w.logical;
    stage->scale(&value, 4, stream.buffers(), stream.strides(), 0, 1, w.format, status);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(stream.at<std::uint32_t>(0, 0), w.physical);
  }
  // Reading: logical bytes [1, 0] with masks [0xFF, 0x0F].
  tStatus2 status;
  tChain read(tScalerFactory::createPortSplittingDIScaler(
      {1, 0}, {0xFF, 0x0F}, {},
      tScalerFactory::createInputDigitalScaler(0, 0, range(0, 32), whole, 0, status), status));
  tStream stream(4, 2500);
  // The upper half of each word changes with k but is not among the offsets, so every value must
  // read the same. From 0xABCD, byte 1 gives 0xAB as the low byte and byte 0 gives 0xCD & 0x0F =
  // 0x0D as the high one.
  for (std::uint64_t k = 0; k < 2500; ++k)
    stream.put<std::uint32_t>(k, 0, 0x0000ABCD + (std::uint32_t(k) << 16));
  std::vector<std::uint16_t> values(2500);
  read->scale(values.data(), 2, stream.buffers(), stream.strides(), 0, 2500, kFormatPortU16, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(values[0], 0xDAB);
  EXPECT_EQ(values[2499], 0xDAB);
  std::uint8_t byte;
  // Two logical bytes need 16 bits, so reading into 8 is refused and the item names the 16.
  read->scale(&byte, 1, stream.buffers(), stream.strides(), 0, 1, kFormatPortU8, status);
  EXPECT_EQ(status.code, -200563);
  EXPECT_EQ(itemValues<std::uint32_t>(status, 0), tU32s{16});
}

TEST(PortSplitting, WaveformLinesAreReordered) {
  tStatus2 status;
  const tU32s whole = {0};
  // Both stages get the same waveform list: the writer spreads the lines by it and the reader
  // collects them by it, so the caller sees its own order again.
  tChain write(tScalerFactory::createPortSplittingDOScaler(
      {0}, {0xFF}, {2, 1, 0}, tScalerFactory::createOutputDigitalScaler(0, 0, {0, 1, 2}, whole, 0, status),
      status));
  tChain read(tScalerFactory::createPortSplittingDIScaler(
      {0}, {0xFF}, {2, 1, 0}, tScalerFactory::createInputDigitalScaler(0, 0, {0, 1, 2}, whole, 0, status),
      status));
  tStream stream(1, 2000);
  std::vector<std::uint8_t> lines(2000 * 3), back(2000 * 3);
  for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = (k * 7 / 3) & 1;
  write->scale(lines.data(), 3, stream.buffers(), stream.strides(), 0, 2000, kFormatWaveformLines, status);
  read->scale(back.data(), 3, stream.buffers(), stream.strides(), 0, 2000, kFormatWaveformLines, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(back, lines);
  // Waveform line i of an element is the inner's line at its offset: reversed here.
  EXPECT_EQ(stream.bytes[1], std::uint8_t(lines[3 + 2] | lines[3 + 1] << 1 | lines[3 + 0] << 2));
}

TEST(PortSplitting, InconsistentListsAreRefusedAtCreation) {
  const struct {
    tU32s offsets;
    tBytes masks;
    tU32s waveform;
    tBytes shifts;
    bool shifting;
  } cases[] = {
      {{0, 1}, {0xFF}, {}, {}, false},       {{4}, {0xFF}, {}, {}, false},
      {{0}, {0xFF}, {0, 2}, {}, false},      {{0}, {0xFF}, {}, {8}, true},
      {{0, 1}, {0xFF, 0xFF}, {}, {1}, true},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    iScaler* inner = tScalerFactory::createOutputDigitalScaler(0, 0, range(0, 8), {0}, 0, status);
    iScaler* made = c.shifting ? tScalerFactory::createPortSplittingShiftingDOScaler(
                                     c.offsets, c.masks, c.waveform, c.shifts, inner, status)
                               : tScalerFactory::createPortSplittingDOScaler(c.offsets, c.masks, c.waveform,
                                                                             inner, status);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(status.code, -50150);
    // A refused creation does not take over the inner scaler. No tChain holds it here, so without
    // this pair of calls it would leak; dropping the one reference destroys it.
    inner->addReference();  // still the caller's: one reference and gone
    inner->removeReference();
  }
  // Empty lists agree with each other and so pass creation, but there is no logical byte to move
  // and scaling is refused.
  tStatus2 status;
  tChain empty(tScalerFactory::createPortSplittingDOScaler(
      {}, {}, {}, tScalerFactory::createOutputDigitalScaler(0, 0, range(0, 8), {0}, 0, status), status));
  std::uint8_t byte = 1;
  tStream stream(1, 1);
  empty->scale(&byte, 1, stream.buffers(), stream.strides(), 0, 1, kFormatPortU8, status);
  EXPECT_EQ(status.code, -50150);
  // With the same empty stage an unsupported format gives a different code, so the format is
  // judged before the empty lists are.
  tStatus2 other;
  empty->scale(&byte, 1, stream.buffers(), stream.strides(), 0, 1, kFormatF64, other);
  EXPECT_EQ(other.code, -50256);
}

/// Records the writer calls of a description.
class tRecordingWriter : public nQWKVRF100::nQWSMCU100::iScaleWriter {
 public:
  using tScaleID = nQWKVRF100::nQWSMCU100::tScaleID;
  // One entry per recorded call, in the order of the calls: a word for the kind, then the
  // arguments separated by spaces.
  std::vector<std::string> calls;

  void open(const std::u16string&, tStatus2&) override {}
  void close(tStatus2&) override {}
  iScaleWriter* clone() override { return nullptr; }
  // Sets an error as well as recording the call, so the stage that could not be described leaves a
  // trace in both places.
  void reportUnsupportedScale(tStatus2& status) override {
    calls.push_back("unsupported");
    status.code = -1;
  }
  void writeChannelLayout(std::uint64_t, std::int32_t, std::uint32_t, std::uint32_t, tStatus2&) override {}
  void writeAllChannelProperties(const tSSTimeAbsolute&, const tSSTimeAbsolute&, tStatus2&) override {}
// Defines an override that records nothing and returns 0. Commas inside template arguments do no
// harm, since __VA_ARGS__ puts the pieces back together with their commas. The status parameter is
// added here and must not be listed.
#define QW_IGNORED(name, ...) \
  tScaleID name(__VA_ARGS__, tStatus2&) override { return 0; }
  QW_IGNORED(createFormatChangingScale, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)
  QW_IGNORED(createFormatChangingLinearScale, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
             double, double)
  QW_IGNORED(createFormatChangingPolynomialScale, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
             const std::vector<double>&)
  QW_IGNORED(createLinearScale, double, double, tScaleID)
  QW_IGNORED(createPolynomialScale, const std::vector<double>&, tScaleID)
  QW_IGNORED(createPieceWisePolynomialScale, const std::vector<std::vector<double>>&,
             const std::vector<double>&, tScaleID)
  QW_IGNORED(createTableScale, const std::vector<double>&, const std::vector<double>&, tScaleID)
  QW_IGNORED(createThermocoupleScale, std::uint32_t, std::uint32_t, tScaleID)
  QW_IGNORED(createRTDScale, double, double, double, double, double, double, std::int32_t, tScaleID)
  QW_IGNORED(createThermistorScale, std::int32_t, std::uint32_t, double, double, double, double, double,
             double, double, tScaleID)
  QW_IGNORED(createStrainScale, std::uint32_t, double, double, double, double, double, double, double,
             tScaleID)
  QW_IGNORED(createTEDSLinearScale, std::int32_t, double, double, tScaleID)
  QW_IGNORED(createTEDSPieceWisePolynomialScale, const std::vector<std::vector<std::pair<double, double>>>&,
             const std::vector<double>&, tScaleID)
  QW_IGNORED(createResistanceScale, double, tScaleID)
  QW_IGNORED(createReciprocalScale, tScaleID)
  QW_IGNORED(createSoftwareQuarterBridgeCompletionScale, double, tScaleID)
  QW_IGNORED(createAddScale, tScaleID, tScaleID)
  QW_IGNORED(createSubtractScale, tScaleID, tScaleID)
  QW_IGNORED(createTwoGageRosetteStrainScale, std::uint32_t, std::uint32_t, double, tScaleID, tScaleID)
  QW_IGNORED(createThreeGageRosetteStrainScale, std::uint32_t, std::uint32_t, double, tScaleID, tScaleID,
             tScaleID)
  QW_IGNORED(createMaskingScale, std::int32_t, tScaleID, tScaleID)
  QW_IGNORED(createCounterAddingScale, std::uint32_t, tScaleID, tScaleID)
  QW_IGNORED(createDividingScale, std::uint32_t, std::uint32_t, tScaleID, tScaleID)
#undef QW_IGNORED
  tScaleID createPositionEncoderScale(double distance, tScaleID input, tStatus2&) override {
    // std::to_string prints a double with six decimals, so a distance of 0.25 is recorded as
    // 0.250000.
    calls.push_back("position " + std::to_string(distance) + " " + std::to_string(input));
    return 21;
  }
  tScaleID createSampleClockedPeriodScale(tScaleID first, tScaleID second, tStatus2&) override {
    calls.push_back("period " + std::to_string(first) + " " + std::to_string(second));
    return 22;
  }
  tScaleID createCounterStatusScale(std::uint64_t mask, tScaleID input, tStatus2&) override {
    calls.push_back("status " + std::to_string(mask) + " " + std::to_string(input));
    return 23;
  }
  tScaleID createDigitalLineScales(std::uint64_t streamIndex, std::uint32_t offset, const tU32s& lines,
                                   const tU32s& ports, const tU32s& waveform, std::uint32_t inverted,
                                   tStatus2&) override {
    // Lists are recorded by their length only; the contents are not compared.
    calls.push_back("lines " + std::to_string(streamIndex) + " " + std::to_string(offset) + " " +
                    std::to_string(lines.size()) + " " + std::to_string(ports.size()) + " " +
                    std::to_string(waveform.size()) + " " + std::to_string(inverted));
    // The returned ID is what the next stage passes on as its input, so the -1 turns up at the end
    // of the entry for the splitting stage.
    return -1;
  }
  tScaleID createPortSplittingScale(const tBytes& masks, const tU32s& offsets, const tU32s& waveform,
                                    tScaleID input, tStatus2&) override {
    calls.push_back("split " + std::to_string(masks.size()) + " " + std::to_string(offsets.size()) + " " +
                    std::to_string(waveform.size()) + " " + std::to_string(input));
    return -1;
  }
};

TEST(DigitalDescription, StagesDescribeTheirInputsFirst) {
  tStatus2 status;
  tChain split(tScalerFactory::createPortSplittingDIScaler(
      {0, 1}, {0xFF, 0xFF}, {1, 0},
      tScalerFactory::createInputDigitalScaler(3, 5, range(0, 16), {0, 1}, 1, status), status));
  tRecordingWriter writer;
  // Describing is a separate interface that a stage may or may not have, so it is reached by a
  // cast.
  auto* writeable = dynamic_cast<nQWKVRF100::nQWSMCU100::iWriteableScale*>(split.top);
  ASSERT_NE(writeable, nullptr);
  EXPECT_EQ(writeable->writeScale(writer, status), -1);
  EXPECT_EQ(status.code, 0);
  // The inner scaler comes first because the outer one needs its ID. Its entry reads stream 3,
  // offset 5, 16 lines, 2 ports, 16 waveform lines, inverted; the waveform list is there although
  // none was given at creation. The splitting entry has 2 masks, 2 offsets, 2 waveform lines and
  // input -1.
  EXPECT_EQ(writer.calls, (std::vector<std::string>{"lines 3 5 16 2 16 1", "split 2 2 2 -1"}));

  // Over an output scaler, which cannot be described.
  tChain overOutput(tScalerFactory::createPortSplittingDIScaler(
      {0}, {0xFF}, {}, tScalerFactory::createOutputDigitalScaler(0, 0, range(0, 8), {0}, 0, status), status));
  tRecordingWriter other;
  EXPECT_EQ(dynamic_cast<nQWKVRF100::nQWSMCU100::iWriteableScale*>(overOutput.top)->writeScale(other, status),
            -1);
  // The one entry shows that the splitting stage stops there and does not describe itself over an
  // input that has no description.
  EXPECT_EQ(other.calls, std::vector<std::string>{"unsupported"});
}

}  // namespace
