#pragma once

/// The information objects behind the I/O controls of user interfaces. A control names its class (one of
/// seven), the storage it works on and its display settings, and receives the names to show with display
/// information for each, whether anything changed since its last look, and the GUID of a chosen item. One
/// process-wide manager owns one object per class. A storage-based class (tasks, channels, scales) over a
/// project storage keeps the items of that storage and those of the configuration store behind it, and
/// shows them in two passes; the hardware classes list what the hardware configuration of the storage's
/// host reports. Each object has its own lock, held for the whole of each request, so requests on one class
/// are serialised and requests on different classes run side by side. Every operation takes the status
/// last and does nothing (answering 0) when it already holds an error.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qwavl/iValue.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwmsai/names/queryLists.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using tIONames = std::vector<tCaseInsensitiveWString>;
/// The display settings of a control, by property name.
using tIOControlProperties = std::map<tCaseInsensitiveWString, nQWAVL100::iValue*>;

/// The display information of one name handed out.
struct tIONameInfo {
  tCaseInsensitiveWString name;
  /// 2 for the blank first entry, -1 for a separator, 0 for an item.
  std::int32_t kind = 0;
  /// 0x465 for an item of the named storage, 0x464 for a verified and 0x43A for an unverified item of the
  /// configuration store, 0 for the rest.
  std::uint32_t value = 0;
  /// 1 for an item of the configuration store whose name the named storage also holds, else 2.
  std::uint32_t state = 2;
};

class tIOControlInfo {
 public:
  /// The keys of the display settings: which kinds of items (u32, 0x7FFF when absent), only the items of
  /// one device (text, empty), which stores (u32: 0x1 the named storage, 0x2 the configuration store; 3),
  /// whether items that are not valid show too (u32, 1).
  static constexpr std::u16string_view kIOControlFilter_bitfield = u"displayFilter";
  static constexpr std::u16string_view kIOControlFilter_device = u"device";
  static constexpr std::u16string_view kIOControlFilter_projectFilter = u"projectFilter";
  static constexpr std::u16string_view kIOControlFilter_showInvalidItems = u"showInvalidItems";

  virtual ~tIOControlInfo();
  /// Builds the lists anew from the storage last named.
  virtual void refreshLists(tStatus2& status) = 0;
  /// Appends the names and their display information that the settings select.
  virtual void appendIONames(const tIOControlProperties& properties, tIONames& names,
                             std::vector<tIONameInfo>& infos, tStatus2& status) = 0;

  void getIONames(const tCaseInsensitiveWString& storageURL, const tIOControlProperties& properties,
                  tIONames& names, std::vector<tIONameInfo>& infos, tStatus2& status);
  /// 1 when the settings or the storage changed since the last test; without properties only the storage
  /// counts.
  std::uint32_t hasChanged(const tCaseInsensitiveWString& storageURL, const tIOControlProperties* properties,
                           tStatus2& status);
  void getControlGUID(tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& item,
                      std::string& guidText, tStatus2& status);

 protected:
  /// Names the storage: its URL, the store behind it, and fresh lists.
  void _selectStorage(const tCaseInsensitiveWString& storageURL, tStatus2& status);

  std::unique_ptr<tControlObjectQueryList> systemList;
  std::unique_ptr<tControlObjectQueryList> storageList;
  nQWMS100::tURL storageURL;
  std::uint32_t usesSystemStore = 0;
  nQWMS100::tURL systemStoreURL;
  std::uint64_t lastChangeNumber = 0;
  std::mutex lock;
  std::uint32_t displayFilter = 0x7FFF;
  std::uint32_t projectFilter = 3;
  tCaseInsensitiveWString device;
};

/// The seven information objects, one per class name, from start-up to unload.
class tIOControlInfoManager {
 public:
  static void startUp();
  static void shutDown();
  /// Null between unload and the next start-up.
  static tIOControlInfoManager* instance();

  virtual ~tIOControlInfoManager();

  /// Replaces the vector by the seven class names in name order.
  void getClassNames(tIONames& classes, tStatus2& status);
  /// A class name that is none of the seven does nothing.
  void getIONames(const tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& className,
                  const tIOControlProperties& properties, tIONames& names, std::vector<tIONameInfo>& infos,
                  tStatus2& status);
  std::uint32_t hasIOControlInfoChanged(const tCaseInsensitiveWString& storageURL,
                                        const tCaseInsensitiveWString& className,
                                        const tIOControlProperties& properties, tStatus2& status);
  /// The change test without the display settings; the counter is neither read nor written.
  std::uint32_t hasPRXIOControlInfoChanged(const tCaseInsensitiveWString& storageURL,
                                           const tCaseInsensitiveWString& className, std::uint32_t& counter,
                                           tStatus2& status);
  /// The GUID of the named item as 36 lower-case characters with hyphens; `storageURL` becomes the store
  /// that holds an item of the configuration store. An item that no list holds leaves both as they were.
  void getControlGUID(tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& className,
                      const tCaseInsensitiveWString& item, std::string& guidText, tStatus2& status);

 private:
  tIOControlInfoManager();
  tIOControlInfo* _find(const tCaseInsensitiveWString& className) const;

  std::map<tCaseInsensitiveWString, std::unique_ptr<tIOControlInfo>> _objects;
  static std::unique_ptr<tIOControlInfoManager> _instance;
};

/// 36 lower-case characters with hyphens: "00000000-0000-0000-0000-000000000000".
std::string guidToLowerCaseString(const tSSGUID& guid);

}  // namespace nQWMSAI100
