#pragma once

/// The broker's basic interfaces: copying and serialising objects whose class is known only at run time.

#include "qwobku/tObject.h"

namespace nQWOBK100 {

class iObjectReader;
class iObjectWriter;

class iCloneable : public virtual tObject {
  QW_CLASS(iCloneable, tObject)
 public:
  /// A new object equal to this one, owned by the caller; null and an error on failure.
  virtual iCloneable* clone(tLongStatus& status) const = 0;
};

class iExternalizable : public virtual tObject {
  QW_CLASS(iExternalizable, tObject)
 public:
  virtual void writeExternal(iObjectWriter& writer, tLongStatus& status) const = 0;
  virtual void readExternal(iObjectReader& reader, tLongStatus& status) = 0;
};

class iCloneableExternalizable : public virtual iCloneable, public virtual iExternalizable {
  QW_CLASS(iCloneableExternalizable, iCloneable, iExternalizable)
};

}  // namespace nQWOBK100
