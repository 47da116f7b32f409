/*
 * Keeps a handle's single reference balanced through construction, copying, assignment, reading
 * and destruction. Whatever takes a scaler in adds a reference, and _release is the one place that
 * gives it back. It also clears the pointer, so releasing twice does no harm.
 */
#include "qwsmcu/core/tScaler.h"

#include "qwmarlet/raise.h"
#include "qwobku/streams.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tScaler);

tScaler::tScaler(iScaler* scaler, tStatus2& status) {
  if (status.isFatal()) return;
  _scaler = scaler;
  if (_scaler) _scaler->addReference();
}

tScaler::tScaler(const tScaler& other)
    : nQWOBK100::tObject(other), _scaler(other._scaler), _status(other._status) {
  if (_scaler) _scaler->addReference();
}

tScaler& tScaler::operator=(const tScaler& other) {
  // The same scaler (or none on both sides): references and status stay as they are.
  if (other._scaler == _scaler) return *this;
  // Added before the release: if this handle's chain held the last other reference to that scaler,
  // releasing first would destroy it.
  if (other._scaler) other._scaler->addReference();
  _release();
  _scaler = other._scaler;
  nQWKVRF100::merge(_status, other._status);
  return *this;
}

tScaler::~tScaler() { _release(); }

void tScaler::_release() {
  if (_scaler) _scaler->removeReference();
  _scaler = nullptr;
}

void tScaler::_makeEmpty(tStatus2& status) {
  if (status.isNotFatal()) _release();
}

void tScaler::writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const {
  writer.writeU32(_scaler ? 1 : 0, status);
  if (_scaler) writer.writeObject(_scaler, status);
}

void tScaler::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  _release();
  if (reader.readU32(status) == 0 || status < 0) return;
  nQWOBK100::iExternalizable* object = reader.readObject(status);
  auto* scaler = dynamic_cast<iScaler*>(object);
  // An object of another kind has no reference yet, so it is deleted here and the handle stays
  // empty.
  if (!scaler) {
    delete object;
    return;
  }
  _scaler = scaler;
  _scaler->addReference();
}

}  // namespace nQWMSRL100
