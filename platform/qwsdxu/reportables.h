#pragma once

/// The values of report items. Each item holds a list of values of one type (often just one), compares
/// with items of its own class, clones, serialises, and appends its text through a translator.
/// A constructor given a status that holds an error builds an item without values.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qwobku/interfaces.h"
#include "qwosku/types.h"

namespace nQWSDX100 {

class tStatus2;
class iReportableTranslator;

class iVariantReportable : public virtual nQWOBK100::iCloneableExternalizable {
  QW_CLASS(iVariantReportable, nQWOBK100::iCloneableExternalizable)
 public:
  /// Appends the item's values, as the translator words them, to `text`.
  virtual void generateReport(const iReportableTranslator& translator, std::u16string& text,
                              tStatus2& status) const = 0;
  /// Whether `other` is of the same class and holds equal values; a NaN equals nothing.
  virtual bool isEqual(const iVariantReportable& other, tStatus2& status) const = 0;

  /// A copy through `clone`, cast back to a reportable; null and an error on failure.
  iVariantReportable* cloneReportable(nQWOBK100::tLongStatus& status) const;
};

/// A list of values of one type: i32, u32, i64, u64, f64, wide string, absolute time or GUID.
template <class T>
class tIntrinsicTypeReportable : public virtual iVariantReportable {
  QW_CLASS(tIntrinsicTypeReportable, iVariantReportable)
 public:
  tIntrinsicTypeReportable() = default;
  tIntrinsicTypeReportable(const T& value, tStatus2& status);
  tIntrinsicTypeReportable(std::span<const T> values, tStatus2& status);
  tIntrinsicTypeReportable(const std::vector<T>& values, tStatus2& status)
      : tIntrinsicTypeReportable(std::span<const T>(values), status) {}

  void generateReport(const iReportableTranslator& translator, std::u16string& text,
                      tStatus2& status) const override;
  bool isEqual(const iVariantReportable& other, tStatus2& status) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  std::vector<T> values;
};

extern template class tIntrinsicTypeReportable<std::int32_t>;
extern template class tIntrinsicTypeReportable<std::uint32_t>;
extern template class tIntrinsicTypeReportable<std::int64_t>;
extern template class tIntrinsicTypeReportable<std::uint64_t>;
extern template class tIntrinsicTypeReportable<double>;
extern template class tIntrinsicTypeReportable<std::u16string>;
extern template class tIntrinsicTypeReportable<tSSTimeAbsolute>;
extern template class tIntrinsicTypeReportable<tSSGUID>;

/// One device GUID or a list of them.
using tGUIDReportable = tIntrinsicTypeReportable<tSSGUID>;

/// An attribute, named by its ID.
class tPropertyIDReportable : public virtual iVariantReportable {
  QW_CLASS(tPropertyIDReportable, iVariantReportable)
 public:
  tPropertyIDReportable() = default;
  tPropertyIDReportable(std::int32_t attributeID, tStatus2& status);

  void generateReport(const iReportableTranslator& translator, std::u16string& text,
                      tStatus2& status) const override;
  bool isEqual(const iVariantReportable& other, tStatus2& status) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  std::int32_t attributeID = 0;
};

/// One or several values of an enumeration attribute, worded by the attribute's own value names.
class tEnumPropertyReportable : public virtual iVariantReportable {
  QW_CLASS(tEnumPropertyReportable, iVariantReportable)
 public:
  tEnumPropertyReportable() = default;
  tEnumPropertyReportable(std::int32_t attributeID, std::int32_t value, tStatus2& status);
  tEnumPropertyReportable(std::int32_t attributeID, std::span<const std::int32_t> values, tStatus2& status);

  void generateReport(const iReportableTranslator& translator, std::u16string& text,
                      tStatus2& status) const override;
  bool isEqual(const iVariantReportable& other, tStatus2& status) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  std::int32_t attributeID = 0;
  std::vector<std::int32_t> values;
};

/// A line break in the report; it has no value.
class tNewlineReportable : public virtual iVariantReportable {
  QW_CLASS(tNewlineReportable, iVariantReportable)
 public:
  void generateReport(const iReportableTranslator& translator, std::u16string& text,
                      tStatus2& status) const override;
  bool isEqual(const iVariantReportable& other, tStatus2& status) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;
};

}  // namespace nQWSDX100
