/*
 * Makes input leaves for a raw type that is known only at run time. Each method gives
 * dispatchRawType a generic lambda, whose T is the sample type; the lambda allocates the leaf,
 * sets its parameters and places it. The result stays null if the status is already fatal, the
 * allocation yields nothing or the lambda is not run.
 */
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/input/formatChangingInputs.h"

namespace nQWMSRL100 {

using namespace nQWKVRF100::nQWSMCU100;

iScaler* tScalerFactory::createInputFormatChangingScaler(tDataType dataType, std::uint32_t streamIndex,
                                                         std::uint32_t offset, std::uint32_t sampleFormat,
                                                         tStatus2& status) {
  iScaler* made = nullptr;
  if (status.isFatal()) return made;
  dispatchRawType(tAllRawTypes{}, dataType, [&]<class T>(std::type_identity<T>) {
    auto* leaf = newScaler<tInputFormatChangingScaler<T>>(status);
    if (!leaf) return;
    leaf->placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
    // Returned whatever placeLeaf did to the status, so a caller has to look at both.
    made = leaf;
  });
  return made;
}

iScaler* tScalerFactory::createInputFormatChangingLinearScaler(tDataType dataType, std::uint32_t streamIndex,
                                                               std::uint32_t offset,
                                                               std::uint32_t sampleFormat, double m, double b,
                                                               tStatus2& status) {
  iScaler* made = nullptr;
  if (status.isFatal()) return made;
  // This list may hold only types for which the linear and polynomial leaves are instantiated.
  dispatchRawType(tScalingInputRawTypes{}, dataType, [&]<class T>(std::type_identity<T>) {
    auto* leaf = newScaler<tInputFormatChangingLinearScaler<T>>(status);
    if (!leaf) return;
    made = leaf;
    leaf->setDataType(dataType);
    leaf->setSlope(m);
    leaf->setIntercept(b);
    leaf->placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
  });
  return made;
}

iScaler* tScalerFactory::createInputFormatChangingPolynomialScaler(
    tDataType dataType, std::uint32_t streamIndex, std::uint32_t offset, std::uint32_t sampleFormat,
    const tF64s& coefficients, tStatus2& status) {
  iScaler* made = nullptr;
  if (status.isFatal()) return made;
  dispatchRawType(tScalingInputRawTypes{}, dataType, [&]<class T>(std::type_identity<T>) {
    auto* leaf = newScaler<tInputFormatChangingPolynomialScaler<T>>(status);
    if (!leaf) return;
    made = leaf;
    // Set here as well as through placeLeaf, which is skipped if the coefficients cannot be
    // stored.
    leaf->setDataType(dataType);
    // On failure the leaf stays unplaced but is still returned through made.
    if (leaf->setCoefficients(coefficients, status))
      leaf->placeLeaf(dataType, streamIndex, offset, sampleFormat, status);
  });
  return made;
}

}  // namespace nQWMSRL100
