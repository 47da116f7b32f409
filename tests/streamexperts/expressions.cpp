#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/inputExpressions.h"
#include "qwmsel/expressions/outputExpressions.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwsmcu/core/tScaler.h"

namespace {

using namespace nQWMSEL200;

/// The value that the tree makes of one raw I16 sample.
double scaleOne(const iExpression& tree, std::int16_t raw, tStatus2& status) {
  nQWMSRL100::tScaler chain(tree.createScaler(tRawScalerCreationData{}, status), status);
  if (!chain) return std::nan("");
  std::uint8_t bytes[2];
  std::memcpy(bytes, &raw, sizeof raw);
  std::uint8_t* buffers[] = {bytes};
  const std::uint32_t strides[] = {2};
  double value = 0;
  chain->scale(&value, sizeof value, buffers, strides, 0, 1, nQWMSRL100::kFormatF64, status);
  return value;
}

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
  const tInputDataSpecification unknownType(0, 0, 0, 16, status);
  const tInputReciprocalScaleExpression overNothing(&unknownType);
  const tInputLinearScaleExpression dangling(2, 1);
  const tInputAddExpression sum(&unknownType, &dangling);
  for (const iExpression* tree :
       std::initializer_list<const iExpression*>{&unknownType, &overNothing, &dangling, &sum})
    EXPECT_EQ(tree->createScaler(tRawScalerCreationData{}, status), nullptr);
  EXPECT_EQ(status.code, 0);
}

TEST(DataSpecifications, JustificationShiftAcceptsOnlyZero) {
  tStatus2 status;
  tInputDataSpecification leaf;
  leaf.setJustificationShift(0, status);
  EXPECT_EQ(status.code, 0);
  leaf.setJustificationShift(1, status);
  EXPECT_EQ(status.code, -50150);
  tStatus2 bits;
  leaf.setSampleSignificantBits(12, bits);
  leaf.setSampleJustification(1, bits);
  EXPECT_EQ(leaf.getSampleFormatBitmap(bits), 12u | 64u);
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
    std::unique_ptr<nQWOBK100::iCloneable> copy(settings->clone(code));
    ASSERT_EQ(code, 0);
    auto* cloned = dynamic_cast<nQWHXT100::iPrimitiveSettings*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getRuntimePrimitiveID(code), 41u);
  }
}

}  // namespace
