/*
 * Wraps a value in a report item and hangs it on the caller's error status. The public functions
 * differ in the item class and the usage; attach() then fits the item to whatever description the
 * status holds. Building and adding an item run on a scratch status that is dropped, so a failure
 * there can cost the item but does not replace the error being reported.
 */
#include "qwms/session/storageReports.h"

#include <string>

#include "qwkvra/busTypes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMS100 {

namespace {

using nQWSDX100::iVariantReportable;
using nQWSDX100::tStatus2Description;

// Takes one of three ways: without a description a new one is set; a tStatus2Description is
// extended, so items of earlier calls stay; with any other class the status is raised anew.
void attach(tUsage usage, const iVariantReportable& item, tStatus2& status) {
  const nQWSDX100::iStatus2Description* held = status.getDescription();
  if (!held) {
    tStatus2Description description;
    tStatus2 own;
    description.addReportItem(usage, item, own);
    status.setDescription(&description);
    return;
  }
  if (nQWOBK100::classCast<tStatus2Description>(static_cast<const nQWOBK100::tObject*>(held))) {
    auto* editable =
        nQWOBK100::classCast<tStatus2Description>(static_cast<nQWOBK100::tObject*>(status.editDescription()));
    tStatus2 own;
    if (editable) editable->addReportItem(usage, item, own);
    return;
  }
  // A description of another class cannot take the item: raise the same code again with a new one.
  const std::int32_t code = status.code;
  // Copied out before clearStatus(), because setStatusCode() needs the old values after it. The
  // strings are owned copies, so their c_str() stays valid through that call.
  const std::string component = status.getComponent(), file = status.getFile();
  const std::uint32_t line = status.getLine();
  tStatus2Description description;
  tStatus2 own;
  description.addReportItem(usage, item, own);
  nQWKVRF100::clearStatus(status);
  nQWKVRF100::setStatusCode(status, code, &description, component.c_str(), file.c_str(), line);
}

}  // namespace

void reportAttributeID(tAttributeID attribute, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 own;
  nQWSDX100::tPropertyIDReportable item(attribute, own);
  attach(kUsageAttribute, item, status);
}

// Does not test the status itself, unlike the other report functions, so a call on a clean status
// would attach an item too.
void reportEnumProperty(tAttributeID attribute, tStatus2& status) {
  tStatus2 own;
  nQWSDX100::tEnumPropertyReportable item(attribute, kBusTypeTCPIP, own);
  attach(kUsageAllowedValues, item, status);
}

void reportU32Property413(std::vector<std::uint32_t> values, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 own;
  nQWSDX100::tIntrinsicTypeReportable<std::uint32_t> item(values, own);
  attach(kUsageNumberList, item, status);
}

void reportWideString(std::u16string_view text, tUsage usage, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 own;
  nQWSDX100::tIntrinsicTypeReportable<std::u16string> item(std::u16string(text), own);
  attach(usage, item, status);
}

void reportU32(const std::vector<std::uint32_t>& values, tUsage usage, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 own;
  nQWSDX100::tIntrinsicTypeReportable<std::uint32_t> item(values, own);
  attach(usage, item, status);
}

void reportF64(const std::vector<double>& values, tUsage usage, tStatus2& status) {
  if (status.isNotFatal()) return;
  tStatus2 own;
  nQWSDX100::tIntrinsicTypeReportable<double> item(values, own);
  attach(usage, item, status);
}

}  // namespace nQWMS100
