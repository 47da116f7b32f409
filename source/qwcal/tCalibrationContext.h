#pragma once

/// The calibration data map of one call to a device's calibration interface: an ordered map from attribute
/// ID to a boxed value that the map owns, at most one per ID. A store keeps a copy of the caller's value.
/// Built on the caller's stack and never shared between threads.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "qwavl/tValue.h"
#include "qwdcl/calibrationInterfaces.h"

namespace nQWCAL100 {

class tCalibrationContext {
 public:
  using tEntries = std::map<tAttributeID, nQWAVL100::tValuePtr>;

  tCalibrationContext() = default;
  tCalibrationContext(const tCalibrationContext& other);
  tCalibrationContext& operator=(const tCalibrationContext& other);
  tCalibrationContext(tCalibrationContext&&) = default;
  tCalibrationContext& operator=(tCalibrationContext&&) = default;

  /// Replaces any entry of the ID with a copy of the value; -50352 when no memory is left.
  void setValue(tAttributeID attribute, const nQWAVL100::iValue& value, tStatus2& status);
  void insert(const std::pair<tAttributeID, const nQWAVL100::iValue*>& entry, tStatus2& status);
  /// Boxes the value and stores it.
  template <class T>
  void set(tAttributeID attribute, const T& value, tStatus2& status) {
    if (status.isNotFatal()) setValue(attribute, nQWAVL100::tValue<T>(value), status);
  }

  /// The value of the ID; null when the map has none.
  const nQWAVL100::iValue* find(tAttributeID attribute) const;
  /// The unsigned value stored under the ID: 0 and -50150 when there is none, 0 and -89000 when it is of
  /// another type, 0 when the status holds an error.
  template <tAttributeID kAttribute>
  std::uint32_t getAttribute(tStatus2& status) const {
    return _getU32(kAttribute, status);
  }

  const tEntries& entries() const { return _entries; }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  void clear() { _entries.clear(); }

  /// Entry by entry, by attribute ID and then by the values' order.
  bool operator<(const tCalibrationContext& other) const;

 private:
  std::uint32_t _getU32(tAttributeID attribute, tStatus2& status) const;

  tEntries _entries;
};

}  // namespace nQWCAL100

namespace nQWCAL110 {

/// A map from a set of attribute values to a list of values, made by device drivers by name through the
/// broker; the library does not use it.
class tCalibrationDataMap : public virtual nQWOBK100::tObject {
  QW_CLASS(tCalibrationDataMap, nQWOBK100::tObject)
 public:
  std::map<nQWCAL100::tCalibrationContext, std::vector<nQWAVL100::tValuePtr>> entries;
};

}  // namespace nQWCAL110
