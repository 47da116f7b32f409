/*
 * Builds small expression trees, turns them into scaler chains with createScaler and runs those
 * chains over hand-made raw bytes, comparing the results with values worked out in the cases.
 * Input trees read raw samples and yield values, while output trees take values and write raw
 * bytes, so the order of the stages is reversed between them. A tree that cannot be built yields a
 * null scaler and leaves the status at 0, so callers have to test the pointer. The remaining tests
 * check that copies and clones keep their fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/digitalAndCounterSpecifications.h"
#include "qwmsel/expressions/inputExpressions.h"
#include "qwmsel/expressions/outputExpressions.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwsmcu/core/tScaler.h"

namespace {

using namespace nQWMSEL200;

/// The value that the tree makes of one raw I16 sample.
double scaleOne(const iExpression& tree, std::int16_t raw, tStatus2& status) {
  nQWMSRL100::tScaler chain(tree.createScaler(tRawScalerCreationData{}, status), status);
  // NaN compares equal to nothing, so a tree that makes no scaler fails the caller's comparison
  // instead of passing by chance.
  if (!chain) return std::nan("");
  std::uint8_t bytes[2];
  std::memcpy(bytes, &raw, sizeof raw);
  std::uint8_t* buffers[] = {bytes};
  // There is one stride per buffer, and with a single buffer the leaf of the tree has to read
  // stream 0.
  const std::uint32_t strides[] = {2};
  double value = 0;
  chain->scale(&value, sizeof value, buffers, strides, 0, 1, nQWMSRL100::kFormatF64, status);
  return value;
}

// For the raw sample 7, inner gives 3 * 7 + 4 = 25 and square gives 1 + 3 * 49 = 148, as
// coefficients start with the constant term. Doubling and adding 1 then gives 51 and 297, the same
// as the folded forms 6 * 7 + 9 and 3 + 6 * 49.
TEST(InputExpressions, FoldedTreesScaleAsTheChainsTheyReplace) {
  tStatus2 status;
  const tInputDataSpecification leaf(0, 0, kSpecificationI16, 16, status);
  const tInputLinearScaleExpression inner(3, 4, &leaf);
  const tInputPolynomialScaleExpression square({1, 0, 3}, &leaf);
  const tInputPolynomialScaleExpression constant({5}, &leaf);
  const tInputLinearScaleExpression overLinear(2, 1, &inner), overPolynomial(2, 1, &square);
  const tInputReciprocalScaleExpression reciprocal(&inner);
  const tInputSubtractExpression difference(&inner, &leaf);
  const struct {
    const char* name;
    const iExpression& tree;
    double expected;
  } cases[] = {
      {"linear over linear", overLinear, 6 * 7 + 9},
      {"linear over polynomial", overPolynomial, 3 + 6 * 49},
      {"constant polynomial", constant, 5},
      {"reciprocal", reciprocal, 1.0 / 25},
      {"difference", difference, 25 - 7},
  };
  for (const auto& [name, tree, expected] : cases) {
    EXPECT_DOUBLE_EQ(scaleOne(tree, 7, status), expected) << name;
    EXPECT_EQ(status.code, 0) << name;
  }
}

TEST(InputExpressions, ANodeWithoutInputMakesNoStage) {
  tStatus2 status;
  const tInputDataSpecification unknownType(0, 0, 0, 16, status), leaf(0, 0, kSpecificationI16, 16, status);
  const tInputReciprocalScaleExpression overNothing(&unknownType);
  // Here the input is left out altogether, unlike the nodes above whose input exists but yields no
  // scaler.
  const tInputLinearScaleExpression dangling(2, 1);
  const tInputAddExpression sum(&unknownType, &dangling);
  // The input made first is destroyed again when the other one yields nothing (the leak check sees it).
  const tInputAddExpression halfSum(&unknownType, &leaf);
  // The usable leaf comes first here and second in halfSum, so both orders of a half-built pair
  // are covered.
  const tInputSubtractExpression halfDifference(&leaf, &unknownType);
  for (const iExpression* tree : std::initializer_list<const iExpression*>{
           &unknownType, &overNothing, &dangling, &sum, &halfSum, &halfDifference})
    EXPECT_EQ(tree->createScaler(tRawScalerCreationData{}, status), nullptr);
  // A null scaler is not reported as an error at this level; it is the scaling expert that turns
  // it into a failing status.
  EXPECT_EQ(status.code, 0);
}

TEST(DataSpecifications, JustificationShiftAcceptsOnlyZero) {
  tStatus2 status;
  tInputDataSpecification leaf;
  leaf.setJustificationShift(0, status);
  EXPECT_EQ(status.code, 0);
  leaf.setJustificationShift(1, status);
  EXPECT_EQ(status.code, -50150);
  // status still holds -50150 from the refused shift, so the remaining setters report into a fresh
  // one.
  tStatus2 bits;
  leaf.setSampleSignificantBits(12, bits);
  leaf.setSampleJustification(1, bits);
  // The 12 significant bits stand unshifted in the low part of the bitmap, and justification 1
  // adds the bit worth 64, giving 76.
  EXPECT_EQ(leaf.getSampleFormatBitmap(bits), 12u | 64u);
}

/// One frame per sample over a buffer of the caller's, as a stream of one index sees it.
struct tFrames {
  // The vector starts out zeroed, so bytes that a chain does not write read back as 0.
  tFrames(std::uint32_t stride, std::size_t samples) : stride(stride), bytes(stride * samples) {}
  void scale(const nQWMSRL100::tScaler& chain, void* values, std::uint32_t valueStride, std::uint64_t count,
             nQWMSRL100::tScaledDataFormat format, tStatus2& status) {
    std::uint8_t* buffers[] = {bytes.data()};
    // The address of the one stride serves as the stride array, which suits only chains whose
    // leaves use stream 0.
    chain->scale(values, valueStride, buffers, &stride, 0, count, format, status);
  }
  std::uint32_t stride;
  std::vector<std::uint8_t> bytes;
};

// The fields get values that differ from each other where it matters: the waveform list {5} is not
// the line list {3, 5}, so a copy that lost it and fell back to the lines would show.
TEST(DigitalSpecifications, EveryCopyCarriesEveryField) {
  tStatus2 status;
  tInputDigitalDataSpecification original(7, 4, {3, 5}, {0}, 1, status);
  original.setWaveformBitOffsetVtr({5}, status);
  original.setScaledOffsetInBytes(2, status);
  original.setNumberOfBytesInPortForErrors(4, status);
  tInputDigitalDataSpecification assigned;
  assigned = original;
  tInputDigitalDataSpecification assignedWithStatus(status);
  assignedWithStatus.assign(original, status);
  const tInputDigitalDataSpecification copied(original), copiedWithStatus(original, status);
  tOutputDigitalDataSpecification output(7, 4, {3, 5}, {0}, 1, status);
  output.setScaledOffsetInBytes(2, status);
  output.setNumberOfBytesInPortForErrors(4, status);
  const tOutputDigitalDataSpecification outputCopy(output, status);
  ASSERT_EQ(status.code, 0);
  // The four copies come from plain assignment, assign with a status, the copy constructor and the
  // copy constructor with a status. Each is read through the shared base, so one set of checks
  // serves them all.
  for (const tDigitalDataSpecificationFields* copy :
       std::initializer_list<const tDigitalDataSpecificationFields*>{&assigned, &assignedWithStatus, &copied,
                                                                     &copiedWithStatus}) {
    EXPECT_EQ(copy->getStreamID(status), 7u);
    EXPECT_EQ(copy->getOffset(status), 4u);
    EXPECT_EQ(copy->getLineBitOffsetVtrRef(status), (std::vector<std::uint32_t>{3, 5}));
    EXPECT_EQ(copy->getWaveformBitOffsetVtrRef(status), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(copy->getInversion(status), 1u);
    EXPECT_EQ(copy->getScaledOffsetInBytes(status), 2u);
    EXPECT_EQ(copy->getNumberOfBytesInPortForErrors(status), 4u);
  }
  EXPECT_EQ(outputCopy.getScaledOffsetInBytes(status), 2u);
  EXPECT_EQ(outputCopy.getNumberOfBytesInPortForErrors(status), 4u);
}

/// Lines written through the output leaf come back through the input leaf; the waveform list picks its
/// own lines, and without one the line list serves both per-line formats.
TEST(DigitalSpecifications, LinesGoOutAndComeBackThroughTheirLeaves) {
  tStatus2 status;
  // The lines sit in bits 3, 5 and 6 of the byte at offset 1, so in frames of 2 bytes the samples
  // land in bytes 1 and 3.
  const tOutputDigitalDataSpecification out(0, 1, {3, 5, 6}, {0}, 0, status);
  tInputDigitalDataSpecification in(0, 1, {3, 5, 6}, {0}, 0, status);
  nQWMSRL100::tScaler writer(out.createScaler(tRawScalerCreationData{}, status), status);
  nQWMSRL100::tScaler reader(in.createScaler(tRawScalerCreationData{}, status), status);
  ASSERT_TRUE(writer && reader);
  tFrames frames(2, 2);
  std::uint8_t lines[] = {1, 0, 1, /**/ 0, 1, 1};
  frames.scale(writer, lines, 3, 2, nQWMSRL100::kFormatLines, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(frames.bytes[1], 0x48);
  EXPECT_EQ(frames.bytes[3], 0x60);
  std::uint8_t back[6] = {};
  frames.scale(reader, back, 3, 2, nQWMSRL100::kFormatLines, status);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 6), std::vector<std::uint8_t>(lines, lines + 6));
  std::uint8_t waveform[6] = {};
  frames.scale(reader, waveform, 3, 2, nQWMSRL100::kFormatWaveformLines, status);
  EXPECT_EQ(std::vector<std::uint8_t>(waveform, waveform + 6), std::vector<std::uint8_t>(lines, lines + 6));
  in.setWaveformBitOffsetVtr({5}, status);
  // The reader was made before the waveform list was set, so the changed leaf gets a new scaler.
  nQWMSRL100::tScaler fifth(in.createScaler(tRawScalerCreationData{}, status), status);
  frames.scale(fifth, waveform, 1, 2, nQWMSRL100::kFormatWaveformLines, status);
  // Only bit 5 is read now, one byte per sample: clear in 0x48 and set in 0x60. The array held 1
  // and 0 in these two places, so both checks also prove that it was written.
  EXPECT_EQ(waveform[0], 0);
  EXPECT_EQ(waveform[1], 1);
  EXPECT_EQ(status.code, 0);
}

/// Frequency and duty cycle become the counter's tick pair and read back the same; only the 32-bit
/// data type names a scaler of the input leaf's tick pairs.
TEST(CounterSpecifications, PulseTrainUpdatesBecomeTickPairsAndReadBack) {
  tStatus2 status;
  constexpr double kTimebase = 20'000'000.0;
  const tCounterPulseTrainUpdateOutputDataSpecification out(0, 8, kCounterDataTypeU32, 2, 0xFFFFFFFF,
                                                            kTimebase, status);
  const tCounterPulseTrainUpdateInputDataSpecification in(0, 8, kCounterDataTypeU32, kTimebase, 0, status);
  nQWMSRL100::tScaler writer(out.createScaler(tRawScalerCreationData{}, status), status);
  nQWMSRL100::tScaler reader(in.createScaler(tRawScalerCreationData{}, status), status);
  ASSERT_TRUE(writer && reader);
  tFrames frames(16, 1);
  // The duty cycle comes first and the frequency second. At 1000 Hz the 20 MHz timebase gives
  // 20000 ticks per period, and a quarter of them is 5000.
  double pulse[2] = {0.25, 1000.0};
  frames.scale(writer, pulse, sizeof pulse, 1, nQWMSRL100::kFormatPulseDutyFrequency, status);
  ASSERT_EQ(status.code, 0);
  std::uint32_t ticks[2];
  // The leaf's offset is 8, so the pair of 32-bit counts fills the last 8 bytes of the 16-byte
  // frame.
  std::memcpy(ticks, frames.bytes.data() + 8, sizeof ticks);
  EXPECT_EQ(ticks[0] + ticks[1], 20000u);
  EXPECT_EQ(ticks[0], 5000u);
  double back[2] = {};
  frames.scale(reader, back, sizeof back, 1, nQWMSRL100::kFormatPulseDutyFrequency, status);
  EXPECT_DOUBLE_EQ(back[0], 0.25);
  EXPECT_DOUBLE_EQ(back[1], 1000.0);
  EXPECT_EQ(status.code, 0);
}

TEST(InputExpressions, CountersAddAndDivideOnlyTypesTheyHaveStagesFor) {
  tStatus2 status;
  tFrames frames(8, 1);
  const std::uint32_t counts[2] = {12, 4};
  std::memcpy(frames.bytes.data(), counts, sizeof counts);
  const tInputDataSpecification first(0, 0, kSpecificationU32, 32, status),
      second(0, 4, kSpecificationU32, 32, status);
  const tInputCounterAddExpression sum(&first, &second, nQWMSRL100::kDataTypeU32);
  const tInputCounterAddExpression otherSum(&first, &second, nQWMSRL100::kDataTypeI16);
  tInputDividingExpression ratio(&first, &second);
  // The ratio makes no scaler until the data types of numerator and denominator have been set.
  EXPECT_EQ(ratio.createScaler(tRawScalerCreationData{}, status), nullptr);
  ratio.setNumeratorDataType(nQWMSRL100::kDataTypeU32, status);
  ratio.setDenominatorDataType(nQWMSRL100::kDataTypeU32, status);
  // The leaves are the same as in sum; only the I16 data type, for which there is no adding stage,
  // makes this one null.
  EXPECT_EQ(otherSum.createScaler(tRawScalerCreationData{}, status), nullptr);
  // The count 12 lies at or above the second start, 8, so the second piece applies to the whole
  // value: 10 + 2 * 12 = 34. Measuring from the start of the piece would give 18, and the first
  // piece 12.
  const tInputPieceWisePolynomialScaleExpression pieces({{0, 1}, {10, 2}}, {0, 8}, &first);
  EXPECT_EQ(status.code, 0);
  nQWMSRL100::tScaler summed(sum.createScaler(tRawScalerCreationData{}, status), status);
  ASSERT_TRUE(summed);
  std::uint32_t total = 0;
  frames.scale(summed, &total, sizeof total, 1, nQWMSRL100::kFormatRawU32, status);
  EXPECT_EQ(total, 16u);
  const struct {
    const char* name;
    const iExpression& tree;
    double expected;
  } cases[] = {{"ratio", ratio, 3}, {"pieces", pieces, 34}};
  for (const auto& [name, tree, expected] : cases) {
    nQWMSRL100::tScaler chain(tree.createScaler(tRawScalerCreationData{}, status), status);
    ASSERT_TRUE(chain) << name;
    double value = 0;
    frames.scale(chain, &value, sizeof value, 1, nQWMSRL100::kFormatF64, status);
    EXPECT_DOUBLE_EQ(value, expected) << name;
    EXPECT_EQ(status.code, 0) << name;
  }
}

// On the output side the outer node works first and the leaf last. For 2, outer gives 5 and inner
// then 3 * 5 + 4 = 19, whereas folding in the input order would give 21. Over the polynomial leaf
// the same 5 becomes 1 + 3 * 25 = 76.
TEST(OutputExpressions, LinearAndPolynomialLeavesFoldOrStandAsTheyShould) {
  tStatus2 status;
  const tOutputDataSpecification leaf(0, 0, kSpecificationF64 - 1, 0, status);
  const tOutputLinearScaleExpression inner(3, 4, &leaf), outer(2, 1, &inner);
  const tOutputPolynomialScalingDataSpecification square({1, 0, 3}, 0, 0, kSpecificationF64 - 1, 0, status);
  const tOutputLinearScaleExpression overSquare(2, 1, &square);
  const tOutputLimitVerifyingExpression limits(-5, 5, -5, 5, &leaf);
  const struct {
    const char* name;
    const iExpression& tree;
    double value;
    double expected;
  } cases[] = {
      {"linear over linear", outer, 2, 3 * (2 * 2 + 1) + 4},
      {"polynomial leaf", square, 2, 13},
      {"linear over a polynomial leaf", overSquare, 2, 1 + 3 * 25},
      {"limits", limits, 2.5, 2.5},
  };
  for (const auto& [name, tree, value, expected] : cases) {
    nQWMSRL100::tScaler chain(tree.createScaler(tRawScalerCreationData{}, status), status);
    ASSERT_TRUE(chain) << name;
    // Each case gets a new zeroed frame, and no case expects 0, so a chain that writes nothing is
    // caught.
    tFrames frames(8, 1);
    // The cases are const and scale takes a pointer to mutable values, hence the copy.
    double in = value;
    frames.scale(chain, &in, sizeof in, 1, nQWMSRL100::kFormatF64, status);
    double out = 0;
    std::memcpy(&out, frames.bytes.data(), sizeof out);
    EXPECT_DOUBLE_EQ(out, expected) << name;
    EXPECT_EQ(status.code, 0) << name;
  }
}

}  // namespace

namespace {

TEST(TransferSettings, ACloneKeepsTheRuntimePrimitiveIDOfEveryKind) {
  nQWMSRL100::tCompressedTransferStrategyPrimitiveSettings compressed;
  nQWMSRL100::tTransferStrategyPrimitiveSettings transfer;
  nQWMSRL100::tLoggingPrimitiveSettings logging;
  compressed._rawDataWidths = {4, 2};
  for (nQWHXT100::tPrimitiveSettings* settings :
       std::initializer_list<nQWHXT100::tPrimitiveSettings*>{&compressed, &transfer, &logging}) {
    nQWOBK100::tLongStatus code = 0;
    settings->setRuntimePrimitiveID(41, code);
    // The caller owns the clone. The pointer cast from it below only borrows it and must not
    // outlive copy.
    std::unique_ptr<nQWOBK100::iCloneable> copy(settings->clone(code));
    ASSERT_EQ(code, 0);
    auto* cloned = dynamic_cast<nQWHXT100::iPrimitiveSettings*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getRuntimePrimitiveID(code), 41u);
  }
}

}  // namespace
