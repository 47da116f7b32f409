#pragma once

/// One attribute value of a conflicting-attributes report, as a brokered object of its own, so that a
/// list of them is written and re-created object by object. Five instances: signed and unsigned 32-bit,
/// unsigned 64-bit, double and wide string.

#include <cstdint>
#include <string>

#include "qwkvra/reportItems.h"
#include "qwobku/interfaces.h"
#include "qwobku/streams.h"

namespace nQWMSTS100 {

using nQWOBK100::tLongStatus;

class iVariantData : public virtual nQWOBK100::iCloneableExternalizable {
  QW_CLASS(iVariantData, nQWOBK100::iCloneableExternalizable)
 public:
  /// The variant type code of the value held; -1 until a value is given.
  virtual std::int32_t getDataType() const = 0;
};

/// The variant type code of each value type and its stream operations.
template <class T>
struct tVariantTraits;
template <>
struct tVariantTraits<std::int32_t> {
  static constexpr std::int32_t kType = kVariantTypeI32;
  static void write(nQWOBK100::iDataWriter& w, std::int32_t v, tLongStatus& s) { w.writeI32(v, s); }
  static std::int32_t read(nQWOBK100::iDataReader& r, tLongStatus& s) { return r.readI32(s); }
};
template <>
struct tVariantTraits<std::uint32_t> {
  static constexpr std::int32_t kType = kVariantTypeU32;
  static void write(nQWOBK100::iDataWriter& w, std::uint32_t v, tLongStatus& s) { w.writeU32(v, s); }
  static std::uint32_t read(nQWOBK100::iDataReader& r, tLongStatus& s) { return r.readU32(s); }
};
template <>
struct tVariantTraits<std::uint64_t> {
  static constexpr std::int32_t kType = kVariantTypeU64;
  static void write(nQWOBK100::iDataWriter& w, std::uint64_t v, tLongStatus& s) { w.writeU64(v, s); }
  static std::uint64_t read(nQWOBK100::iDataReader& r, tLongStatus& s) { return r.readU64(s); }
};
template <>
struct tVariantTraits<double> {
  static constexpr std::int32_t kType = kVariantTypeF64;
  static void write(nQWOBK100::iDataWriter& w, double v, tLongStatus& s) { w.writeF64(v, s); }
  static double read(nQWOBK100::iDataReader& r, tLongStatus& s) { return r.readF64(s); }
};
template <>
struct tVariantTraits<std::u16string> {
  static constexpr std::int32_t kType = kVariantTypeWideString;
  static void write(nQWOBK100::iDataWriter& w, const std::u16string& v, tLongStatus& s) {
    w.writeWString(v, s);
  }
  static std::u16string read(nQWOBK100::iDataReader& r, tLongStatus& s) { return r.readWString(s); }
};

template <class T>
class tVariantAttributeData : public virtual iVariantData {
  QW_CLASS(tVariantAttributeData, iVariantData)

 public:
  tVariantAttributeData() = default;
  tVariantAttributeData(const tVariantAttributeData&) = default;
  virtual tVariantAttributeData& operator=(const tVariantAttributeData& other) {
    _dataType = other._dataType;
    _value = other._value;
    nQWOBK100::tObject::operator=(other);
    return *this;
  }

  void initialize(T value) {
    _value = std::move(value);
    _dataType = tVariantTraits<T>::kType;
  }
  virtual T getValue() const { return _value; }
  std::int32_t getDataType() const override { return _dataType; }

  /// A copy created through this object's own class.
  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override {
    if (status < 0) return;
    writer.writeI32(_dataType, status);
    tVariantTraits<T>::write(writer, _value, status);
  }
  /// The type code is taken as stored.
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override {
    if (status < 0) return;
    _dataType = reader.readI32(status);
    _value = tVariantTraits<T>::read(reader, status);
  }

 private:
  std::int32_t _dataType = kVariantTypeNone;
  T _value{};
};

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tVariantAttributeData<T>);

extern template class tVariantAttributeData<std::int32_t>;
extern template class tVariantAttributeData<std::uint32_t>;
extern template class tVariantAttributeData<std::uint64_t>;
extern template class tVariantAttributeData<double>;
extern template class tVariantAttributeData<std::u16string>;

}  // namespace nQWMSTS100
