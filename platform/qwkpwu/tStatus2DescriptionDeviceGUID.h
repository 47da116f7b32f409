#pragma once

/// The driver services' description of an error that concerns one device, named by its GUID. It is a
/// description of its own kind, not a list of report items.

#include "qwobku/tGUID.h"
#include "qwsdxu/iStatus2Description.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT110 {

class tStatus2DescriptionDeviceGUID : public virtual nQWSDX100::iStatus2Description {
  QW_CLASS(tStatus2DescriptionDeviceGUID, nQWSDX100::iStatus2Description)
 public:
  tStatus2DescriptionDeviceGUID() = default;
  explicit tStatus2DescriptionDeviceGUID(const tSSGUID& guid) : _guid(guid) {}

  nQWOBK100::tGUID getGUID(nQWSDX100::tStatus2& status) const;
  void setGUID(const tSSGUID& guid) { _guid = nQWOBK100::tGUID(guid); }

  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  /// The GUID in its own external form.
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  /// A read that fails leaves the GUID as it was.
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

 private:
  nQWOBK100::tGUID _guid;
};

void startUp();
void shutDown();

}  // namespace nQWHXT110
