#pragma once

/// A fixed table from a key (a software trigger, an exportable signal) to the attribute that holds the
/// key's value on the devices. Built once at start-up from its rows and only read afterwards, so any
/// thread may read it. A table that could not be built whole keeps -50352 in its status, which every
/// user reports.

#include <cstdint>
#include <map>
#include <new>
#include <span>

#include "qwkvra/rows.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

template <class Key>
class tAttributeIDMap {
 public:
  struct tRow {
    Key key;
    tAttributeID attribute;
  };
  using tMap = std::map<Key, tAttributeID>;

  virtual ~tAttributeIDMap() = default;
  tAttributeIDMap(const tAttributeIDMap&) = delete;
  tAttributeIDMap& operator=(const tAttributeIDMap&) = delete;

  typename tMap::const_iterator find(Key key) const { return _map.find(key); }
  typename tMap::const_iterator end() const { return _map.end(); }
  const nQWSDX100::tStatus2& getStatus() const { return _status; }

 protected:
  /// Inserts the rows in order; a key already present keeps its first row.
  explicit tAttributeIDMap(std::span<const tRow> rows) {
    for (const tRow& row : rows) {
      if (_status.isFatal()) return;
      try {
        _map.emplace(row.key, row.attribute);
      } catch (const std::bad_alloc&) {
        nQWKVRF100::raise(_status, kErrorOutOfMemory);
      }
    }
  }

 private:
  tMap _map;
  nQWSDX100::tStatus2 _status;
};

}  // namespace nQWMSAI100
