#pragma once

/// The one table from the raw data type codes of the data specifications to the scalers' raw types, per
/// direction, and the small helpers that every leaf and node of both directions share.

#include <cstdint>

#include "qwmsel/expressions/iExpression.h"
#include "qwsmcu/core/iScaler.h"

namespace nQWMSEL200 {

enum class tExpressionDirection { kInput, kOutput };

/// The scaler raw type of a specification code; a code that no scaler exists for maps to type 11, for
/// which the factory makes nothing.
nQWMSRL100::tDataType mapSpecificationDataType(tExpressionDirection direction, std::uint32_t code);

/// The index of the stream's buffer among those that the scalers read or write.
std::uint32_t streamIndexOf(const tRawScalerCreationData& creation, std::uint32_t streamID, tStatus2& status);

/// Destroys a scaler that nobody holds a reference to yet (null does nothing).
void discardScaler(nQWMSRL100::iScaler* scaler);

/// One stage over the scaler of `below`: null, and nothing made, when `below` yields none; when the
/// stage cannot be made, the scaler made for it is destroyed.
template <class tMakeStage>
nQWMSRL100::iScaler* stageOver(const iExpression* below, const tRawScalerCreationData& creation,
                               tStatus2& status, tMakeStage makeStage) {
  if (status.isFatal() || !below) return nullptr;
  nQWMSRL100::iScaler* input = below->createScaler(creation, status);
  if (!input) return nullptr;
  nQWMSRL100::iScaler* stage = makeStage(input);
  if (!stage) discardScaler(input);
  return stage;
}

/// One stage over two inputs made in the order given (`first`, then `second`); null, with both
/// destroyed, when either yields none or the stage cannot be made.
template <class tMakeStage>
nQWMSRL100::iScaler* stageOverTwo(const iExpression* first, const iExpression* second,
                                  const tRawScalerCreationData& creation, tStatus2& status,
                                  tMakeStage makeStage) {
  if (status.isFatal() || !first || !second) return nullptr;
  nQWMSRL100::iScaler* firstScaler = first->createScaler(creation, status);
  if (!firstScaler) return nullptr;
  nQWMSRL100::iScaler* secondScaler = second->createScaler(creation, status);
  nQWMSRL100::iScaler* stage = secondScaler ? makeStage(firstScaler, secondScaler) : nullptr;
  if (!stage) {
    discardScaler(firstScaler);
    discardScaler(secondScaler);
  }
  return stage;
}

}  // namespace nQWMSEL200
