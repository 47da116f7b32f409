#pragma once

/// A status description that survives the trip across libraries and processes: an ordered list of
/// report items, each a usage and a typed list of values. The values are kept in one list per type, and
/// a control list records item by item the usage, the type and the number of values, so that a reader
/// walks the items in order without knowing who raised the error. Not thread-safe: one thread at a time.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qwkvra/reportItems.h"
#include "qwkvra/usages.h"
#include "qwobku/tGUID.h"
#include "qwsdxu/iStatus2Description.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSTS100 {

using nQWOBK100::tLongStatus;
using nQWSDX100::tStatus2;
using tUsageType = std::int32_t;

/// One report item of the control list.
struct _tUsageAndDataType {
  tUsageType usage = 0;
  std::int32_t dataType = kItemTypeUsageOnly;
  std::uint32_t count = 0;
  friend bool operator==(const _tUsageAndDataType&, const _tUsageAndDataType&) = default;
};

class tGenericStatusDescription : public nQWSDX100::iStatus2Description {
  QW_CLASS(tGenericStatusDescription, nQWSDX100::iStatus2Description)

 public:
  tGenericStatusDescription() = default;
  tGenericStatusDescription(const tGenericStatusDescription& other);
  /// Copies the lists of a valid source; takes over the source's status by the merge rule, so assigning
  /// from a description in error keeps these lists and takes the error.
  tGenericStatusDescription& operator=(const tGenericStatusDescription& other);
  ~tGenericStatusDescription() override = default;

  /// Empties every list; the description is valid again.
  virtual void clear();

  // Setters append one item, and do nothing once the description holds an error. Text is stored with
  // each TAB and LINE FEED turned into a SPACE.
  void set(tUsageType usage);
  void set(tUsageType usage, std::int32_t value);
  void set(tUsageType usage, std::span<const std::int32_t> values);
  void set(tUsageType usage, std::uint32_t value);
  void set(tUsageType usage, std::span<const std::uint32_t> values);
  void set(tUsageType usage, std::uint64_t value);
  void set(tUsageType usage, std::span<const std::uint64_t> values);
  void set(tUsageType usage, const nQWOBK100::tGUID& value);
  void set(tUsageType usage, std::span<const nQWOBK100::tGUID> values);
  void set(tUsageType usage, const std::u16string& value);
  void set(tUsageType usage, std::span<const std::u16string> values);
  /// Narrow text is decoded in the active code page.
  void set(tUsageType usage, const std::string& value);
  void set(tUsageType usage, std::span<const std::string> values);
  void setWithAttributeID(tUsageType usage, std::int32_t attributeID);
  void setWithAttributeID(tUsageType usage, std::span<const std::int32_t> attributeIDs);
  /// Enumeration values of one attribute: the attribute ID, then the values.
  void setWithEnumAttrValue(tUsageType usage, std::int32_t attributeID, std::int32_t value);
  void setWithEnumAttrValue(tUsageType usage, std::int32_t attributeID, std::span<const std::int32_t> values);
  /// The attribute's name (usage 43), then its value (usage 83); a signed value is an enumeration value.
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::int32_t value);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::span<const std::int32_t> values);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::uint32_t value);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::span<const std::uint32_t> values);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::uint64_t value);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::span<const std::uint64_t> values);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, const std::u16string& value);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::span<const std::u16string> values);

  const std::vector<_tUsageAndDataType>& getUsageAndDataTypeVector() const { return _control; }
  const std::vector<std::int32_t>& getI32Vector() const { return _i32; }
  const std::vector<std::uint32_t>& getU32Vector() const { return _u32; }
  const std::vector<std::uint64_t>& getU64Vector() const { return _u64; }
  const std::vector<nQWOBK100::tGUID>& getGUIDVector() const { return _guids; }
  const std::vector<std::u16string>& getWideStringVector() const { return _strings; }
  /// 1 while no error was met filling, copying or reading the description.
  std::uint32_t isValid() const { return _status.isNotFatal() ? 1 : 0; }
  const tStatus2& getStatus() const { return _status; }

  /// Two valid descriptions are equal when all their lists are; two in error are equal whatever they hold.
  std::uint32_t operator==(const tGenericStatusDescription& other) const;

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 protected:
  void _addUsageAndDataTypeControlElement(tUsageType usage, std::int32_t dataType, std::uint32_t count);
  void _addAttributeNameBeforeCorrespondingValue(std::int32_t attributeID);

  /// The one way an item is added: the control element, then `lead` values and `values` to `list`.
  template <class E, class Values>
  void _append(tUsageType usage, std::int32_t dataType, std::vector<E>& list, const Values& values,
               std::span<const E> lead = {}) {
    if (!isValid()) return;
    _addUsageAndDataTypeControlElement(usage, dataType, static_cast<std::uint32_t>(std::size(values)));
    list.insert(list.end(), lead.begin(), lead.end());
    for (const auto& value : values) list.emplace_back(value);
  }

  /// Copies the lists of this class; the status and the broker part are left to the caller.
  void _copyLists(const tGenericStatusDescription& other);
  /// Takes the other's status by the merge rule and assigns the broker part.
  void _takeStatus(const tGenericStatusDescription& other);
  tStatus2& _ownStatus() { return _status; }

 private:
  void _appendText(tUsageType usage, std::span<const std::u16string> values);

  tStatus2 _status;
  std::vector<_tUsageAndDataType> _control;
  std::vector<std::int32_t> _i32;
  std::vector<std::uint32_t> _u32;
  std::vector<std::uint64_t> _u64;
  std::vector<nQWOBK100::tGUID> _guids;
  std::vector<std::u16string> _strings;
};

}  // namespace nQWMSTS100
