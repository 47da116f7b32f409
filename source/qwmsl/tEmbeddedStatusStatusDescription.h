#pragma once

/// A status description whose content is a whole earlier status (code, component, file, line and its own
/// description), so that the message of a new code can carry the status that led to it.

#include "qwsdxu/iStatus2Description.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSL100 {

using nQWSDX100::tStatus2;

class tEmbeddedStatusStatusDescription : public virtual nQWSDX100::iStatus2Description {
  QW_CLASS(tEmbeddedStatusStatusDescription, nQWSDX100::iStatus2Description)
 public:
  tEmbeddedStatusStatusDescription() = default;
  /// Shares `source`; the status argument is not used.
  tEmbeddedStatusStatusDescription(const tStatus2& source, tStatus2& status);
  tEmbeddedStatusStatusDescription(const tEmbeddedStatusStatusDescription& other);
  /// Merges the other's embedded status into this one's by the merge rule: a held error stays.
  tEmbeddedStatusStatusDescription& operator=(const tEmbeddedStatusStatusDescription& other);
  ~tEmbeddedStatusStatusDescription() override = default;

  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  const tStatus2& getStatus(tStatus2& status) const;

 private:
  tStatus2 _status;
};

}  // namespace nQWMSL100
