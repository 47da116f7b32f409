/*
 * Copies the settings and refuses to serialise them. Assignment takes the base part first, then
 * the two lists, whose allocation can throw; the exception is turned into a status and does not
 * leave the operator.
 */
#include "qwmsrl/transfer/tTransferStrategyPrimitiveSettings.h"

#include <new>

#include "qwkvra/status/general.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tTransferStrategyPrimitiveSettings);

tTransferStrategyPrimitiveSettings& tTransferStrategyPrimitiveSettings::operator=(
    const tTransferStrategyPrimitiveSettings& other) {
  if (this == &other) return *this;
  tPrimitiveSettings::operator=(other);
  try {
    _streamPrimitiveIDs = other._streamPrimitiveIDs;
    _bytesPerSample = other._bytesPerSample;
  } catch (const std::bad_alloc&) {
    raise(_status, kErrorOutOfMemory);
  }
  _useDataMask = other._useDataMask;
  return *this;
}

void tTransferStrategyPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter&, tLongStatus& status) const {
  // A negative status is an earlier error and is kept; zero or a positive warning gives way to the
  // refusal.
  if (status >= 0) status = kErrorUnsupported;
}

void tTransferStrategyPrimitiveSettings::readExternal(nQWOBK100::iObjectReader&, tLongStatus& status) {
  if (status >= 0) status = kErrorUnsupported;
}

}  // namespace nQWMSRL100
