#pragma once

/// The English rows of the number tables, as the packs read them.

#include <cstdint>
#include <span>

#include "qwmerc/strings/tStringTableBase.h"

namespace nQWSTRINGPACKS {

enum tAttributeRowKind : std::uint8_t { kAttributeRow, kValueRow };

/// An attribute {ID, name, its enumeration} or a value of an enumeration {value, name, the enumeration};
/// an enumeration is named by its constant.
struct tAttributeRowText {
  tAttributeRowKind kind;
  std::int32_t number;
  const char* text;
  const char* enumeration;
};

/// By status code, the first row of a code first.
std::span<const nQWMERC100::tStringTableEntry> englishMessages();
std::span<const nQWMERC100::tStringTableEntry> englishUsageLabels();
std::span<const tAttributeRowText> attributeRows();

}  // namespace nQWSTRINGPACKS
