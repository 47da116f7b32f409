#include "qwmerc/translators/tMercTranslator.h"

#include "qwkvra/usages.h"

namespace nQWMERC100 {

QW_DEFINE_CLASS(tMercTranslator);

tMercTranslator::tMercTranslator() : tMercTranslator(nullptr, 0, false) {}

tMercTranslator::tMercTranslator(const iStringResource* stringResource, std::uint32_t precision,
                                 bool debugMode, std::uint32_t)
    : _indentable(_reportable), _capturing(precision), _current(&_reportable), _debugMode(debugMode) {
  _reportable.stringResource = stringResource;
  _reportable.precision = precision;
}

bool isReportableTranslatorExtension(const nQWOBK100::tClass& extension) {
  if (extension.isEmpty()) return false;
  nQWOBK100::tLongStatus ignored = 0;
  return extension == nQWSDX100::iReportableTranslatorForEmptyContainers::staticGetClass(ignored) ||
         extension == nQWSDX100::iReportableTranslatorForI64::staticGetClass(ignored) ||
         extension == nQWSDX100::iReportableTranslatorTimeAbsolute::staticGetClass(ignored);
}

nQWOBK100::tObject* tMercTranslator::queryExtension(const nQWOBK100::tClass& extension,
                                                    tStatus2& status) const {
  if (status.isFatal() || !isReportableTranslatorExtension(extension)) return nullptr;
  return &const_cast<tMercTranslator*>(this)->___OBKGetTObject();
}

std::u16string tMercTranslator::translateUsage(std::uint32_t usage, tStatus2& status) const {
  if (_current == &_capturing) _reportable.precision = _capturing.capturedValue;
  switch (static_cast<tUsage>(usage)) {
    case kUsageNewline:
    case kUsageHeader:
      _current = &_indentable;
      break;
    case kUsageInternalDetail:
      _current = _debugMode ? static_cast<iTranslatorState*>(&_reportable) : &_null;
      break;
    case kUsageFloatingPointDigits:
      _capturing.capturedValue = _capturing.defaultValue;
      _current = &_capturing;
      break;
    default:
      _current = &_reportable;
  }
  return _current->translateUsage(usage, status);
}

std::u16string tMercTranslator::translateF64(double v, tStatus2& s) const {
  return _current->translateF64(v, s);
}
std::u16string tMercTranslator::translateU32(std::uint32_t v, tStatus2& s) const {
  return _current->translateU32(v, s);
}
std::u16string tMercTranslator::translateU64(const std::uint64_t& v, tStatus2& s) const {
  return _current->translateU64(v, s);
}
std::u16string tMercTranslator::translateString(const std::u16string& v, tStatus2& s) const {
  return _current->translateString(v, s);
}
std::u16string tMercTranslator::translateI32(std::int32_t v, tStatus2& s) const {
  return _current->translateI32(v, s);
}
std::u16string tMercTranslator::translateNewline(tStatus2& s) const { return _current->translateNewline(s); }
std::u16string tMercTranslator::translateListSeparator(tStatus2& s) const {
  return _current->translateListSeparator(s);
}
std::u16string tMercTranslator::translateItemEnd(tStatus2& s) const { return _current->translateItemEnd(s); }
std::u16string tMercTranslator::translateUsageSeparator(tStatus2& s) const {
  return _current->translateUsageSeparator(s);
}
std::u16string tMercTranslator::translateRangeSeparator(tStatus2& s) const {
  return _current->translateRangeSeparator(s);
}
void tMercTranslator::translateHeader(std::u16string& text, tStatus2& s) const {
  _current->translateHeader(text, s);
}
std::u16string tMercTranslator::translateGUID(const tSSGUID& v, tStatus2& s) const {
  return _current->translateGUID(nQWOBK100::tGUID(v), s);
}
std::u16string tMercTranslator::translatePropertyID(std::int32_t id, tStatus2& s) const {
  return _current->translatePropertyID(id, s);
}
std::u16string tMercTranslator::translateEnumValue(std::int32_t id, std::int32_t v, tStatus2& s) const {
  return _current->translateEnumValue(id, v, s);
}
std::u16string tMercTranslator::translateEmptyContainer(tStatus2& s) const {
  return _current->translateEmptyContainer(s);
}
std::u16string tMercTranslator::translateI64(const std::int64_t& v, tStatus2& s) const {
  return _current->translateI64(v, s);
}
std::u16string tMercTranslator::translateTimeAbsolute(const tSSTimeAbsolute& v, tStatus2& s) const {
  return _current->translateTimeAbsolute(v, s);
}

}  // namespace nQWMERC100
