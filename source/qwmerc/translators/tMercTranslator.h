#pragma once

/// The text translator: renders the report items of a status description as text. It hands every piece
/// to one of its states, chosen anew at each item's usage: items of usage 417 show only in debug mode,
/// header items (223, 388) drop the separator after their label, and an item of usage 418 prints nothing
/// and sets the number of digits of the doubles of the items after it. One translator renders one report
/// on one thread; it is made, handed to generateReport and destroyed.

#include <cstdint>

#include "qwmerc/translators/translatorStates.h"
#include "qwsdxu/iReportableTranslator.h"

namespace nQWMERC100 {

/// Whether `extension` is one of the three extensions that the report translators accept: empty
/// containers, signed 64-bit values and absolute times.
bool isReportableTranslatorExtension(const nQWOBK100::tClass& extension);

class tMercTranslator : public nQWSDX100::iReportableTranslator,
                        public nQWSDX100::iReportableTranslatorForEmptyContainers,
                        public nQWSDX100::iReportableTranslatorForI64,
                        public nQWSDX100::iReportableTranslatorTimeAbsolute {
  QW_CLASS(tMercTranslator, nQWSDX100::iReportableTranslatorForEmptyContainers,
           nQWSDX100::iReportableTranslatorForI64, nQWSDX100::iReportableTranslatorTimeAbsolute)
 public:
  /// No string resource, precision 0, not in debug mode.
  tMercTranslator();
  /// The resource is borrowed; `reserved` is not used.
  tMercTranslator(const iStringResource* stringResource, std::uint32_t precision, bool debugMode,
                  std::uint32_t reserved = 0);
  tMercTranslator(const tMercTranslator&) = delete;
  tMercTranslator& operator=(const tMercTranslator&) = delete;
  ~tMercTranslator() override = default;

  /// This translator for each of the three extensions; null for any other class or an error held.
  nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2& status) const override;
  std::u16string translateF64(double value, tStatus2& status) const override;
  std::u16string translateU32(std::uint32_t value, tStatus2& status) const override;
  std::u16string translateU64(const std::uint64_t& value, tStatus2& status) const override;
  std::u16string translateString(const std::u16string& value, tStatus2& status) const override;
  std::u16string translateI32(std::int32_t value, tStatus2& status) const override;
  std::u16string translateNewline(tStatus2& status) const override;
  std::u16string translateListSeparator(tStatus2& status) const override;
  /// Chooses the state of the item that this usage opens, then lets it word the label.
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

  /// The precision that doubles are rendered with now.
  std::uint32_t getPrecision() const { return _reportable.precision; }

 private:
  mutable tReportableTranslatorState _reportable;
  mutable tNullTranslatorState _null;
  mutable tIndentableTranslatorState _indentable;
  mutable tCapturingTranslatorState<std::uint32_t> _capturing;
  mutable iTranslatorState* _current;
  bool _debugMode;
};

}  // namespace nQWMERC100
