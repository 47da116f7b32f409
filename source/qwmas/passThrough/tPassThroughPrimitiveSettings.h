#pragma once

/// The settings of a pass-through primitive: a stream that a device serves in the task's process, wrapped
/// so that the stream runtime treats it like any other primitive. They carry the stream record that the
/// stream terminal collector made, share its pointers and own a copy of its extended terminal. They never
/// leave the process, so serialising them writes and reads nothing.

#include "qwkpwu/primitiveSettings.h"
#include "qwmas/streams/tStreamRecord.h"

namespace nQWMAS100 {

class tPassThroughPrimitiveSettings : public virtual nQWHXT100::iPrimitiveSettings {
  QW_CLASS(tPassThroughPrimitiveSettings, nQWHXT100::iPrimitiveSettings)
 public:
  tPassThroughPrimitiveSettings() = default;
  tPassThroughPrimitiveSettings(const tPassThroughPrimitiveSettings& other);
  explicit tPassThroughPrimitiveSettings(tStreamRecord record);
  tPassThroughPrimitiveSettings& operator=(const tPassThroughPrimitiveSettings&) = delete;

  nQWOBK100::iCloneable* clone(nQWHXT100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter&, nQWHXT100::tLongStatus&) const override {}
  void readExternal(nQWOBK100::iObjectReader&, nQWHXT100::tLongStatus&) override {}
  /// -50256: the ID is the terminal's.
  void setRuntimePrimitiveID(std::uint32_t primitiveID, nQWHXT100::tLongStatus& status) override;
  std::uint32_t getRuntimePrimitiveID(nQWHXT100::tLongStatus& status) const override;

  const tStreamRecord& getStreamRecord() const { return _record; }

 private:
  tStreamRecord _record;
};

}  // namespace nQWMAS100
