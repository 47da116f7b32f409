#pragma once

/// The reader of the serialisable generic descriptions: their range part first, when the description is
/// a range error, then the report items of the control list, with headings and attribute/value pairs set
/// off by empty lines. A count that runs past its value list stops at the list's end.

#include <vector>

#include "qwmerc/readers/iStatus2DescriptionReader.h"
#include "qwmsts/tGenericStatusDescription.h"

namespace nQWMERC100 {

class tGenericStatusDescriptionRdr : public tStatusDescriptionRdrBase {
 public:
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
};

/// The working copy of one rendering: the description's lists and a cursor into each.
class tGenericReportBlock {
 public:
  tGenericReportBlock(const nQWMSTS100::tGenericStatusDescription& description, std::uint32_t precision);

  /// Renders the control entry under the item cursor and moves on; a line feed follows unless it was the
  /// last one.
  void reportNextItem(const iStringResource* resource, tStatus2& status, std::u16string& text);
  /// 0 renders the next entry, 1 is an extra line feed.
  std::vector<std::uint32_t> layoutPlan() const;

 private:
  template <class T, class Word>
  void _reportNextNItems(const std::vector<T>& values, std::uint32_t count, std::uint32_t& cursor,
                         const iStringResource& resource, tStatus2& status, std::u16string& text, Word word);
  void _reportGUIDs(std::uint32_t count, const iStringResource& resource, tStatus2& status,
                    std::u16string& text);
  void _reportAttributeIDs(std::uint32_t count, const iStringResource& resource, tStatus2& status,
                           std::u16string& text);
  void _reportEnumValues(std::uint32_t count, const iStringResource& resource, tStatus2& status,
                         std::u16string& text);

  std::vector<nQWMSTS100::_tUsageAndDataType> _control;
  std::vector<std::int32_t> _i32;
  std::vector<std::uint32_t> _u32;
  std::vector<std::uint64_t> _u64;
  std::vector<std::u16string> _strings;
  std::vector<double> _f64;
  std::vector<nQWOBK100::tGUID> _guids;
  std::uint32_t _item = 0;
  std::uint32_t _i32Cursor = 0;
  std::uint32_t _u32Cursor = 0;
  std::uint32_t _u64Cursor = 0;
  std::uint32_t _f64Cursor = 0;
  std::uint32_t _stringCursor = 0;
  std::uint32_t _guidCursor = 0;
  std::uint32_t _precision;
};

}  // namespace nQWMERC100
