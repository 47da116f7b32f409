#pragma once

/// The usual status description: an ordered list of report items, each a value under a usage code that
/// says what the value is. Items may repeat a usage; the description keeps its own copy of every item.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qwsdxu/iStatus2Description.h"
#include "qwsdxu/reportables.h"

namespace nQWSDX100 {

class iReportableTranslator;

class tStatus2Description : public virtual iStatus2Description {
  QW_CLASS(tStatus2Description, iStatus2Description)
 public:
  tStatus2Description() = default;
  /// The status is where later failures of the caller's own additions would go; it is not kept.
  explicit tStatus2Description(tStatus2& status);
  /// Clones every item; a failure leaves the copy with the items cloned before it.
  tStatus2Description(const tStatus2Description& other);
  tStatus2Description& operator=(const tStatus2Description& other);
  ~tStatus2Description() override;

  /// Appends a copy of `item` under `usage`; nothing when the status holds an error.
  void addReportItem(std::int32_t usage, const iVariantReportable& item, tStatus2& status);
  /// Inserts a copy before position `index`; an index beyond the end appends.
  void insertReportItemAtIndex(std::uint32_t index, std::int32_t usage, const iVariantReportable& item,
                               tStatus2& status);
  /// Adds a line break to the report.
  void addNewline(tStatus2& status);
  /// Finds the first item with `usage` at or after `start`; its position goes to `index`.
  bool findMatchingUsageType(std::int32_t usage, std::uint32_t& index, tStatus2& status,
                             std::uint32_t start = 0) const;
  std::uint32_t getNumberOfReportItems() const { return static_cast<std::uint32_t>(_items.size()); }
  /// The usage at `index`, or -1 beyond the end.
  std::int32_t getUsageTypeAtIndex(std::uint32_t index) const;
  /// The item at `index`, still owned by the description; null beyond the end.
  const iVariantReportable* getReportablePtrAtIndex(std::uint32_t index) const;
  /// The item at `index` as a `T`, or null when it is of another class.
  template <class T>
  const T* getReportableAtIndex(std::uint32_t index) const {
    const iVariantReportable* item = getReportablePtrAtIndex(index);
    return item ? nQWOBK100::classCast<T>(static_cast<const nQWOBK100::tObject*>(item)) : nullptr;
  }
  void makeEmpty() noexcept;

  /// Appends the report of every item in order: label, the item's values, the end of the item.
  void generateReport(const iReportableTranslator& translator, std::u16string& text, tStatus2& status) const;
  /// Whether both hold equal items under equal usages, in the same order.
  bool isEqual(const tStatus2Description& other, tStatus2& status) const;

  std::int32_t toString(char* buffer, std::uint32_t size) const override;
  nQWOBK100::iCloneable* clone(nQWOBK100::tLongStatus& status) const override;
  /// A count, then per item its usage and the item as an object.
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

 private:
  struct tItem {
    std::int32_t usage;
    std::unique_ptr<iVariantReportable> item;
  };
  void _insert(std::size_t position, std::int32_t usage, const iVariantReportable& item, tStatus2& status);

  std::vector<tItem> _items;
};

}  // namespace nQWSDX100
