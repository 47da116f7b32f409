/*
 * Renders a generic description, which is a control list of entries (usage, data type, count) plus
 * one flat list of values for each type. createReport first renders a range part, if there is one,
 * then builds a block and walks its layout plan, in which each mark either renders the next
 * control entry or adds a line feed. Every value is read through a cursor that only moves forward,
 * so entries must be rendered once each and in control order. Skipping or repeating one would
 * shift the values of all later entries of that type.
 */
#include "qwmerc/readers/tGenericStatusDescriptionRdr.h"

#include "qwkvra/reportItems.h"
#include "qwkvra/usages.h"
#include "qwmel/rangeErrors/tRangeErrorDescription.h"
#include "qwmerc/readers/descriptionReaders.h"
#include "qwmerc/readers/tRangeErrorDescriptionReader.h"
#include "qwmerc/strings/appendText.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/valueFormatting.h"
#include "qwmsts/tGenericStatusDescriptionWithF64.h"

namespace nQWMERC100 {
namespace {

// The two marks of a layout plan. createReport treats whatever is not kPlanBreak as an item.
constexpr std::uint32_t kPlanItem = 0;
constexpr std::uint32_t kPlanBreak = 1;

// These usages act as headings or spacing, so the separator that follows ordinary labels is left
// out after them.
bool isHeaderUsage(tUsage usage) { return usage == kUsageNewline || usage == kUsageHeader; }

/// Renders the range part with a reader of the first value type that the description is a range error of.
template <class T, class... More>
void reportRangePart(const nQWSDX100::iStatus2Description* description, std::uint32_t precision,
                     const iStringResource* resource, std::u16string& text, tStatus2& status) {
  // The first type that matches ends the search, so at most one range part is written. If none
  // matches, the recursion runs out of types and the text stays empty, which is the normal case
  // for a description that is no range error.
  if (nQWOBK100::classCast<nQWMEL200::tRangeErrorDescription<T>>(
          static_cast<const nQWOBK100::tObject*>(description))) {
    tRangeErrorDescriptionReader<T> reader;
    reader.setFloatingPointPrecision(precision);
    reader.setStringResource(resource);
    reader.createReport(description, text, status);
    return;
  }
  if constexpr (sizeof...(More) > 0) reportRangePart<More...>(description, precision, resource, text, status);
}

}  // namespace

tGenericReportBlock::tGenericReportBlock(const nQWMSTS100::tGenericStatusDescription& description,
                                         std::uint32_t precision)
    : _precision(precision) {
  // An invalid description leaves every list empty; the plan is then empty too and reportNextItem
  // returns at once.
  if (!description.isValid()) return;
  _control = description.getUsageAndDataTypeVector();
  _i32 = description.getI32Vector();
  _u32 = description.getU32Vector();
  _u64 = description.getU64Vector();
  _strings = description.getWideStringVector();
  // Only the derived class carries doubles. For any other description _f64 stays empty, and an F64
  // entry with a nonzero count shows just its label.
  if (const auto* withF64 = nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescriptionWithF64>(
          static_cast<const nQWOBK100::tObject*>(&description)))
    _f64 = withF64->getF64Vector();
  _guids = description.getGUIDVector();
}

// Works out where extra line feeds go, on top of the one that reportNextItem writes between
// entries. For the entries I32, AttributeName, EnumValues, U32 the plan is 0,1,0,0,1,0: the name
// and the entry after it stay together, with an empty line before and after the pair.
std::vector<std::uint32_t> tGenericReportBlock::layoutPlan() const {
  std::vector<std::uint32_t> plan;
  const std::size_t n = _control.size();
  const auto setOff = [&](std::size_t at) {
    // Adds a break only after an item. Where a heading or pair has just added its own, a second
    // one would leave two empty lines.
    if (at > 0 && !plan.empty() && plan.back() == kPlanItem) plan.push_back(kPlanBreak);
  };
  for (std::size_t at = 0; at < n;) {
    const nQWMSTS100::_tUsageAndDataType& entry = _control[at];
    if (entry.dataType == kItemTypeAttributeName) {
      setOff(at);
      // Takes the attribute name and the entry after it as one pair, whatever type that entry has.
      // If the name is the last entry, the second mark does no harm, because reportNextItem
      // returns once the list is used up.
      plan.insert(plan.end(), {kPlanItem, kPlanItem});
      if (at + 1 < n) plan.push_back(kPlanBreak);
      at += 2;
    } else if (entry.dataType == kItemTypeUsageOnly && entry.usage != kUsageNewline) {
      setOff(at);
      plan.push_back(kPlanItem);
      if (at + 1 < n) plan.push_back(kPlanBreak);
      at += 1;
    } else {
      plan.push_back(kPlanItem);
      at += 1;
    }
  }
  return plan;
}

// Takes the next count values from a list and joins them with the list separator. The cursor is
// the caller's member, passed by reference, so the next entry of the same type goes on where this
// one stopped. A count of 0 shows the empty-list term and leaves the cursor alone.
template <class T, class Word>
void tGenericReportBlock::_reportNextNItems(const std::vector<T>& values, std::uint32_t count,
                                            std::uint32_t& cursor, const iStringResource& resource,
                                            tStatus2& status, std::u16string& text, Word word) {
  if (status.isFatal()) return;
  const std::u16string separator = termText(resource, kTermListSeparator, status);
  if (count == 0) return (void)resource.getString(kTableTerms, kTermEmptyList, status, text);
  for (std::uint32_t each = 0; each < count && status.isNotFatal(); ++each) {
    // Tested before the separator is written, so a list that ends early has no separator dangling:
    // count 3 with two values left gives two values and one separator.
    if (cursor >= values.size()) return;
    if (each > 0) appendText(text, separator, status);
    std::u16string value;
    word(values[cursor++], value, status);
    // An empty value shows a term of its own; otherwise two separators would stand side by side
    // and the reader could not tell that a value was there.
    if (value.empty())
      resource.getString(kTableTerms, kTermEmptyText, status, text);
    else
      appendText(text, value, status);
  }
}

void tGenericReportBlock::_reportGUIDs(std::uint32_t count, const iStringResource& resource, tStatus2& status,
                                       std::u16string& text) {
  const std::u16string separator = termText(resource, kTermListSeparator, status);
  for (std::uint32_t each = 0; each < count && status.isNotFatal(); ++each) {
    if (_guidCursor >= _guids.size()) return;
    if (each > 0) appendText(text, separator, status);
    appendDeviceNameForGUID(_guids[_guidCursor++], &resource, status, text);
  }
}

// Attribute IDs are stored in the signed 32-bit list and share its cursor with plain I32 and
// enumeration entries. A count of 0 adds nothing here, not the empty-list term.
void tGenericReportBlock::_reportAttributeIDs(std::uint32_t count, const iStringResource& resource,
                                              tStatus2& status, std::u16string& text) {
  const std::u16string separator = termText(resource, kTermListSeparator, status);
  for (std::uint32_t each = 0; each < count && status.isNotFatal(); ++each) {
    if (_i32Cursor >= _i32.size()) return;
    if (each > 0) appendText(text, separator, status);
    appendAttributeName(resource, _i32[_i32Cursor++], text, status);
  }
}

// The first number taken is the attribute whose value names apply, and the values follow it, so an
// entry uses count + 1 numbers. With 7, 1, 2 in the list and count 2, the values 1 and 2 are
// looked up among the names of attribute 7.
void tGenericReportBlock::_reportEnumValues(std::uint32_t count, const iStringResource& resource,
                                            tStatus2& status, std::u16string& text) {
  const std::u16string separator = termText(resource, kTermListSeparator, status);
  if (_i32Cursor >= _i32.size()) return;
  const std::int32_t attributeID = _i32[_i32Cursor++];
  for (std::uint32_t each = 0; each < count && status.isNotFatal(); ++each) {
    if (_i32Cursor >= _i32.size()) return;
    if (each > 0) appendText(text, separator, status);
    // A value without a name is shown as its number, as the text translator shows it.
    const std::int32_t value = _i32[_i32Cursor++];
    if (!resource.getString(kTableValueNames, attributeID, value, status, text)) {
      std::u16string number;
      formatLong(value, number, status);
      appendText(text, number, status);
    }
  }
}

void tGenericReportBlock::reportNextItem(const iStringResource* resource, tStatus2& status,
                                         std::u16string& text) {
  if (_item >= _control.size()) return;
  const nQWMSTS100::_tUsageAndDataType entry = _control[_item];
  if (resource && status.isNotFatal()) {
    appendUsageLabel(*resource, entry.usage,
                     entry.dataType != kItemTypeUsageOnly && !isHeaderUsage(entry.usage), text, status);
    const std::uint32_t count = entry.count;
    switch (entry.dataType) {
      case kItemTypeI32:
        _reportNextNItems(_i32, count, _i32Cursor, *resource, status, text, formatLong);
        break;
      case kItemTypeU32:
        _reportNextNItems(_u32, count, _u32Cursor, *resource, status, text, formatUnsignedLong);
        break;
      case kItemTypeF64:
        // The lambda adds precision and limit side to the three arguments that _reportNextNItems
        // passes. The side comes from the entry's usage, so a double that is a bound is formatted
        // as one.
        _reportNextNItems(
            _f64, count, _f64Cursor, *resource, status, text,
            [this, side = limitSideOfUsage(entry.usage)](double v, std::u16string& out, tStatus2& s) {
              formatDoubleLimit(v, _precision, side, out, s);
            });
        break;
      case kItemTypeWideString:
        _reportNextNItems(_strings, count, _stringCursor, *resource, status, text,
                          [](const std::u16string& v, std::u16string& out, tStatus2&) { out = v; });
        break;
      case kItemTypeU64:
        _reportNextNItems(_u64, count, _u64Cursor, *resource, status, text, formatUnsignedInt64);
        break;
      case kItemTypeGUID:
        _reportGUIDs(count, *resource, status, text);
        break;
      case kItemTypeAttributeID:
      case kItemTypeAttributeName:
        _reportAttributeIDs(count, *resource, status, text);
        break;
      case kItemTypeEnumValues:
        _reportEnumValues(count, *resource, status, text);
        break;
      default:
        break;
    }
  }
  // Moves on even if nothing was rendered, which keeps the item cursor in step with the plan.
  ++_item;
  if (_item < _control.size()) appendText(text, u"\n", status);
}

void tGenericStatusDescriptionRdr::createReport(const nQWSDX100::iStatus2Description* description,
                                                std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description) return;
  // Both parts are built in strings of their own, because the empty line between them may only be
  // written once it is known that neither is empty.
  std::u16string rangeText;
  reportRangePart<std::uint32_t, std::int32_t, double, std::uint64_t, nQWKVRS100::tCaseInsensitiveWString>(
      description, _precision, _stringResource, rangeText, working);
  std::u16string genericText;
  const auto* generic = nQWOBK100::classCast<nQWMSTS100::tGenericStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (generic && generic->isValid()) {
    tGenericReportBlock block(*generic, _precision);
    for (std::uint32_t mark : block.layoutPlan()) {
      if (mark == kPlanBreak)
        appendText(genericText, u"\n", working);
      else if (working.isNotFatal())
        block.reportNextItem(_stringResource, working, genericText);
    }
  }
  appendText(report, rangeText, working);
  if (genericText.empty()) return;
  if (!rangeText.empty()) appendText(report, u"\n\n", working);
  appendText(report, genericText, working);
}

}  // namespace nQWMERC100
