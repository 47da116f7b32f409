#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannelHelper.h"

#include <unordered_set>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/explorerAttributes.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/scalers.h"
#include "qwkvra/status/classAccessors.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

constinit const tStorageClassAccessorZYSChannelHelperLocal kLocalHelper;
constinit const tStorageClassAccessorZYSChannelHelperGlobal kGlobalHelper;

using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

/// "task/channel" of a channel of a task.
tString qualifiedName(const tChannelSpecification& channel, tStatus2& status) {
  tString joined;
  joinWithSlash(channel.getParentTaskName(status), channel.getNameRef(status), joined, status);
  return joined;
}

bool dependsOnLoadedChannel(const tPropertyBag& bag, tStatus2& status) {
  std::int32_t kind = 0;
  return bag.findTypedAttribute(kAttrCJCSource, kind, status) && kind == kCJCSourceChannel;
}

using tNameSet = std::unordered_set<tString>;

tNameSet namesOfChannels(const tChannelTaskSpecification& task, tStatus2& status) {
  tNameSet names;
  for (const auto& channel : task.getChannelDataListRef(status)) names.insert(channel.channelName);
  return names;
}

/// Takes an unsigned flag out of the bag: 1 when it holds 0 (the bag says "not locked" with a 0 for a
/// locked object), else 0. Absent: nothing happens and false.
bool takeInvertedFlag(tPropertyBag& bag, tAttributeID id, std::uint32_t& flag, tStatus2& status) {
  std::uint32_t value = 0;
  if (!bag.findTypedAttribute(id, value, status)) return false;
  flag = value == 0 ? 1 : 0;
  bag.removeAttribute(id);
  return true;
}

}  // namespace

bool isReportedAuthor(const tCaseInsensitiveWString& author) {
  return !author.empty() && author != tCaseInsensitiveWString(u"Taskwright");
}

const tStorageClassAccessorZYSChannelHelper& tStorageClassAccessorZYSChannelHelper::getHelperForSpecification(
    const tChannelSpecification& channel, tStatus2& status) {
  if (channel.isGlobal(status)) return kGlobalHelper;
  return kLocalHelper;
}

const tStorageClassAccessorZYSChannelHelper& tStorageClassAccessorZYSChannelHelper::getHelperForPropertyBag(
    const tPropertyBag& bag, tStatus2& status) {
  tString name;
  if (!bag.getChannelName(name, status)) {
    if (status.isNotFatal())
      raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{kAttrChannelName}}});
    return kGlobalHelper;
  }
  return name.find(u'/') == tString::npos
             ? static_cast<const tStorageClassAccessorZYSChannelHelper&>(kGlobalHelper)
             : kLocalHelper;
}

void tStorageClassAccessorZYSChannelHelper::writeDependencyLists(const tChannelTaskSpecification* task,
                                                                 const tPropertyBag& bag,
                                                                 const tString& qualified,
                                                                 tChannelSpecification& channel,
                                                                 tStatus2& status) {
  if (status.isFatal()) return;
  tNameSet siblings;
  if (task) siblings = namesOfChannels(*task, status);
  if (dependsOnLoadedChannel(bag, status)) {
    tString loaded;
    if (!bag.findTypedAttribute(kAttrCJCChannel, loaded, status) || loaded.empty()) {
      if (status.isFatal()) return;
      return raise(status, kErrorLoadedChannelUnnamed,
                   {{kUsageChannelName, qualified.view()},
                    {kUsageAttribute, tPropertyID{kAttrCJCSource}},
                    {kUsageAttribute, tPropertyID{kAttrCJCChannel}}});
    }
    channel.getExpertLoadedChannelDependencyListRef(status).push_back(loaded);
    if (task && siblings.count(loaded)) channel.getChannelDependencyListRef(status).push_back(loaded);
  }
  tStrings names;
  if (!bag.findTypedAttribute(kAttrChannelDependencies, names, status)) return;
  std::int32_t kind = 0;
  if (!bag.findTypedAttribute(kAttrExpertChannelKind, kind, status)) {
    if (status.isFatal()) return;
    return raise(status, kErrorExpertChannelKindMissing,
                 {{kUsageChannelName, channel.getNameRef(status).view()}});
  }
  if (kind == static_cast<std::int32_t>(kRosetteTee) && names.size() != 2)
    return raise(status, kErrorTwoDependenciesExpected, {{kUsageChannelName, qualified.view()}});
  if (kind != static_cast<std::int32_t>(kRosetteTee) && names.size() != 3)
    return raise(status, kErrorThreeDependenciesExpected, {{kUsageChannelName, qualified.view()}});
  tNameList& expertLoaded = channel.getExpertLoadedChannelDependencyListRef(status);
  expertLoaded.insert(expertLoaded.end(), names.begin(), names.end());
  if (!task) return;
  tNameList& dependencies = channel.getChannelDependencyListRef(status);
  for (const tString& name : names)
    if (siblings.count(name)) dependencies.push_back(name);
}

// ---- channels of a task

void tStorageClassAccessorZYSChannelHelperLocal::prepareStringTables(const tChannelTaskSpecification& task,
                                                                     const tChannelSpecification&,
                                                                     tNameList& channelNames,
                                                                     tNameList& scaleNames,
                                                                     tStatus2& status) const {
  if (status.isFatal()) return;
  channelNames = task.getChannelNameTableRef(status);
  scaleNames = task.getScaleNameTableRef(status);
}

void tStorageClassAccessorZYSChannelHelperLocal::storeStringTables(tChannelTaskSpecification& task,
                                                                   const tNameList& channelNames,
                                                                   const tNameList& scaleNames,
                                                                   tChannelSpecification&,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  task.getChannelNameTableRef(status) = channelNames;
  task.getScaleNameTableRef(status) = scaleNames;
}

void tStorageClassAccessorZYSChannelHelperLocal::readName(const tChannelSpecification& channel,
                                                          tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal() || bag.contains(kAttrChannelName)) return;
  const tString name = qualifiedName(channel, status);
  bag.setAttribute<kAttrChannelName>(name, status);
}

void tStorageClassAccessorZYSChannelHelperLocal::writeName(tChannelSpecification& channel, tPropertyBag& bag,
                                                           tStatus2& status) const {
  if (status.isFatal()) return;
  tString name;
  if (!bag.getChannelName(name, status)) {
    if (status.isFatal()) return;
    return raise(status, kErrorAttributeMissing, {{kUsageAttribute, tPropertyID{kAttrChannelName}}});
  }
  tString task, own;
  splitAtFirstSlash(name, task, own, status);
  channel.setParentTaskName(task, status);
  channel.setName(own, status);
  bag.removeAttribute(kAttrChannelName);
}

void tStorageClassAccessorZYSChannelHelperLocal::writeDependencies(const tChannelTaskSpecification& task,
                                                                   const tPropertyBag& bag,
                                                                   tChannelSpecification& channel,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  writeDependencyLists(&task, bag, qualifiedName(channel, status), channel, status);
}

void tStorageClassAccessorZYSChannelHelperLocal::writeExplorerAttributes(tPropertyBag& bag,
                                                                         tChannelSpecification& channel,
                                                                         tStatus2& status) const {
  if (status.isFatal()) return;
  struct tRefused {
    tAttributeID attribute;
    tStatusCode code;
  };
  constexpr tRefused kRefused[] = {
      {kAttrStoredChannelUnlocked, kErrorTaskChannelCannotBeLocked},
      {kAttrStoredChannelDeletable, kErrorTaskChannelCannotBeProtected},
      {kAttrGlobalChannelOnly8968, kErrorTaskChannelGlobalOnlySetting},
      {kAttrStoredChannelAuthor, kErrorTaskChannelAuthor},
      {kAttrGlobalChannelOnly8979, kErrorTaskChannelGlobalOnlySetting8979},
  };
  for (const tRefused& refused : kRefused)
    if (bag.contains(refused.attribute))
      return raise(status, refused.code,
                   {{kUsageChannelName, qualifiedName(channel, status).view()},
                    {kUsageAttribute, tPropertyID{kAttrChannelName}}});
  channel.setSavedFromAPI(1, status);
}

void tStorageClassAccessorZYSChannelHelperLocal::qualifyChannelReferences(
    const tChannelSpecification& channel, const tNameList& taskChannels, tPropertyBag& bag,
    tStatus2& status) const {
  if (status.isFatal() || !bag.contains(kAttrCJCChannel) || !dependsOnLoadedChannel(bag, status)) return;
  tString loaded;
  if (!bag.findTypedAttribute(kAttrCJCChannel, loaded, status)) return;
  for (const tString& sibling : taskChannels) {
    if (sibling != loaded) continue;
    tString joined;
    joinWithSlash(channel.getParentTaskName(status), loaded, joined, status);
    bag.setValue(kAttrCJCChannel, tValue<tString>(joined), status);
    return;
  }
}

void tStorageClassAccessorZYSChannelHelperLocal::stripChannelReferences(tPropertyBag& bag,
                                                                        tStatus2& status) const {
  tString loaded;
  if (!bag.findTypedAttribute(kAttrCJCChannel, loaded, status)) return;
  const std::size_t slash = loaded.find(u'/');
  if (slash == tString::npos) return;
  bag.setValue(kAttrCJCChannel, tValue<tString>(loaded.substr(slash + 1)), status);
}

// ---- global channels

void tStorageClassAccessorZYSChannelHelperGlobal::prepareStringTables(const tChannelTaskSpecification&,
                                                                      const tChannelSpecification& channel,
                                                                      tNameList& channelNames,
                                                                      tNameList& scaleNames,
                                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  channelNames = channel.getChannelNameTable(status);
  scaleNames.assign(1, channel.getCustomScaleName(status));
}

void tStorageClassAccessorZYSChannelHelperGlobal::storeStringTables(tChannelTaskSpecification&,
                                                                    const tNameList& channelNames,
                                                                    const tNameList& scaleNames,
                                                                    tChannelSpecification& channel,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  if (scaleNames.size() > 1)
    return raise(status, kErrorInvalidArgument,
                 {{kUsageChannelName, channel.getNameRef(status).view()},
                  {kUsageScaleName, scaleNames.back().view()}});
  channel.getChannelNameTableRef(status) = channelNames;
}

void tStorageClassAccessorZYSChannelHelperGlobal::readName(const tChannelSpecification& channel,
                                                           tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return;
  bag.setAttribute<kAttrChannelName>(channel.getNameRef(status), status);
}

void tStorageClassAccessorZYSChannelHelperGlobal::writeName(tChannelSpecification& channel, tPropertyBag& bag,
                                                            tStatus2& status) const {
  if (status.isFatal()) return;
  tString name;
  bag.getChannelName(name, status);
  channel.setName(name, status);
  channel.setGlobal(1, status);
  bag.removeAttribute(kAttrChannelName);
}

void tStorageClassAccessorZYSChannelHelperGlobal::writeDependencies(const tChannelTaskSpecification&,
                                                                    const tPropertyBag& bag,
                                                                    tChannelSpecification& channel,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  writeDependencyLists(nullptr, bag, channel.getNameRef(status), channel, status);
}

void tStorageClassAccessorZYSChannelHelperGlobal::readExplorerAttributes(const tChannelSpecification& channel,
                                                                         tPropertyBag& bag,
                                                                         tStatus2& status) const {
  if (status.isFatal()) return;
  const bool savedFromAPI = channel.wasSavedFromAPI(status) != 0;
  if (savedFromAPI && channel.isLockedInPrx(status)) bag.setAttribute<kAttrStoredChannelUnlocked>(0, status);
  if (savedFromAPI && channel.isDeletionFromPrxProhibited(status))
    bag.setAttribute<kAttrStoredChannelDeletable>(0, status);
  const tString& author = channel.getAuthorRef(status);
  if (isReportedAuthor(author)) bag.setAttribute<kAttrStoredChannelAuthor>(author, status);
}

void tStorageClassAccessorZYSChannelHelperGlobal::writeExplorerAttributes(tPropertyBag& bag,
                                                                          tChannelSpecification& channel,
                                                                          tStatus2& status) const {
  if (status.isFatal()) return;
  std::uint32_t flag = 0;
  if (takeInvertedFlag(bag, kAttrStoredChannelUnlocked, flag, status)) channel.setPrxLockStatus(flag, status);
  if (takeInvertedFlag(bag, kAttrStoredChannelDeletable, flag, status))
    channel.setPrxDeleteStatus(flag, status);
  channel.setSavedFromAPI(1, status);
  tString author;
  if (bag.findTypedAttribute(kAttrStoredChannelAuthor, author, status)) {
    channel.setAuthor(author, status);
    bag.removeAttribute(kAttrStoredChannelAuthor);
  }
  channel.setVerified(1, status);
}

}  // namespace nQWMS100
