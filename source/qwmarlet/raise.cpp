/*
 * Puts codes on a tStatus2 together with their origin and an optional description. The raise
 * overloads and setStatusWithAttributeID end in setStatusCode, which leaves the decision to the
 * status's own setCodeByRule. Descriptions are built apart from the target status, so trouble
 * while building does not touch it by itself. merge takes another route and copies a complete
 * status.
 */
#include "qwmarlet/raise.h"

#include "qwkvra/usages.h"
#include "qwmarlet/tGenericStatusDescription.h"

namespace nQWKVRF100 {

std::int32_t setStatusCode(tStatus2& status, std::int32_t code,
                           const nQWSDX100::iStatus2Description* description, const char* component,
                           const char* file, std::uint32_t line) {
  return status.setCodeByRule(code, component, file, line, description);
}

void clearStatus(tStatus2& status) noexcept { status.clear(); }

void raise(tStatus2& status, tStatusCode code, std::source_location where) {
  setStatusCode(status, code, nullptr, kComponentName, where.file_name(), where.line());
}

void raise(tStatus2& status, tStatusCode code, const nQWSDX100::iStatus2Description& description,
           std::source_location where) {
  setStatusCode(status, code, &description, kComponentName, where.file_name(), where.line());
}

void raise(tStatus2& status, tStatusCode code, std::initializer_list<tReportItem> items,
           std::source_location where) {
  // Tested up front to spare the work of building items for a code that would lose.
  if (!supersedes(code, status.code)) return;
  nQWMARLET_1_0::tGenericStatusDescription builder;
  // Build failures collect in the builder's own status, which is not read here, so the raise below
  // goes ahead.
  for (const tReportItem& item : items) item.value.addTo(builder, item.usage, builder.buildStatus());
  setStatusCode(status, code, &builder, kComponentName, where.file_name(), where.line());
}

void setStatusWithAttributeID(tAttributeID attributeID, std::int32_t code, const char*, const char* file,
                              std::uint32_t line, tStatus2& status) {
  // Separate from `status`, so that an error already held there is not mistaken for a failure to
  // build the description.
  tStatus2 building;
  nQWSDX100::tStatus2Description description(building);
  description.addReportItem(kUsageAttribute, nQWSDX100::tPropertyIDReportable(attributeID, building),
                            building);
  if (building.isFatal()) return merge(status, building);
  setStatusCode(status, code, &description, kComponentName, file, line);
}

void merge(tStatus2& status, const tStatus2& other) noexcept {
  // Code, origin and description move together, or nothing does.
  if (supersedes(other.code, status.code)) status._assign(other);
}

}  // namespace nQWKVRF100
