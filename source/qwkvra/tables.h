#pragma once

/// The rows of the number tables as data: every status code with its English message, every usage with
/// its label, every auxiliary term of the report layout with its text. The rows are those of the table
/// headers under qwkvra/status/ and qwkvra/usages/, which the build lists in the all.h of each folder, and
/// of qwkvra/reportTerms.h.

#include <span>
#include <string_view>

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {

struct tStatusRow {
  tStatusCode code;
  const char* name;
  const char* message;
};

struct tUsageRow {
  tUsage usage;
  const char* name;
  const char* label;
};

struct tTermRow {
  tAuxiliaryTerm term;
  const char* name;
  const char* text;
};

/// Every row, ordered by number.
std::span<const tStatusRow> statusRows();
std::span<const tUsageRow> usageRows();
std::span<const tTermRow> termRows();

/// The English message of `code`; empty when the code has no row.
std::string_view englishMessage(tStatusCode code);
/// The label that introduces a value of `usage` in a report; empty when the usage has no row.
std::string_view usageLabel(tUsage usage);
/// The English text of an auxiliary term; empty when the term has no row.
std::string_view termText(tAuxiliaryTerm term);

}  // namespace nQWKVRA100
