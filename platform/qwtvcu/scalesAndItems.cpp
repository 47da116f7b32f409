// The scales and the user-interface items of tasks and global channels, as the store holds them.

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYS::IzysObject;

// Base that getScaleName checks against and that getAllScales queries, derived classes included.
constexpr tSSGUID kScaleClass{0x6DE678D3, 0x3FAF, 0x3CB6, {0xAB, 0xFB, 0xBE, 0x59, 0x63, 0xD4, 0x28, 0x09}};
// Base that getUIItemName accepts, whereas the lists and the look-ups by name use the task class
// or the channel class below.
constexpr tSSGUID kUIItemClass{0xF302768F, 0x260E, 0x3855, {0x1F, 0x72, 0xE7, 0x0E, 0x07, 0xDF, 0xBD, 0xBD}};
constexpr tSSGUID kTaskUIItemClass{
    0x0A806145, 0x1BF3, 0x3A50, {0x0B, 0x5E, 0xF9, 0x69, 0xF5, 0x6C, 0x8E, 0x2A}};
constexpr tSSGUID kChannelUIItemClass{
    0xB5F05770, 0x7C71, 0x3A03, {0xC9, 0xFB, 0xF7, 0x3F, 0x35, 0x62, 0x9F, 0xC1}};

// Tags that the store back end writes on these objects.
constexpr nZYS::tTag kTagScaleName = 0xB8C00019;
// Read by getUIItemName and matched by findByName, so both sides of the name look-up rest on the
// same tag.
constexpr nZYS::tTag kTagUIItemName = 0xB8C00013;

/// The text under `tag` of an object that must be of class `base`; -50150 for an object of another class.
void readNameOfType(tTVCConfiguration& owner, const tSSGUID& id, const tSSGUID& base, nZYS::tTag tag,
                    tCaseInsensitiveWString& name, tStatus2& status) {
  // The class is read and checked before the text, since the tag is to be read from an object of
  // the expected kind. The steps need no status test in between: openObject gives null on a fatal
  // status, and readText then returns empty text.
  tSSGUID classID = owner.getObjectClass(id, status);
  const tStatDevCapHierarchyTable* table = owner.table(status);
  if (!table || status.isFatal()) return;
  if (!table->catalogue().isType(classID, base)) return raise(status, kErrorInvalidArgument);
  tHeld<IzysObject> object;
  object.p = owner.openObject(id, status);
  std::u16string text = readText(object.p, tag, status);
  // The caller's name changes only on success.
  if (status.isNotFatal()) name = tCaseInsensitiveWString(std::move(text));
}

tSSGUID findByName(tTVCConfiguration& owner, const tSSGUID& classID, const tCaseInsensitiveWString& name,
                   tStatus2& status) {
  if (status.isFatal()) return {};
  // An empty name skips the query and so ends as a name that was not found.
  std::vector<tSSGUID> found =
      name.empty() ? std::vector<tSSGUID>()
                   : query(*owner.getPrimaryStorage(status), classID, kTagUIItemName, name.c_str(), status);
  // The report carries the name that was looked up.
  if (status.isNotFatal() && found.empty())
    raiseNaming(status, kErrorStoreObjectMissing, kUsageNameLookedUp, name);
  // When several items share the name, the first one that the query lists is the answer.
  return found.empty() || status.isFatal() ? tSSGUID{} : found.front();
}

}  // namespace

// The early return must stay in front of the query, because getPrimaryStorage gives null on a
// fatal status and its result is dereferenced. The caller's list is replaced only when the query
// succeeds, so a failure leaves it as it was.
void tScaleConfiguration::getAllScales(std::vector<tSSGUID>& scales, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> found = query(*_owner.getPrimaryStorage(status), kScaleClass, 0, nullptr, status);
  if (status.isNotFatal()) scales = std::move(found);
}

void tScaleConfiguration::getScaleName(const tSSGUID& scale, tCaseInsensitiveWString& name,
                                       tStatus2& status) {
  readNameOfType(_owner, scale, kScaleClass, kTagScaleName, name, status);
}

void tChannelTaskUIConfiguration::getAllTaskUIItems(std::vector<tSSGUID>& items, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> found = query(*_owner.getPrimaryStorage(status), kTaskUIItemClass, 0, nullptr, status);
  if (status.isNotFatal()) items = std::move(found);
}

// Works like getAllTaskUIItems, on the class of the channel items: same early return, same
// untouched list on failure.
void tChannelTaskUIConfiguration::getAllChannelUIItems(std::vector<tSSGUID>& items, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> found =
      query(*_owner.getPrimaryStorage(status), kChannelUIItemClass, 0, nullptr, status);
  if (status.isNotFatal()) items = std::move(found);
}

void tChannelTaskUIConfiguration::getUIItemName(const tSSGUID& item, tCaseInsensitiveWString& name,
                                                tStatus2& status) {
  // The common base is passed, not the task or channel class, so one method serves both kinds of
  // item.
  readNameOfType(_owner, item, kUIItemClass, kTagUIItemName, name, status);
}

tSSGUID tChannelTaskUIConfiguration::getTaskUIItemFromName(const tCaseInsensitiveWString& name,
                                                           tStatus2& status) {
  // Restricting the query to one class keeps the names of task items apart from those of channel
  // items: an item "Level" of the other kind is not found here.
  return findByName(_owner, kTaskUIItemClass, name, status);
}

tSSGUID tChannelTaskUIConfiguration::getChannelUIItemFromName(const tCaseInsensitiveWString& name,
                                                              tStatus2& status) {
  return findByName(_owner, kChannelUIItemClass, name, status);
}

}  // namespace nQWTVC100
