/*
 * Answers read-only queries of three sorts: how many samples a default read would take, the
 * condition flags and name lists of a task, and facts about this machine's configuration and
 * driver version. A task getter holds a tTaskUse for the whole call and then fetches one attribute
 * by ID through one of two shared helpers. Devices and scales are first collected as identifiers,
 * then turned into names and sorted by one template. Saved channels and tasks come straight from
 * the name queries.
 */
#include "qwmsai/attributes/readWriteSystemAttributes.h"

#include <algorithm>
#include <new>

#include "qwkvra/timingAndTriggerValues.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwmsai/attributes/deviceWideReads.h"
#include "qwmsai/names/nameQueries.h"
#include "qwmsai/tConstCache.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

// Asks the task's reader for its default read count while a use of the task is held. A result of 0
// can mean a failure or a true count of 0, so the caller has to look at the status as well.
std::int64_t MAPICalculateNumberOfSamplesToRead(tTask& task, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return 0;
  nQWMSEL200::iReaderExpert* reader = task.getReaderExpert(status);
  if (!reader) return 0;
  return static_cast<std::int64_t>(reader->getDefaultReadCount(status));
}

namespace {

// Leaves flag as the caller passed it when the task is not usable. The condition getters below
// differ only in the ID they hand to this helper or to readNames.
void readFlag(tTask* task, tAttributeID id, std::uint32_t& flag, tStatus2& status) {
  if (isUsableTask(task, status)) getRuntimeConditionFlag(*task, id, flag, status);
}

void readNames(tTask* task, tAttributeID id, tNameVector& names, tStatus2& status) {
  if (isUsableTask(task, status)) getRuntimeNameListAttribute(*task, id, names, status);
}

/// Replaces `names` by the names that `name` gives for each object, sorted as device and channel names
/// are: part by part, numeric tails by value. The first failure ends the list.
template <class F>
void sortedNames(const std::vector<tSSGUID>& objects, tNameVector& names, tStatus2& status, F&& name) {
  // Names gather here first, so that a failure halfway never leaves the caller with part of a
  // list.
  tNameVector found;
  try {
    // Reserving, copying text and growing the list can all run out of memory, so they sit inside
    // the try block together.
    found.reserve(objects.size());
    for (const tSSGUID& object : objects) {
      tCaseInsensitiveWString text;
      // The callback reports into the caller's status, which is why one test after it is enough to
      // stop the loop.
      name(object, text, status);
      if (status.isFatal()) return;
      found.push_back(std::move(text));
    }
    // Nothing is removed here: two objects with equal names give two entries next to each other.
    std::sort(
        found.begin(), found.end(), [](const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) {
          return nQWKVRF100::nQWMARLET_1_0::nParseUtilities::tSlashSeparatedNameLess()(a.view(), b.view());
        });
  } catch (const std::bad_alloc&) {
    // The caller's list still has its old content at this point.
    return raise(status, kErrorOutOfMemory);
  }
  // The only write to names, reached when every object has given its name and the sort is done.
  names = std::move(found);
}

}  // namespace

// The suffix of these getters is the attribute number in hexadecimal: 0x2174 is 8564, the number
// in kAttrReadCondition8564. That makes a wrong constant easy to spot when a getter is added.
void get2174(tTask* task, std::uint32_t& flag, tStatus2& status) {
  // The use must be a named local: it then lasts until the function returns and covers the read
  // below. A temporary would end with its own statement.
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition8564, flag, status);
}
// The list belonging to the flag above, with the next ID: 0x2175 is 8565. The names are left alone
// when the use is refused.
void get2175(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames8565, names, status);
}
void get29E6(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition10726, flag, status);
}
void get29E7(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames10727, names, status);
}
// The flag and the list are two separate calls, each with its own use of the task, so nothing here
// holds the task between them.
void get3081(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition12417, flag, status);
}
void get3082(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames12418, names, status);
}
void get2A09(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition10761, flag, status);
}
void get2A0A(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames10762, names, status);
}
// This pair (10904 and 10905) comes before the pair with the lower numbers 10902 and 10903; the
// order of the functions carries no meaning.
void get2A98(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition10904, flag, status);
}
void get2A99(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames10905, names, status);
}
void get2A96(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition10902, flag, status);
}
void get2A97(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames10903, names, status);
}
void get2F70(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition12144, flag, status);
}
void get2F71(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames12145, names, status);
}
void get3088(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition12424, flag, status);
}
void get3089(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames12425, names, status);
}
// 0x3118 is 12568, and the list after it is 12569.
void get3118(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition12568, flag, status);
}
void get3119(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames12569, names, status);
}
void get313D(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition12605, flag, status);
}
void get313E(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames12606, names, status);
}
void get3100(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrReadCondition12544, flag, status);
}
void get3101(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrReadConditionNames12545, names, status);
}
// The write conditions start here. They take the same path through readFlag and readNames as the
// read conditions; only the IDs change.
void get29E8(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition10728, flag, status);
}
void get29E9(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames10729, names, status);
}
void get29EA(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition10730, flag, status);
}
void get29EB(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames10731, names, status);
}
void get29EC(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition10732, flag, status);
}
void get29ED(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames10733, names, status);
}
// The list that follows this flag does not have the next number: 0x2A84 is 10884, while 0x3083 is
// 12419. The ID of a list therefore cannot be worked out by adding one to the flag's ID.
void get2A84(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition10884, flag, status);
}
void get3083(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames12419, names, status);
}
// From here the numbers run in pairs again: 12420 for the flag and 12421 for its list.
void get3084(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition12420, flag, status);
}
void get3085(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames12421, names, status);
}
void get30BB(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition12475, flag, status);
}
void get30BC(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames12476, names, status);
}
// 0x313F is 12607; the read condition pair 12605 and 12606 sits directly below it in number, so
// the two pairs are easy to mix up.
void get313F(tTask* task, std::uint32_t& flag, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readFlag(task, kAttrWriteCondition12607, flag, status);
}
void get3140(tTask* task, tNameVector& names, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readNames(task, kAttrWriteConditionNames12608, names, status);
}

// Collects the identifiers of the configured devices and looks up a name for each. No task is
// involved, so no tTaskUse is needed.
void get193B(tNameVector& devices, tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(std::uint32_t{0}, status);
  // The caller's list is untouched on this path and on the next early return.
  if (!configuration || status.isFatal()) return;
  std::vector<tSSGUID> configured;
  // Held by reference and used again inside the callback, which runs before this function returns.
  nQWTVC100::tDeviceConfiguration& deviceConfiguration = configuration->getDeviceConfiguration();
  deviceConfiguration.getConfiguredDevices(configured, status);
  if (status.isFatal()) return;
  // One device whose identifier cannot be read makes the whole call fail; no shorter list is
  // returned.
  sortedNames(configured, devices, status,
              [&](const tSSGUID& device, tCaseInsensitiveWString& name, tStatus2& own) {
                deviceConfiguration.getDeviceIdentifier(device, name, own);
              });
}

// Takes the same path as get193B, with scale names in place of device identifiers.
void get1266(tNameVector& scales, tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(std::uint32_t{0}, status);
  if (!configuration || status.isFatal()) return;
  std::vector<tSSGUID> all;
  nQWTVC100::tScaleConfiguration& scaleConfiguration = configuration->getScaleConfiguration();
  scaleConfiguration.getAllScales(all, status);
  if (status.isFatal()) return;
  sortedNames(all, scales, status, [&](const tSSGUID& scale, tCaseInsensitiveWString& name, tStatus2& own) {
    scaleConfiguration.getScaleName(scale, name, own);
  });
}

// Does not go through sortedNames: filling and ordering the list is left to the name query.
// get1267 passes the same arguments for tasks.
void get1265(tNameVector& channels, tStatus2& status) {
  GetGlobalChannelNames(tConstCache::emptyStrW, 1, 1, 0, channels, status);
}

void get1267(tNameVector& tasks, tStatus2& status) {
  GetTaskNames(tConstCache::emptyStrW, 1, 1, 0, tasks, status);
}

// The three version getters leave the status parameter unnamed, so they write their value even
// when the caller's status already holds an error. The getters above return early in that case.
void get1272(std::uint32_t& major, tStatus2&) { major = nQWTVC100::getMovraMajorVersion(); }
void get1923(std::uint32_t& minor, tStatus2&) { minor = nQWTVC100::getMovraMinorVersion(); }
void get2F22(std::uint32_t& update, tStatus2&) { update = nQWTVC100::getMovraUpdateVersion(); }

}  // namespace nQWMSAI100
