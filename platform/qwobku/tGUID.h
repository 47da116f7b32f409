#pragma once

/// A GUID as a brokered object, so that it can travel in object streams and be created by name
/// ("nQWOBK100::tGUID"). Its external form is 16 bytes: the first word (32 bits), the two half words
/// (16 bits each), all most significant byte first, then the last 8 bytes in order.

#include <string>

#include "qwobku/interfaces.h"
#include "qwosku/types.h"

namespace nQWOBK100 {

class tGUID : public virtual iCloneableExternalizable {
  QW_CLASS(tGUID, iCloneableExternalizable)
 public:
  tGUID() = default;
  explicit tGUID(const tSSGUID& value) : value(value) {}

  /// A GUID that no other call of this process or another one returns (random, version 4).
  static tGUID createNew();
  /// The registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal digits.
  std::string toString() const;

  iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(iObjectReader& reader, tLongStatus& status) override;

  friend bool operator==(const tGUID& a, const tGUID& b) { return a.value == b.value; }

  tSSGUID value;
};

}  // namespace nQWOBK100
