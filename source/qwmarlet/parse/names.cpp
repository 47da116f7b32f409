/*
 * Checks names by kind, takes port names apart and builds them, and orders slash-separated names.
 * The rules for a name come from findNameFault; the record form of checkName turns its answer into
 * an error, and the tStatus2 form wraps that one between two status conversions and adds report
 * items. Text is compared through compareNoCase, both for the port word and for sorting. The slash
 * order grows a prefix of each name part by part and hands the first differing pair to
 * numericTailLess.
 */
#include <source_location>

#include "qwkvra/status/all.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/describe.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {
namespace {

// Units outside A to Z pass unchanged, so accented letters stay distinct by case.
constexpr char16_t lowerAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

/// Ignoring the case of A to Z: <0, 0 or >0 over the shorter length, then the shorter text first.
int compareNoCase(std::u16string_view a, std::u16string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t at = 0; at < common; ++at) {
    const char16_t x = lowerAscii(a[at]);
    const char16_t y = lowerAscii(b[at]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal, length decides: "ai" comes before "ai0".
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The end of the name counts as a boundary, so a last part without a slash after it is still
// compared.
std::size_t nextBoundary(std::u16string_view name, std::size_t from) {
  const std::size_t slash = name.find(u'/', from);
  return slash == std::u16string_view::npos ? name.size() : slash;
}

constexpr std::u16string_view kPortWord = u"port";

}  // namespace

void checkName(std::u16string_view name, std::int32_t kind, tStatusRecord& record, std::size_t* position) {
  // On this early return `position` is not written, so a caller must set it beforehand.
  if (record.code < 0) return;
  std::size_t at = kNoPosition;
  const tStatusCode fault = nQWKVRS100::findNameFault(name, kind, at);
  // Written on success too, so an index from an earlier check cannot linger.
  if (position) *position = at;
  if (fault) nQWAOSK000::raise(record, fault);
}

void checkName(std::u16string_view name, std::int32_t kind, tStatus2& status) {
  if (status.isFatal()) return;
  tStatusRecord record;
  // A warning already held travels into the record and back, so the merge rule sees it when the
  // check raises an error.
  convertStatus2ToStatusRecord(status, record);
  std::size_t position = kNoPosition;
  checkName(name, kind, record, &position);
  convertStatusRecordToStatus2(record, status);
  // Only these character faults carry report items; other codes leave with what the conversion
  // gave them.
  switch (status.code) {
    case kErrorNameInvalidCharacter:
    case kErrorNameStartsWithSpace:
    case kErrorNameEndsWithSpace:
    case kErrorNameStartsWithUnderscore:
      if (position == kNoPosition) return describeStatus(status, {{kUsageOffendingName, name}});
      return describeStatus(status, {{kUsageCharacterPosition, static_cast<std::uint32_t>(position)},
                                     {kUsageOffendingName, name}});
    default:
      return;
  }
}

void parsePortName(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                   tCaseInsensitiveWString& remainder, std::uint32_t& portNumber, tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string_view text = name.view();
  const std::size_t slash = text.find(u'/');
  // The device part may not be empty: "/port3" fails here, before any output is written.
  if (slash == std::u16string_view::npos || slash == 0) return raise(status, kErrorPortNameInvalid);
  // `text` still views `name` after this assignment, so `device` must be a different object from
  // `name`.
  device = text.substr(0, slash);
  remainder = text.substr(slash + 1);
  const std::u16string_view rest = remainder.view();
  // At least one character must follow the word, and its case is free: "PORT3" passes, "port"
  // alone fails.
  if (rest.size() <= kPortWord.size() || compareNoCase(rest.substr(0, kPortWord.size()), kPortWord) != 0)
    return raise(status, kErrorPortNameInvalid);

  // The number as the runtime reads an unsigned long: leading white space, a sign, decimal digits; a
  // minus negates modulo 2^32 and a value beyond 32 bits reads as the largest one.
  std::u16string_view digits = rest.substr(kPortWord.size());
  const std::size_t first = digits.find_first_not_of(u" \t\n\v\f\r");
  digits = first == std::u16string_view::npos ? std::u16string_view{} : digits.substr(first);
  const bool negative = !digits.empty() && digits.front() == u'-';
  if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+')) digits.remove_prefix(1);
  std::size_t read = 0;
  std::uint64_t value = 0;
  while (read < digits.size() && isDigit(digits[read])) {
    // Capping at 2^32 keeps the product far from 64-bit overflow however many digits follow, and
    // marks the value as too large, since a capped value stays capped.
    value = std::min<std::uint64_t>(value * 10 + (digits[read] - u'0'), std::uint64_t{1} << 32);
    ++read;
  }
  if (read == 0) {
    portNumber = 0;
    return raise(status, kErrorPortNameInvalid);
  }
  // The range test comes before the sign, so "port-1" gives 4294967295 by negation and
  // "port-5000000000" gives the same by the cap.
  portNumber = value > 0xFFFFFFFFu ? 0xFFFFFFFFu
               : negative          ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value))
                                   : static_cast<std::uint32_t>(value);
  // Trailing text is an error, but the number is already stored: "port3x" leaves 3 in
  // `portNumber`.
  if (read != digits.size()) raise(status, kErrorPortNameInvalid);
}

void makePortName(const tCaseInsensitiveWString& device, std::uint32_t portNumber,
                  tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string text;
  // One unit for the slash and ten for the longest 32-bit number, 4294967295.
  text.reserve(device.size() + 1 + kPortWord.size() + 10);
  text.append(device.view()).push_back(u'/');
  text.append(kPortWord);
  appendPaddedNumber(text, portNumber, 0);
  name = std::move(text);
}

bool numericTailLess(std::u16string_view x, std::u16string_view y) noexcept {
  // Walks back over the trailing digits, so "ai10" splits into head "ai" and digits "10".
  std::size_t xRun = x.size();
  while (xRun > 0 && isDigit(x[xRun - 1])) --xRun;
  std::size_t yRun = y.size();
  while (yRun > 0 && isDigit(y[yRun - 1])) --yRun;
  if (const int heads = compareNoCase(x.substr(0, xRun), y.substr(0, yRun)); heads != 0) return heads < 0;
  const std::u16string_view xDigits = x.substr(xRun);
  const std::u16string_view yDigits = y.substr(yRun);
  // For an empty or all-zero run the search gives npos, and the minimum turns that into the run
  // length, which keeps the substr below in range.
  const std::size_t xZeros = std::min(xDigits.find_first_not_of(u'0'), xDigits.size());
  const std::size_t yZeros = std::min(yDigits.find_first_not_of(u'0'), yDigits.size());
  const std::u16string_view xValue = xDigits.substr(xZeros);
  const std::u16string_view yValue = yDigits.substr(yZeros);
  // Without leading zeros the longer number is the larger, so values compare as text with no
  // overflow: "2" comes before "10".
  if (xValue.size() != yValue.size()) return xValue.size() < yValue.size();
  if (xValue != yValue) return xValue < yValue;
  // Equal values are ordered by fewer leading zeros, so "ai2" comes before "ai02" and the two do
  // not count as the same key.
  return xZeros < yZeros;
}

bool tSlashSeparatedNameLess::operator()(std::u16string_view a, std::u16string_view b) const noexcept {
  // Testing `b` first makes two empty names equivalent, as a strict order needs, and the two tests
  // together make front() valid below.
  if (b.empty()) return false;
  if (a.empty()) return true;
  const bool aRooted = a.front() == u'/';
  const bool bRooted = b.front() == u'/';
  if (aRooted != bRooted) return compareNoCase(a, b) < 0;
  // A leading slash belongs to the first part; searching from 0 would find it at once and give an
  // empty first part.
  std::size_t aBoundary = nextBoundary(a, aRooted ? 1 : 0);
  std::size_t bBoundary = nextBoundary(b, bRooted ? 1 : 0);
  for (;;) {
    const std::u16string_view aLeading = a.substr(0, aBoundary);
    const std::u16string_view bLeading = b.substr(0, bBoundary);
    // Earlier parts are already equal here, so the difference lies in the newest part: "Dev1"
    // matches "Dev1", then "Dev1/ai2" against "Dev1/ai10" is decided by 2 and 10.
    if (compareNoCase(aLeading, bLeading) != 0) return numericTailLess(aLeading, bLeading);
    // The prefixes are equal here. If `b` has ended, `a` is equal or longer and so not less; if
    // only `a` has ended, it sorts first, as "Dev1" before "Dev1/ai0".
    if (bBoundary == b.size()) return false;
    if (aBoundary == a.size()) return true;
    aBoundary = nextBoundary(a, aBoundary + 1);
    bBoundary = nextBoundary(b, bBoundary + 1);
  }
}

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
