/*
 * Runs ranges over tables of values: a flyweight record holds the limits, tRangeFactory picks the
 * shared range for the record's type, and that range changes the value in place or puts an error
 * in the status. The helper coerced turns this into an optional, so a table row can state either
 * the resulting value or a refusal. The helper itemsOf flattens the error's description into short
 * texts, which lets a test compare the report items and their order in one step. The later tests
 * call the range interfaces and their inner steps directly, for vectors, statuses that already
 * hold an error, instance identity and allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qwmarlet/raise.h"
#include "qwmel/ranges/tRangeFactory.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/allocations.h"

namespace {

using namespace nQWMEL200;
using nQWSDX100::tEnumPropertyReportable;
using nQWSDX100::tIntrinsicTypeReportable;
using nQWSDX100::tPropertyIDReportable;
using nQWSDX100::tStatus2Description;

// In decimal this is 4660, the number in the expected texts "id:4660" and "enum4660".
constexpr tAttributeID kID = 0x1234;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint64_t kU64Max = ~std::uint64_t{0};

/// A value that comes back, or none when the range refuses it.
template <class T>
using tOutcome = std::optional<T>;

template <class T>
std::string text(const T& value) {
  std::ostringstream out;
  // Seventeen significant digits tell any two different doubles apart, while a value such as 2.5
  // still prints as "2.5".
  out.precision(17);
  if constexpr (std::is_same_v<T, std::u16string>) {
    // Each 16-bit unit is narrowed to one char, so the text is faithful for ASCII only, which is
    // all that the names in these tests use.
    out << std::string(value.begin(), value.end());
  } else {
    out << value;
  }
  return out.str();
}

// An empty list still gives its kind and the colon, as in "i32:", so an empty item differs from a
// missing one.
template <class T>
std::string listText(const char* kind, const std::vector<T>& values) {
  std::string result = std::string(kind) + ":";
  for (std::size_t index = 0; index < values.size(); ++index)
    result += (index ? "," : "") + text(values[index]);
  return result;
}

/// The items of a status's description, one text each: "usage kind:values".
std::vector<std::string> itemsOf(const tStatus2& status) {
  const auto* description = nQWOBK100::classCast<tStatus2Description>(
      static_cast<const nQWOBK100::tObject*>(status.getDescription()));
  // The marker makes a comparison fail with a readable text when there is no description of this
  // class, rather than reading through a null pointer.
  if (!description) return {"no description"};
  std::vector<std::string> items;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index) {
    std::string item = std::to_string(description->getUsageTypeAtIndex(index)) + " ";
    // The type of an item isn't known beforehand, so each lookup asks for one type and a null
    // result moves on to the next. A type outside this chain shows up as "?".
    if (auto* id = description->getReportableAtIndex<tPropertyIDReportable>(index)) {
      item += "id:" + std::to_string(id->attributeID);
    } else if (auto* values = description->getReportableAtIndex<tEnumPropertyReportable>(index)) {
      // The attribute number becomes part of the kind, as in "enum4660:1,2". The temporary string
      // behind c_str() lives until the whole statement ends, so listText can still read it.
      item += listText(("enum" + std::to_string(values->attributeID)).c_str(), values->values);
    } else if (auto* i32 = description->getReportableAtIndex<tIntrinsicTypeReportable<std::int32_t>>(index)) {
      item += listText("i32", i32->values);
    } else if (auto* u32 =
                   description->getReportableAtIndex<tIntrinsicTypeReportable<std::uint32_t>>(index)) {
      item += listText("u32", u32->values);
    } else if (auto* i64 = description->getReportableAtIndex<tIntrinsicTypeReportable<std::int64_t>>(index)) {
      item += listText("i64", i64->values);
    } else if (auto* u64 =
                   description->getReportableAtIndex<tIntrinsicTypeReportable<std::uint64_t>>(index)) {
      item += listText("u64", u64->values);
    } else if (auto* f64 = description->getReportableAtIndex<tIntrinsicTypeReportable<double>>(index)) {
      item += listText("f64", f64->values);
    } else if (auto* ws =
                   description->getReportableAtIndex<tIntrinsicTypeReportable<std::u16string>>(index)) {
      item += listText("ws", ws->values);
    } else {
      item += "?";
    }
    items.push_back(item);
  }
  return items;
}

/// Coerces one value through the shared range for `record`; the outcome is the value that comes back,
/// or none with -200077 in the status and the value as passed.
template <class Record, class T>
tOutcome<T> coerced(const Record& record, T value, tStatus2& status) {
  // The range writes into value, so a copy is needed to show that a refusal left it alone.
  const T passed = value;
  // The record serves twice: its type selects the instance, and its address hands over the limits.
  // One instance serves different records, so the limits have to travel with each call.
  tRangeFactory::getRangeInstancePtr(record, status)->coerce(value, kID, &record, status);
  // The caller's status must come in with code 0, because a code left from an earlier call would
  // be read as a refusal of this value.
  if (status.code == 0) return value;
  EXPECT_EQ(status.code, -200077);
  if constexpr (std::is_floating_point_v<T>) {
    // NaN is unequal to itself, so a refused NaN needs its own test to count as unchanged.
    EXPECT_TRUE(value == passed || (std::isnan(value) && std::isnan(passed)));
  } else {
    EXPECT_EQ(value, passed) << "a refused value comes back as passed";
  }
  return std::nullopt;
}

// For callers that need only the outcome: a fresh status for each call keeps one refusal from
// affecting the next row.
template <class Record, class T>
tOutcome<T> coerced(const Record& record, T value) {
  tStatus2 status;
  return coerced(record, value, status);
}

// Boundary 1 lifts a value below the minimum, 2 lowers one above the maximum, 3 does both, and 0
// and 4 do neither. With limits 0 and 10, the value -5 becomes 0 under 1 but is refused under 2.
TEST(ContinuousRange, AcceptsTheSpanAndPullsOutsideValuesAsAllowed) {
  const struct {
    std::uint32_t boundary;
    std::int32_t value;
    tOutcome<std::int32_t> expected;
  } cases[] = {
      {0, 0, 0},
      {0, 10, 10},
      {0, 5, 5},
      {0, -1, std::nullopt},
      {0, 11, std::nullopt},
      {1, -5, 0},
      {1, 11, std::nullopt},
      {2, 11, 10},
      {2, -5, std::nullopt},
      {3, -5, 0},
      {3, 11, 10},
      {4, -5, std::nullopt},
      {4, 11, std::nullopt},
  };
  for (const auto& [boundary, value, expected] : cases) {
    EXPECT_EQ(coerced(tContinuousRangeFlyweight<std::int32_t>{0, 10, 0, boundary}, value), expected)
        << value << " with boundary coercion " << boundary;
  }
  // An unsigned value is never taken for a negative one.
  EXPECT_EQ(coerced(tContinuousRangeFlyweight<std::uint32_t>{5, 9, 0, 2}, 4294967295u), 9u);
  // Boundary 1 helps only values below the minimum. Read as signed, these 64 set bits would be -1
  // and would be lifted to 5; as the largest unsigned value they lie above 9 and are refused.
  EXPECT_EQ(coerced(tContinuousRangeFlyweight<std::uint64_t>{5, 9, 0, 1}, ~std::uint64_t{0}), std::nullopt);
  EXPECT_EQ(coerced(tContinuousRangeFlyweight<std::int64_t>{-5, 9, 0, 1}, std::int64_t{-6}), -5);
}

// With 3 digits a value may miss a limit by about 0.001 and is then rounded. So 0.9991 passes the
// minimum 1.0 and comes back as 0.999, slightly below the limit, while 0.998 is refused unless the
// boundary lifts it. With 0 digits the limits are exact and nothing is rounded. NaN is refused
// even where both boundaries coerce.
TEST(ContinuousRange, ComparesDoublesWithinDigitsAndRoundsToThem) {
  const struct {
    std::uint32_t digits, boundary;
    double value;
    tOutcome<double> expected;
  } cases[] = {
      {3, 0, 0.9996, 1.0},
      {3, 0, 0.9991, 0.999},
      {3, 0, 0.998, std::nullopt},
      {3, 1, 0.998, 1.0},
      {3, 0, 1.23456, 1.235},
      {0, 0, 1.23456, 1.23456},
      {0, 0, 0.9999999, std::nullopt},
      {3, 3, kNaN, std::nullopt},
      {3, 2, 2.5, 2.0},
  };
  for (const auto& [digits, boundary, value, expected] : cases) {
    EXPECT_EQ(coerced(tContinuousRangeFlyweight<double>{1.0, 2.0, digits, boundary}, value), expected)
        << value << " with digits " << digits;
  }
}

TEST(ContinuousRange, RefusalNamesTheAttributeValueAndLimits) {
  tStatus2 status;
  EXPECT_EQ(coerced(tContinuousRangeFlyweight<std::int32_t>{0, 10, 0, 0}, 11, status), std::nullopt);
  // The items come in a fixed order: attribute, refused value, upper limit, lower limit.
  EXPECT_EQ(itemsOf(status),
            (std::vector<std::string>{"43 id:4660", "36 i32:11", "115 i32:10", "116 i32:0"}));
  EXPECT_NE(std::string(status.getFile()).find("tRange"), std::string::npos);

  tStatus2 doubles;
  // The returned outcome is dropped here because the helper itself checks the code; only the
  // description matters, where NaN prints as "nan".
  coerced(tContinuousRangeFlyweight<double>{1.0, 2.0, 0, 0}, kNaN, doubles);
  EXPECT_EQ(itemsOf(doubles),
            (std::vector<std::string>{"43 id:4660", "36 f64:nan", "115 f64:2", "116 f64:1"}));
}

// Mode 0 accepts exact multiples only, 1 goes down, 2 goes up and 3 takes the nearer, with a tie
// going down: 35 becomes 30. Down means towards negative infinity, so -34 becomes -40. Multiples
// count from zero and not from the minimum: in 1 to 9 with step 4, the value 2 goes up to 4, not
// to 5. The span is checked before the step, so 101 is refused by mode 3 unless the boundary pulls
// it to 100.
TEST(IntervalRange, CoercesIntegersOntoNeighbouringMultiples) {
  const struct {
    std::int32_t minimum, maximum, interval;
    std::uint32_t mode, boundary;
    std::int32_t value;
    tOutcome<std::int32_t> expected;
  } cases[] = {
      {0, 100, 10, 0, 0, 30, 30},
      {0, 100, 10, 1, 0, 34, 30},
      {0, 100, 10, 2, 0, 34, 40},
      {0, 100, 10, 3, 0, 34, 30},
      {0, 100, 10, 0, 0, 34, std::nullopt},
      {0, 100, 10, 3, 0, 35, 30},
      {0, 100, 10, 3, 0, 36, 40},
      {0, 100, 10, 3, 0, 101, std::nullopt},
      {0, 100, 10, 3, 2, 101, 100},
      {0, 100, 10, 3, 0, -1, std::nullopt},
      {0, 100, 10, 3, 1, -1, 0},
      {-100, 100, 10, 1, 0, -34, -40},
      {-100, 100, 10, 2, 0, -34, -30},
      {-100, 100, 10, 3, 0, -34, -30},
      {-100, 100, 10, 1, 0, -4, -10},
      {-100, 100, 10, 2, 0, -4, 0},
      // A multiple outside the span is never chosen; the nearest mode takes the other one.
      {1, 9, 4, 1, 0, 2, std::nullopt},
      {1, 9, 4, 2, 0, 2, 4},
      {1, 9, 4, 3, 0, 2, 4},
      {1, 9, 4, 3, 0, 7, 8},
      {1, 7, 4, 3, 0, 7, 4},
      {1, 3, 4, 3, 0, 2, std::nullopt},
      // Nor one that the type cannot hold.
      {-2147483647 - 1, 2147483647, 2000000000, 3, 0, 2100000000, 2000000000},
      {-2147483647 - 1, 2147483647, 2000000000, 2, 0, 2100000000, std::nullopt},
      {-2147483647 - 1, 2147483647, 2000000000, 3, 0, -2100000000, -2000000000},
      {-2147483647 - 1, 2147483647, -1, 0, 0, -2147483647 - 1, -2147483647 - 1},
      // A step of zero allows every value of the span.
      {0, 100, 0, 0, 0, 37, 37},
      {0, 100, 0, 0, 0, 101, std::nullopt},
  };
  // The row with step -1 and the smallest 32-bit value matters because the plain remainder of
  // those two overflows in C++; here the value must simply count as a multiple.
  for (const auto& [minimum, maximum, interval, mode, boundary, value, expected] : cases) {
    // The fourth field, 0 here, is the number of digits, which only matters for doubles.
    const tIntervalRangeFlyweight<std::int32_t> record{minimum, maximum, interval, 0, mode, boundary};
    EXPECT_EQ(coerced(record, value), expected)
        << value << " in [" << minimum << ", " << maximum << "] step " << interval << " mode " << mode;
    // The same rows must give the same results in 64 bits. There 4000000000, the multiple above
    // 2100000000, would fit the type, but it still lies outside the span.
    EXPECT_EQ(coerced(tIntervalRangeFlyweight<std::int64_t>{minimum, maximum, interval, 0, mode, boundary},
                      std::int64_t{value}),
              expected)
        << value << " as 64 bits";
  }
  const std::uint32_t top = 4294967295u;
  // The multiple above would be 4294967296, one past what 32 bits hold, so nearest has to settle
  // for the lower one although it is far away.
  EXPECT_EQ(coerced(tIntervalRangeFlyweight<std::uint32_t>{0, top, 2147483648u, 0, kCoerceNearest, 0}, top),
            2147483648u);
  EXPECT_EQ(coerced(tIntervalRangeFlyweight<std::uint32_t>{0, top, 10, 0, kCoerceDown, 0}, top), 4294967290u);
  // The largest 64-bit value ends in 5 and the next multiple of 10 lies beyond the type. Going up
  // therefore has no target, and a wrapped result would be a small, wrong number.
  EXPECT_EQ(coerced(tIntervalRangeFlyweight<std::uint64_t>{0, kU64Max, 10, 0, kCoerceUp, 0}, kU64Max),
            std::nullopt);
}

TEST(IntervalRange, CoercesDoublesOntoNeighbouringMultiples) {
  // The comparisons below are exact, and this product differs from the literal 0.3 in its last
  // bits, so the expected multiple has to be computed in the same way.
  const double threeTenths = 3 * 0.1;  // 0.30000000000000004
  const struct {
    std::uint32_t digits, mode;
    double value;
    tOutcome<double> expected;
  } cases[] = {
      {3, 0, 0.30000001, threeTenths},
      {3, 0, 0.0000001, 0.0000001},
      {3, 0, 0.2999999, threeTenths},
      {3, 1, 0.2999999, threeTenths},
      {3, 2, 0.2999999, threeTenths},
      {3, 3, 0.2999999, threeTenths},
      {3, 1, 0.3, threeTenths},
      {3, 1, 0.25, 0.2},
      {3, 2, 0.25, threeTenths},
      {3, 3, 0.25, 0.2},
      {3, 0, 0.25, std::nullopt},
      {3, 1, -0.04, std::nullopt},
      {3, 2, 0.96, 1.0},
      {3, 1, kNaN, std::nullopt},
      {0, 1, 1.0000001, std::nullopt},
  };
  // With 3 digits, 0.2999999 counts as already on the multiple 0.3, so even mode 1 gives that and
  // not 0.2. The value 0.0000001 is accepted as close to zero but comes back as it was.
  for (const auto& [digits, mode, value, expected] : cases) {
    EXPECT_EQ(coerced(tIntervalRangeFlyweight<double>{0.0, 1.0, 0.1, digits, mode, 0}, value), expected)
        << value << " mode " << mode;
  }
  EXPECT_EQ(coerced(tIntervalRangeFlyweight<double>{-1.0, 1.0, 0.1, 3, 1, 0}, -0.04), -0.1);
  // Zero and negative zero compare equal, so the sign of this zero is left open.
  EXPECT_EQ(coerced(tIntervalRangeFlyweight<double>{-1.0, 1.0, 0.1, 3, 2, 0}, -0.04), 0.0);
  // A step of zero allows the whole span, and -0.04 has fewer than 3 decimals, so rounding leaves
  // it alone too.
  EXPECT_EQ(coerced(tIntervalRangeFlyweight<double>{-1.0, 1.0, 0.0, 3, 2, 0}, -0.04), -0.04);
}

TEST(IntervalRange, RefusalCarriesTheStepAndAnUnknownModeRaisesItsOwnError) {
  tStatus2 status;
  coerced(tIntervalRangeFlyweight<std::uint64_t>{0, 100, 10, 0, 0, 0}, std::uint64_t{34}, status);
  EXPECT_EQ(itemsOf(status),
            (std::vector<std::string>{"43 id:4660", "36 u64:34", "115 u64:100", "116 u64:0", "427 u64:10"}));

  // The value 34 is no multiple of 10, so the range has to consult the mode, and 5 is none that it
  // knows.
  const tIntervalRangeFlyweight<std::int32_t> unknownMode{0, 100, 10, 0, 5, 0};
  std::int32_t value = 34;
  tStatus2 unknown;
  // The range is called directly because coerced expects -200077 for any failure, and this one has
  // another code.
  tRangeFactory::getRangeInstancePtr(unknownMode, unknown)->coerce(value, kID, &unknownMode, unknown);
  EXPECT_EQ(unknown.code, -229650);
  EXPECT_EQ(unknown.getDescription(), nullptr);
  EXPECT_EQ(value, 34);
}

// Values between two entries follow the mode, with ties going to the lower entry: 3 between 2 and
// 4 becomes 2. Values outside the list follow the boundary alone, so 9 is refused under boundary 1
// even in the nearest mode. An empty list refuses whatever the settings are.
TEST(DiscreteRange, AcceptsEntriesAndCoercesBetweenThem) {
  const std::int32_t ascending[] = {1, 2, 4};
  // The first entry acts as the lower end even when it isn't the smallest. With boundary 1 the
  // value 1 counts as below 5 and becomes 5, although 1 is in the list; with boundary 0 it is
  // found and kept.
  const std::int32_t unsorted[] = {5, 1, 3};
  const std::int32_t one[] = {7};
  // From 1900000000 the far entry is 3900000000 away, more than a signed 32-bit number holds.
  // Wrapped, that distance would be negative and beat the true nearest, which is 100000000 away.
  const std::int32_t farApart[] = {-2000000000, 2000000000};
  const struct {
    std::span<const std::int32_t> list;
    std::uint32_t mode, boundary;
    std::int32_t value;
    tOutcome<std::int32_t> expected;
  } cases[] = {
      {ascending, 3, 0, 3, 2},
      {ascending, 1, 0, 3, 2},
      {ascending, 2, 0, 3, 4},
      {ascending, 0, 0, 3, std::nullopt},
      {ascending, 0, 0, 4, 4},
      {ascending, 3, 2, 0, std::nullopt},
      {ascending, 3, 1, 0, 1},
      {ascending, 3, 1, 9, std::nullopt},
      {ascending, 3, 2, 9, 4},
      {unsorted, 0, 1, 1, 5},
      {unsorted, 0, 0, 1, 1},
      {unsorted, 3, 0, 2, 1},
      {one, 0, 3, -100, 7},
      {one, 0, 3, 100, 7},
      {one, 0, 0, 8, std::nullopt},
      {{}, 3, 3, 1, std::nullopt},
      // Distances compare without overflow, so the nearer neighbour wins.
      {farApart, 3, 0, 1900000000, 2000000000},
      {farApart, 3, 0, -1900000000, -2000000000},
  };
  for (const auto& [list, mode, boundary, value, expected] : cases) {
    // The record keeps a pointer to the entries and not a copy, so the arrays above must outlive
    // it. The empty row gives a null pointer with count 0.
    const tDiscreteRangeFlyweight<std::int32_t> record{list.data(), static_cast<std::uint32_t>(list.size()),
                                                       0, mode, boundary};
    EXPECT_EQ(coerced(record, value), expected) << value << " mode " << mode << " boundary " << boundary;
  }
}

TEST(DiscreteRange, DoublesSnapOntoEntriesWithinDigits) {
  const double ascending[] = {1.0, 2.0, 4.0};
  const double one[] = {1.0};
  const struct {
    std::span<const double> list;
    std::uint32_t digits, mode, boundary;
    double value;
    tOutcome<double> expected;
  } cases[] = {
      {one, 3, 0, 0, 0.9999999, 1.0},     {one, 0, 0, 0, 0.9999999, std::nullopt},
      {one, 3, 0, 3, kNaN, std::nullopt}, {one, 3, 0, 3, 5.0, 1.0},
      {ascending, 0, 3, 0, 3.5, 4.0},     {ascending, 0, 3, 0, 3.0, 2.0},
      {ascending, 3, 0, 0, 2.0004, 2.0},  {ascending, 3, 1, 0, 0.9996, 1.0},
  };
  // A value within the digits of an entry becomes that entry exactly. This is why 0.9996 gives 1.0
  // with boundary 0, although it lies below the first entry. NaN is refused where 5.0 is pulled to
  // the only entry.
  for (const auto& [list, digits, mode, boundary, value, expected] : cases) {
    const tDiscreteRangeFlyweight<double> record{list.data(), static_cast<std::uint32_t>(list.size()), digits,
                                                 mode, boundary};
    EXPECT_EQ(coerced(record, value), expected) << value;
  }
}

TEST(DiscreteRange, NamesMatchIgnoringCaseAndKeepTheirSpelling) {
  const char16_t* names[] = {u"Off", u"Rising"};
  // Mode and boundary are both 3, which would pull a number onto an entry, yet a name that isn't
  // listed is still refused below.
  const tDiscreteRangeFlyweight<const char16_t*> record{names, 2, 0, 3, 3};
  // The match ignores case, but the caller's own spelling comes back and not the "Rising" of the
  // list.
  EXPECT_EQ(coerced(record, tCaseInsensitiveWString(u"rISING"))->str(), u"rISING");

  tStatus2 status;
  EXPECT_EQ(coerced(record, tCaseInsensitiveWString(u"Falling"), status), std::nullopt);
  EXPECT_EQ(itemsOf(status), (std::vector<std::string>{"43 id:4660", "36 ws:Falling", "19 ws:Off,Rising"}));

  // The record over texts that the caller may change reads the same.
  char16_t off[] = u"Off";
  char16_t* editable[] = {off};
  tDiscreteRangeFlyweight<char16_t*> editableRecord;
  editableRecord.values = editable;
  editableRecord.count = 1;
  EXPECT_EQ(coerced(editableRecord, tCaseInsensitiveWString(u"OFF"))->str(), u"OFF");
}

// The value and the list are judged separately: each goes out as an enumeration if it fits a
// signed 32-bit number, otherwise in its own type. One large entry such as 4000000000 moves its
// whole list to u32. The 64-bit values stay u64 even when they are small.
TEST(DiscreteRange, RefusalListsValuesAsEnumerationsWhereTheyFit) {
  const std::uint32_t small[] = {1, 2};
  const std::uint32_t large[] = {1, 4000000000u};
  const std::int32_t signedList[] = {-1, 2};
  const std::uint64_t wide[] = {1, 2};
  const auto refusal = [](const auto& record, auto value) {
    tStatus2 status;
    coerced(record, value, status);
    return itemsOf(status);
  };
  using tItems = std::vector<std::string>;
  EXPECT_EQ(refusal(tDiscreteRangeFlyweight<std::uint32_t>{small, 2, 0, 0, 0}, 3000000000u),
            (tItems{"43 id:4660", "36 u32:3000000000", "19 enum4660:1,2"}));
  EXPECT_EQ(refusal(tDiscreteRangeFlyweight<std::uint32_t>{large, 2, 0, 0, 0}, 3u),
            (tItems{"43 id:4660", "36 enum4660:3", "19 u32:1,4000000000"}));
  EXPECT_EQ(refusal(tDiscreteRangeFlyweight<std::int32_t>{signedList, 2, 0, 0, 0}, 5),
            (tItems{"43 id:4660", "36 enum4660:5", "19 enum4660:-1,2"}));
  EXPECT_EQ(refusal(tDiscreteRangeFlyweight<std::uint64_t>{wide, 2, 0, 0, 0}, std::uint64_t{5}),
            (tItems{"43 id:4660", "36 u64:5", "19 u64:1,2"}));
  // A list without entries still counts as fitting, so the item is an enumeration with no values.
  EXPECT_EQ(refusal(tDiscreteRangeFlyweight<std::int32_t>{nullptr, 0, 0, 0, 0}, 5),
            (tItems{"43 id:4660", "36 enum4660:5", "19 enum4660:"}));
}

// The first item differs from that of the other ranges, 185 in place of 43. The empty list keeps
// the range's own type, as in "19 i32:", even where the refused value goes out as an enumeration.
TEST(EmptyRange, RefusesEveryValueOfEveryType) {
  using tItems = std::vector<std::string>;
  const auto refusal = [](auto value) {
    tStatus2 status;
    // The parameter is taken by value, so decltype gives the plain number type that the record
    // needs.
    EXPECT_EQ(coerced(tEmptyRangeFlyweight<decltype(value)>{}, value, status), std::nullopt);
    return itemsOf(status);
  };
  EXPECT_EQ(refusal(std::int32_t{-3}), (tItems{"185 id:4660", "36 enum4660:-3", "19 i32:"}));
  EXPECT_EQ(refusal(std::uint32_t{7}), (tItems{"185 id:4660", "36 enum4660:7", "19 u32:"}));
  // This is one more than the largest signed 32-bit number, so it is the first value that stays
  // u32.
  EXPECT_EQ(refusal(std::uint32_t{2147483648u}), (tItems{"185 id:4660", "36 u32:2147483648", "19 u32:"}));
  EXPECT_EQ(refusal(std::int64_t{-3}), (tItems{"185 id:4660", "36 i64:-3", "19 i64:"}));
  EXPECT_EQ(refusal(std::uint64_t{3}), (tItems{"185 id:4660", "36 u64:3", "19 u64:"}));
  EXPECT_EQ(refusal(2.5), (tItems{"185 id:4660", "36 f64:2.5", "19 f64:"}));

  tStatus2 status;
  // Names need their own steps, since the record is over const char16_t* while the value is a
  // tCaseInsensitiveWString, and the lambda derives the one type from the other.
  const tEmptyRangeFlyweight<const char16_t*> names;
  EXPECT_EQ(coerced(names, tCaseInsensitiveWString(u"MixedCase"), status), std::nullopt);
  EXPECT_EQ(itemsOf(status), (tItems{"185 id:4660", "36 ws:MixedCase", "19 ws:"}));
}

TEST(Range, VectorsAreCoercedAllOrNothing) {
  const tIntervalRangeFlyweight<std::int32_t> record{0, 100, 10, 0, kCoerceDown, 0};
  tStatus2 unused;
  iRange<std::int32_t>* range = tIntervalRange<std::int32_t>::getInstancePtr(unused);

  std::vector<std::int32_t> accepted = {34, 50, 99};
  tStatus2 status;
  range->coerceVector(accepted, kID, &record, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(accepted, (std::vector<std::int32_t>{30, 50, 90}));

  // The first element could become 30, but 120 lies outside the span, so the whole vector must
  // come back as it was, with 120 as the reported value.
  std::vector<std::int32_t> refused = {34, 50, 120, 7};
  range->coerceVector(refused, kID, &record, status);
  EXPECT_EQ(status.code, -200077);
  EXPECT_EQ(refused, (std::vector<std::int32_t>{34, 50, 120, 7}));
  EXPECT_EQ(itemsOf(status)[1], "36 i32:120");

  // An empty range passes an empty list and refuses any other at its first element.
  const tEmptyRangeFlyweight<std::int32_t> empty;
  // The status still holds the refusal from above, and the factory must return the instance all
  // the same, as the calls below go through this pointer.
  iRange<std::int32_t>* none = tRangeFactory::getRangeInstancePtr(empty, status);
  std::vector<std::int32_t> nothing;
  tStatus2 clean;
  none->coerceVector(nothing, kID, &empty, clean);
  EXPECT_EQ(clean.code, 0);
  std::vector<std::int32_t> something = {4, 5};
  none->coerceVector(something, kID, &empty, clean);
  // The report names 4, the first element, which shows that the check stops there and doesn't go
  // on to 5.
  EXPECT_EQ(itemsOf(clean), (std::vector<std::string>{"185 id:4660", "36 enum4660:4", "19 i32:"}));
}

TEST(Range, RaisesItsErrorForTheDefaultValue) {
  const tContinuousRangeFlyweight<double> record{1.0, 2.0, 0, 0};
  tStatus2 unused;
  // The factory returns the narrower iRange, while raiseRangeError belongs to iRange2, hence the
  // downcast.
  auto* range = static_cast<iRange2<double>*>(tRangeFactory::getRangeInstancePtr(record, unused));
  tStatus2 error;
  tStatus2 status;
  // The call takes two statuses: the range error goes into the first, and the second tells whether
  // the call itself worked. No value is passed in, so the report shows the default 0.
  range->raiseRangeError(kID, &record, error, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(error.code, -200077);
  EXPECT_EQ(itemsOf(error), (std::vector<std::string>{"43 id:4660", "36 f64:0", "115 f64:2", "116 f64:1"}));

  tStatus2 held;
  nQWKVRF100::raise(held, -50150);
  // An error already in the target stays as it is, and no description is added to it.
  range->raiseRangeError(kID, &record, held, status);
  EXPECT_EQ(held.code, -50150);
  EXPECT_EQ(held.getDescription(), nullptr);
}

TEST(Range, DoesNothingWhenTheStatusHoldsAnError) {
  // Boundary 3 would pull 99 down to 10, so a value that is still 99 proves that the range did no
  // work.
  const tContinuousRangeFlyweight<std::int32_t> record{0, 10, 0, 3};
  tStatus2 unused;
  iRange<std::int32_t>* range = tRangeFactory::getRangeInstancePtr(record, unused);
  tStatus2 status;
  nQWKVRF100::raise(status, -50150);
  std::int32_t value = 99;
  std::vector<std::int32_t> values = {99};
  range->coerce(value, kID, &record, status);
  range->coerceVector(values, kID, &record, status);
  tStatus2 error;
  // Here the target is clear and the second status holds the error, the reverse of the test
  // before; the target must stay clear.
  static_cast<iRange2<std::int32_t>*>(range)->raiseRangeError(kID, &record, error, status);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(values, std::vector<std::int32_t>{99});
  EXPECT_EQ(error.code, 0);
  EXPECT_EQ(status.code, -50150);
}

/// Exposes the shared steps of the base for testing.
template <class T>
struct tProbe : tDiscreteRange<T> {
  using tRange<T>::_coerceBetween;
};

// A value that equals a neighbour is accepted by mode 0, but mode 1 refuses it at the upper
// neighbour and mode 2 at the lower one. The value 15, halfway between 10 and 20, goes to 10.
TEST(Range, CoercesBetweenNeighboursByMode) {
  const struct {
    std::uint32_t mode;
    std::int32_t lower, upper, value;
    tOutcome<std::int32_t> expected;
  } cases[] = {
      {3, 10, 20, 15, 10},
      {1, 10, 20, 20, std::nullopt},
      {2, 10, 20, 10, std::nullopt},
      {0, 10, 20, 20, 20},
      {3, -2000000000, 2000000000, 1900000000, 2000000000},
  };
  const tProbe<std::int32_t> probe{};
  for (const auto& [mode, lower, upper, value, expected] : cases) {
    tStatus2 status;
    // This local hides the helper of the same name within the loop.
    std::int32_t coerced = value;
    const bool accepted = probe._coerceBetween(mode, 0, coerced, lower, upper, status) != 0;
    EXPECT_EQ(accepted ? tOutcome<std::int32_t>(coerced) : std::nullopt, expected)
        << value << " mode " << mode;
  }
  const tProbe<std::uint64_t> wide{};
  tStatus2 status;
  // The distance to 0 is almost the full 64 bits and the one to the top is 1, so a signed or
  // wrapped distance could pick the wrong side.
  std::uint64_t big = kU64Max - 1;
  EXPECT_EQ(wide._coerceBetween(3, 0, big, 0, kU64Max, status), 1u);
  EXPECT_EQ(big, kU64Max);
  // An unknown mode returns 0, like a refusal, but also puts an error in the status.
  EXPECT_EQ(wide._coerceBetween(7, 0, big, 0, kU64Max, status), 0u);
  EXPECT_EQ(status.code, -229650);
}

// The return value is 1 only if the number changed, so 2.5 at one digit gives 0. Numbers whose
// scaling leaves the range of a double are left alone: 1e300 times 10 to the 10th and 10 to the
// 400th both overflow.
TEST(Range, RoundsDoublesToResolutionHalvesAwayFromZero) {
  const struct {
    std::uint32_t digits;
    double value, expected;
    std::uint32_t changed;
  } cases[] = {
      {1, 0.25, 0.3, 1},    {1, -0.25, -0.3, 1},   {1, 0.24, 0.2, 1},  {1, 2.5, 2.5, 0},
      {0, 0.123, 0.123, 0}, {10, 1e300, 1e300, 0}, {400, 0.5, 0.5, 0},
  };
  const tProbe<double> probe{};
  for (const auto& [digits, value, expected, changed] : cases) {
    tStatus2 status;
    double rounded = value;
    EXPECT_EQ(probe._roundToResolution(digits, rounded, status), changed) << value;
    EXPECT_EQ(rounded, expected) << value << " with digits " << digits;
  }
  const tProbe<std::int32_t> integers{};
  std::int32_t whole = 5;
  tStatus2 status;
  EXPECT_EQ(integers._roundToResolution(3, whole, status), 0u);
  // The true distance is 2147483649, which the type can't hold, so the result stops at the largest
  // value instead of wrapping.
  EXPECT_EQ(integers._distance(-2147483647 - 1, 1, status), 2147483647);
}

// With 3 digits, numbers up to about 0.001 apart count as equal, so 0.9996 isn't less than 1.0 but
// is greater or equal. With 0 digits the comparison is exact.
TEST(Range, ComparesDoublesWithinDigits) {
  EXPECT_TRUE(isEqualWithinDigits(1.0004, 3, 1.0));
  EXPECT_FALSE(isEqualWithinDigits(1.0011, 3, 1.0));
  EXPECT_FALSE(isEqualWithinDigits(1.0004, 0, 1.0));
  EXPECT_FALSE(isLessThanWithinDigits(0.9996, 3, 1.0));
  EXPECT_TRUE(isLessThanWithinDigits(0.998, 3, 1.0));
  EXPECT_TRUE(isLessOrEqualWithinDigits(1.0004, 3, 1.0));
  EXPECT_TRUE(isGreaterOrEqualWithinDigits(0.9996, 3, 1.0));
  EXPECT_FALSE(isGreaterThanWithinDigits(1.0004, 3, 1.0));
  // All five comparisons are false when either side is NaN. A caller therefore can't read "not
  // less than the minimum" as "inside the limits".
  for (auto compare : {isEqualWithinDigits, isLessThanWithinDigits, isLessOrEqualWithinDigits,
                       isGreaterThanWithinDigits, isGreaterOrEqualWithinDigits}) {
    EXPECT_FALSE(compare(kNaN, 3, 1.0));
    EXPECT_FALSE(compare(1.0, 3, kNaN));
  }
}

TEST(Range, SharedInstancesAreTheSameFromEveryThreadAndRecord) {
  tStatus2 status;
  // The order matters, as the checks below compare by position. The records are empty because
  // their type alone picks the instance.
  const auto instances = [&] {
    return std::vector<const void*>{
        tContinuousRange<double>::getInstancePtr(status),
        tRangeFactory::getRangeInstancePtr(tContinuousRangeFlyweight<double>{}, status),
        tIntervalRange<std::uint32_t>::getInstancePtr(status),
        tRangeFactory::getRangeInstancePtr(tIntervalRangeFlyweight<std::uint32_t>{}, status),
        tDiscreteRange<tCaseInsensitiveWString>::getInstancePtr(status),
        tRangeFactory::getRangeInstancePtr(tDiscreteRangeFlyweight<const char16_t*>{}, status),
        tRangeFactory::getRangeInstancePtr(tDiscreteRangeFlyweight<char16_t*>{}, status),
        tEmptyRange<std::int64_t>::getInstancePtr(status),
        tRangeFactory::getRangeInstancePtr(tEmptyRangeFlyweight<std::int64_t>{}, status),
    };
  };
  const std::vector<const void*> here = instances();
  EXPECT_EQ(here[0], here[1]);
  EXPECT_EQ(here[2], here[3]);
  EXPECT_EQ(here[4], here[5]);
  // Records over constant and over editable texts share one instance, since both work on
  // tCaseInsensitiveWString.
  EXPECT_EQ(here[4], here[6]);
  EXPECT_EQ(here[7], here[8]);
  std::vector<const void*> there;
  // Joining at once makes the vector complete before it is read. Equal addresses show that the
  // instances belong to the process and not to a thread.
  std::thread([&] { there = instances(); }).join();
  EXPECT_EQ(here, there);
}

TEST(Range, AcceptingANumberAllocatesNothing) {
  const double allowed[] = {1.0, 2.0, 4.0};
  const tContinuousRangeFlyweight<double> continuous{0.0, 10.0, 3, 3};
  const tIntervalRangeFlyweight<std::int64_t> interval{0, 100, 10, 0, 3, 3};
  const tDiscreteRangeFlyweight<double> discrete{allowed, 3, 3, 3, 3};
  tStatus2 status;
  // The instances are fetched before the watch starts, so whatever fetching them costs isn't
  // counted.
  iRange<double>* continuousRange = tRangeFactory::getRangeInstancePtr(continuous, status);
  iRange<std::int64_t>* intervalRange = tRangeFactory::getRangeInstancePtr(interval, status);
  iRange<double>* discreteRange = tRangeFactory::getRangeInstancePtr(discrete, status);
  // Each value needs a real change, so the coercing paths run and not just the accepting ones:
  // 12.3456 is pulled to the maximum 10, 37 goes to 40, and 2.9 goes to 2, which is 0.9 away
  // against 1.1 for 4.
  double a = 12.3456;
  std::int64_t b = 37;
  double c = 2.9;
  {
    nTest::tAllocationWatch watch;
    continuousRange->coerce(a, kID, &continuous, status);
    intervalRange->coerce(b, kID, &interval, status);
    discreteRange->coerce(c, kID, &discrete, status);
    EXPECT_EQ(watch.count, 0u);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(a, 10.0);
  EXPECT_EQ(b, 40);
  EXPECT_EQ(c, 2.0);
}

}  // namespace
