#pragma once

/// Turns the pieces of a status description's report into text. A description's `generateReport` walks
/// its items and calls these operations in a fixed order; what each returns is the translator's own
/// business. Every operation takes the status last and reports its failures there.
///
/// Per item the walk is: a fresh text from `translateUsage`; the item appends `translateUsageSeparator`,
/// lets `translateHeader` work on that text, then its values with `translateListSeparator` between
/// them; the walk ends the item with `translateItemEnd`. Empty lists, signed 64-bit values and absolute
/// times need the extension interfaces, found through `queryExtension`.

#include <cstdint>
#include <string>

#include "qwobku/tObject.h"
#include "qwosku/types.h"

namespace nQWSDX100 {

class tStatus2;

class iReportableTranslator {
 public:
  virtual ~iReportableTranslator() = default;

  /// The translator's object for the extension interface of class `extension`, or null when it has none.
  virtual nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2& status) const = 0;
  virtual std::u16string translateF64(double value, tStatus2& status) const = 0;
  virtual std::u16string translateU32(std::uint32_t value, tStatus2& status) const = 0;
  virtual std::u16string translateU64(const std::uint64_t& value, tStatus2& status) const = 0;
  virtual std::u16string translateString(const std::u16string& value, tStatus2& status) const = 0;
  virtual std::u16string translateI32(std::int32_t value, tStatus2& status) const = 0;
  virtual std::u16string translateNewline(tStatus2& status) const = 0;
  /// Between two values of one item.
  virtual std::u16string translateListSeparator(tStatus2& status) const = 0;
  /// The label that opens an item.
  virtual std::u16string translateUsage(std::uint32_t usage, tStatus2& status) const = 0;
  virtual std::u16string translateItemEnd(tStatus2& status) const = 0;
  /// Between an item's label and its values.
  virtual std::u16string translateUsageSeparator(tStatus2& status) const = 0;
  /// Between the two ends of a range.
  virtual std::u16string translateRangeSeparator(tStatus2& status) const = 0;
  /// Works on the item's text built so far, in place.
  virtual void translateHeader(std::u16string& text, tStatus2& status) const = 0;
  virtual std::u16string translateGUID(const tSSGUID& value, tStatus2& status) const = 0;
  virtual std::u16string translatePropertyID(std::int32_t attributeID, tStatus2& status) const = 0;
  virtual std::u16string translateEnumValue(std::int32_t attributeID, std::int32_t value,
                                            tStatus2& status) const = 0;
};

/// The extensions. A translator that offers one derives from it and answers `queryExtension` with itself.
class iReportableTranslatorForEmptyContainers : public virtual nQWOBK100::tObject {
  QW_CLASS(iReportableTranslatorForEmptyContainers, nQWOBK100::tObject)
 public:
  virtual nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2& status) const = 0;
  /// The text of an item without values.
  virtual std::u16string translateEmptyContainer(tStatus2& status) const = 0;
};

class iReportableTranslatorForI64 : public virtual nQWOBK100::tObject {
  QW_CLASS(iReportableTranslatorForI64, nQWOBK100::tObject)
 public:
  virtual nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2& status) const = 0;
  virtual std::u16string translateI64(const std::int64_t& value, tStatus2& status) const = 0;
};

class iReportableTranslatorTimeAbsolute : public virtual nQWOBK100::tObject {
  QW_CLASS(iReportableTranslatorTimeAbsolute, nQWOBK100::tObject)
 public:
  virtual nQWOBK100::tObject* queryExtension(const nQWOBK100::tClass& extension, tStatus2& status) const = 0;
  virtual std::u16string translateTimeAbsolute(const tSSTimeAbsolute& value, tStatus2& status) const = 0;
};

/// The translator's extension of type `T`, or null when it offers none.
template <class T>
const T* findExtension(const iReportableTranslator& translator, tStatus2& status) {
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* object = translator.queryExtension(T::staticGetClass(ignored), status);
  return nQWOBK100::classCast<T>(static_cast<const nQWOBK100::tObject*>(object));
}

}  // namespace nQWSDX100
