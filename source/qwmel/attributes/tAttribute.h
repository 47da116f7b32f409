#pragma once

/// The typed attribute: a default, a user-desired and a coerced value of type T, and the set operations
/// that check the owning task's state, coerce through the range, store, and commit with rollback. S is the
/// serialisation strategy of its record (serializationStrategies.h). The instances of the library are
/// built once, in tAttribute.cpp.
///
/// An attribute takes no lock: its users serialise all operations on it and on the task it consults.
/// Setting and reading a number allocates nothing.

#include <cstdint>
#include <limits>
#include <list>
#include <new>
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

#include "qwkvra/status/attributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/serializationStrategies.h"
#include "qwmel/attributes/tAttributeBase.h"
#include "qwmel/ranges/iRange.h"

namespace nQWMEL200 {

namespace nAttributeValues {

/// -200557 naming the attribute and, where it is a number or a text, the value asked for. A 32-bit value
/// goes in as an enumeration value of the attribute, so that a report names it where the attribute's
/// values have names, and shows the number where they have none.
template <class T>
void refuseWhileRunning(tAttributeID id, const T& value, tStatus2& status,
                        std::source_location where = std::source_location::current()) {
  if (status.isFatal()) return;
  const nQWKVRF100::tReportItem attribute{kUsageAttribute, nQWKVRF100::tPropertyID{id}};
  bool enumerable = std::is_same_v<T, std::int32_t>;
  if constexpr (std::is_same_v<T, std::uint32_t>)
    enumerable = value <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
    if (enumerable)
      return nQWKVRF100::raise(
          status, kErrorAttributeChangedWhileRunning,
          {attribute,
           {kUsageRequestedValue, nQWKVRF100::tEnumProperty{id, static_cast<std::int32_t>(value)}}},
          where);
  }
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    nQWKVRF100::raise(status, kErrorAttributeChangedWhileRunning, {attribute, {kUsageRequestedValue, value}},
                      where);
  else if constexpr (std::is_same_v<T, tCaseInsensitiveWString>)
    nQWKVRF100::raise(status, kErrorAttributeChangedWhileRunning,
                      {attribute, {kUsageRequestedValue, value.str()}}, where);
  else
    nQWKVRF100::raise(status, kErrorAttributeChangedWhileRunning, {attribute}, where);
}

/// target := source; for strings and vectors a failed allocation raises -50352 and leaves target as it was.
template <class T>
bool copy(T& target, const T& source, tStatus2& status) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    target = source;
    return true;
  } else {
    try {
      target = source;
      return true;
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
      return false;
    }
  }
}

}  // namespace nAttributeValues

template <class T, class S = tAttributeSerializationStrategy>
class tAttribute : public tAttributeBase {
  QW_CLASS(tAttribute, tAttributeBase)
 public:
  using tValueType = T;
  using tStrategy = S;

  /// Value state "no value", zero or empty values, no owner, strategies or range.
  tAttribute(tAttributeID id, tStatus2&) noexcept : tAttributeBase(id) {}
  ~tAttribute() override = default;

  /// Value state default, verified flag 0, all three values `value`. No task check, range or commit.
  virtual void setDefaultValue(const T& value, tStatus2& status);
  /// Stores `value` with `state` after the range's coercion: 1 when it stored something, 0 when value and
  /// state were unchanged, when it refused (-200557 while the task runs without a committal strategy, or
  /// the range's error), or when the status holds an error. Never commits.
  std::uint32_t setValue(std::uint32_t state, const T& value, tStatus2& status);
  /// `setValue`, then, with a committal strategy, the committal step; when either fails, state, verified
  /// flag, user-desired and coerced value are put back and the result is 0. Otherwise non-zero means the
  /// task must be verified again.
  virtual std::uint32_t setUserDesiredValue(std::uint32_t state, const T& value, tStatus2& status);
  /// Value state default, verified flag 0, user-desired and coerced value the default; then the committal
  /// step when a committal strategy is attached. Nothing is put back when that fails. Non-zero when the
  /// task must be verified again: the committal step's answer, else 1; 0 when nothing was done.
  virtual std::uint32_t revertToDefault(tStatus2& status);
  /// Replaces only what readers report: value state, verified flag and user-desired value stay. A value
  /// that cannot be copied raises -50352 and leaves the attribute as it was.
  void setCoercedValue(const T& value, tStatus2& status) {
    if (status.isFatal()) return;
    T coerced;
    if (nAttributeValues::copy(coerced, value, status)) _coerced = std::move(coerced);
  }

  /// What readers report. A reader first runs `_invokeRetrievalStrategy` when a retrieval strategy is set.
  const T& getCoercedValue() const noexcept { return _coerced; }
  const T& getUserDesiredValue() const noexcept { return _userDesired; }
  const T& getDefaultValue() const noexcept { return _default; }

  /// The range and its parameter record, which must be of the range's kind; neither is owned.
  void setRange(const iRange<T>* range, const void* rangeData) noexcept {
    _range = range;
    _rangeData = rangeData;
  }
  const iRange<T>* getRange() const noexcept { return _range; }
  const void* getRangeData() const noexcept { return _rangeData; }

  void importUserDesiredValue(nQWOBK100::iObjectReader& reader, tStatus2& status) override;
  /// Imports a value whose record holds it in the form of strategy `R` instead of its own, as earlier
  /// versions stored some settings (a channel's name as text).
  template <class R>
  void importUserDesiredValueStoredAs(nQWOBK100::iObjectReader& reader, tStatus2& status);
  /// Imports a value whose record holds it as the narrower number type U, as earlier versions stored some
  /// settings that are 64-bit now.
  template <class U>
  void importUserDesiredValueWidened(nQWOBK100::iObjectReader& reader, tStatus2& status);
  void exportUserDesiredValue(nQWOBK100::iObjectWriter& writer, tStatus2& status) const override;

 protected:
  tAttribute(const tAttribute&) = default;

  /// Sets a value read from a record; the observable attribute has its own rule.
  virtual void _setImportedValue(const T& value, tStatus2& status);
  /// The values of a revert, without its committal step; false when the status holds an error or a copy
  /// failed, with nothing changed.
  bool _revertValues(tStatus2& status);

  T _default{};
  T _userDesired{};
  T _coerced{};
  const iRange<T>* _range = nullptr;
  const void* _rangeData = nullptr;
};

/// Attributes of lists: class identity and cast glue only; they have no set operations and their records
/// are empty.
template <class E, class S>
class tAttribute<std::list<E>, S> : public tAttributeBase {
  QW_CLASS(tAttribute, tAttributeBase)
 public:
  using tValueType = std::list<E>;
  using tStrategy = S;

  tAttribute(tAttributeID id, tStatus2&) noexcept : tAttributeBase(id) {}
  ~tAttribute() override = default;

  void importUserDesiredValue(nQWOBK100::iObjectReader&, tStatus2&) override {}
  void exportUserDesiredValue(nQWOBK100::iObjectWriter&, tStatus2&) const override {}

 protected:
  tAttribute(const tAttribute&) = default;
};

template <class T, class S>
const void* tAttribute<T, S>::___classID = nullptr;
template <class T, class S>
constinit nQWOBK100::tClassImplementation tAttribute<T, S>::___myClassImplementation;
template <class E, class S>
const void* tAttribute<std::list<E>, S>::___classID = nullptr;
template <class E, class S>
constinit nQWOBK100::tClassImplementation tAttribute<std::list<E>, S>::___myClassImplementation;

// ---- template bodies

template <class T, class S>
void tAttribute<T, S>::setDefaultValue(const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  T first, second, third;
  if (!nAttributeValues::copy(first, value, status) || !nAttributeValues::copy(second, value, status) ||
      !nAttributeValues::copy(third, value, status))
    return;
  _valueState = kValueStateDefault;
  _verified = 0;
  _default = std::move(first);
  _userDesired = std::move(second);
  _coerced = std::move(third);
}

template <class T, class S>
std::uint32_t tAttribute<T, S>::setValue(std::uint32_t state, const T& value, tStatus2& status) {
  if (status.isFatal()) return 0;
  // A running task takes a new value only for attributes that can commit it.
  if (_isOwnerRunning() && !_committalStrategy) {
    nAttributeValues::refuseWhileRunning(_id, value, status);
    return 0;
  }
  if (state == _valueState && value == _userDesired) return 0;
  T desired, candidate;
  if (!nAttributeValues::copy(desired, value, status) || !nAttributeValues::copy(candidate, value, status))
    return 0;
  if (_range) _range->coerce(candidate, _id, _rangeData, status);
  if (status.isFatal()) return 0;
  _valueState = state;
  _verified = 0;
  _userDesired = std::move(desired);
  _coerced = std::move(candidate);
  return 1;
}

template <class T, class S>
std::uint32_t tAttribute<T, S>::setUserDesiredValue(std::uint32_t state, const T& value, tStatus2& status) {
  if (!_committalStrategy) return setValue(state, value, status);
  if (status.isFatal()) return 0;
  T userDesired, coerced;
  if (!nAttributeValues::copy(userDesired, _userDesired, status) ||
      !nAttributeValues::copy(coerced, _coerced, status))
    return 0;
  const std::uint32_t valueState = _valueState, verified = _verified;
  // An unchanged value is committed again.
  setValue(state, value, status);
  std::uint32_t result = _invokeCommittalStrategy(status);
  if (status.isNotFatal()) return result;
  _valueState = valueState;
  _verified = verified;
  _userDesired = std::move(userDesired);
  _coerced = std::move(coerced);
  return 0;
}

template <class T, class S>
bool tAttribute<T, S>::_revertValues(tStatus2& status) {
  if (status.isFatal()) return false;
  T userDesired, coerced;
  if (!nAttributeValues::copy(userDesired, _default, status) ||
      !nAttributeValues::copy(coerced, _default, status))
    return false;
  _valueState = kValueStateDefault;
  _verified = 0;
  _userDesired = std::move(userDesired);
  _coerced = std::move(coerced);
  return true;
}

template <class T, class S>
std::uint32_t tAttribute<T, S>::revertToDefault(tStatus2& status) {
  if (!_revertValues(status)) return 0;
  return _committalStrategy ? _invokeCommittalStrategy(status) : 1;
}

template <class T, class S>
void tAttribute<T, S>::exportUserDesiredValue(nQWOBK100::iObjectWriter& writer, tStatus2& status) const {
  if (_valueState != kValueStateUserDesired || status.isFatal()) return;
  try {
    S::write(*this, writer, _userDesired, status);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

template <class T, class S>
void tAttribute<T, S>::importUserDesiredValue(nQWOBK100::iObjectReader& reader, tStatus2& status) {
  importUserDesiredValueStoredAs<S>(reader, status);
}

template <class T, class S>
template <class R>
void tAttribute<T, S>::importUserDesiredValueStoredAs(nQWOBK100::iObjectReader& reader, tStatus2& status) {
  if (status.isFatal()) return;
  T value{};
  try {
    if (!R::read(*this, reader, value, status)) return;
  } catch (const std::bad_alloc&) {
    return nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  _setImportedValue(value, status);
}

template <class T, class S>
template <class U>
void tAttribute<T, S>::importUserDesiredValueWidened(nQWOBK100::iObjectReader& reader, tStatus2& status) {
  static_assert(std::is_integral_v<T> && std::is_integral_v<U> && sizeof(U) < sizeof(T), "widening only");
  if (status.isFatal()) return;
  U value{};
  if (!tAttributeSerializationStrategy::read(*this, reader, value, status)) return;
  _setImportedValue(static_cast<T>(value), status);
}

template <class T, class S>
void tAttribute<T, S>::_setImportedValue(const T& value, tStatus2& status) {
  // Restoring what is already there is silent, even on a running task.
  if (_valueState == kValueStateUserDesired && value == _userDesired && !_committalStrategy) return;
  tAttribute::setUserDesiredValue(kValueStateUserDesired, value, status);
}

}  // namespace nQWMEL200

#include "qwmel/attributes/attributeTypes.h"

namespace nQWMEL200 {
#define QW_ATTRIBUTE_EXTERN(T, S) extern template class tAttribute<T, S>;
QW_ATTRIBUTE_TYPES(QW_ATTRIBUTE_EXTERN)
#undef QW_ATTRIBUTE_EXTERN

/// The object as an attribute of an unsigned long: null at once when `status` holds an error; null and
/// -89000 (unless an error is held) when the object is null or of another class.
tAttribute<std::uint32_t>* castToULongAttribute(nQWOBK100::tObject* object, nQWOBK100::tLongStatus& status);
/// The same for the attribute side of any attribute object.
iAttribute* castToAttribute(nQWOBK100::tObject* object, nQWOBK100::tLongStatus& status);

}  // namespace nQWMEL200
