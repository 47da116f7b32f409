#pragma once

/// What the primitive settings classes share: the clone base, and the change-flagged field with the field
/// lists that drive copy, compare, accept and wire order of the buffered stream settings.
///
/// A flagged class lists its fields once, in wire order, as member pointers:
///   static constexpr auto kFields = std::tuple{&tMine::_bufferSize, &tMine::_dispatcherName};
/// and the helpers below walk that list: fields are written value first, then their flag (u32).

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "qwkpwu/primitiveSettings.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwobku/streams.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;
using nQWOBK100::tLongStatus;
using nQWSDX100::tStatus2;

/// A settings value with its change flag (1 = changed). New fields start changed; a setter marks the
/// field only when the value really changes.
template <class T>
struct tFlagged {
  T value{};
  std::uint32_t changed = 1;

  tFlagged() = default;
  explicit tFlagged(T initial) : value(std::move(initial)) {}

  /// Stores `next`; true (and flagged) when it differed.
  bool set(const T& next) {
    if (_same(value, next)) return false;
    value = next;
    changed = 1;
    return true;
  }
  bool isChanged() const { return changed != 0; }
  void makeChanged() { changed = 1; }
  void accept() { changed = 0; }

 private:
  static bool _same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      return a == b || (std::isnan(a) && std::isnan(b));
    } else {
      return a == b;
    }
  }
};

namespace nFlaggedFields {

template <class T>
void writeValue(nQWOBK100::iObjectWriter& writer, const T& value, tLongStatus& status) {
  if constexpr (std::is_same_v<T, std::string>) {
    writer.writeString(value, status);
  } else if constexpr (std::is_same_v<T, double>) {
    writer.writeF64(value, status);
  } else if constexpr (std::is_enum_v<T>) {
    writer.writeU32(static_cast<std::uint32_t>(value), status);
  } else if constexpr (sizeof(T) == 8) {
    writer.writeU64(static_cast<std::uint64_t>(value), status);
  } else {
    static_assert(sizeof(T) == 4, "flagged fields are 32-bit, 64-bit, f64 or narrow strings");
    writer.writeU32(static_cast<std::uint32_t>(value), status);
  }
}

template <class T>
void readValue(nQWOBK100::iObjectReader& reader, T& value, tLongStatus& status) {
  if constexpr (std::is_same_v<T, std::string>) {
    value = reader.readString(status);
  } else if constexpr (std::is_same_v<T, double>) {
    value = reader.readF64(status);
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(reader.readU32(status));
  } else if constexpr (sizeof(T) == 8) {
    value = static_cast<T>(reader.readU64(status));
  } else {
    value = static_cast<T>(reader.readU32(status));
  }
}

/// Every value and flag of `from` into `to`.
template <class tSelf, class... tMembers>
void copy(tSelf& to, const tSelf& from, const std::tuple<tMembers...>& fields) {
  std::apply([&](auto... member) { ((to.*member = from.*member), ...); }, fields);
}

/// Takes the values of `from` that differ, so that exactly those fields become changed.
template <class tSelf, class... tMembers>
void assignChanged(tSelf& to, const tSelf& from, const std::tuple<tMembers...>& fields) {
  std::apply([&](auto... member) { ((void)(to.*member).set((from.*member).value), ...); }, fields);
}

template <class tSelf, class... tMembers>
void accept(tSelf& self, const std::tuple<tMembers...>& fields) {
  std::apply([&](auto... member) { ((self.*member).accept(), ...); }, fields);
}

template <class tSelf, class... tMembers>
void makeChanged(tSelf& self, const std::tuple<tMembers...>& fields) {
  std::apply([&](auto... member) { ((self.*member).makeChanged(), ...); }, fields);
}

/// True when any of the listed fields is flagged.
template <class tSelf, class... tMembers>
bool anyChanged(const tSelf& self, const std::tuple<tMembers...>& fields) {
  return std::apply([&](auto... member) { return (false || ... || (self.*member).isChanged()); }, fields);
}

/// True when every listed value equals the other's.
template <class tSelf, class... tMembers>
bool sameValues(const tSelf& a, const tSelf& b, const std::tuple<tMembers...>& fields) {
  return std::apply([&](auto... member) { return (true && ... && ((a.*member).value == (b.*member).value)); },
                    fields);
}

/// Value then flag, field by field in list order; nothing when the status holds an error.
template <class tSelf, class... tMembers>
void write(const tSelf& self, nQWOBK100::iObjectWriter& writer, const std::tuple<tMembers...>& fields,
           tLongStatus& status) {
  std::apply(
      [&](auto... member) {
        ((status < 0 ? void()
                     : (writeValue(writer, (self.*member).value, status),
                        writer.writeU32((self.*member).changed, status))),
         ...);
      },
      fields);
}

template <class tSelf, class... tMembers>
void read(tSelf& self, nQWOBK100::iObjectReader& reader, const std::tuple<tMembers...>& fields,
          tLongStatus& status) {
  std::apply(
      [&](auto... member) {
        ((status < 0 ? void()
                     : (readValue(reader, (self.*member).value, status),
                        void((self.*member).changed = reader.readU32(status)))),
         ...);
      },
      fields);
}

}  // namespace nFlaggedFields

/// The clone base of settings classes: a clone is a new instance of the object's own registered class,
/// then assigned from this one. `tSelf` is registered with the broker and assignable.
template <class tSelf, class tBase = nQWHXT100::tPrimitiveSettings>
class tCloneableSettings : public tBase {
 public:
  /// -89000 (and the new object deleted) when the class makes objects of another class.
  nQWOBK100::iCloneable* clone(tLongStatus& status) const override {
    if (status < 0) return nullptr;
    nQWOBK100::tClass type = tSelf::staticGetClass(status);
    nQWOBK100::tObject* made = type.newInstance(status);
    if (!made) return nullptr;
    tSelf* copy = nQWOBK100::classCast<tSelf>(made);
    if (!copy) {
      type.deleteInstance(made, status);
      mergeCode(status, kErrorWrongClass);
      return nullptr;
    }
    *copy = static_cast<const tSelf&>(*this);
    return copy;
  }

  /// clone, as the concrete class; the caller owns the result.
  tSelf* cloneSettings(tStatus2& status) const {
    if (status.isFatal()) return nullptr;
    tLongStatus code = 0;
    nQWOBK100::iCloneable* made = clone(code);
    if (code < 0 || !made) {
      raise(status, code < 0 ? code : kErrorWrongClass);
      return nullptr;
    }
    return nQWOBK100::classCast<tSelf>(made);
  }

  /// The settings as this class; null with -89000 when they are of another class.
  static const tSelf* easyCast(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
    if (status.isFatal()) return nullptr;
    const tSelf* self = nQWOBK100::classCast<tSelf>(&static_cast<const nQWOBK100::tObject&>(settings));
    if (!self) raise(status, kErrorWrongClass);
    return self;
  }
  static tSelf* easyClone(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) {
    const tSelf* self = easyCast(settings, status);
    return self ? self->cloneSettings(status) : nullptr;
  }
};

}  // namespace nQWMSRL100
