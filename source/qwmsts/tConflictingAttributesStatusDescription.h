#pragma once

/// The description of an error raised because several attribute settings contradict each other: the
/// attributes involved, in the order added, each with the value it had. Each value is a brokered object
/// that the description owns and deletes through its own class. Not thread-safe: one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qwmsts/tVariantAttributeData.h"
#include "qwsdxu/iStatus2Description.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSTS100 {

/// Deletes a brokered object through the class that it was made as.
struct tDeleteThroughClass {
  void operator()(nQWOBK100::tObject* object) const;
};
using tVariantDataPtr = std::unique_ptr<iVariantData, tDeleteThroughClass>;

class tConflictingAttributesStatusDescription : public nQWSDX100::iStatus2Description {
  QW_CLASS(tConflictingAttributesStatusDescription, nQWSDX100::iStatus2Description)

 public:
  /// An attribute and its value; an entry without a value holds null.
  using tEntry = std::pair<std::int32_t, tVariantDataPtr>;

  tConflictingAttributesStatusDescription() = default;
  tConflictingAttributesStatusDescription(const tConflictingAttributesStatusDescription& other);
  /// Copies every entry of a valid source, each value cloned on its own; a source in error changes nothing.
  tConflictingAttributesStatusDescription& operator=(const tConflictingAttributesStatusDescription& other);
  ~tConflictingAttributesStatusDescription() override = default;

  /// Deletes every value and empties the list; the description is valid again.
  virtual void clear();

  /// Appends the attribute with its value, also while the description holds an error; a value that
  /// cannot be created leaves the entry without one and its error in the description.
  void set(std::int32_t attributeID, std::int32_t value);
  void set(std::int32_t attributeID, std::uint32_t value);
  void set(std::int32_t attributeID, std::uint64_t value);
  void set(std::int32_t attributeID, double value);
  void set(std::int32_t attributeID, const std::u16string& value);

  const std::vector<tEntry>& getAttributeData() const { return _entries; }
  std::uint32_t isValid() const { return _status.isNotFatal() ? 1 : 0; }
  const nQWSDX100::tStatus2& getStatus() const { return _status; }

  /// Equal when the entries agree one by one in attribute, type and value; an entry without a value
  /// is equal to nothing. The statuses are not compared.
  std::uint32_t operator==(const tConflictingAttributesStatusDescription& other) const;

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 private:
  template <class T>
  void _set(std::int32_t attributeID, T value);

  nQWSDX100::tStatus2 _status;
  std::vector<tEntry> _entries;
};

}  // namespace nQWMSTS100
