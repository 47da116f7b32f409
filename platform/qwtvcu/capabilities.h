#pragma once

/// The device-class capability table: the class hierarchy of the product catalogue with its typed,
/// inherited capabilities. One table serves the whole process and every host; it is read once, on the
/// first request, and is safe to read from any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYSCatalogue {
class tCatalogue;
}

namespace nQWTVC100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The class is the base itself or derives from it. Unknown classes are of no type.
bool isType(const tSSGUID& classID, const tSSGUID& baseID, tStatus2& status);

class tStatDevCapHierarchyTable {
 public:
  /// A table over the catalogue in `file`; null with -229795 naming the faulty entry when it is not valid.
  static std::unique_ptr<tStatDevCapHierarchyTable> load(const std::filesystem::path& file, tStatus2& status);
  ~tStatDevCapHierarchyTable();

  // One capability of a class, its own or inherited. A class without it gives -223835 and leaves the out
  // argument as it was. Truth values, unsigned and signed numbers read each other; other types do not
  // (-50150).
  void getClassBoolAttribute(const tSSGUID& classID, tAttributeID attribute, std::uint32_t& value,
                             tStatus2& status) const;
  void getClassU32Attribute(const tSSGUID& classID, tAttributeID attribute, std::uint32_t& value,
                            tStatus2& status) const;
  void getClassI32Attribute(const tSSGUID& classID, tAttributeID attribute, std::int32_t& value,
                            tStatus2& status) const;
  void getClassF64Attribute(const tSSGUID& classID, tAttributeID attribute, double& value,
                            tStatus2& status) const;
  void getClassStringAttribute(const tSSGUID& classID, tAttributeID attribute, tCaseInsensitiveWString& value,
                               tStatus2& status) const;
  void getClassGUIDAttribute(const tSSGUID& classID, tAttributeID attribute, tSSGUID& value,
                             tStatus2& status) const;
  void getClassBoolVtrAttribute(const tSSGUID& classID, tAttributeID attribute,
                                std::vector<std::uint32_t>& value, tStatus2& status) const;
  void getClassU32VtrAttribute(const tSSGUID& classID, tAttributeID attribute,
                               std::vector<std::uint32_t>& value, tStatus2& status) const;
  void getClassI32VtrAttribute(const tSSGUID& classID, tAttributeID attribute,
                               std::vector<std::int32_t>& value, tStatus2& status) const;
  void getClassF64VtrAttribute(const tSSGUID& classID, tAttributeID attribute, std::vector<double>& value,
                               tStatus2& status) const;
  void getClassStringVtrAttribute(const tSSGUID& classID, tAttributeID attribute,
                                  std::vector<tCaseInsensitiveWString>& value, tStatus2& status) const;
  /// Appends the class's GUIDs to `value`.
  void getClassGUIDVtrAttribute(const tSSGUID& classID, tAttributeID attribute, std::vector<tSSGUID>& value,
                                tStatus2& status) const;

  /// The class's SDC-compatibility flag; -50150 for a class that the table does not know.
  void getSDCIsCompatibilityFromClass(const tSSGUID& classID, std::uint32_t& flag, tStatus2& status) const;
  /// Appends every class below the base (not the base itself), in catalogue order; the null GUID is the
  /// whole hierarchy.
  void getSubClassGUIDsFromBaseClass(const tSSGUID& baseID, std::vector<tSSGUID>& classIDs,
                                     tStatus2& status) const;
  /// Appends the classes below the base (or the base itself) whose capability equals the value, and adds
  /// their number to `count`. Texts compare without case.
  void getClassGUIDsForU32Attribute(const tSSGUID& baseID, tAttributeID attribute, std::uint32_t value,
                                    std::vector<tSSGUID>& classIDs, std::uint32_t& count,
                                    tStatus2& status) const;
  void getClassGUIDsForStringAttribute(const tSSGUID& baseID, tAttributeID attribute,
                                       const tCaseInsensitiveWString& value, std::vector<tSSGUID>& classIDs,
                                       std::uint32_t& count, tStatus2& status) const;

  bool doesClassExist(const tSSGUID& classID) const;
  const nZYSCatalogue::tCatalogue& catalogue() const { return *_catalogue; }

 private:
  tStatDevCapHierarchyTable();
  std::unique_ptr<nZYSCatalogue::tCatalogue> _catalogue;
};

/// The table of the installed catalogue; null with the catalogue's error when it is not valid.
const tStatDevCapHierarchyTable* getStatDevCapHierarchyTableInstance(tStatus2& status);

}  // namespace nQWTVC100
