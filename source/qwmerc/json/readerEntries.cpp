// The json1 entries of the readers of report items and of driver-services devices, written beside the
// document that they fill.

#include <new>

#include "qwkpwu/tStatus2DescriptionDeviceGUID.h"
#include "qwkvra/usages.h"
#include "qwmerc/json/json1Format.h"
#include "qwmerc/json/tJSONTranslator.h"
#include "qwmerc/readers/descriptionReaders.h"
#include "qwmerc/strings/appendText.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMERC100 {

// Gets its entries by letting the description report itself: generateReport runs over a
// tJSONTranslator, which keeps the items as records, and writeJSONItems then turns the records
// into entries. The debug mode decides which items are kept, so a call with mode 0 and one with
// mode 1 split them between two arrays without overlap.
void tStatus2DescriptionRdr::writeJson1Entries(const nQWSDX100::iStatus2Description* description,
                                               tJson1EntryCursor& entries, tStatus2& working) const {
  if (working.isFatal() || !description) return;
  const auto* items = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!items) return;
  const tJSONTranslator translator(
      _stringResource, _precision,
      _debugMode ? tJSONTranslator::kInternalDetailsOnly : tJSONTranslator::kWithoutInternalDetails);
  try {
    std::u16string scratch;
    items->generateReport(translator, scratch, working);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(working);
  }
  // The closing empty entry follows only when a record was handled; a description with no items
  // for this mode adds nothing to the array.
  if (translator.writeJSONItems(entries, working)) nJson1Format::appendEmptyEntry(entries, working);
}

void tStatus2DescriptionDeviceGUIDRdr::writeJson1Entries(const nQWSDX100::iStatus2Description* description,
                                                         tJson1EntryCursor& entries,
                                                         tStatus2& working) const {
  // The label is fetched straight from the string resource, so a null one ends the method before
  // anything is written.
  if (working.isFatal() || !description || !_stringResource) return;
  const auto* device = nQWOBK100::classCast<nQWHXT110::tStatus2DescriptionDeviceGUID>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!device) return;
  std::u16string label, name;
  _stringResource->getString(kTableUsageLabels, kUsageDevice, working, label);
  appendDeviceNameForGUID(device->getGUID(working), _stringResource, working, name);
  std::string key, value;
  convertWideStringToUTF8(label, key, working);
  convertWideStringToUTF8(name, value, working);
  // After a fatal lookup or conversion the key or the value may be incomplete, so the pair is left
  // out.
  if (working.isNotFatal()) nJson1Format::appendUsageEntry(entries, key, value, working);
  nJson1Format::appendEmptyEntry(entries, working);
}

}  // namespace nQWMERC100
