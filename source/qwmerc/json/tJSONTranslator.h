#pragma once

/// The JSON translator: collects the report items of a status description as records instead of text,
/// each piece worded by an inner text translator, and writes them as entries of the json1 document.
/// Mode 0 leaves out the items of internal details (usage 417), mode 1 keeps only those, any other mode
/// keeps every item. One translator collects one description on one thread: made, handed to
/// generateReport with a scratch string (every operation returns empty text), asked for writeJSONItems,
/// destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "qwmerc/json/json1Format.h"
#include "qwmerc/translators/tMercTranslator.h"

namespace nQWMERC100 {

struct tJSONItemRecord {
  enum tForm : std::uint32_t { kPlain = 0, kList = 1, kRange = 2, kEmptyContainer = 3 };

  std::string label;  ///< the usage label; empty for pieces before any usage
  std::vector<std::string> values;
  std::uint32_t form = kPlain;
};

class tJSONTranslator : public nQWSDX100::iReportableTranslator,
                        public nQWSDX100::iReportableTranslatorForEmptyContainers,
                        public nQWSDX100::iReportableTranslatorForI64,
                        public nQWSDX100::iReportableTranslatorTimeAbsolute {
  QW_CLASS(tJSONTranslator, nQWSDX100::iReportableTranslatorForEmptyContainers,
           nQWSDX100::iReportableTranslatorForI64, nQWSDX100::iReportableTranslatorTimeAbsolute)
 public:
  static constexpr std::uint32_t kWithoutInternalDetails = 0;
  static constexpr std::uint32_t kInternalDetailsOnly = 1;

  /// No string resource, precision 0, mode 0.
  tJSONTranslator();
  /// The resource is borrowed.
  tJSONTranslator(const iStringResource* stringResource, std::uint32_t precision, std::uint32_t mode);
  tJSONTranslator(const tJSONTranslator&) = delete;
  tJSONTranslator& operator=(const tJSONTranslator&) = delete;

  nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2& status) const override;
  std::u16string translateF64(double value, tStatus2& status) const override;
  std::u16string translateU32(std::uint32_t value, tStatus2& status) const override;
  std::u16string translateU64(const std::uint64_t& value, tStatus2& status) const override;
  std::u16string translateString(const std::u16string& value, tStatus2& status) const override;
  std::u16string translateI32(std::int32_t value, tStatus2& status) const override;
  std::u16string translateNewline(tStatus2& status) const override;
  std::u16string translateListSeparator(tStatus2& status) const override;
  /// Decides whether the item is kept and, if so, starts its record with the label.
  std::u16string translateUsage(std::uint32_t usage, tStatus2& status) const override;
  std::u16string translateItemEnd(tStatus2& status) const override;
  std::u16string translateUsageSeparator(tStatus2& status) const override;
  std::u16string translateRangeSeparator(tStatus2& status) const override;
  void translateHeader(std::u16string& text, tStatus2& status) const override;
  std::u16string translateGUID(const tSSGUID& value, tStatus2& status) const override;
  std::u16string translatePropertyID(std::int32_t attributeID, tStatus2& status) const override;
  std::u16string translateEnumValue(std::int32_t attributeID, std::int32_t value,
                                    tStatus2& status) const override;
  std::u16string translateEmptyContainer(tStatus2& status) const override;
  std::u16string translateI64(const std::int64_t& value, tStatus2& status) const override;
  std::u16string translateTimeAbsolute(const tSSTimeAbsolute& value, tStatus2& status) const override;

  /// Writes every record as one entry; true when at least one was written.
  bool writeJSONItems(tJson1EntryCursor& cursor, tStatus2& status) const;

  const std::vector<tJSONItemRecord>& records() const { return _records; }

 private:
  bool _recording(const tStatus2& status) const { return !_skip && status.isNotFatal(); }
  tJSONItemRecord* _lastRecord(tStatus2& status) const;
  void _addValue(const std::u16string& text, tStatus2& status) const;

  tMercTranslator _inner;
  mutable std::vector<tJSONItemRecord> _records;
  mutable bool _recordsFailed = false;
  mutable bool _skip = false;
  std::uint32_t _mode;
};

}  // namespace nQWMERC100
