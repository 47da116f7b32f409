#pragma once

/// One value class per type of the value family. The family is one template over a table of 25 types;
/// each instance is built once, in the library.

#include <cstdint>
#include <vector>

#include "qwavl/iValue.h"
#include "qwkvra/status/general.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"

namespace nQWAVL100 {

using nQWKVRS100::tCaseInsensitiveWString;

/// The types of the family with the rank that orders values of different types. The vectors rank in an
/// order of their own: signed 64-bit comes before unsigned 32-bit and float.
#define QW_VALUE_TYPES(X)                     \
  X(1, std::int8_t)                           \
  X(2, std::uint8_t)                          \
  X(3, std::int16_t)                          \
  X(4, std::uint16_t)                         \
  X(5, std::int32_t)                          \
  X(6, std::uint32_t)                         \
  X(7, float)                                 \
  X(8, std::int64_t)                          \
  X(9, std::uint64_t)                         \
  X(10, double)                               \
  X(11, tSSTimeAbsolute)                      \
  X(12, tSSGUID)                              \
  X(13, tCaseInsensitiveWString)              \
  X(14, std::vector<std::int8_t>)             \
  X(15, std::vector<std::uint8_t>)            \
  X(16, std::vector<std::int16_t>)            \
  X(17, std::vector<std::uint16_t>)           \
  X(18, std::vector<std::int32_t>)            \
  X(19, std::vector<std::int64_t>)            \
  X(20, std::vector<std::uint32_t>)           \
  X(21, std::vector<float>)                   \
  X(22, std::vector<std::uint64_t>)           \
  X(23, std::vector<double>)                  \
  X(24, std::vector<tCaseInsensitiveWString>) \
  X(25, std::vector<tSSGUID>)

template <class T>
inline constexpr int kValueRank = 0;
#define QW_VALUE_RANK(rank, ...) \
  template <>                    \
  inline constexpr int kValueRank<__VA_ARGS__> = rank;
QW_VALUE_TYPES(QW_VALUE_RANK)
#undef QW_VALUE_RANK

/// A value of type T, held by value.
template <class T>
class tValue final : public iValue {
  static_assert(kValueRank<T> > 0, "not a type of the value family");

 public:
  using tHeld = T;
  static const void* ___classID;
  static void* ___CPPKRLCast(tValue* object, tClassID wanted) {
    return object && ___CPPKRLIsKindOf(wanted) ? object : nullptr;
  }
  static bool ___CPPKRLIsKindOf(tClassID wanted) {
    return wanted == &___classID || wanted == &iValue::___classID;
  }

  tValue() = default;
  explicit tValue(tStatus2&) {}
  tValue(const T& value) : _value(value) {}
  tValue(const T& value, tStatus2&) : _value(value) {}
  tValue(const tValue&) = default;
  tValue(const tValue& other, tStatus2&) : _value(other._value) {}
  /// A copy of `other` when it is of this type; otherwise the default value, and -89000 unless the
  /// status already holds an error.
  tValue(const iValue& other, tStatus2& status);
  tValue& operator=(const tValue&) = default;

  const void* ___CPPKRLDynamicCast(tClassID wanted) const override {
    return ___CPPKRLCast(const_cast<tValue*>(this), wanted);
  }
  void* ___CPPKRLDynamicCast(tClassID wanted) override { return ___CPPKRLCast(this, wanted); }

  bool isEqual(const iValue& other) const override;
  bool operator<(const iValue& other) const override;
  void assignFrom(const iValue& other, tStatus2& status) override;
  iValue* clone(tStatus2& status) const override;
  void readExternal(nQWOBK100::iDataReader& reader, tStatus2& status) override;
  void writeExternal(nQWOBK100::iDataWriter& writer, tStatus2& status) const override;
  int rank() const override { return kValueRank<T>; }

  /// For reading and replacing the value in place after a typed cast.
  T& getValue() { return _value; }
  const T& getValue() const { return _value; }
  /// Replaces the value, also while the status holds an error, except for the vector of names, which
  /// then stays as it is.
  void assign(const T& value, tStatus2& status);

 private:
  static const tValue* _sameType(const iValue& other) {
    return static_cast<const tValue*>(other.___CPPKRLDynamicCast(&___classID));
  }

  T _value{};
};

#define QW_VALUE_EXTERN(rank, ...) extern template class tValue<__VA_ARGS__>;
QW_VALUE_TYPES(QW_VALUE_EXTERN)
#undef QW_VALUE_EXTERN

/// `value` as a `tValue<T>`; null and -89000 when it is null or of another type. Does nothing when the
/// code holds an error.
template <class T>
tValue<T>* castToValue(iValue* value, std::int32_t& code) {
  if (code < 0) return nullptr;
  auto* typed =
      value ? static_cast<tValue<T>*>(value->___CPPKRLDynamicCast(&tValue<T>::___classID)) : nullptr;
  if (!typed) code = kErrorWrongClass;
  return typed;
}

inline auto* castToTimeAbsoluteValue(iValue* value, std::int32_t& code) {
  return castToValue<tSSTimeAbsolute>(value, code);
}
inline auto* castToGUIDValue(iValue* value, std::int32_t& code) { return castToValue<tSSGUID>(value, code); }
inline auto* castToWStringValue(iValue* value, std::int32_t& code) {
  return castToValue<tCaseInsensitiveWString>(value, code);
}
inline auto* castToLongVectorValue(iValue* value, std::int32_t& code) {
  return castToValue<std::vector<std::int32_t>>(value, code);
}
inline auto* castToInt64VectorValue(iValue* value, std::int32_t& code) {
  return castToValue<std::vector<std::int64_t>>(value, code);
}
inline auto* castToULongVectorValue(iValue* value, std::int32_t& code) {
  return castToValue<std::vector<std::uint32_t>>(value, code);
}
inline auto* castToUInt64VectorValue(iValue* value, std::int32_t& code) {
  return castToValue<std::vector<std::uint64_t>>(value, code);
}
inline auto* castToDoubleVectorValue(iValue* value, std::int32_t& code) {
  return castToValue<std::vector<double>>(value, code);
}
inline auto* castToWStringVectorValue(iValue* value, std::int32_t& code) {
  return castToValue<std::vector<tCaseInsensitiveWString>>(value, code);
}

// Filling a value pointer. Each does nothing when the status holds an error, and the pointer then keeps
// what it held.

/// A clone of the source's value, or empty for an empty source; a clone that fails leaves the target
/// empty without an error. Assigning a pointer to itself changes nothing.
void assignValue(tValuePtr& target, const tValuePtr& source, tStatus2& status);
/// The text, the number or the list of texts, boxed in a new value.
void assignString(tValuePtr& target, const tCaseInsensitiveWString& value, tStatus2& status);
void assignU32(tValuePtr& target, std::uint32_t value, tStatus2& status);
void assignStringVector(tValuePtr& target, const std::vector<tCaseInsensitiveWString>& value,
                        tStatus2& status);

}  // namespace nQWAVL100
