#pragma once

// Property bags for the class accessor tests, written as lists of attribute IDs and values.

#include <cstdint>
#include <vector>

#include "qwms/bags/tPropertyBag.h"

namespace nTest {

using namespace nQWMS100;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;
using tNumbers = std::vector<double>;

template <class T>
void put(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.setValue(id, tValue<T>(value), status);
}
inline void put(tPropertyBag& bag, tAttributeID id, const char16_t* text) { put(bag, id, tString(text)); }

/// The value of an attribute of the bag; `fallback` when it is absent or of another type.
template <class T>
T get(const tPropertyBag& bag, tAttributeID id, T fallback = {}) {
  tStatus2 status;
  T value = fallback;
  return bag.findTypedAttribute(id, value, status) ? value : fallback;
}
inline std::u16string text(const tPropertyBag& bag, tAttributeID id) { return get<tString>(bag, id).str(); }

inline std::vector<tAttributeID> idsOf(const tPropertyBag& bag) {
  std::vector<tAttributeID> ids;
  for (const auto& entry : bag) ids.push_back(entry.first);
  return ids;
}

/// An analog input channel on the given physical channels, measuring temperature with a thermocouple.
inline tPropertyBag analogInput(const char16_t* name, const char16_t* physical) {
  tPropertyBag bag;
  put(bag, 8977, name);
  put(bag, 6271, std::int32_t{10100});
  put(bag, 1685, std::int32_t{10303});
  put(bag, 6389, physical);
  return bag;
}

}  // namespace nTest
