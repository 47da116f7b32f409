/*
 * Collects a description's report items as records and writes them out as json1 entries. During
 * generateReport, translateUsage opens a record or skips the item, the value operations add worded
 * text to the newest record, and the separators set its form. writeJSONItems then chooses the
 * entry by form and label, so it has to come after the collection. The operations are const, so
 * the records and flags they share are mutable, and the text they return is empty.
 */
#include "qwmerc/json/tJSONTranslator.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmerc/strings/stringPacks.h"

namespace nQWMERC100 {

QW_DEFINE_CLASS(tJSONTranslator);

tJSONTranslator::tJSONTranslator() : tJSONTranslator(nullptr, 0, kWithoutInternalDetails) {}

// The inner translator gets true only for mode 1; mode 0 and the modes that keep everything both
// give it false.
tJSONTranslator::tJSONTranslator(const iStringResource* stringResource, std::uint32_t precision,
                                 std::uint32_t mode)
    : _inner(stringResource, precision, mode == kInternalDetailsOnly), _mode(mode) {}

// Answers for the extensions that isReportableTranslatorExtension accepts by returning this same
// object. The const_cast is needed because the operation is const but hands out a mutable object.
nQWOBK100::tObject* tJSONTranslator::queryExtension(const nQWOBK100::tClass& extension,
                                                    tStatus2& status) const {
  if (status.isFatal() || !isReportableTranslatorExtension(extension)) return nullptr;
  return &const_cast<tJSONTranslator*>(this)->___OBKGetTObject();
}

// Gives the record that takes the next piece. A piece that arrives before any usage opens a record
// with an empty label. The pointer holds only until another record is added, since the vector may
// then move its elements.
tJSONItemRecord* tJSONTranslator::_lastRecord(tStatus2& status) const {
  if (!_records.empty()) return &_records.back();
  try {
    return &_records.emplace_back();
  } catch (const std::bad_alloc&) {
    _recordsFailed = true;
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tJSONTranslator::_addValue(const std::u16string& text, tStatus2& status) const {
  // Checked again although the callers have done so, because the wording by the inner translator
  // may have made the status fatal in between.
  if (!_recording(status)) return;
  std::string utf8;
  convertWideStringToUTF8(text, utf8, status);
  if (status.isFatal()) return;
  tJSONItemRecord* record = _lastRecord(status);
  if (!record) return;
  try {
    record->values.push_back(std::move(utf8));
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

std::u16string tJSONTranslator::translateUsage(std::uint32_t usage, tStatus2& status) const {
  if (status.isFatal()) return {};
  const bool internalDetail = static_cast<tUsage>(usage) == kUsageInternalDetail;
  // The decision holds until the next usage, so the values and separators of a skipped item are
  // dropped as well. In mode 0 an internal detail sets _skip, and the next usage of another kind
  // clears it. Other modes match neither case and keep everything.
  if ((_mode == kInternalDetailsOnly && !internalDetail) ||
      (_mode == kWithoutInternalDetails && internalDetail)) {
    _skip = true;
    return {};
  }
  const std::u16string label = _inner.translateUsage(usage, status);
  _skip = false;
  std::string utf8;
  convertWideStringToUTF8(label, utf8, status);
  if (status.isFatal()) return {};
  try {
    _records.push_back({std::move(utf8), {}, tJSONItemRecord::kPlain});
  } catch (const std::bad_alloc&) {
    // Remembered apart from the status, so that writeJSONItems can refuse an incomplete collection
    // even if it is called with a different status.
    _recordsFailed = true;
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  return {};
}

std::u16string tJSONTranslator::translateF64(double value, tStatus2& status) const {
  // The test comes before the inner call, so a skipped item is not worded and cannot raise an
  // error. The other value operations follow the same pattern.
  if (_recording(status)) _addValue(_inner.translateF64(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateU32(std::uint32_t value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateU32(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateU64(const std::uint64_t& value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateU64(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateString(const std::u16string& value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateString(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateI32(std::int32_t value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateI32(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateGUID(const tSSGUID& value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateGUID(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translatePropertyID(std::int32_t attributeID, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translatePropertyID(attributeID, status), status);
  return {};
}
std::u16string tJSONTranslator::translateEnumValue(std::int32_t attributeID, std::int32_t value,
                                                   tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateEnumValue(attributeID, value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateI64(const std::int64_t& value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateI64(value, status), status);
  return {};
}
std::u16string tJSONTranslator::translateTimeAbsolute(const tSSTimeAbsolute& value, tStatus2& status) const {
  if (_recording(status)) _addValue(_inner.translateTimeAbsolute(value, status), status);
  return {};
}

std::u16string tJSONTranslator::translateListSeparator(tStatus2& status) const {
  if (!_recording(status)) return {};
  // The separator's text is not stored, only the form changes: "a", separator, "b" becomes a list
  // with the values "a" and "b". A range or an empty container keeps its form.
  if (tJSONItemRecord* record = _lastRecord(status); record && record->form == tJSONItemRecord::kPlain)
    record->form = tJSONItemRecord::kList;
  return {};
}

std::u16string tJSONTranslator::translateRangeSeparator(tStatus2& status) const {
  if (!_recording(status)) return {};
  // Unlike the list separator, this one is stored as a value between the two bounds, because a
  // range is written by joining its values. The form is set whatever it was before.
  _addValue(_inner.translateRangeSeparator(status), status);
  if (!_records.empty()) _records.back().form = tJSONItemRecord::kRange;
  return {};
}

std::u16string tJSONTranslator::translateEmptyContainer(tStatus2& status) const {
  if (!_recording(status)) return {};
  _addValue(_inner.translateEmptyContainer(status), status);
  if (!_records.empty()) _records.back().form = tJSONItemRecord::kEmptyContainer;
  return {};
}

// Line ends, item ends and headers are layout of the text report. Here the records themselves
// separate the items, so these operations record nothing.
std::u16string tJSONTranslator::translateNewline(tStatus2&) const { return {}; }
std::u16string tJSONTranslator::translateItemEnd(tStatus2&) const { return {}; }
std::u16string tJSONTranslator::translateUsageSeparator(tStatus2&) const { return {}; }
void tJSONTranslator::translateHeader(std::u16string&, tStatus2&) const {}

bool tJSONTranslator::writeJSONItems(tJson1EntryCursor& cursor, tStatus2& status) const {
  // After a lost record nothing is written at all, so that a partial collection does not pass for
  // a whole one.
  if (_recordsFailed && status.isNotFatal()) nQWKVRF100::raise(status, kErrorOutOfMemory);
  if (status.isFatal()) return false;
  bool written = false;
  // Writes a record that comes down to one text. Without a label there is no key, so it becomes an
  // elaboration entry instead of a usage entry. Once the status is fatal, the remaining records
  // write nothing.
  auto writeSingle = [&](const tJSONItemRecord& record, const std::string& text) {
    if (status.isFatal()) return;
    if (record.label.empty())
      nJson1Format::appendElaborationEntry(cursor, text, status);
    else
      nJson1Format::appendUsageEntry(cursor, record.label, text, status);
  };
  for (const tJSONItemRecord& record : _records) {
    try {
      switch (record.form) {
        case tJSONItemRecord::kPlain: {
          // Every value is followed by one space, a single one too.
          std::string text;
          for (const std::string& value : record.values) text += value + ' ';
          // A usage without values still gets its entry, with an empty text.
          writeSingle(record, text);
          break;
        }
        case tJSONItemRecord::kList:
          if (status.isNotFatal()) {
            if (record.label.empty())
              nJson1Format::appendElaborationListEntry(cursor, record.values, status);
            else
              nJson1Format::appendUsageListEntry(cursor, record.label, record.values, status);
          }
          break;
        case tJSONItemRecord::kRange: {
          std::string text;
          // Takes at most three values: the lower bound, the separator and the upper bound. With
          // "1", "-" and "5" the text is "1-5"; further values are ignored.
          for (std::size_t each = 0; each < record.values.size() && each < 3; ++each)
            text += record.values[each];
          writeSingle(record, text);
          break;
        }
        case tJSONItemRecord::kEmptyContainer:
          // The list of values may be empty if storing the wording failed, so front() is guarded.
          writeSingle(record, record.values.empty() ? std::string() : record.values.front());
          break;
        default:
          // Goes on to the next record and so passes over the line that marks something as
          // written.
          continue;
      }
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
    written = true;
  }
  return written;
}

}  // namespace nQWMERC100
