#pragma once

/// The seam between stored objects and configuration texts: one name/value entry of a text with the place
/// it came from, the places of a loaded object's attributes, and the conversion of an object's entries to
/// a property bag and back. Not thread-safe; every piece lives for one load or save.

#include <map>
#include <memory>
#include <vector>

#include "qwms/bags/tPropertyBag.h"
#include "qwms/utilities/attributeLookups.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2Description;

/// A new description holding copies of the items of `source` (none for null); null when it cannot be made.
std::unique_ptr<tStatus2Description> copyLocation(const tStatus2Description* source, tStatus2& status);

/// One entry of a text: attribute (or header entry) name, value text, and where it stands (may be null).
class tParsedAttributeNameValue {
 public:
  tParsedAttributeNameValue() = default;
  tParsedAttributeNameValue(tCaseInsensitiveWString name, tCaseInsensitiveWString value,
                            std::unique_ptr<tStatus2Description> location = nullptr)
      : name(std::move(name)), value(std::move(value)), location(std::move(location)) {}
  /// Copies the strings and gives the copy a description with the same items.
  tParsedAttributeNameValue(const tParsedAttributeNameValue& other);
  tParsedAttributeNameValue& operator=(const tParsedAttributeNameValue& other);
  tParsedAttributeNameValue(tParsedAttributeNameValue&&) noexcept = default;
  tParsedAttributeNameValue& operator=(tParsedAttributeNameValue&&) noexcept = default;

  tCaseInsensitiveWString name;
  tCaseInsensitiveWString value;
  std::unique_ptr<tStatus2Description> location;
};

using tParsedEntries = std::vector<tParsedAttributeNameValue>;

/// Names the object of `entries` in a refusal of the text: the value of its entry `nameKey`, as a task,
/// a channel or a scale, or as an object of another class. A status without an error, an object without a
/// name entry and a refusal that names such an object already stay as they are. Never raises.
void nameRefusedObject(tStorageClass storageClass, const tParsedEntries& entries,
                       const tCaseInsensitiveWString& nameKey, tStatus2& status);

/// Attribute ID → where the entry of that attribute stood in the text.
class tLocationDescriptionBag {
 public:
  tLocationDescriptionBag() = default;
  tLocationDescriptionBag(const tLocationDescriptionBag& other);
  tLocationDescriptionBag& operator=(const tLocationDescriptionBag& other);
  tLocationDescriptionBag(tLocationDescriptionBag&&) noexcept = default;
  tLocationDescriptionBag& operator=(tLocationDescriptionBag&&) noexcept = default;

  /// Keeps a copy of the description; -201055 with `location` when the ID has one already.
  void addLocation(tAttributeID attribute, const tStatus2Description& location, tStatus2& status);
  /// As above, keeping the description itself.
  void addLocation(tAttributeID attribute, std::unique_ptr<tStatus2Description> location, tStatus2& status);
  /// When the status holds an error whose description names an attribute (usage 43) that this bag has a
  /// place for, appends the items of that place to the description. Never raises.
  void attachLocationToStatus(tStatus2& status) const;
  std::size_t size() const { return _locations.size(); }

 private:
  std::map<tAttributeID, std::unique_ptr<tStatus2Description>> _locations;
};

class tPropertyBagAndStringObjectConverter {
 public:
  /// Empties the bag, then converts the entries in order; the first failure ends the conversion with the
  /// converter's code and the entry's place, name (usage 166) and value (usage 25), and the object's name. An
  /// attribute named twice is -201055. An accessory's 9551 also sets 9537, 9539 and 9540 from its three
  /// parts.
  static void convertStringsToPropertyBag(tStorageClass storageClass, iAttributeConverter& converter,
                                          const tParsedEntries& entries, tPropertyBag& properties,
                                          tLocationDescriptionBag& locations, tStatus2& status);
  /// The entries of the bag in ascending ID, hidden attributes left out; an enumerated value without
  /// text is written "<INVALID>" and leaves the warning 200044.
  static void convertPropertyBagToStrings(tStorageClass storageClass, iAttributeConverter& converter,
                                          const tPropertyBag& properties, tParsedEntries& entries,
                                          tStatus2& status);
};

}  // namespace nQWMS100
