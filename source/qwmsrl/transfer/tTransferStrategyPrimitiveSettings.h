#pragma once

/// The settings of a transfer-strategy primitive: which stream supervisors it links, how wide their
/// samples are, and whether the unbuffered multi-stream input passes data masks. The stream expert fills
/// the fields directly; the settings are cloned but never serialised.

#include <cstdint>
#include <vector>

#include "qwmsrl/core/settingsBase.h"

namespace nQWMSRL100 {

class tTransferStrategyPrimitiveSettings final
    : public tCloneableSettings<tTransferStrategyPrimitiveSettings> {
  QW_CLASS(tTransferStrategyPrimitiveSettings, nQWHXT100::tPrimitiveSettings)

 public:
  tTransferStrategyPrimitiveSettings() = default;
  tTransferStrategyPrimitiveSettings(const tTransferStrategyPrimitiveSettings&) = default;
  /// A list that cannot be copied leaves -50352 in this object's _status.
  tTransferStrategyPrimitiveSettings& operator=(const tTransferStrategyPrimitiveSettings& other);

  /// -50256: these settings hold no wire form.
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  std::vector<std::uint32_t> _streamPrimitiveIDs;
  std::vector<std::uint32_t> _bytesPerSample;
  std::uint32_t _useDataMask = 0;
  tStatus2 _status;
};

}  // namespace nQWMSRL100
