/*
 * These readers turn one class of status description each into report text, and the free functions
 * supply the labels, terms, attribute names and device lines that they share with the other
 * readers. A createReport first returns if the working status is fatal or the description is null,
 * then casts to its own class and appends nothing if the cast fails. Text goes onto the end of the
 * caller's report, so the order of the append calls is the layout. The embedded reader differs in
 * that it hands the inner description on to another reader, which it picks from a new set and
 * configures with its own settings.
 */
#include "qwmerc/readers/descriptionReaders.h"

#include "qwkpwu/tStatus2DescriptionDeviceGUID.h"
#include "qwkvra/reportTerms.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/usages.h"
#include "qwmerc/readers/tStatusReaderSet.h"
#include "qwmerc/strings/appendText.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/translators/tMercTranslator.h"
#include "qwmerc/valueFormatting.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwmsts/tDeviceGUIDStatusDescription.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMERC100 {
namespace {

// Casts the variant to the storage class for T, turns its value into text in a local string and
// appends that in one step. Only signed 32-bit values are looked up as enumeration names;
// precision matters only to double, and strings are taken as they are.
template <class T>
void appendVariant(const nQWMSTS100::iVariantData& data, const iStringResource& resource,
                   std::int32_t attributeID, std::uint32_t precision, std::u16string& report,
                   tStatus2& working) {
  const auto* typed = nQWOBK100::classCast<nQWMSTS100::tVariantAttributeData<T>>(
      static_cast<const nQWOBK100::tObject*>(&data));
  // The data type tag chose T, but the object's real class decides: if the two disagree the cast
  // gives null and nothing is appended.
  if (!typed) return;
  const T value = typed->getValue();
  std::u16string text;
  if constexpr (std::is_same_v<T, std::int32_t>) {
    // The lookup runs only if the attribute has value names at all. If it has none, or has none
    // for this value, the number is shown instead, so a value is not lost for want of a name.
    if (!resource.hasEnumStrings(attributeID) ||
        !resource.getString(kTableValueNames, attributeID, value, working, text))
      formatLong(value, text, working);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    formatUnsignedLong(value, text, working);
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    formatUnsignedInt64(value, text, working);
  } else if constexpr (std::is_same_v<T, double>) {
    formatDouble(value, precision, text, working);
  } else {
    text = value;
  }
  appendText(report, text, working);
}

void appendAttributeValue(std::int32_t attributeID, const nQWMSTS100::iVariantData* value,
                          const iStringResource& resource, std::uint32_t precision, std::u16string& report,
                          tStatus2& working) {
  // An attribute may come without a value. The caller has already written the label by then, so
  // the value line simply stays empty after it.
  if (working.isFatal() || !value) return;
  // Turns the run-time type tag into the template argument. A new variant type needs a case here
  // and, unless it can be assigned to a u16string, a branch in appendVariant; until then the
  // default case appends no text for it.
  switch (value->getDataType()) {
    case kVariantTypeI32:
      return appendVariant<std::int32_t>(*value, resource, attributeID, precision, report, working);
    case kVariantTypeU32:
      return appendVariant<std::uint32_t>(*value, resource, attributeID, precision, report, working);
    case kVariantTypeU64:
      return appendVariant<std::uint64_t>(*value, resource, attributeID, precision, report, working);
    case kVariantTypeF64:
      return appendVariant<double>(*value, resource, attributeID, precision, report, working);
    case kVariantTypeWideString:
      return appendVariant<std::u16string>(*value, resource, attributeID, precision, report, working);
    default:
      return;
  }
}

}  // namespace

void appendUsageLabel(const iStringResource& resource, tUsage usage, bool withSuffix, std::u16string& report,
                      tStatus2& working) {
  // getString adds to the string it is given, so label and suffix are joined in a local first and
  // reach addHeader as one piece. Passing them separately would make two headers of them.
  std::u16string label;
  resource.getString(kTableUsageLabels, usage, working, label);
  if (withSuffix) resource.getString(kTableTerms, kTermLabelSuffix, working, label);
  resource.addHeader(label, working, report);
}

void appendTermHeader(const iStringResource& resource, tAuxiliaryTerm term, std::u16string& report,
                      tStatus2& working) {
  resource.addHeader(termText(resource, term, working), working, report);
}

void appendAttributeName(const iStringResource& resource, std::int32_t attributeID, std::u16string& report,
                         tStatus2& working) {
  // On success the name has gone straight into the report, so returning here keeps the number from
  // being added after it.
  if (resource.getString(kTableAttributeNames, attributeID, working, report)) return;
  std::u16string number;
  formatLong(attributeID, number, working);
  appendText(report, number, working);
}

std::u16string termText(const iStringResource& resource, tAuxiliaryTerm term, tStatus2& working) {
  std::u16string text;
  resource.getString(kTableTerms, term, working, text);
  return text;
}

std::u16string tStatusDescriptionRdrBase::_codeText(tStringTableID table, const tStatus2& status,
                                                    tStatus2& working) const {
  std::u16string text;
  if (working.isFatal() || !_stringResource) return text;
  // A failed lookup always yields an empty string, which lets callers test for empty instead of
  // needing a second result.
  if (!_stringResource->getString(table, status.code, working, text)) text.clear();
  return text;
}

std::u16string tStatusDescriptionRdrBase::getSecondaryText(const tStatus2& status, tStatus2& working) const {
  return _codeText(kTableSecondaryTexts, status, working);
}

std::u16string tStatusDescriptionRdrBase::getMessageText(const tStatus2& status, tStatus2& working) const {
  return _codeText(kTableMessages, status, working);
}

// Unlike the embedded and conflict readers, this one does not test _stringResource; the translator
// receives the pointer as it is. Any nonzero debug mode byte counts as on.
void tStatus2DescriptionRdr::createReport(const nQWSDX100::iStatus2Description* description,
                                          std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description) return;
  const auto* items = nQWOBK100::classCast<nQWSDX100::tStatus2Description>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!items) return;
  const tMercTranslator translator(_stringResource, _precision, _debugMode != 0);
  try {
    items->generateReport(translator, report, working);
  } catch (const std::bad_alloc&) {
    // Running out of memory while the items are rendered is recorded in the working status instead
    // of leaving as an exception. Text appended before that point stays in the report, and other
    // exception types still pass through.
    noteOutOfMemory(working);
  }
}

void tEmbeddedStatusDescriptionRdr::createReport(const nQWSDX100::iStatus2Description* description,
                                                 std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description || !_stringResource) return;
  const auto* embedded = nQWOBK100::classCast<nQWMSL100::tEmbeddedStatusStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!embedded) return;
  // A separate status takes whatever getStatus records, so that it does not end up in working and
  // stop the rest of the report.
  tStatus2 unused;
  const tStatus2& carried = embedded->getStatus(unused);
  // Code 0 means there is no carried status to show, so not even the label is written.
  if (carried.code == 0) return;
  appendUsageLabel(*_stringResource, kUsageAttachedStatusCode, true, report, working);
  std::u16string code;
  formatLong(carried.code, code, working);
  appendText(report, code, working);
  // A bare carrier code is not a status that the other side raised: it is the mark with which the other side
  // finished the stream, and its message would only repeat the carrier's.
  const bool finished = carried.code == kWarningPeerStatus && !carried.getDescription();
  std::u16string message = finished ? termText(*_stringResource, kTermStreamFinishedByOtherSide, working)
                                    : getMessageText(carried, working);
  // The finishing term gets a line feed of its own at the end, which an ordinary message does not.
  // With an empty message neither this nor the line feed before the message is written, and the
  // code stays the last thing on its line.
  if (finished && !message.empty()) message += u'\n';
  if (!message.empty()) {
    appendText(report, u"\n", working);
    appendText(report, message, working);
  }
  // The set owns the readers and selectStatusReader returns a reference into it, so it has to live
  // until the nested createReport has returned.
  std::unique_ptr<tStatusReaderSet> readers = createStatusReaders();
  if (!readers || working.isFatal()) return;
  iStatus2DescriptionReader& reader = selectStatusReader(*readers, carried.getDescription());
  // Readers in a new set start with precision 0 and no string resource. All settings must be
  // passed on before the call, or the inner description would be rendered differently from the
  // outer one, or not at all.
  reader.setFloatingPointPrecision(_precision);
  reader.setDebugMode(_debugMode);
  reader.setStringResource(_stringResource);
  reader.setStringPackClassName(_stringPackClassName);
  reader.createReport(carried.getDescription(), report, working);
}

void appendDeviceGUIDReport(const nQWOBK100::tGUID& guid, const iStringResource* resource,
                            std::u16string& report, tStatus2& working) {
  if (working.isFatal() || !resource) return;
  appendUsageLabel(*resource, kUsageDevice, true, report, working);
  appendText(report, u" ", working);
  appendDeviceNameForGUID(guid, resource, working, report);
}

void tStatus2DescriptionDeviceGUIDRdr::createReport(const nQWSDX100::iStatus2Description* description,
                                                    std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description) return;
  const auto* device = nQWOBK100::classCast<nQWHXT110::tStatus2DescriptionDeviceGUID>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!device) return;
  // getGUID runs before the helper is entered, so an error that it records in working is seen by
  // the helper's first test and no device line is written.
  appendDeviceGUIDReport(device->getGUID(working), _stringResource, report, working);
}

void tDeviceGUIDStatusDescriptionReader::createReport(const nQWSDX100::iStatus2Description* description,
                                                      std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description) return;
  const auto* device = nQWOBK100::classCast<nQWMSTS100::tDeviceGUIDStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!device) return;
  appendDeviceGUIDReport(device->getGUID(), _stringResource, report, working);
}

void tConflictingAttributesStatusDescriptionReader::createReport(
    const nQWSDX100::iStatus2Description* description, std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description || !_stringResource) return;
  const auto* conflicts = nQWOBK100::classCast<nQWMSTS100::tConflictingAttributesStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!conflicts || !conflicts->isValid()) return;
  const iStringResource& resource = *_stringResource;
  appendTermHeader(resource, kTermConflictingAttributesHeader, report, working);
  appendText(report, u"\n", working);
  // Each block starts and ends with a line feed. Together with the one after the heading this
  // gives, for two attributes: heading, empty line, name, value, empty line, name, value, line
  // feed. The values stay owned by the description; only a plain pointer is passed on.
  for (const auto& [attributeID, value] : conflicts->getAttributeData()) {
    // An error in one block ends the list, but the blocks already appended stay in the report.
    if (working.isFatal()) return;
    appendText(report, u"\n", working);
    appendUsageLabel(resource, kUsageAttribute, true, report, working);
    appendAttributeName(resource, attributeID, report, working);
    appendText(report, u"\n", working);
    appendUsageLabel(resource, kUsageAttributeValue, true, report, working);
    appendAttributeValue(attributeID, value.get(), resource, _precision, report, working);
    appendText(report, u"\n", working);
  }
}

}  // namespace nQWMERC100
