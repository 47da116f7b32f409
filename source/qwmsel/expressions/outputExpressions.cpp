/*
 * Builds the scalers that carry a client's output values towards the raw samples. A node's
 * createScaler looks at the node below it: over a plain data specification, linear, polynomial and
 * limit-verifying nodes become one format-changing stage, and otherwise stageOver makes the lower
 * scaler first and puts the node's own stage on it. Linear nodes and polynomials of fewer than
 * three coefficients share linearOver, which first collapses the linear nodes that follow. One
 * status runs through the whole walk: once it is fatal, setters leave their node as it was and
 * createScaler returns null.
 */
#include "qwmsel/expressions/outputExpressions.h"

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

// Null means that the output is no leaf to fold into; the callers then put a separate stage over
// whatever that output makes.
const tOutputDataSpecification* plainSpecification(const iOutputExpression* output) {
  return plainOutputSpecification(output);
}

std::uint32_t streamOf(const tOutputDataSpecification& specification, const tRawScalerCreationData& creation,
                       tStatus2& status) {
  return streamIndexOf(creation, specification.getStreamID(status), status);
}

// The direction is fixed to output because the table of type codes is kept per direction.
nQWMSRL100::tDataType typeOf(const tOutputDataSpecification& specification, tStatus2& status) {
  return mapSpecificationDataType(tExpressionDirection::kOutput, specification.getDataType(status));
}

// Recursive: m and b carry what the linear nodes above have gathered, and a linear node met here
// merges itself in and passes on its own output. The first node that is not linear ends the walk.
iScaler* linearOver(double m, double b, const iOutputExpression* output,
                    const tRawScalerCreationData& creation, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The client's value passes this stage first: m2 · (m · x + b) + b2.
  if (const auto* linear = dynamic_cast<const tOutputLinearScaleExpression*>(output)) {
    const double m2 = linear->getM(status), b2 = linear->getB(status);
    // With m = 2, b = 1 from above and m2 = 3, b2 = 4 here, the next call gets 6 and 3 · 1 + 4 =
    // 7: an x of 10 becomes 67 in one stage as it would in two.
    return linearOver(m2 * m, m2 * b + b2, linear->getOutputPtr(status), creation, status);
  }
  if (const auto* specification = plainSpecification(output)) {
    // The leaf's own createScaler is not called: this one stage takes over its type, stream,
    // offset and bitmap together with the scaling.
    return tScalerFactory::createOutputFormatChangingLinearScaler(
        typeOf(*specification, status), streamOf(*specification, creation, status),
        specification->getOffset(status), specification->getSampleFormatBitmap(status), m, b, status);
  }
  // By now m and b stand for the whole run of linear nodes, and the output is the first node after
  // it. A null output ends here too, and stageOver returns null for it.
  return stageOver(output, creation, status, [&](iScaler* below) {
    return tScalerFactory::createOutputLinearScaler(m, b, below, status);
  });
}

}  // namespace

void tOutputLinearScaleExpression::setScalingValues(double m, double b, tStatus2& status) {
  if (status.isFatal()) return;
  _m = m;
  _b = b;
}

// Keeps the bare pointer, so the output must stay alive for as long as createScaler may be called
// on this node.
void tOutputLinearScaleExpression::setOutputPtr(const iOutputExpression* output, tStatus2& status) {
  if (!status.isFatal()) _output = output;
}

iScaler* tOutputLinearScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                    tStatus2& status) const {
  return linearOver(_m, _b, _output, creation, status);
}

void tOutputPolynomialScaleExpression::setScalingValues(std::vector<double> coefficients, tStatus2& status) {
  if (!status.isFatal()) _coefficients = std::move(coefficients);
}

void tOutputPolynomialScaleExpression::setOutputPtr(const iOutputExpression* output, tStatus2& status) {
  if (!status.isFatal()) _output = output;
}

iScaler* tOutputPolynomialScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                        tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  // Missing coefficients count as zero: {5, 2} gives m = 2 and b = 5, {5} gives the constant 5,
  // and an empty list the constant 0.
  if (_coefficients.size() < 3) {
    const double m = _coefficients.size() > 1 ? _coefficients[1] : 0.0;
    const double b = _coefficients.empty() ? 0.0 : _coefficients[0];
    return linearOver(m, b, _output, creation, status);
  }
  if (const auto* specification = plainSpecification(_output)) {
    return tScalerFactory::createOutputFormatChangingPolynomialScaler(
        typeOf(*specification, status), streamOf(*specification, creation, status),
        specification->getOffset(status), specification->getSampleFormatBitmap(status), _coefficients,
        status);
  }
  // A linear node below is not multiplied into the coefficients; it makes its own stage, folded as
  // far as linearOver can take it.
  return stageOver(_output, creation, status, [&](iScaler* below) {
    return tScalerFactory::createOutputPolynomialScaler(_coefficients, below, status);
  });
}

void tOutputTableScaleExpression::setScalingValues(std::vector<double> x, std::vector<double> y,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  _x = std::move(x);
  _y = std::move(y);
}

void tOutputTableScaleExpression::setOutputPtr(const iOutputExpression* output, tStatus2& status) {
  if (!status.isFatal()) _output = output;
}

iScaler* tOutputTableScaleExpression::createScaler(const tRawScalerCreationData& creation,
                                                   tStatus2& status) const {
  // A table does not fold, even over a plain specification, so the leaf makes its own scaler here.
  // The checks for a fatal status and a null output are those of stageOver.
  return stageOver(_output, creation, status, [&](iScaler* below) {
    return tScalerFactory::createOutputTableScaler(_x, _y, below, status);
  });
}

void tOutputLimitVerifyingExpression::getScaledLimits(double& minimum, double& maximum,
                                                      tStatus2& status) const {
  // On a fatal status the caller's two variables keep what they held, so they need values of their
  // own beforehand.
  if (status.isFatal()) return;
  minimum = _minimum;
  maximum = _maximum;
}

void tOutputLimitVerifyingExpression::setScaledLimits(double minimum, double maximum, tStatus2& status) {
  if (status.isFatal()) return;
  _minimum = minimum;
  _maximum = maximum;
}

void tOutputLimitVerifyingExpression::getCoercedScaledLimits(double& minimum, double& maximum,
                                                             tStatus2& status) const {
  if (status.isFatal()) return;
  minimum = _coercedMinimum;
  maximum = _coercedMaximum;
}

void tOutputLimitVerifyingExpression::setCoercedScaledLimits(double minimum, double maximum,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  _coercedMinimum = minimum;
  _coercedMaximum = maximum;
}

void tOutputLimitVerifyingExpression::setOutputPtr(const iOutputExpression* output, tStatus2& status) {
  if (!status.isFatal()) _output = output;
}

iScaler* tOutputLimitVerifyingExpression::createScaler(const tRawScalerCreationData& creation,
                                                       tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  // The linear stages between the limits and the leaf fold into one limit-verifying raw stage.
  double m = 1.0, b = 0.0;
  const iOutputExpression* below = _output;
  while (const auto* linear = dynamic_cast<const tOutputLinearScaleExpression*>(below)) {
    // Starting from m = 1, b = 0, a node of (2, 1) gives (2, 1), and a node of (3, 4) below it
    // gives (6, 7), the same sum as in linearOver.
    const double mi = linear->getM(status), bi = linear->getB(status);
    m *= mi;
    b = mi * b + bi;
    below = linear->getOutputPtr(status);
  }
  if (const auto* specification = plainSpecification(below)) {
    // The limits go in unscaled, in the units of the values that reach this node, beside the
    // folded m and b that lie between them and the leaf.
    return tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
        typeOf(*specification, status), streamOf(*specification, creation, status),
        specification->getOffset(status), specification->getSampleFormatBitmap(status), _minimum, _maximum,
        _coercedMinimum, _coercedMaximum, m, b, status);
  }
  // Starts again from the direct output, not from where the loop stopped: this scaler takes no m
  // and b, so the linear nodes passed over must make their own stage or their scaling would be
  // lost.
  return stageOver(_output, creation, status, [&](iScaler* next) {
    return tScalerFactory::createOutputLimitVerifyingScaler(_minimum, _maximum, _coercedMinimum,
                                                            _coercedMaximum, next, status);
  });
}

}  // namespace nQWMSEL200
