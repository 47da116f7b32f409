#include "qwmsts/tGenericStatusDescriptionWithF64.h"

#include <algorithm>

#include "qwavl/readList.h"
#include "qwmsts/cloneThroughClass.h"

namespace nQWMSTS100 {

QW_DEFINE_CLASS(tGenericStatusDescriptionWithF64);

tGenericStatusDescriptionWithF64::tGenericStatusDescriptionWithF64(
    const tGenericStatusDescriptionWithF64& other)
    : nQWOBK100::tObject(other), tGenericStatusDescription() {
  *this = other;
}

tGenericStatusDescriptionWithF64& tGenericStatusDescriptionWithF64::operator=(
    const tGenericStatusDescriptionWithF64& other) {
  if (&other == this || !other.isValid()) return *this;
  _f64 = other._f64;
  tGenericStatusDescription::operator=(other);
  return *this;
}

void tGenericStatusDescriptionWithF64::clear() {
  _f64.clear();
  tGenericStatusDescription::clear();
}

void tGenericStatusDescriptionWithF64::set(tUsageType usage, double value) {
  set(usage, std::span<const double>(&value, 1));
}
void tGenericStatusDescriptionWithF64::set(tUsageType usage, std::span<const double> values) {
  _append(usage, kItemTypeF64, _f64, values);
}
void tGenericStatusDescriptionWithF64::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                         double value) {
  setAttributeAndCorrespondingValue(attributeID, std::span<const double>(&value, 1));
}
void tGenericStatusDescriptionWithF64::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                         std::span<const double> values) {
  _addAttributeNameBeforeCorrespondingValue(attributeID);
  set(kUsageAttributeValue, values);
}

std::uint32_t tGenericStatusDescriptionWithF64::operator==(
    const tGenericStatusDescriptionWithF64& other) const {
  if (!std::ranges::equal(_f64, other._f64)) return 0;
  return tGenericStatusDescription::operator==(other);
}

nQWOBK100::iCloneable* tGenericStatusDescriptionWithF64::clone(tLongStatus& status) const {
  return cloneThroughClass(*this, staticGetClass(status), status);
}

void tGenericStatusDescriptionWithF64::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                     tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(static_cast<std::uint32_t>(_f64.size()), status);
  for (double value : _f64) writer.writeF64(value, status);
  tGenericStatusDescription::writeExternal(writer, status);
}

void tGenericStatusDescriptionWithF64::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  nQWAVL100::readList(
      reader, _f64,
      [](nQWOBK100::iDataReader& from, double& value, tLongStatus& code) { value = from.readF64(code); },
      status);
  tGenericStatusDescription::readExternal(reader, status);
}

}  // namespace nQWMSTS100
