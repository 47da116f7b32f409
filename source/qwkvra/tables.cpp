// The rows of every table, collected as data. The constants come from the same headers, included
// elsewhere; here every row macro makes an initialiser instead.
#define QW_ROWS_AS_DATA
#include "qwkvra/tables.h"
#include "qwkvra/rows.h"

#include <algorithm>
#include <array>

// Turns the macro rows of the table headers into three arrays sorted by number at compile time,
// and serves them as spans and lookups. Before each include the row macros are redefined, so that
// one kind of row becomes an initialiser and the others vanish. The lookups search by halves and
// rely on that sort.
inline namespace nQWKVRA100 {
namespace {

#undef QW_NUMBER
// Expands to nothing, because a constant's definition could not stand inside an array's braces.
#define QW_NUMBER(type, name, value)

#define QW_TERM(name, term, text)
#define QW_STATUS(name, code, message) tStatusRow{code, #name, message},
#define QW_USAGE(name, usage, label)
constexpr std::array kStatusRowsAsWritten = {
#include "qwkvra/status/all.h"
};
#undef QW_STATUS
#undef QW_USAGE

#define QW_STATUS(name, code, message)
#define QW_USAGE(name, usage, label) tUsageRow{usage, #name, label},
constexpr std::array kUsageRowsAsWritten = {
#include "qwkvra/usages/all.h"
};
#undef QW_STATUS
#undef QW_USAGE
#undef QW_TERM

#define QW_TERM(name, term, text) tTermRow{term, #name, text},
constexpr std::array kTermRowsAsWritten = {
#include "qwkvra/reportTerms.h"
};
#undef QW_TERM

// Sorts its own copy. Rows with equal numbers may end up in either order.
template <class Row, std::size_t N, class Number>
constexpr std::array<Row, N> sortedBy(std::array<Row, N> rows, Number Row::*number) {
  std::sort(rows.begin(), rows.end(), [number](const Row& a, const Row& b) { return a.*number < b.*number; });
  return rows;
}

constexpr auto kStatusRows = sortedBy(kStatusRowsAsWritten, &tStatusRow::code);
constexpr auto kUsageRows = sortedBy(kUsageRowsAsWritten, &tUsageRow::usage);
constexpr auto kTermRows = sortedBy(kTermRowsAsWritten, &tTermRow::term);

template <class Row, std::size_t N, class Number>
const Row* find(const std::array<Row, N>& rows, Number Row::*number, Number wanted) {
  // Finds the first row not below `wanted`: among 1, 3 and 5, a search for 4 stops at 5.
  auto found = std::lower_bound(rows.begin(), rows.end(), wanted,
                                [number](const Row& row, Number value) { return row.*number < value; });
  // The end test must come first, as a number above every row leaves nothing to dereference.
  return found != rows.end() && (*found).*number == wanted ? &*found : nullptr;
}

}  // namespace

std::span<const tStatusRow> statusRows() { return kStatusRows; }
std::span<const tUsageRow> usageRows() { return kUsageRows; }
std::span<const tTermRow> termRows() { return kTermRows; }

std::string_view englishMessage(tStatusCode code) {
  const tStatusRow* row = find(kStatusRows, &tStatusRow::code, code);
  return row ? row->message : std::string_view();
}

std::string_view usageLabel(tUsage usage) {
  const tUsageRow* row = find(kUsageRows, &tUsageRow::usage, usage);
  return row ? row->label : std::string_view();
}

std::string_view termText(tAuxiliaryTerm term) {
  const tTermRow* row = find(kTermRows, &tTermRow::term, term);
  // The text has static storage, so the view stays valid.
  return row ? row->text : std::string_view();
}

}  // namespace nQWKVRA100
