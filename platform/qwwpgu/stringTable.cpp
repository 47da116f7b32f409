/*
 * Answers questions about attributes and enumeration values (ID to name, name to ID, type, value
 * to text and back) from tables that are built at compile time. The macros turn one included list
 * into rows, rowsOf splits these by kind into sorted arrays, and static assertions check the rules
 * that the run-time searches rely on. Look-ups by ID or value search the arrays directly, while
 * look-ups by name go through an index built on demand, the only state that changes at run time.
 * The extern "C" functions share one convention: they look nothing up while the caller's status
 * holds an error, and they tolerate a null status pointer.
 */
#include "qwwpgu/stringTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qwkvra/status/general.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"

#define QW_ATTRIBUTE_ROWS_AS_DATA
#include "qwkvra/attributeRows.h"

using namespace nQWWPGU100;

namespace {

// Tells which fields of a row carry meaning, since all three kinds share one struct and arrive
// mixed in one list.
enum class tRowKind { kAttributeRow, kEnumerationRow, kValueRow };

/// One row of the attribute tables; an enumeration is named by its constant.
struct tRow {
  tRowKind kind = tRowKind::kAttributeRow;
  std::int32_t number = 0;  ///< attribute ID, enumeration number or enumeration value
  // The identifier as spelled in the row list. The tables of former names refer to rows by it, so
  // renaming a constant means changing it there too.
  std::string_view constant;
  std::string_view text;  ///< the attribute's name or the value's text
  tAttributeType type = kAttributeTypeNone;
  tAttributeGroups groups = 0;
  std::string_view enumeration;  ///< the attribute's or the value's; an enumeration's own
  tValueCount count = kSingleValued;
  bool open = false;  ///< an enumeration whose values a device may extend
};

// clang-format off
#define QW_ATTRIBUTE(name, id, text, type, groups, enumeration, count) \
  tRow{tRowKind::kAttributeRow, id, #name, text, type, groups, #enumeration, count},
// The name is stored both as the constant and as the enumeration, so that enumeration rows can be
// sorted by the same comparison as value rows.
#define QW_ENUMERATION(name, id) tRow{tRowKind::kEnumerationRow, id, #name, "", kAttributeTypeNone, 0, #name},
#define QW_OPEN_ENUMERATION(name, id) \
  tRow{tRowKind::kEnumerationRow, id, #name, "", kAttributeTypeNone, 0, #name, kSingleValued, true},
#define QW_ENUM_VALUE(enumeration, name, value, text) \
  tRow{tRowKind::kValueRow, value, #name, text, kAttributeTypeNone, 0, #enumeration},
constexpr tRow kRows[] = {
#include "qwkvra/attributes/all.h"
};
#undef QW_ATTRIBUTE
#undef QW_ENUMERATION
#undef QW_OPEN_ENUMERATION
#undef QW_ENUM_VALUE
// clang-format on

constexpr std::string_view kNoEnumerationName = "kNoEnumeration";

/// Names that rows had in earlier versions, so that files written then still load: a row's constant and
/// its former name.
struct tFormerName {
  std::string_view constant, name;
};
// An entry lets an old name find the current row: "ChannelExpertKind" still leads to the row of
// kAttrCJCSource. The constant must exist and the old name must not match a current one, or the
// build stops.
constexpr tFormerName kFormerNames[] = {
    {"kAttrCJCSource", "ChannelExpertKind"},
    {"kAttrCJCChannel", "LoadedChannelName"},
    {"kAttrSampleClockActiveEdge", "TimingSetting4865"},
    {"kAttrAnalogEdgeStartTriggerSource", "TaskChannelSetting5016"},
    {"kAttrAnalogWindowStartTriggerSource", "TaskChannelSetting5120"},
    {"kAttrAnalogEdgeReferenceTriggerSource", "TaskChannelSetting5156"},
    {"kAttrAnalogWindowReferenceTriggerSource", "TaskChannelSetting5158"},
    {"kAttrReferenceTriggerExportTerminals", "ExportTerminals1424"},
    {"kAttrStartTriggerExportTerminals", "ExportTerminals1412"},
};

/// Texts that enumeration values had in earlier versions: the value's constant and its former text.
constexpr tFormerName kFormerValueTexts[] = {
    {"kFullBridgeI", "FullBridge10183"},        {"kFullBridgeII", "FullBridge10184"},
    {"kFullBridgeIII", "FullBridge10185"},      {"kHalfBridgeI", "HalfBridge10188"},
    {"kHalfBridgeII", "HalfBridge10189"},       {"kQuarterBridgeI", "QuarterBridge10271"},
    {"kQuarterBridgeII", "QuarterBridge10272"},
};

// Counted in a separate pass because the size of a std::array must be a constant before any row is
// copied into it.
constexpr std::size_t countOf(tRowKind kind) {
  return static_cast<std::size_t>(std::ranges::count(kRows, kind, &tRow::kind));
}

// Brings the values of one enumeration together and orders them by number within it: (B, 1), (A,
// 7), (A, 2) becomes (A, 2), (A, 7), (B, 1). valuesOf needs the grouping, and the binary searches
// for a value need the ascending numbers.
constexpr bool orderedByEnumerationAndNumber(const tRow& a, const tRow& b) {
  return a.enumeration != b.enumeration ? a.enumeration < b.enumeration : a.number < b.number;
}

/// The rows of one kind, attributes by ID, enumerations and values by enumeration and number.
template <tRowKind kind>
constexpr auto rowsOf() {
  std::array<tRow, countOf(kind)> rows{};
  std::ranges::copy_if(kRows, rows.begin(), [](const tRow& row) { return row.kind == kind; });
  // Attributes are sorted by ID alone because findAttribute does a binary search on the ID. Their
  // enumeration plays no part in the order.
  if constexpr (kind == tRowKind::kAttributeRow)
    std::ranges::sort(rows, {}, &tRow::number);
  else
    std::ranges::sort(rows, orderedByEnumerationAndNumber);
  return rows;
}

// These arrays live as long as the program, so pointers and spans into them may be handed out and
// kept without any question of ownership.
constexpr auto kAttributes = rowsOf<tRowKind::kAttributeRow>();
constexpr auto kEnumerations = rowsOf<tRowKind::kEnumerationRow>();
constexpr auto kValues = rowsOf<tRowKind::kValueRow>();

// Folds A to Z only and leaves every other character as it is; 'Q', 81, becomes 81 - 65 + 97 =
// 113, 'q'. Unlike the locale-based comparison used at run time, it can be evaluated by the
// compiler.
constexpr char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Plain loops: the compiler counts every step of a constant evaluation, and these run for every pair.
constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at)
    if (foldAscii(a[at]) != foldAscii(b[at])) return false;
  return true;
}
// When one text is the beginning of the other, the shorter comes first: "Volt" before "voltage".
// Two texts are unordered exactly when equalIgnoringCase holds, which is why sorting by this puts
// repeated names side by side.
constexpr bool lessIgnoringCase(std::string_view a, std::string_view b) {
  for (std::size_t at = 0; at < a.size() && at < b.size(); ++at)
    if (foldAscii(a[at]) != foldAscii(b[at])) return foldAscii(a[at]) < foldAscii(b[at]);
  return a.size() < b.size();
}
constexpr bool isAscii(std::string_view text) {
  // Without the cast, a byte from 0x80 up would be negative where char is signed, and would pass
  // as ASCII.
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr bool isEnumeration(std::string_view name) {
  return std::ranges::any_of(kEnumerations, [name](const tRow& row) { return row.constant == name; });
}

// The tables are checked as they are built: a row that breaks a rule stops the build.
constexpr bool attributesAreSound() {
  for (std::size_t at = 0; at < kAttributes.size(); ++at) {
    const tRow& row = kAttributes[at];
    // The rows are already sorted by ID, so comparing neighbours finds every repetition. With two
    // rows of one ID, findAttribute would only ever reach the first.
    if (at > 0 && kAttributes[at - 1].number == row.number) return false;
    // The text must be ASCII because widen turns each byte into one UTF-16 unit without decoding.
    if (row.text.empty() || !isAscii(row.text) || row.type > kAttributeTypeLast) return false;
    if (row.count != kSingleValued && row.count != kPossiblyMultiValued) return false;
    if (row.enumeration != kNoEnumerationName && !isEnumeration(row.enumeration)) return false;
  }
  // Sorted, a repeated name lies beside its twin, which keeps the check within the compiler's limits.
  std::array<std::string_view, kAttributes.size()> texts{};
  // The names are copied out to be sorted, since kAttributes itself has to stay in order of ID.
  std::ranges::transform(kAttributes, texts.begin(), &tRow::text);
  std::sort(texts.begin(), texts.end(), lessIgnoringCase);
  for (std::size_t at = 1; at < texts.size(); ++at)
    if (equalIgnoringCase(texts[at - 1], texts[at])) return false;
  return true;
}
static_assert(attributesAreSound(), "an attribute row repeats an ID or a name, or names no enumeration");

// A linear search, as the table is ordered by ID and not by constant. It serves the build-time
// check and the filling of the name index.
constexpr const tRow* findByConstant(std::string_view constant) {
  for (const tRow& row : kAttributes)
    if (row.constant == constant) return &row;
  return nullptr;
}

// Guarantees that each former name leads to a row, so the name index never stores a null pointer
// for one. A former name equal to a current one would be lost, because the index keeps the entry
// inserted first.
constexpr bool formerNamesAreSound() {
  for (const tFormerName& former : kFormerNames) {
    if (!findByConstant(former.constant)) return false;
    for (const tRow& row : kAttributes)
      if (equalIgnoringCase(row.text, former.name)) return false;
  }
  return true;
}
static_assert(formerNamesAreSound(), "a former name names no row, or is a name in use");

// Searches the values of all enumerations together. For the constants in kFormerValueTexts the
// result is never null, as the check below proves, and getEnumValueForString dereferences it on
// that ground.
constexpr const tRow* findValueByConstant(std::string_view constant) {
  for (const tRow& row : kValues)
    if (row.constant == constant) return &row;
  return nullptr;
}

constexpr bool formerValueTextsAreSound() {
  for (const tFormerName& former : kFormerValueTexts) {
    const tRow* value = findValueByConstant(former.constant);
    if (!value) return false;
    // A clash counts only within the same enumeration. Another enumeration may use the same text,
    // because texts are looked up per attribute.
    for (const tRow& row : kValues)
      if (row.enumeration == value->enumeration && equalIgnoringCase(row.text, former.name)) return false;
  }
  return true;
}
static_assert(formerValueTextsAreSound(), "a former value text names no row, or is a text in use");

constexpr bool enumerationsAreSound() {
  for (std::size_t at = 0; at < kEnumerations.size(); ++at) {
    if (kEnumerations[at].number == static_cast<std::int32_t>(kNoEnumeration)) return false;
    // Every pair is compared because the enumerations are sorted by name, so two with the same
    // number need not be neighbours.
    for (std::size_t other = 0; other < at; ++other)
      if (kEnumerations[other].number == kEnumerations[at].number) return false;
  }
  for (std::size_t at = 0; at < kValues.size(); ++at) {
    const tRow& row = kValues[at];
    if (!isEnumeration(row.enumeration) || row.text.empty() || !isAscii(row.text)) return false;
    // Here neighbours suffice, as the values are sorted by enumeration and then by number. The
    // texts follow no such order and need the pairwise loop below.
    if (at > 0 && kValues[at - 1].enumeration == row.enumeration && kValues[at - 1].number == row.number)
      return false;
    for (std::size_t other = 0; other < at; ++other)
      if (kValues[other].enumeration == row.enumeration && equalIgnoringCase(kValues[other].text, row.text))
        return false;
  }
  return true;
}
static_assert(enumerationsAreSound(),
              "an enumeration row repeats a number or a text, or names no enumeration");

// Only negative codes count as errors, so a positive code does not stop a call. A null pointer
// means that the caller wants no status, and is treated as no error.
bool holdsError(const std::int32_t* status) { return status && *status < 0; }
void merge(std::int32_t* status, std::int32_t code) {
  if (status) mergeCode(*status, code);
}

/// False, with -50150, for a table other than the one there is.
bool isKnownTable(std::uint32_t table, std::int32_t* status) {
  if (table == kAttributeStringTable) return true;
  merge(status, kErrorInvalidArgument);
  return false;
}

// Copies each byte into one UTF-16 unit, which is correct for ASCII only; attribute names and
// value texts are checked for that at build time.
std::u16string widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The search lands on the first ID not below the one asked for, so the hit must be compared again:
// with IDs 10 and 20, asking for 15 lands on 20 and gives null.
const tRow* findAttribute(std::int32_t id) {
  auto found = std::ranges::lower_bound(kAttributes, id, {}, &tRow::number);
  return found != kAttributes.end() && found->number == id ? &*found : nullptr;
}

// Gives null both for an unknown ID and for an attribute outside the group, so callers cannot tell
// the two apart and report them alike.
const tRow* findAttributeInGroup(std::int32_t id, tAttributeGroup group) {
  const tRow* row = findAttribute(id);
  return row && isInGroup(row->groups, group) ? row : nullptr;
}

/// The values of the attribute's enumeration, in order of value.
std::span<const tRow> valuesOf(const tRow& attribute) {
  // Works only because kValues is sorted by enumeration first, which makes the matching rows one
  // contiguous block. An enumeration without value rows gives an empty span.
  auto values = std::ranges::equal_range(kValues, attribute.enumeration, {}, &tRow::enumeration);
  return std::span<const tRow>(values.begin(), values.end());
}

bool isOpenEnumeration(const tRow& attribute) {
  return std::ranges::any_of(
      kEnumerations, [&](const tRow& row) { return row.open && row.constant == attribute.enumeration; });
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::compare(a.data(), a.data() + a.size(), b.data(),
                                                                     b.data() + b.size()) == 0;
}

/// The attributes by name, built on the first look-up by name and dropped by clearCaches.
class tNameIndex {
 public:
  // The lock covers the building as well as the search, so two threads cannot both fill the index
  // and clear cannot drop it halfway. The returned pointer leads into kAttributes and not into the
  // index, and so stays valid after clear.
  const tRow* find(const std::u16string& name) {
    std::lock_guard hold(_lock);
    if (!_index) {
      _index.emplace();
      for (const tRow& row : kAttributes) _index->emplace(widen(row.text), &row);
      for (const tFormerName& former : kFormerNames)
        _index->emplace(widen(former.name), findByConstant(former.constant));
    }
    auto found = _index->find(nQWKVRS100::tCaseInsensitiveWString(name));
    return found != _index->end() ? found->second : nullptr;
  }

  void clear() {
    std::lock_guard hold(_lock);
    _index.reset();
  }

 private:
  std::mutex _lock;
  // Empty means not built yet, which is also the state that clear restores. It is touched only
  // while _lock is held.
  std::optional<std::unordered_map<nQWKVRS100::tCaseInsensitiveWString, const tRow*>> _index;
};

/// Never destroyed, so that a caller may still clear the caches while the process exits.
tNameIndex& nameIndex() {
  // The language guarantees that a function-local static is initialised once, even if several
  // threads arrive here first at the same time.
  static tNameIndex& index = *new tNameIndex;
  return index;
}

/// The value of a text that is a whole decimal number, with an optional sign, in the signed 32-bit range.
std::optional<std::int32_t> decimalNumber(std::u16string_view text) {
  std::string digits;
  for (char16_t unit : text) {
    // Must come before the narrowing: U+0131 cut down to one byte would be 0x31, the digit 1, and
    // a foreign letter would pass as a number.
    if (unit > 0x7F) return std::nullopt;
    digits += static_cast<char>(unit);
  }
  std::int32_t value = 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole text has to be used up. "12a" stops at the letter and is refused, "2147483648" is
  // out of range, and "+" leaves nothing to read. Leading spaces fail too, since std::from_chars
  // does not skip them.
  if (first == last || error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

extern "C" {

std::uint32_t getAttributeStringTable(std::int32_t* status) {
  return holdsError(status) ? 0 : static_cast<std::uint32_t>(kAttributes.size());
}

// Searches by ID without a group, so an unknown ID is the only way to get the error about the
// group here. On failure the caller's string is left unchanged.
void getAttributeNameForID(std::int32_t attributeID, std::uint32_t table, std::uint32_t, std::uint32_t,
                           std::u16string& name, std::int32_t* status) {
  if (holdsError(status) || !isKnownTable(table, status)) return;
  const tRow* row = findAttribute(attributeID);
  if (!row) return merge(status, kErrorAttributeNotInGroup);
  name = widen(row->text);
}

// Accepts former names as well as current ones, so turning a former name into an ID and back
// yields the current name. A known name outside the group gives the same error as an unknown one,
// and attributeID is then left alone.
void getAttributeIDForName(const std::u16string& name, std::uint32_t group, std::uint32_t table,
                           std::uint32_t, std::uint32_t, std::int32_t& attributeID, std::int32_t* status) {
  if (holdsError(status) || !isKnownTable(table, status)) return;
  const tRow* row = nameIndex().find(name);
  if (!row || !isInGroup(row->groups, group)) return merge(status, kErrorUnknownAttributeName);
  attributeID = row->number;
}

std::uint32_t getAttributeTypeForID(std::int32_t attributeID, std::uint32_t group, std::int32_t* status) {
  if (holdsError(status)) return kAttributeTypeNone;
  const tRow* row = findAttributeInGroup(attributeID, group);
  // The comma operator records the error first and then supplies the return value, as merge itself
  // returns nothing.
  if (!row) return merge(status, kErrorAttributeNotInGroup), kAttributeTypeNone;
  return row->type;
}

std::uint32_t isAttributePossiblyAMultiAttribute(std::int32_t attributeID, std::uint32_t group,
                                                 std::int32_t* status) {
  if (holdsError(status)) return 0;
  const tRow* row = findAttributeInGroup(attributeID, group);
  if (!row) return merge(status, kErrorAttributeNotInGroup), 0;
  return row->count == kPossiblyMultiValued ? 1 : 0;
}

std::uint32_t isDaqAttributeName(std::uint32_t table, const std::u16string& name, std::uint32_t,
                                 std::uint32_t, std::int32_t* status) {
  if (holdsError(status) || !isKnownTable(table, status)) return 0;
  return nameIndex().find(name) ? 1 : 0;
}

// A yes-or-no question: an unknown ID or an attribute outside the group answers 0 and leaves the
// status alone, unlike getAttributeTypeForID, which reports an error for both.
std::uint32_t isAttributeEnum(std::uint32_t table, std::int32_t attributeID, std::uint32_t,
                              std::uint32_t group, std::int32_t* status) {
  if (holdsError(status) || !isKnownTable(table, status)) return 0;
  const tRow* row = findAttributeInGroup(attributeID, group);
  return row && row->enumeration != kNoEnumerationName ? 1 : 0;
}

// Returns 1 only if text was written. An unknown attribute, or an unlisted value of a closed
// enumeration, returns 0 without an error, so the caller must check the result and not just the
// status.
std::uint32_t getEnumStringForValue(std::uint32_t table, std::int32_t attributeID, std::uint32_t,
                                    std::int32_t value, std::u16string& text, std::int32_t* status) {
  if (holdsError(status) || !isKnownTable(table, status)) return 0;
  const tRow* row = findAttribute(attributeID);
  if (!row) return 0;
  std::span<const tRow> values = valuesOf(*row);
  auto found = std::ranges::lower_bound(values, value, {}, &tRow::number);
  if (found != values.end() && found->number == value) {
    text = widen(found->text);
    return 1;
  }
  // A value that a device added to an open enumeration is written as its number.
  if (!isOpenEnumeration(*row)) return 0;
  // An unlisted value 12345 becomes "12345", which getEnumValueForString turns back into 12345 for
  // the same open enumeration.
  const std::string digits = std::to_string(value);
  text = widen(digits);
  return 1;
}

// Tries the current texts, then the former texts, then a plain number, and takes the first match.
// If all three fail it reports kErrorNotAnEnumerationText and leaves value unchanged.
std::uint32_t getEnumValueForString(std::uint32_t table, std::int32_t attributeID, std::uint32_t,
                                    const std::u16string& text, std::int32_t& value, std::int32_t* status) {
  if (holdsError(status) || !isKnownTable(table, status)) return 0;
  const tRow* row = findAttribute(attributeID);
  if (row) {
    for (const tRow& each : valuesOf(*row)) {
      if (!equalIgnoringCase(widen(each.text), text)) continue;
      value = each.number;
      return 1;
    }
    for (const tFormerName& former : kFormerValueTexts) {
      const tRow* each = findValueByConstant(former.constant);
      // A former text counts only for attributes of the enumeration its value belongs to:
      // "FullBridge10183" gives the number of kFullBridgeI there and is passed over elsewhere.
      if (each->enumeration != row->enumeration || !equalIgnoringCase(widen(former.name), text)) continue;
      value = each->number;
      return 1;
    }
  }
  // Files written before the attribute had value names hold the number itself. Only a number that names
  // a value is taken, or any number of an open enumeration: any other could be read but never written back.
  if (const std::optional<std::int32_t> number = decimalNumber(text)) {
    const std::span<const tRow> values = row ? valuesOf(*row) : std::span<const tRow>{};
    const auto found = std::ranges::lower_bound(values, *number, {}, &tRow::number);
    // With no values to compare against, as for an unknown ID, any number is taken. Testing for
    // the empty span and for the end of the search also keeps found from being dereferenced where
    // it points at nothing.
    if (values.empty() || (row && isOpenEnumeration(*row)) ||
        (found != values.end() && found->number == *number)) {
      value = *number;
      return 1;
    }
  }
  merge(status, kErrorNotAnEnumerationText);
  return 0;
}

std::uint32_t getEnumValuesForAttribute(std::uint32_t table, std::int32_t attributeID,
                                        std::vector<std::int32_t>& values, std::int32_t* status) {
  // Cleared before the status is examined, so a call that returns early leaves an empty list and
  // not the values of an earlier call. Otherwise the numbers come in ascending order.
  values.clear();
  if (holdsError(status) || !isKnownTable(table, status)) return 0;
  const tRow* row = findAttribute(attributeID);
  if (!row || row->enumeration == kNoEnumerationName) return 0;
  for (const tRow& each : valuesOf(*row)) values.push_back(each.number);
  return static_cast<std::uint32_t>(values.size());
}

// Drops the name index only; the next look-up by name builds it again. While the status holds an
// error the index is kept.
void clearCaches(std::int32_t* status) {
  if (holdsError(status)) return;
  nameIndex().clear();
}

}  // extern "C"

// The entry points keep the shapes that callers find them by.
static_assert(std::is_same_v<decltype(&getAttributeStringTable), tGetAttributeStringTable>);
// A name with C linkage carries no parameter types, so linking alone would accept a changed
// signature. Comparing the whole function type turns any change of return type, parameter or
// reference into a build error.
static_assert(std::is_same_v<decltype(&getAttributeNameForID), tGetAttributeNameForID>);
static_assert(std::is_same_v<decltype(&getAttributeIDForName), tGetAttributeIDForName>);
static_assert(std::is_same_v<decltype(&getAttributeTypeForID), tGetAttributeTypeForID>);
static_assert(
    std::is_same_v<decltype(&isAttributePossiblyAMultiAttribute), tIsAttributePossiblyAMultiAttribute>);
static_assert(std::is_same_v<decltype(&isDaqAttributeName), tIsDaqAttributeName>);
static_assert(std::is_same_v<decltype(&isAttributeEnum), tIsAttributeEnum>);
static_assert(std::is_same_v<decltype(&getEnumStringForValue), tGetEnumStringForValue>);
static_assert(std::is_same_v<decltype(&getEnumValueForString), tGetEnumValueForString>);
static_assert(std::is_same_v<decltype(&getEnumValuesForAttribute), tGetEnumValuesForAttribute>);
static_assert(std::is_same_v<decltype(&clearCaches), tClearCaches>);
