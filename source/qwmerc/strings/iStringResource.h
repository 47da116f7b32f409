#pragma once

/// A string resource answers with the texts of a report in one language and one interface flavour: the
/// messages of status codes, attribute and value names, usage labels and the auxiliary terms of the
/// layout, each from a numbered table (qwkvra/reportTexts.h). Every look-up appends to its output and
/// answers whether it found a text. The string packs are the concrete resources; other libraries register
/// them with the broker, and reports create them by class name.

#include <cstdint>
#include <string>

#include "qwkvra/reportTexts.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMERC100 {

using nQWSDX100::tStatus2;

class iStringResource : public virtual nQWOBK100::tObject {
  QW_CLASS(iStringResource, nQWOBK100::tObject)
 public:
  /// Appends the text of `code` in `table`; the sub-index matters only to the value names of table 3.
  /// Non-zero when a text was appended; nothing while the status holds an error.
  virtual std::uint32_t getString(tStringTableID table, std::int32_t code, std::int32_t subIndex,
                                  tStatus2& status, std::u16string& output) const = 0;
  /// The same without a sub-index; table 3 answers nothing this way.
  virtual std::uint32_t getString(tStringTableID table, std::int32_t code, tStatus2& status,
                                  std::u16string& output) const = 0;
  /// Appends `text` as a label of the report, marked up as the pack wishes.
  virtual void addHeader(const std::u16string& text, tStatus2& status, std::u16string& output) const = 0;
  /// Non-zero when table 3 holds value names for the attribute.
  virtual std::uint32_t hasEnumStrings(std::int32_t attributeID) const = 0;
  /// Non-zero for the graphical flavour, which tags a report instead of giving it a header and a code line.
  virtual std::uint32_t isGraphiq() const = 0;
};

}  // namespace nQWMERC100
