#pragma once

/// Range errors as they travel in serialised statuses: the refused value, the attribute and the range's
/// data as typed fields after the generic description they derive from. Other libraries fill and send
/// them; here the broker creates them empty by class name and `readExternal` fills them, and the
/// range-error readers cast to the kind and value type and read the fields. One thread at a time.
///
/// The signed 64-bit variants derive from the plain status description instead of the generic one, and
/// their casts answer only their own classes and the broker's cloneable and externalizable interfaces.
///
/// Operations without a status (construction, assignment) record their failures in `objectStatus`, which
/// `clone` passes on to its caller; `objectStatus` is not serialised.

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsts/tGenericStatusDescriptionWithF64.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tLongStatus;
using nQWSDX100::tStatus2;

template <class T>
constexpr bool kIsSigned64 = std::is_same_v<T, std::int64_t>;

/// The description that the family derives from, and the class at which its casts continue.
template <class T>
using tRangeErrorBase = std::conditional_t<kIsSigned64<T>, nQWSDX100::tStatus2Description,
                                           nQWMSTS100::tGenericStatusDescriptionWithF64>;
template <class T>
using tRangeErrorCastBase = std::conditional_t<kIsSigned64<T>, nQWOBK100::iCloneableExternalizable,
                                               nQWMSTS100::tGenericStatusDescriptionWithF64>;

template <class T>
class tRangeErrorDescription : public tRangeErrorBase<T> {
  QW_CLASS(tRangeErrorDescription, tRangeErrorCastBase<T>)

 public:
  tRangeErrorDescription() = default;
  tRangeErrorDescription(const tRangeErrorDescription&) = default;
  /// Copies the description, the value and the attribute, and merges the source's `objectStatus`.
  tRangeErrorDescription& operator=(const tRangeErrorDescription& other);
  ~tRangeErrorDescription() override = default;

  /// Empties the description and resets the value; the attribute ID and the kind's range data stay.
  virtual void _makeEmpty(tStatus2& status);

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  /// The description, then the value and the attribute ID; a kind adds its fields.
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  T value{};
  std::int32_t attributeID = 0;
  tStatus2 objectStatus;
};

/// The range data of a continuous range.
template <class T>
struct tContinuousRangeErrorFields {
  using tValue = T;
  static constexpr bool kMergesEmptying = false;
  auto fieldList() { return std::tie(minimum, maximum, digits, boundaryCoercion); }
  auto fieldList() const { return std::tie(minimum, maximum, digits, boundaryCoercion); }
  void emptyFields() {}

  T minimum{};
  T maximum{};
  std::uint32_t digits = 0;
  std::int32_t boundaryCoercion = 0;
};

/// The range data of an interval range.
template <class T>
struct tIntervalRangeErrorFields {
  using tValue = T;
  static constexpr bool kMergesEmptying = false;
  auto fieldList() { return std::tie(minimum, maximum, interval, digits, coercionMode, boundaryCoercion); }
  auto fieldList() const {
    return std::tie(minimum, maximum, interval, digits, coercionMode, boundaryCoercion);
  }
  void emptyFields() {}

  T minimum{};
  T maximum{};
  T interval{};
  std::uint32_t digits = 0;
  std::int32_t coercionMode = 0;
  std::int32_t boundaryCoercion = 0;
};

/// The range data of a discrete range: its allowed values, in stored order.
template <class T>
struct tDiscreteRangeErrorFields {
  using tValue = T;
  static constexpr bool kMergesEmptying = true;
  auto fieldList() { return std::tie(values, digits, coercionMode, boundaryCoercion); }
  auto fieldList() const { return std::tie(values, digits, coercionMode, boundaryCoercion); }
  void emptyFields() { values.clear(); }

  std::vector<T> values;
  std::uint32_t digits = 0;
  std::int32_t coercionMode = 0;
  std::int32_t boundaryCoercion = 0;
};

/// An empty range has no data.
template <class T>
struct tEmptyRangeErrorFields {
  using tValue = T;
  static constexpr bool kMergesEmptying = true;
  auto fieldList() { return std::tie(); }
  auto fieldList() const { return std::tie(); }
  void emptyFields() {}
};

/// One class per kind and value type: the base and the kind's fields, written after the base part.
template <class Fields>
class tRangeErrorKind : public tRangeErrorDescription<typename Fields::tValue>, public Fields {
  using tBase = tRangeErrorDescription<typename Fields::tValue>;
  QW_CLASS(tRangeErrorKind, tBase)

 public:
  tRangeErrorKind() = default;
  tRangeErrorKind(const tRangeErrorKind&) = default;
  tRangeErrorKind& operator=(const tRangeErrorKind& other);
  ~tRangeErrorKind() override = default;

  void _makeEmpty(tStatus2& status) override;
  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;
};

template <class T>
using tContinuousRangeErrorDescription = tRangeErrorKind<tContinuousRangeErrorFields<T>>;
template <class T>
using tIntervalRangeErrorDescription = tRangeErrorKind<tIntervalRangeErrorFields<T>>;
template <class T>
using tDiscreteRangeErrorDescription = tRangeErrorKind<tDiscreteRangeErrorFields<T>>;
template <class T>
using tEmptyRangeErrorDescription = tRangeErrorKind<tEmptyRangeErrorFields<T>>;

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tRangeErrorDescription<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class Fields>, tRangeErrorKind<Fields>);

extern template class tRangeErrorDescription<std::int32_t>;
extern template class tRangeErrorDescription<std::uint32_t>;
extern template class tRangeErrorDescription<std::uint64_t>;
extern template class tRangeErrorDescription<std::int64_t>;
extern template class tRangeErrorDescription<double>;
extern template class tRangeErrorDescription<tCaseInsensitiveWString>;
extern template class tRangeErrorDescription<tSSTimeAbsolute>;
extern template class tRangeErrorDescription<std::vector<double>>;
extern template class tRangeErrorDescription<std::vector<std::int32_t>>;

#define QW_RANGE_ERROR_KINDS(T)                                          \
  extern template class tRangeErrorKind<tContinuousRangeErrorFields<T>>; \
  extern template class tRangeErrorKind<tIntervalRangeErrorFields<T>>;   \
  extern template class tRangeErrorKind<tDiscreteRangeErrorFields<T>>;   \
  extern template class tRangeErrorKind<tEmptyRangeErrorFields<T>>;
QW_RANGE_ERROR_KINDS(std::int32_t)
QW_RANGE_ERROR_KINDS(std::uint32_t)
QW_RANGE_ERROR_KINDS(std::uint64_t)
QW_RANGE_ERROR_KINDS(std::int64_t)
QW_RANGE_ERROR_KINDS(double)
#undef QW_RANGE_ERROR_KINDS
extern template class tRangeErrorKind<tDiscreteRangeErrorFields<tCaseInsensitiveWString>>;
extern template class tRangeErrorKind<tEmptyRangeErrorFields<tCaseInsensitiveWString>>;

}  // namespace nQWMEL200
