#pragma once

/// The names that user-interface controls offer, as query lists: saved tasks, global channels, custom
/// scales, configured devices, terminals, physical channels, analog-trigger sources and switch items. A
/// control polls MAPIIsCurrentQuery with a kind and a filter; it answers -1 while nothing that the query
/// depends on changed since the last question with the same kind and filter, and otherwise hands out a
/// fresh list, which the control reads entry by entry and frees with MAPIDestroyQuery. The builders also
/// serve the I/O-control information classes over a storage that their caller names. Every function takes
/// the status last and does nothing when it already holds an error; all run on the caller's thread, and
/// the process-wide change stamps are guarded by a lock of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// One entry of a query list. The entry accessors address the fields by their index, in this order.
struct tControlObjectInfo {
  tCaseInsensitiveWString name;   ///< 0: the name the control shows
  std::int32_t kindBits = 0;      ///< 1: the filter bit or bits that the entry answers
  tCaseInsensitiveWString owner;  ///< 2: the device, devices or other context of the name
  std::int32_t valid = 1;         ///< 3: 1 for a usable item; a saved task's or channel's verified flag
  tSSGUID guid{};                 ///< 4: the stored object's or device's GUID, else all zero
  std::int32_t isFixedItem = 0;   ///< 5: 1 for the fixed first entries
};

/// The entries of one query, appended by the builders. Owned by whoever MAPIIsCurrentQuery hands it to.
class tControlObjectQueryList {
 public:
  std::vector<tControlObjectInfo>& entries() { return _entries; }
  const std::vector<tControlObjectInfo>& entries() const { return _entries; }
  /// -50352 when the entry cannot be stored.
  void append(tControlObjectInfo entry, tStatus2& status);

 private:
  std::vector<tControlObjectInfo> _entries;
};

/// The query kinds of MAPIIsCurrentQuery.
enum tQueryKind : std::int32_t {
  kQueryTasks = 1,
  kQueryChannels = 2,
  kQueryScales = 3,
  kQueryDevices = 4,
  kQueryTerminals = 5,
  kQueryPhysicalChannels = 6,
  kQueryAnalogTriggerSources = 7,
  kQuerySwitchItems = 8,
};

/// The number of entries of a fresh list, which `*list` (a tControlObjectQueryList**) receives; 0 with no
/// list when it is empty; -1 with no list when nothing changed or on an error. -224500 for a kind outside
/// 1 to 8.
std::int32_t MAPIIsCurrentQuery(std::int32_t kind, std::int32_t filter, void* list, tStatus2& status);
void MAPIDestroyQuery(tControlObjectQueryList* list, tStatus2& status);
/// One field of one entry: -224501 for an entry index outside the list, -224502 for a field that is not
/// of the accessor's type (1, 3 and 5 are numbers; 0 and 2 texts; 4 the GUID).
void MAPIGetInfoObjectI32(const tControlObjectQueryList* list, std::int32_t entry, std::uint32_t field,
                          std::int32_t& value, tStatus2& status);
void MAPIGetInfoObjectStr(const tControlObjectQueryList* list, std::int32_t entry, std::uint32_t field,
                          tCaseInsensitiveWString& value, tStatus2& status);
void MAPIGetInfoObjectGUID(const tControlObjectQueryList* list, std::int32_t entry, std::uint32_t field,
                           tSSGUID& value, tStatus2& status);

/// The builders of each kind over this machine's store and hardware configuration; each appends to the
/// list and returns 0.
std::uint32_t MAPIIsCurrentTaskQuery(std::int32_t filter, tControlObjectQueryList* list, tStatus2& status);
std::uint32_t MAPIIsCurrentChannelQuery(std::int32_t filter, tControlObjectQueryList* list, tStatus2& status);
std::uint32_t MAPIIsCurrentScaleQuery(std::int32_t filter, tControlObjectQueryList* list, tStatus2& status);
std::uint32_t MAPIIsCurrentDeviceQuery(std::int32_t filter, tControlObjectQueryList* list, tStatus2& status);
std::uint32_t MAPIIsCurrentTerminalQuery(std::int32_t filter, tControlObjectQueryList* list,
                                         tStatus2& status);
std::uint32_t MAPIIsCurrentPhysChanQuery(std::int32_t filter, tControlObjectQueryList* list,
                                         tStatus2& status);
std::uint32_t MAPIIsCurrentAnalogTriggerQuery(std::int32_t filter, tControlObjectQueryList* list,
                                              tStatus2& status);
/// Appends (name, bits, device, 1, zero, 0) when the channel matches the filter; the bits found are OR-ed
/// into `kindBits`.
std::uint32_t MAPIPhysChanUsageTypeQuery(std::int32_t filter, tControlObjectQueryList* list,
                                         const tCaseInsensitiveWString& name,
                                         const tCaseInsensitiveWString& device,
                                         const nQWTVC100::tPhysicalChannelInfo& channel,
                                         std::int32_t kindBits, tStatus2& status);

std::uint32_t buildTaskQueryList(nQWMS100::iStorageSession* session, std::int32_t filter,
                                 tControlObjectQueryList& list, tStatus2& status);
/// Grouped by channel type (analog input, analog output, digital input, digital output, counter input,
/// counter output, navigation) as the filter selects them, each group in name order.
std::uint32_t buildChannelQueryList(nQWMS100::iStorageSession* session, std::int32_t filter,
                                    tControlObjectQueryList& list, tStatus2& status);
std::uint32_t buildScaleQueryList(nQWMS100::iStorageSession* session, std::int32_t filter,
                                  tControlObjectQueryList& list, tStatus2& status);
std::uint32_t buildDeviceQueryList(const nQWMS100::tURL& url, tControlObjectQueryList& list,
                                   tStatus2& status);
/// "OnboardClock" first, then per device in name order its own terminals (0x1), bus lines (0x2) and
/// all routable terminals (0x4) as the filter asks.
std::uint32_t buildTerminalQueryList(const nQWMS100::tURL& url, std::int32_t filter,
                                     tControlObjectQueryList& list, tStatus2& status);
std::uint32_t buildPhysicalChannelQueryList(const nQWMS100::tURL& url, std::int32_t filter,
                                            tControlObjectQueryList& list, tStatus2& status);
std::uint32_t buildAnalogTriggerQueryList(const tCaseInsensitiveWString& url, std::int32_t filter,
                                          tControlObjectQueryList& list, tStatus2& status);
/// "Configured Topology" first (0x4), then per device, as the immediate switch service names them, its
/// relays (0x2) and switch channels (0x1), "/device/item", and the topologies its product offers (0x4)
/// with the device as owner. With `merge` set, each topology instead comes once after all devices, owned
/// by the devices that offer it, joined by ", ". `complete` ends 0 when some device could not be asked.
/// A missing switch service gives no entries and no error.
std::uint32_t buildSwitchTopologyQueryList(const nQWMS100::tURL& url, std::uint32_t merge,
                                           std::int32_t filter, tControlObjectQueryList& list,
                                           std::uint32_t& complete, tStatus2& status);

/// The terminals of the device in the store of `storageURL`; -89129 and warnings of the look-up are not
/// reported.
void GetTerminals(const tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& device,
                  std::uint32_t own, std::uint32_t bus, std::vector<tCaseInsensitiveWString>& terminals,
                  tStatus2& status);
/// The GUID of the tools' channel or task item of that name in this machine's hardware configuration.
void MAPIGetChannelGUID(const tCaseInsensitiveWString& name, tSSGUID& guid, tStatus2& status);
void MAPIGetTaskGUID(const tCaseInsensitiveWString& name, tSSGUID& guid, tStatus2& status);
/// The index (0 to 6) of the saved global channel's type in the order analog input, analog output,
/// digital input, digital output, counter input, counter output, navigation; another type leaves `index`.
/// -201233 for a name that is not a stored channel.
void MAPIGetChannelType(const tCaseInsensitiveWString& name, std::int32_t& index, tStatus2& status);

/// Forgets every change stamp, for the library's unload.
void resetQueryChangeStamps();

}  // namespace nQWMSAI100
