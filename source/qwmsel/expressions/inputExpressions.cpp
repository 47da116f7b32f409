/*
 * Turns the input side of a scale-expression tree into a chain of scalers, merging stages where
 * the arithmetic allows it. Setters only store parameters and input pointers, and do nothing once
 * the status is fatal; the work happens when `createScaler` is called. Linear and polynomial nodes
 * go through two mutually recursive helpers, which collapse a linear stage into a linear or
 * polynomial stage below it and fold the result into a plain data specification when they reach
 * one. The other nodes hand their inputs to `stageOver` or `stageOverTwo` with a callback that
 * puts one scaler on top.
 */
#include "qwmsel/expressions/inputExpressions.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/rawTypes.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWMSRL100::iScaler;
using nQWMSRL100::tScalerFactory;

namespace {

/// A data specification that applies no scaling of its own, into which a stage can fold.
const tInputDataSpecification* plainSpecification(const iInputExpression* input) {
  return plainInputSpecification(input);
}

// Declared ahead because the two helpers call each other. The recursion ends because `linearOver`
// only recurses with the input of the node it has just absorbed, so each round moves down the
// tree.
iScaler* linearOver(double m, double b, const iInputExpression* input, const tRawScalerCreationData& creation,
                    tStatus2& status);

// Builds c0 + c1*x + c2*x^2 + ... over `input`, with the coefficients in ascending order of power.
// A linear node below is not multiplied out into the polynomial; it goes through `stageOver` like
// other inputs.
iScaler* polynomialOver(const std::vector<double>& coefficients, const iInputExpression* input,
                        const tRawScalerCreationData& creation, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Fewer than three coefficients make a straight line, which `linearOver` may merge further down:
  // {5, 2} becomes m = 2, b = 5; {5} becomes the constant 5 with m = 0; an empty list becomes the
  // constant 0.
  if (coefficients.size() < 3) {
    const double m = coefficients.size() > 1 ? coefficients[1] : 0.0;
    const double b = coefficients.empty() ? 0.0 : coefficients[0];
    return linearOver(m, b, input, creation, status);
  }
  // Directly over a plain specification, one scaler takes both the raw sample layout and the
  // coefficients, so no separate stage is needed below it.
  if (const auto* specification = plainSpecification(input)) {
    const std::uint32_t stream = streamIndexOf(creation, specification->getStreamID(status), status);
    return tScalerFactory::createInputFormatChangingPolynomialScaler(
        mapSpecificationDataType(tExpressionDirection::kInput, specification->getDataType(status)), stream,
        specification->getOffset(status), specification->getSampleFormatBitmap(status), coefficients, status);
  }
  return stageOver(input, creation, status, [&](iScaler* below) {
    return tScalerFactory::createInputPolynomialScaler(coefficients, below, status);
  });
}

// Builds m*x + b over `input`, first absorbing linear and polynomial nodes below so that their
// arithmetic is done once here instead of for each sample. A null `input` fails both casts and
// falls through to the later cases.
iScaler* linearOver(double m, double b, const iInputExpression* input, const tRawScalerCreationData& creation,
                    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Substitutes the inner line into the outer one: m*(m2*x + b2) + b has slope m*m2 and offset
  // m*b2 + b. With 2*y + 1 over y = 3*x + 4 this gives 6*x + 9. A run of linear nodes collapses
  // into one this way.
  if (const auto* linear = dynamic_cast<const tInputLinearScaleExpression*>(input)) {
    return linearOver(m * linear->getM(status), m * linear->getB(status) + b, linear->getInputPtr(status),
                      creation, status);
  }
  // A line applied to a polynomial is still a polynomial of the same length, so both become one
  // stage. The work is done on a copy, since the node below is const and may be used again.
  if (const auto* polynomial = dynamic_cast<const tInputPolynomialScaleExpression*>(input)) {
    std::vector<double> folded;
    try {
      folded = polynomial->getCoefficients(status);
      // An empty list counts as the constant 0, as in `polynomialOver`; the entry also guarantees
      // that `folded[0]` exists below.
      if (folded.empty()) folded.push_back(0.0);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
      return nullptr;
    }
    // Scaling has to come before the offset is added, or b would be multiplied by m too. With 2*y
    // + 1 over {1, 0, 3} the result is {3, 0, 6}.
    for (double& coefficient : folded) coefficient *= m;
    folded[0] += b;
    // Goes back through `polynomialOver` so that a short list becomes a line again and can keep
    // merging downwards.
    return polynomialOver(folded, polynomial->getInputPtr(status), creation, status);
  }
  if (const auto* specification = plainSpecification(input)) {
    const std::uint32_t stream = streamIndexOf(creation, specification->getStreamID(status), status);
    return tScalerFactory::createInputFormatChangingLinearScaler(
        mapSpecificationDataType(tExpressionDirection::kInput, specification->getDataType(status)), stream,
        specification->getOffset(status), specification->getSampleFormatBitmap(status), m, b, status);
  }
  // Nothing below can be merged, so the line becomes a stage of its own on top of the input's
  // chain.
  return stageOver(input, creation, status, [&](iScaler* below) {
    return tScalerFactory::createInputLinearScaler(m, b, below, status);
  });
}

// Copies a list member for the setters, turning a failed allocation into an error status instead
// of letting the exception escape. A status that is already fatal leaves the target as it was.
template <class T>
void assignChecked(T& target, const T& source, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    target = source;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

void tInputLinearScaleExpression::setScalingValues(double m, double b, tStatus2& status) {
  if (status.isFatal()) return;
  _m = m;
  _b = b;
}

void tInputLinearScaleExpression::setInputPtr(const iInputExpression* input, tStatus2& status) {
  if (!status.isFatal()) _input = input;
}

iScaler* tInputLinearScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                   tStatus2& status) const {
  return linearOver(_m, _b, _input, creation, status);
}

void tInputPolynomialScaleExpression::setScalingValues(const std::vector<double>& coefficients,
                                                       tStatus2& status) {
  assignChecked(_coefficients, coefficients, status);
}

void tInputPolynomialScaleExpression::setInputPtr(const iInputExpression* input, tStatus2& status) {
  if (!status.isFatal()) _input = input;
}

iScaler* tInputPolynomialScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                       tStatus2& status) const {
  return polynomialOver(_coefficients, _input, creation, status);
}

void tInputTableScaleExpression::setScalingValues(const std::vector<double>& x, const std::vector<double>& y,
                                                  tStatus2& status) {
  assignChecked(_x, x, status);
  assignChecked(_y, y, status);
}

void tInputTableScaleExpression::setInputPtr(const iInputExpression* input, tStatus2& status) {
  if (!status.isFatal()) _input = input;
}

iScaler* tInputTableScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                  tStatus2& status) const {
  return stageOver(_input, creation, status, [&](iScaler* below) {
    return tScalerFactory::createInputTableScaler(_x, _y, below, status);
  });
}

void tInputReciprocalScaleExpression::setInputPtr(const iInputExpression* input, tStatus2& status) {
  if (!status.isFatal()) _input = input;
}

iScaler* tInputReciprocalScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                       tStatus2& status) const {
  return stageOver(_input, creation, status, [&](iScaler* below) {
    return tScalerFactory::createInputReciprocalScaler(below, status);
  });
}

void tInputAddExpression::setLeftAddendPtr(const iInputExpression* left, tStatus2& status) {
  if (!status.isFatal()) _left = left;
}

void tInputAddExpression::setRightAddendPtr(const iInputExpression* right, tStatus2& status) {
  if (!status.isFatal()) _right = right;
}

// The callback receives the scalers in build order, right then left, while the factory takes left
// first; keep both orders in step when changing either.
iScaler* tInputAddExpression::createScaler(const tRawScalerCreationData& creation, tStatus2& status) const {
  // The right addend's chain is made first.
  return stageOverTwo(_right, _left, creation, status, [&](iScaler* right, iScaler* left) {
    return tScalerFactory::createInputAddingScaler(left, right, status);
  });
}

void tInputSubtractExpression::setMinuendPtr(const iInputExpression* minuend, tStatus2& status) {
  if (!status.isFatal()) _minuend = minuend;
}

void tInputSubtractExpression::setSubtrahendPtr(const iInputExpression* subtrahend, tStatus2& status) {
  if (!status.isFatal()) _subtrahend = subtrahend;
}

// The minuend's chain is built first, but the factory takes the subtrahend as its first argument.
// Subtraction is not symmetric, so swapping the two here would flip the sign of the result.
iScaler* tInputSubtractExpression::createScaler(const tRawScalerCreationData& creation,
                                                tStatus2& status) const {
  return stageOverTwo(_minuend, _subtrahend, creation, status, [&](iScaler* minuend, iScaler* subtrahend) {
    return tScalerFactory::createInputSubtractingScaler(subtrahend, minuend, status);
  });
}

void tInputPieceWisePolynomialScaleExpression::setScalingValues(const tCoefficientSets& coefficients,
                                                                const std::vector<double>& ranges,
                                                                tStatus2& status) {
  assignChecked(_coefficients, coefficients, status);
  assignChecked(_ranges, ranges, status);
}

void tInputPieceWisePolynomialScaleExpression::setInputPtr(const iInputExpression* input, tStatus2& status) {
  if (!status.isFatal()) _input = input;
}

iScaler* tInputPieceWisePolynomialScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                                tStatus2& status) const {
  return stageOver(_input, creation, status, [&](iScaler* below) {
    return tScalerFactory::createInputPieceWisePolynomialScaler(_coefficients, _ranges, below, status);
  });
}

void tInputCounterAddExpression::setDataType(std::uint32_t dataType, tStatus2& status) {
  if (!status.isFatal()) _dataType = dataType;
}

void tInputCounterAddExpression::setLeftAddendPtr(const iInputExpression* left, tStatus2& status) {
  if (!status.isFatal()) _left = left;
}

void tInputCounterAddExpression::setRightAddendPtr(const iInputExpression* right, tStatus2& status) {
  if (!status.isFatal()) _right = right;
}

// Adds two inputs in the stored data type, which must be U32 or F64. Another type gives null
// without touching the status, so a caller has to test the pointer as well.
iScaler* tInputCounterAddExpression::createScaler(const tRawScalerCreationData& creation,
                                                  tStatus2& status) const {
  const auto type = static_cast<nQWMSRL100::tDataType>(_dataType);
  // Checked before either input's chain is built, so there is nothing to destroy on this path.
  if (type != nQWMSRL100::kDataTypeU32 && type != nQWMSRL100::kDataTypeF64) return nullptr;
  return stageOverTwo(_right, _left, creation, status, [&](iScaler* right, iScaler* left) {
    return tScalerFactory::createInputCounterAddingScaler(type, left, right, status);
  });
}

void tInputDividingExpression::setNumeratorDataType(std::uint32_t dataType, tStatus2& status) {
  if (!status.isFatal()) _numeratorType = dataType;
}

void tInputDividingExpression::setDenominatorDataType(std::uint32_t dataType, tStatus2& status) {
  if (!status.isFatal()) _denominatorType = dataType;
}

void tInputDividingExpression::setNumeratorExpressionPtr(const iInputExpression* numerator,
                                                         tStatus2& status) {
  if (!status.isFatal()) _numerator = numerator;
}

void tInputDividingExpression::setDenominatorExpressionPtr(const iInputExpression* denominator,
                                                           tStatus2& status) {
  if (!status.isFatal()) _denominator = denominator;
}

// Divides one input by another for two type pairs only: U32 or I32 over U32. I32 over U32 builds a
// scaler, while U32 over I32 returns null and leaves the status unchanged.
iScaler* tInputDividingExpression::createScaler(const tRawScalerCreationData& creation,
                                                tStatus2& status) const {
  const auto numeratorType = static_cast<nQWMSRL100::tDataType>(_numeratorType);
  const auto denominatorType = static_cast<nQWMSRL100::tDataType>(_denominatorType);
  const bool supported =
      denominatorType == nQWMSRL100::kDataTypeU32 &&
      (numeratorType == nQWMSRL100::kDataTypeU32 || numeratorType == nQWMSRL100::kDataTypeI32);
  if (!supported) return nullptr;
  // The denominator's chain is built first and arrives first in the callback, but the factory
  // expects the numerator's type and scaler ahead of the denominator's.
  return stageOverTwo(_denominator, _numerator, creation, status,
                      [&](iScaler* denominator, iScaler* numerator) {
                        return tScalerFactory::createInputDividingScaler(numeratorType, denominatorType,
                                                                         numerator, denominator, status);
                      });
}

}  // namespace nQWMSEL200
