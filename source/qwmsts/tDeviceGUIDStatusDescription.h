#pragma once

/// The description of an error that concerns one device, named by its GUID, so that a report can show the
/// device's name. Not thread-safe: one thread at a time.

#include <cstdint>

#include "qwobku/tGUID.h"
#include "qwsdxu/iStatus2Description.h"

namespace nQWMSTS100 {

class tDeviceGUIDStatusDescription : public nQWSDX100::iStatus2Description {
  QW_CLASS(tDeviceGUIDStatusDescription, nQWSDX100::iStatus2Description)

 public:
  /// The zero GUID.
  tDeviceGUIDStatusDescription() = default;
  explicit tDeviceGUIDStatusDescription(const nQWOBK100::tGUID& guid);
  tDeviceGUIDStatusDescription(const tDeviceGUIDStatusDescription& other);
  tDeviceGUIDStatusDescription& operator=(const tDeviceGUIDStatusDescription& other);
  ~tDeviceGUIDStatusDescription() override = default;

  /// Takes the GUID; the valid flag stays as it is.
  void setGUID(const nQWOBK100::tGUID& guid);
  const nQWOBK100::tGUID& getGUID() const { return _deviceGUID; }
  const std::uint32_t& isValid() const { return _valid; }

  /// 1 when the valid flags and the GUIDs are equal.
  std::uint32_t operator==(const tDeviceGUIDStatusDescription& other) const;

  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  /// The valid flag (unsigned 32-bit), then the GUID in its own external form.
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  /// A read that fails or runs out of data leaves the description as it was.
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

 private:
  nQWOBK100::tGUID _deviceGUID;
  std::uint32_t _valid = 1;
};

}  // namespace nQWMSTS100
