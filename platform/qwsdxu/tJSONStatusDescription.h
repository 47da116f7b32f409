#pragma once

/// A status description that is a JSON text: the record of a failure that some other library wrote, to be
/// rendered by the translator that the text names. The description keeps its own copy of the text.

#include <cstdint>
#include <string>

#include "qwsdxu/iStatus2Description.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSDX100 {

class tJSONStatusDescription : public virtual iStatus2Description {
  QW_CLASS(tJSONStatusDescription, iStatus2Description)
 public:
  tJSONStatusDescription() = default;
  tJSONStatusDescription(const tJSONStatusDescription& other);
  tJSONStatusDescription& operator=(const tJSONStatusDescription& other);

  /// Replaces the text with a copy of `json` ("" for null); -50352 when it cannot be stored, which
  /// leaves the old text.
  void setJSON(const char* json, tStatus2& status);
  /// The text, NUL-terminated; "" before the first setJSON.
  const char* getJSON() const noexcept { return _json.c_str(); }

  std::int32_t toString(char* buffer, std::uint32_t size) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  /// The text as one narrow string.
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

 private:
  std::string _json;
};

}  // namespace nQWSDX100
