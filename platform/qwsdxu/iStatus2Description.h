#pragma once

/// The base of every status description: what a status says about its failure beyond the code.

#include <cstdint>

#include "qwobku/interfaces.h"

namespace nQWSDX100 {

class iStatus2Description : public virtual nQWOBK100::iCloneableExternalizable {
  QW_CLASS(iStatus2Description, nQWOBK100::iCloneableExternalizable)
 public:
  /// Writes a short text of the description into `buffer`; returns the number of characters.
  virtual std::int32_t toString(char* buffer, std::uint32_t size) const;

  /// A copy made through `clone`, cast back to a description; null and an error on failure.
  iStatus2Description* cloneDescription(nQWOBK100::tLongStatus& status) const;
};

}  // namespace nQWSDX100
