#pragma once

/// A route-information table: unsigned 32-bit and text values kept by ID, for a caller that describes a
/// route piece by piece. An ID never set reads 0 or the empty text. Used by one thread at a time.
///
/// Every operation takes the status last and does nothing when it already holds an error.

#include <cstdint>
#include <map>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWLZB220 {

using tRouteInfoU32ID = std::uint32_t;
using tRouteInfoStringID = std::uint32_t;

class tRouteInfoTable {
 public:
  explicit tRouteInfoTable(nQWSDX100::tStatus2& status);
  virtual ~tRouteInfoTable();
  tRouteInfoTable(const tRouteInfoTable&) = delete;
  tRouteInfoTable& operator=(const tRouteInfoTable&) = delete;

  /// Empties the table.
  virtual void initialize(nQWSDX100::tStatus2& status);
  virtual std::uint32_t getU32(tRouteInfoU32ID id, nQWSDX100::tStatus2& status);
  virtual void setU32(tRouteInfoU32ID id, std::uint32_t value, nQWSDX100::tStatus2& status);
  virtual void getString(tRouteInfoStringID id, nQWKVRS100::tCaseInsensitiveWString& value,
                         nQWSDX100::tStatus2& status);
  virtual void setString(tRouteInfoStringID id, nQWKVRS100::tCaseInsensitiveWString value,
                         nQWSDX100::tStatus2& status);

 private:
  std::map<tRouteInfoU32ID, std::uint32_t> _numbers;
  std::map<tRouteInfoStringID, nQWKVRS100::tCaseInsensitiveWString> _texts;
};

}  // namespace nQWLZB220
