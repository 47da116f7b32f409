/*
 * Makes the output scalers and sets their parameters. Leaf creators share one helper that turns
 * the run-time raw type into a template argument, while stage creators allocate a fixed class and
 * link it to the scaler given as input. A set-up error does not turn the result into null, so
 * callers have to look at both the pointer and the status.
 */
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/output/outputLeaves.h"
#include "qwsmcu/output/outputStages.h"

namespace nQWMSRL100 {

using namespace nQWKVRF100::nQWSMCU100;

namespace {

/// The leaf of `Family<T>` for the output raw type `dataType`, made and set up by `setUp(leaf)`; null,
/// status unchanged, for a raw type without output leaves.
template <template <class> class Family, class SetUp>
iScaler* makeOutputLeaf(tDataType dataType, tStatus2& status, SetUp&& setUp) {
  // Stays null on a status that is fatal on entry, on a raw type the list does not hold, and when
  // no leaf could be allocated.
  iScaler* made = nullptr;
  if (status.isFatal()) return made;
  dispatchRawType(tOutputRawTypes{}, dataType, [&]<class T>(std::type_identity<T>) {
    auto* leaf = newScaler<Family<T>>(status);
    if (!leaf) return;
    // Recorded before the set-up runs, so a leaf whose set-up fails still reaches the caller
    // instead of being lost.
    made = leaf;
    setUp(*leaf);
  });
  return made;
}

}  // namespace

iScaler* tScalerFactory::createOutputFormatChangingScaler(tDataType dataType, std::uint32_t streamIndex,
                                                          std::uint32_t offset, std::uint32_t sampleFormat,
                                                          tStatus2& status) {
  // The lambda takes `auto&` because the leaf's type depends on the raw type found at run time.
  return makeOutputLeaf<tOutputFormatChangingScaler>(dataType, status, [&](auto& leaf) {
    leaf.placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
  });
}

iScaler* tScalerFactory::createOutputFormatChangingLinearScaler(tDataType dataType, std::uint32_t streamIndex,
                                                                std::uint32_t offset,
                                                                std::uint32_t sampleFormat, double m,
                                                                double b, tStatus2& status) {
  return makeOutputLeaf<tOutputFormatChangingLinearScaler>(dataType, status, [&](auto& leaf) {
    leaf.setSlope(m);
    leaf.setIntercept(b);
    leaf.placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
  });
}

iScaler* tScalerFactory::createOutputFormatChangingPolynomialScaler(
    tDataType dataType, std::uint32_t streamIndex, std::uint32_t offset, std::uint32_t sampleFormat,
    const tF64s& coefficients, tStatus2& status) {
  return makeOutputLeaf<tOutputFormatChangingPolynomialScaler>(dataType, status, [&](auto& leaf) {
    // A leaf whose coefficients could not be copied is not placed in the stream, yet it is still
    // returned, with the failure in the status.
    if (leaf.setCoefficients(coefficients, status))
      leaf.placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
  });
}

iScaler* tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
    tDataType dataType, std::uint32_t streamIndex, std::uint32_t offset, std::uint32_t sampleFormat,
    double scaledMinimum, double scaledMaximum, double coercedMinimum, double coercedMaximum, double m,
    double b, tStatus2& status) {
  return makeOutputLeaf<tOutputLimitVerifyingFormatChangingLinearScaler>(dataType, status, [&](auto& leaf) {
    // Limits apply to the value before slope and intercept, so they are given in the units of the
    // incoming doubles, not of the raw samples.
    leaf.limits().setScaledLimits(scaledMinimum, scaledMaximum);
    leaf.limits().setCoercedLimits(coercedMinimum, coercedMaximum);
    leaf.setSlope(m);
    leaf.setIntercept(b);
    leaf.placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
  });
}

iScaler* tScalerFactory::createOutputLimitVerifyingScaler(double scaledMinimum, double scaledMaximum,
                                                          double coercedMinimum, double coercedMaximum,
                                                          iScaler* input, tStatus2& status) {
  auto* stage = newScaler<tOutputLimitVerifyingScaler>(status);
  if (!stage) return nullptr;
  stage->limits().setScaledLimits(scaledMinimum, scaledMaximum);
  stage->limits().setCoercedLimits(coercedMinimum, coercedMaximum);
  // Linked last, once the limits are in place; the stage is returned whatever the status then
  // says.
  stage->setInputScaler(input, status);
  return stage;
}

iScaler* tScalerFactory::createOutputLinearScaler(double m, double b, iScaler* input, tStatus2& status) {
  auto* stage = newScaler<tOutputLinearScaler>(status);
  if (!stage) return nullptr;
  stage->setSlope(m);
  stage->setIntercept(b);
  stage->setInputScaler(input, status);
  return stage;
}

iScaler* tScalerFactory::createOutputPolynomialScaler(const tF64s& coefficients, iScaler* input,
                                                      tStatus2& status) {
  auto* stage = newScaler<tOutputPolynomialScaler>(status);
  if (!stage) return nullptr;
  // The result is not needed here: the input is linked in either case, and a failure travels in
  // the status.
  stage->setCoefficients(coefficients, status);
  stage->setInputScaler(input, status);
  return stage;
}

iScaler* tScalerFactory::createOutputTableScaler(const tF64s& x, const tF64s& y, iScaler* input,
                                                 tStatus2& status) {
  auto* stage = newScaler<tOutputTableScaler>(status);
  if (!stage) return nullptr;
  // y is copied only once x has been. If y then fails on this new stage, it has fewer y than x
  // values, and its conversion refuses every block with an invalid argument error.
  if (stage->setX(x, status)) stage->setY(y, status);
  stage->setInputScaler(input, status);
  return stage;
}

}  // namespace nQWMSRL100
