#pragma once

/// The product catalogue: every class that the configuration store and the hardware configuration know,
/// read from one data file (products.json beside the other read-only data). The store takes from it the
/// class objects (their properties, capability objects and relations); the hardware configuration the
/// class hierarchy, the typed capabilities and the physical channels. Both read the same file, so they
/// agree. A loaded catalogue is not changed; any thread may read it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qwosku/types.h"

namespace nZYSCatalogue {

/// The twelve value types of capabilities.
enum class tType {
  boolean,
  u32,
  i32,
  f64,
  text,
  guid,
  booleanList,
  u32List,
  i32List,
  f64List,
  textList,
  guidList
};

using tValueData = std::variant<std::uint32_t, std::int32_t, double, std::u16string, tSSGUID,
                                std::vector<std::uint32_t>, std::vector<std::int32_t>, std::vector<double>,
                                std::vector<std::u16string>, std::vector<tSSGUID>>;

struct tValue {
  tType type = tType::u32;
  tValueData data;
};

/// A property of a store object by tag; its kind is the tag's (numbers, text, GUID, float list).
using tStoreValue = std::variant<std::int64_t, std::u16string, tSSGUID, std::vector<double>>;
using tStoreProperties = std::map<std::uint32_t, tStoreValue>;

struct tCapabilityObject {
  tSSGUID classID;
  tStoreProperties properties;
};

/// An associated object: refers to an object of another class and carries properties of its own.
struct tAssociation {
  tSSGUID refersTo;
  tStoreProperties properties;
};

struct tRelation {
  std::uint32_t tag = 0;
  std::uint32_t kind = 0;  ///< 5 single, 12 list
  std::uint32_t flag = 0;  ///< 0 owned
};

/// One physical channel of a product, or a run of them ("ai0:31" names ai0 to ai31).
struct tChannel {
  std::u16string name;
  std::uint32_t terminalKind = 0;  ///< 0 to 2
  bool isPort = false;
  bool tedsCapable = false;
  std::vector<std::uint32_t> usageTypes;
  std::vector<std::u16string> aliases;  ///< other names of the channel on its device
};

struct tClass {
  std::string name;  ///< the entry's name in the file, for messages
  tSSGUID id;
  std::optional<tSSGUID> base;  ///< none at a root
  bool sdcCompatible = false;
  bool installed =
      true;  ///< false: known, but not installed in stores (their class objects answer 0x80040301)
  std::map<std::int32_t, tValue> capabilities;
  tStoreProperties storeProperties;
  std::vector<tCapabilityObject> capabilityObjects;
  std::vector<tAssociation> associations;
  std::vector<tRelation> relations;
  std::optional<tSSGUID> hardwareClass;  ///< the class of the hardware object that creation adds
  std::vector<tChannel> channels;        ///< expanded, one per channel
  std::string expert;                    ///< the broker class name of the device's expert; empty: none
  std::string library;                   ///< the device library that registers that expert
};

class tCatalogue {
 public:
  /// Reads `file`. On failure `entry` names the entry at fault (empty when the file as a whole is) and
  /// `error` says what is wrong.
  bool load(const std::filesystem::path& file, std::string& entry, std::string& error);

  const tClass* find(const tSSGUID& id) const;
  /// The class is the base or derives from it.
  bool isType(const tSSGUID& id, const tSSGUID& base) const;
  /// The value of a capability, the class's own or inherited; null when none.
  const tValue* capability(const tSSGUID& id, std::int32_t attribute) const;
  /// The relation that the class or a base declares for the tag.
  const tRelation* relation(const tSSGUID& id, std::uint32_t tag) const;
  /// The hardware-object class, the class's own or inherited.
  std::optional<tSSGUID> hardwareClass(const tSSGUID& id) const;
  /// The class name of the expert that drives devices of the class, its own or inherited; empty when none
  /// does.
  std::string expertClass(const tSSGUID& id) const;
  /// The device library that registers that expert, named as the device loader takes it.
  std::string deviceLibrary(const tSSGUID& id) const;
  /// Every class in file order.
  const std::vector<tClass>& classes() const { return _classes; }

 private:
  /// The class or the nearest base that names an expert.
  const tClass* _expertEntry(const tSSGUID& id) const;

  std::vector<tClass> _classes;
  std::map<tSSGUID, std::size_t> _index;
};

/// The installed catalogue.
std::filesystem::path installedCatalogue();

/// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string guidToText(const tSSGUID& guid);
/// Accepts the form above in either case, braces optional.
bool guidFromText(std::string_view text, tSSGUID& guid);

std::u16string widen(std::string_view utf8);
std::string narrow(std::u16string_view text);

}  // namespace nZYSCatalogue
