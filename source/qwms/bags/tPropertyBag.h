#pragma once

/// The attributes of one stored object: an ordered map from attribute ID to an owned typed value, visited
/// in ascending signed ID order by every iteration, copy and serialisation. The entries lie in one
/// block sorted by ID, since a store holds many small bags and copies them often. The unit of exchange of the
/// whole storage: back ends return and accept whole bags, caches keep one per object, readers hand out
/// copies. A bag owns its values and copies them deeply. A value may be empty (a copy that failed); the
/// finders report such an entry as -50004.
///
/// The typed setters and finders name the attribute at compile time and use the type that the binding
/// table (qwkvra/bagAttributeTypes.h) gives it. Bags come from files, peers and clients, so every finder
/// checks the stored value's type: another type is -89000 and false. To the typed finders of bound
/// attributes, signed and unsigned 32-bit values are one kind.
///
/// Every operation that takes a status does nothing when it already holds an error. Not thread-safe.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "qwavl/tValue.h"
#include "qwkvra/bagAttributeTypes.h"
#include "qwkvra/status/general.h"
#include "qwobku/streams.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWAVL100::iValue;
using nQWAVL100::tValue;
using nQWAVL100::tValuePtr;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

namespace nBagAttributeTypes {

template <std::size_t N>
constexpr bool contains(const std::array<tAttributeID, N>& ids, tAttributeID id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <tAttributeID ID>
constexpr auto boundTypeTag() {
  if constexpr (contains(kBagStringAttributes, ID))
    return std::type_identity<tCaseInsensitiveWString>{};
  else if constexpr (contains(kBagU32Attributes, ID))
    return std::type_identity<std::uint32_t>{};
  else if constexpr (contains(kBagI32Attributes, ID))
    return std::type_identity<std::int32_t>{};
  else if constexpr (contains(kBagF64Attributes, ID))
    return std::type_identity<double>{};
  else if constexpr (contains(kBagGUIDAttributes, ID))
    return std::type_identity<tSSGUID>{};
  else if constexpr (contains(kBagStringVectorAttributes, ID))
    return std::type_identity<std::vector<tCaseInsensitiveWString>>{};
  else if constexpr (contains(kBagF64VectorAttributes, ID))
    return std::type_identity<std::vector<double>>{};
  else if constexpr (contains(kBagI32VectorAttributes, ID))
    return std::type_identity<std::vector<std::int32_t>>{};
  else if constexpr (contains(kBagU32VectorAttributes, ID))
    return std::type_identity<std::vector<std::uint32_t>>{};
  else
    return std::type_identity<void>{};
}

}  // namespace nBagAttributeTypes

/// The value type bound to attribute `ID`; void for an attribute without a binding.
template <tAttributeID ID>
using tBoundType = typename decltype(nBagAttributeTypes::boundTypeTag<ID>())::type;

/// The wire tag of a value type (0 to 21), or -1 for a type without one.
std::int32_t getWireTag(const iValue& value);

class tPropertyBag {
 public:
  using tEntry = std::pair<tAttributeID, tValuePtr>;
  using tEntries = std::vector<tEntry>;
  using const_iterator = tEntries::const_iterator;
  using iterator = tEntries::iterator;

  tPropertyBag() = default;
  explicit tPropertyBag(tStatus2&) {}
  /// Deep copies.
  tPropertyBag(const tPropertyBag& other);
  tPropertyBag(tPropertyBag&&) noexcept = default;
  tPropertyBag& operator=(const tPropertyBag& other);
  tPropertyBag& operator=(tPropertyBag&&) noexcept = default;
  ~tPropertyBag() = default;

  /// A clone of the value; empty for an empty source or a clone that failed (the failure is not passed on).
  static tValuePtr cloneValue(const tValuePtr& value);
  static tValuePtr cloneValue(const iValue* value);

  /// Inserts a copy of `value` under the attribute bound to that type; -50150 when the bag already holds
  /// the ID (the entry stays as it was).
  template <tAttributeID ID>
  void setAttribute(const tBoundType<ID>& value, tStatus2& status) {
    static_assert(!std::is_void_v<tBoundType<ID>>, "the attribute has no bound type");
    insertValue(ID, tValue<tBoundType<ID>>(value), status);
  }
  /// True and the value when present; false when absent (status unchanged); -50004 and false for an
  /// empty value; -89000 and false for a value of another type.
  template <tAttributeID ID>
  bool find(tBoundType<ID>& value, tStatus2& status) const {
    static_assert(!std::is_void_v<tBoundType<ID>>, "the attribute has no bound type");
    return _findBound<ID>(value, status);
  }
  /// The finders named for their bound type; the attribute must be bound to that type.
  template <tAttributeID ID>
  bool findString(tCaseInsensitiveWString& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findU32(std::uint32_t& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findI32(std::int32_t& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findF64(double& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findGUID(tSSGUID& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findStringVector(std::vector<tCaseInsensitiveWString>& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findF64Vector(std::vector<double>& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findI32Vector(std::vector<std::int32_t>& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  template <tAttributeID ID>
  bool findU32Vector(std::vector<std::uint32_t>& value, tStatus2& status) const {
    return _findBound<ID>(value, status);
  }
  /// The same for an attribute chosen at run time.
  bool findString(tAttributeID id, tCaseInsensitiveWString& value, tStatus2& status) const {
    return findTypedAttribute(id, value, status);
  }
  bool findU32(tAttributeID id, std::uint32_t& value, tStatus2& status) const {
    return findTypedAttribute(id, value, status);
  }
  /// The attribute chosen at run time, of the requested type, with the finders' rules.
  template <class T>
  bool findTypedAttribute(tAttributeID id, T& value, tStatus2& status) const {
    const tValue<T>* typed = static_cast<const tValue<T>*>(_findChecked(id, &tValue<T>::___classID, status));
    if (!typed) return false;
    value = typed->getValue();
    return true;
  }
  /// As findTypedAttribute, and -201266 when the bag has no entry for the ID.
  template <class T>
  bool getTypedAttribute(tAttributeID id, T& value, tStatus2& status) const {
    if (status.isFatal()) return false;
    if (!contains(id)) {
      _raiseMissing(id, status);
      return false;
    }
    return findTypedAttribute(id, value, status);
  }

  /// The shared finders that several callers name.
  bool getProductTypeAttribute(tCaseInsensitiveWString& value, tStatus2& status) const;
  bool getChannelName(tCaseInsensitiveWString& value, tStatus2& status) const;
  bool getTaskChannelList(std::vector<tCaseInsensitiveWString>& value, tStatus2& status) const;

  /// Inserts a clone of `value` unless the ID is present (-50150 then).
  void insertValue(tAttributeID id, const iValue& value, tStatus2& status);
  /// Inserts or replaces the value of the ID with a clone of `value`.
  void setValue(tAttributeID id, const iValue& value, tStatus2& status);
  /// Takes the value over; an existing entry is replaced.
  void setValue(tAttributeID id, tValuePtr value);
  /// The value of the ID, still owned by the bag; null when absent or empty.
  const iValue* findValue(tAttributeID id) const;
  iValue* findValue(tAttributeID id);
  bool contains(tAttributeID id) const { return _find(id) != _entries.end(); }
  /// The number of entries removed, 0 or 1.
  std::size_t removeAttribute(tAttributeID id);
  void clear() { _entries.clear(); }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }

  /// Same IDs with equal values (two empty values are equal).
  friend bool operator==(const tPropertyBag& a, const tPropertyBag& b);

  /// The wire form: the entry count (u32), then per entry in ID order the ID (i32), the type tag (i32)
  /// and the value's external form. An empty value or one of a type without a tag is -229750.
  void writeToDataWriter(nQWOBK100::iDataWriter& writer, tStatus2& status) const;
  /// Replaces the content with a bag read from the wire form. Stops at the first error; data that end
  /// before the count is reached are -229750; an unknown tag is -229750. A later entry of an ID replaces an
  /// earlier one. After a failure the bag keeps the entries read before it.
  void readFromDataReader(nQWOBK100::iDataReader& reader, tStatus2& status);

 private:
  template <tAttributeID ID, class T>
  bool _findBound(T& value, tStatus2& status) const {
    static_assert(std::is_same_v<tBoundType<ID>, T>, "the attribute is bound to another type");
    // Signed and unsigned 32-bit values read each other bit for bit; every other kind must match.
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
      std::uint32_t bits = 0;
      if (!_find32(ID, bits, status)) return false;
      value = static_cast<T>(bits);
      return true;
    } else {
      return findTypedAttribute(ID, value, status);
    }
  }
  const iValue* _findChecked(tAttributeID id, nQWOBK100::tClassID type, tStatus2& status) const;
  bool _find32(tAttributeID id, std::uint32_t& bits, tStatus2& status) const;
  static void _raiseMissing(tAttributeID id, tStatus2& status);
  /// The entry of the ID, or the end.
  const_iterator _find(tAttributeID id) const;
  iterator _find(tAttributeID id);
  /// The entry of the ID, made with an empty value when absent.
  tValuePtr& _slot(tAttributeID id);

  tEntries _entries;
};

}  // namespace nQWMS100
