/*
 * Wraps a complete status in a description object that can be cloned and serialized. Construction
 * copies the status, whereas assignment merges it, and clone builds on assignment.
 */
#include "qwmsl/tEmbeddedStatusStatusDescription.h"

#include "qwmarlet/checkedCast.h"
#include "qwmarlet/raise.h"

namespace nQWMSL100 {

QW_DEFINE_CLASS(tEmbeddedStatusStatusDescription);

tEmbeddedStatusStatusDescription::tEmbeddedStatusStatusDescription(const tStatus2& source, tStatus2&)
    : _status(source) {}

tEmbeddedStatusStatusDescription::tEmbeddedStatusStatusDescription(
    const tEmbeddedStatusStatusDescription& other)
    : nQWOBK100::tObject(other), _status(other._status) {}

tEmbeddedStatusStatusDescription& tEmbeddedStatusStatusDescription::operator=(
    const tEmbeddedStatusStatusDescription& other) {
  nQWOBK100::tObject::operator=(other);
  nQWKVRF100::merge(_status, other._status);
  return *this;
}

// The instance comes from the class object rather than from `new`, and passes to the caller. It
// starts with a default status, so the merging assignment fills it like a copy.
nQWOBK100::iCloneable* tEmbeddedStatusStatusDescription::clone(nQWOBK100::tLongStatus& status) const {
  if (status < 0) return nullptr;
  nQWOBK100::tClass type = staticGetClass(status);
  nQWOBK100::tObject* object = type.newInstance(status);
  auto* copy = nQWKVRF100::checkedCast<tEmbeddedStatusStatusDescription>(object, status);
  if (!copy) {
    if (object) {
      // The status may already hold the error of the failed cast, so deletion runs on a fresh code
      // that is merged afterwards.
      nQWOBK100::tLongStatus deleting = 0;
      type.deleteInstance(object, deleting);
      nQWOSK100::mergeCode(status, deleting);
    }
    return nullptr;
  }
  *copy = *this;
  return copy;
}

// Only the embedded status goes into the stream, with no fields of its own; readExternal relies on
// exactly that layout.
void tEmbeddedStatusStatusDescription::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                     nQWOBK100::tLongStatus& status) const {
  _status.writeExternal(writer, status);
}

void tEmbeddedStatusStatusDescription::readExternal(nQWOBK100::iObjectReader& reader,
                                                    nQWOBK100::tLongStatus& status) {
  _status.readExternal(reader, status);
}

const tStatus2& tEmbeddedStatusStatusDescription::getStatus(tStatus2&) const { return _status; }

}  // namespace nQWMSL100
