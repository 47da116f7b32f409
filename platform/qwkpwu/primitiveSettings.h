#pragma once

/// The settings of a runtime primitive: a cloneable, serialisable parameter object that names its
/// primitive by runtime ID. The runtime keeps a clone per primitive and gives it to the supervisor.

#include <cstdint>

#include "qwobku/interfaces.h"

namespace nQWHXT100 {

using nQWOBK100::tLongStatus;

/// The primitive ID that names no primitive.
inline constexpr std::uint32_t kNoPrimitiveID = 0xFFFFFFFF;

class iPrimitiveSettings : public virtual nQWOBK100::iCloneableExternalizable {
  QW_CLASS(iPrimitiveSettings, nQWOBK100::iCloneableExternalizable)
 public:
  virtual void setRuntimePrimitiveID(std::uint32_t primitiveID, tLongStatus& status) = 0;
  virtual std::uint32_t getRuntimePrimitiveID(tLongStatus& status) const = 0;
};

/// The base of most settings: holds the runtime primitive ID. Its own part goes on the wire first, as
/// one unsigned 32-bit value; derived classes write theirs after it.
class tPrimitiveSettings : public virtual iPrimitiveSettings {
  QW_CLASS(tPrimitiveSettings, iPrimitiveSettings)
 public:
  tPrimitiveSettings() = default;
  tPrimitiveSettings(const tPrimitiveSettings&) = default;
  tPrimitiveSettings& operator=(const tPrimitiveSettings&) = default;
  ~tPrimitiveSettings() override = default;

  void setRuntimePrimitiveID(std::uint32_t primitiveID, tLongStatus& status) override {
    if (status >= 0) _primitiveID = primitiveID;
  }
  std::uint32_t getRuntimePrimitiveID(tLongStatus&) const override { return _primitiveID; }

  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 private:
  std::uint32_t _primitiveID = kNoPrimitiveID;
};

}  // namespace nQWHXT100
