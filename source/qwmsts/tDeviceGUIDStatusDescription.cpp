#include "qwmsts/tDeviceGUIDStatusDescription.h"

#include "qwmsts/cloneThroughClass.h"
#include "qwobku/streams.h"

namespace nQWMSTS100 {

QW_DEFINE_CLASS(tDeviceGUIDStatusDescription);

tDeviceGUIDStatusDescription::tDeviceGUIDStatusDescription(const nQWOBK100::tGUID& guid)
    : _deviceGUID(guid) {}

tDeviceGUIDStatusDescription::tDeviceGUIDStatusDescription(const tDeviceGUIDStatusDescription& other)
    : nQWOBK100::tObject(other), nQWSDX100::iStatus2Description() {
  *this = other;
}

tDeviceGUIDStatusDescription& tDeviceGUIDStatusDescription::operator=(
    const tDeviceGUIDStatusDescription& other) {
  if (&other == this) return *this;
  _deviceGUID = other._deviceGUID;
  _valid = other._valid;
  return *this;
}

void tDeviceGUIDStatusDescription::setGUID(const nQWOBK100::tGUID& guid) {
  if (&guid != &_deviceGUID) _deviceGUID = guid;
}

std::uint32_t tDeviceGUIDStatusDescription::operator==(const tDeviceGUIDStatusDescription& other) const {
  return _valid == other._valid && _deviceGUID == other._deviceGUID ? 1 : 0;
}

nQWOBK100::iCloneable* tDeviceGUIDStatusDescription::clone(nQWOBK100::tLongStatus& status) const {
  return cloneThroughClass(*this, staticGetClass(status), status);
}

void tDeviceGUIDStatusDescription::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                 nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(_valid, status);
  _deviceGUID.writeExternal(writer, status);
}

void tDeviceGUIDStatusDescription::readExternal(nQWOBK100::iObjectReader& reader,
                                                nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  const std::uint32_t valid = reader.readU32(status);
  nQWOBK100::tGUID guid;
  guid.readExternal(reader, status);
  if (status < 0 || reader.hasEnded()) return;
  _valid = valid;
  _deviceGUID = guid;
}

}  // namespace nQWMSTS100
