// The English texts of the packs, made from the rows of the number tables when the library is built.
#define QW_ROWS_AS_DATA
#define QW_ATTRIBUTE_ROWS_AS_DATA
#include "qwstringpacks/englishRows.h"
#include "qwkvra/attributeRows.h"
#include "qwkvra/rows.h"

namespace nQWSTRINGPACKS {
namespace {

using nQWMERC100::tStringTableEntry;

// Each row of the included list expands to one table entry; the constant's name is dropped, and
// rows keep the list's order, which decides which text comes first for a repeated code.
#define QW_STATUS(name, code, message) {code, message},
const tStringTableEntry kEnglishMessages[] = {
#include "qwkvra/status/all.h"
};
#undef QW_STATUS

#define QW_USAGE(name, usage, label) {usage, label},
const tStringTableEntry kEnglishUsageLabels[] = {
#include "qwkvra/usages/all.h"
};
#undef QW_USAGE

// The # operator turns the enumeration's constant into text unexpanded, so an attribute and its
// values are matched later by equal spelling.
#define QW_ATTRIBUTE(name, id, text, type, groups, enumeration, count) \
  {kAttributeRow, id, text, #enumeration},
#define QW_ENUMERATION(name, id)
#define QW_OPEN_ENUMERATION(name, id)
#define QW_ENUM_VALUE(enumeration, name, value, text) {kValueRow, value, text, #enumeration},
constexpr tAttributeRowText kAttributeRows[] = {
#include "qwkvra/attributes/all.h"
};
#undef QW_ATTRIBUTE
#undef QW_ENUMERATION
#undef QW_ENUM_VALUE

}  // namespace

// The spans view arrays of static storage, so callers may keep them while the library stays
// loaded.
std::span<const nQWMERC100::tStringTableEntry> englishMessages() { return kEnglishMessages; }
std::span<const nQWMERC100::tStringTableEntry> englishUsageLabels() { return kEnglishUsageLabels; }
std::span<const tAttributeRowText> attributeRows() { return kAttributeRows; }

}  // namespace nQWSTRINGPACKS
