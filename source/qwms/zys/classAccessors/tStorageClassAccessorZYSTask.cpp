/*
 * Converts tasks between property bags and task specifications, and stores them through the
 * context's software resource storage. A specification keeps a few attributes as fields, the
 * channel lists as creation-order data, and the rest in a device, a timing, a read and a write
 * block. Writing works on a copy of the bag and removes what has found its field, so that the
 * remainder can be sorted into the blocks. Channel references lose their "task/" prefix on the way
 * in, and getProperties puts it back for the task's own channels.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTask.h"

#include <algorithm>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/explorerAttributes.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/taskBlocks.h"
#include "qwkvra/usages.h"
#include "qwms/zys/classAccessors/softwareResources.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannelHelper.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"
#include "qwms/zys/tChannelCreationOrderAndClassifications.h"
#include "qwtvcu/capabilities.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

// This table and the next drive both the stripping and the qualifying of names, so an attribute
// added to one of them is handled in both directions. Here the values are lists, in the next table
// single names.
constexpr tAttributeID kChannelListAttributes[] = {kAttrTaskChannels, kAttrTaskSecondChannelList};
constexpr tAttributeID kChannelNameAttributes[] = {
    kAttrAnalogEdgeStartTriggerSource,     kAttrAnalogWindowStartTriggerSource,
    kAttrAnalogEdgeReferenceTriggerSource, kAttrAnalogWindowReferenceTriggerSource,
    kAttrTaskChannelSetting4976,           kAttrTaskChannelSetting4979};

/// The text after the first "/"; true when there was one.
bool stripQualification(tString& name) {
  // "Task1/Voltage" becomes "Voltage", "a/b/c" becomes "b/c", and a name without a slash stays as
  // it is.
  const std::size_t slash = name.find(u'/');
  if (slash == tString::npos) return false;
  name = name.substr(slash + 1);
  return true;
}

// Changes the bag that it is given, so it has to be called with a copy of the caller's bag.
void stripChannelReferences(tPropertyBag& copy, tStatus2& status) {
  for (tAttributeID id : kChannelListAttributes) {
    tStrings names;
    if (!copy.findTypedAttribute(id, names, status)) continue;
    bool changed = false;
    // The compound assignment calls the function for every name; a short-circuiting "or" would
    // stop stripping after the first hit.
    for (tString& name : names) changed |= stripQualification(name);
    if (changed) copy.setValue(id, tValue<tStrings>(names), status);
  }
  for (tAttributeID id : kChannelNameAttributes) {
    tString name;
    if (copy.findTypedAttribute(id, name, status) && stripQualification(name))
      copy.setValue(id, tValue<tString>(name), status);
  }
}

/// The channel list and the classification list into the task's channel data; both leave the bag only when
/// they agree.
void writeCreationOrder(tPropertyBag& copy, tChannelTaskSpecification& task, tStatus2& status) {
  if (status.isFatal()) return;
  tStrings channels, second;
  copy.getTaskChannelList(channels, status);
  copy.findTypedAttribute(kAttrTaskSecondChannelList, second, status);
  if (status.isFatal()) return;
  tChannelCreationOrderAndClassifications::tOrder order;
  // The constructor does the work: it fills `order` from the two lists, or reports through the
  // status why it cannot. The object is not used again.
  tChannelCreationOrderAndClassifications rules(task.getNameRef(status), channels, second, order, status);
  if (status.isFatal()) return;
  tChannelTaskSpecification::tChannelDataList& list = task.getChannelDataListRef(status);
  // Replaced as a whole, and not before the check above, so lists that are refused leave the
  // earlier channel data in place.
  list.clear();
  for (auto& [name, flag] : order) list.push_back({std::move(name), flag});
  // Taken out because what stays in the bag is written to the blocks, and the lists would then be
  // stored twice.
  copy.removeAttribute(kAttrTaskChannels);
  copy.removeAttribute(kAttrTaskSecondChannelList);
}

void readCreationOrder(const tChannelTaskSpecification& task, tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return;
  tStrings channels, second;
  for (const auto& channel : task.getChannelDataListRef(status)) {
    channels.push_back(channel.channelName);
    // The low byte alone decides: a channel with flag 0x100 goes into the second list too, one
    // with flag 0x01 does not.
    if ((channel.flag & 0xFF) == 0) second.push_back(channel.channelName);
  }
  bag.setAttribute<kAttrTaskChannels>(channels, status);
  // The first list is set even when it is empty, the second just when it has entries.
  if (!second.empty()) bag.setAttribute<kAttrTaskSecondChannelList>(second, status);
}

/// Takes an unsigned "not locked" style attribute: 1 when it holds 0, else 0.
bool takeInvertedFlag(tPropertyBag& bag, tAttributeID id, std::uint32_t& flag, tStatus2& status) {
  std::uint32_t value = 0;
  // When the attribute is absent, the flag and the bag stay untouched, and the callers skip the
  // setter, so the specification keeps its default.
  if (!bag.findTypedAttribute(id, value, status)) return false;
  flag = value == 0 ? 1 : 0;
  bag.removeAttribute(id);
  return true;
}

// Moves one attribute from the bag into a field through the given setter. The type must be named
// in the call, because it cannot be deduced from the arguments. An absent attribute leaves the
// field alone.
template <class T, class Setter>
void takeField(tPropertyBag& bag, tAttributeID id, tChannelTaskSpecification& task, Setter setter,
               tStatus2& status) {
  T value{};
  if (!bag.findTypedAttribute(id, value, status)) return;
  (task.*setter)(value, status);
  bag.removeAttribute(id);
}

}  // namespace

// ---- blocks

bool tStorageClassAccessorZYSTask::isTimingAttribute(tAttributeID attribute) {
  // The ranges must be ascending and must not overlap; both ends belong to a range. The search
  // finds the first range that does not end below the attribute, which then lies inside if the
  // range also starts early enough. With ranges 10 to 20 and 30 to 40, 25 finds the second, which
  // starts too late, so the answer is false; 35 finds it as well and is inside.
  const auto* end = std::end(kTaskTimingAttributeRanges);
  const auto* found = std::lower_bound(std::begin(kTaskTimingAttributeRanges), end, attribute,
                                       [](const auto& range, tAttributeID id) { return range.second < id; });
  return found != end && found->first <= attribute;
}

bool tStorageClassAccessorZYSTask::isReadAttribute(tAttributeID attribute) {
  // The table must stay sorted in ascending order, or the binary search misses entries.
  return std::binary_search(std::begin(kTaskReadAttributes), std::end(kTaskReadAttributes), attribute);
}

tStorageClassAccessorZYSTask::tBlock tStorageClassAccessorZYSTask::getBlockForAttribute(
    tAttributeID attribute) {
  // The first match wins, in the order timing, read, write. The write table is searched from end
  // to end and needs no sorting. An attribute in none of the tables counts as a device attribute,
  // so nothing is dropped for being unknown.
  if (isTimingAttribute(attribute)) return tBlock::timing;
  if (isReadAttribute(attribute)) return tBlock::read;
  if (std::find(std::begin(kTaskWriteAttributes), std::end(kTaskWriteAttributes), attribute) !=
      std::end(kTaskWriteAttributes))
    return tBlock::write;
  return tBlock::device;
}

// ---- conversion

void tStorageClassAccessorZYSTask::writeTaskSpecification(const tPropertyBag& bag,
                                                          tChannelTaskSpecification& task, tStatus2& status) {
  if (status.isFatal()) return;
  // The caller's bag is constant, while the steps below strip names, remove attributes and finally
  // move the values out.
  tPropertyBag copy(bag);
  stripChannelReferences(copy, status);
  takeField<tString>(copy, kAttrTaskName, task, &tChannelTaskSpecification::setName, status);
  takeField<tString>(copy, kAttrStoredTaskDescription, task, &tChannelTaskSpecification::setTaskDescription,
                     status);
  // Has to follow the setting of the name, since the check of the channel lists is given the
  // task's name.
  writeCreationOrder(copy, task, status);
  task.setVerified(1, status);
  takeField<tString>(copy, kAttrStoredTaskAuthor, task, &tChannelTaskSpecification::setAuthor, status);
  std::uint32_t flag = 0;
  // The bag says "unlocked" and the specification "locked": 0 in the bag sets the lock status to
  // 1, another value sets it to 0. The deletion flag works the same way.
  if (takeInvertedFlag(copy, kAttrStoredTaskUnlocked, flag, status)) task.setPrxLockStatus(flag, status);
  if (takeInvertedFlag(copy, kAttrStoredTaskDeletable, flag, status)) task.setPrxDeleteStatus(flag, status);
  // Set for every task written here; readTaskSpecification reports the lock and deletion flags
  // just for tasks that carry this mark.
  task.setSavedFromAPI(1, status);
  if (status.isFatal()) return;

  tPropertyBag blocks[4];
  // Whatever is left belongs to a block. The values are moved, so the copy must not be read after
  // this loop.
  for (auto& [id, value] : copy)
    blocks[static_cast<int>(getBlockForAttribute(id))].setValue(id, std::move(value));
  // The four blocks share these two tables, so they have to be converted with the same pair when
  // they are read again.
  tNameList& channelNames = task.getChannelNameTableRef(status);
  tNameList& scaleNames = task.getScaleNameTableRef(status);
  // The order device, timing, read, write must match the values of tBlock, because those values
  // index the bags above.
  tByteBlock* targets[4] = {
      &task.getDeviceAttributeDataBlockRef(status), &task.getTimingAttributeDataBlockRef(status),
      &task.getReadAttributeDataBlockRef(status), &task.getWriteAttributeDataBlockRef(status)};
  // The accessors above report through the status, so it is checked before one of the references
  // is written to.
  if (status.isFatal()) return;
  // Blocks without attributes are converted as well, from an empty bag.
  for (int block = 0; block < 4; ++block)
    tAttributeDataBlockPropertyBagConverter::convertPropertyBagToBlock(blocks[block], *targets[block],
                                                                       channelNames, scaleNames, status);
}

void tStorageClassAccessorZYSTask::readTaskSpecification(const tChannelTaskSpecification& task,
                                                         tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return;
  const tNameList& channelNames = task.getChannelNameTableRef(status);
  const tNameList& scaleNames = task.getScaleNameTableRef(status);
  // The four blocks end up in one bag, since an attribute's number is enough to find its block
  // again when writing.
  for (const tByteBlock* block :
       {&task.getDeviceAttributeDataBlockRef(status), &task.getTimingAttributeDataBlockRef(status),
        &task.getReadAttributeDataBlockRef(status), &task.getWriteAttributeDataBlockRef(status)})
    tAttributeDataBlockPropertyBagConverter::convertBlockToPropertyBag(*block, channelNames, scaleNames, bag,
                                                                       status);
  if (status.isFatal()) return;
  bag.setAttribute<kAttrTaskName>(task.getNameRef(status), status);
  const tString& description = task.getTaskDescriptionRef(status);
  if (!description.empty()) bag.setAttribute<kAttrStoredTaskDescription>(description, status);
  readCreationOrder(task, bag, status);
  const tString& author = task.getAuthorRef(status);
  if (isReportedAuthor(author)) bag.setAttribute<kAttrStoredTaskAuthor>(author, status);
  // Just restrictions are reported: a locked task gets the value 0 here, while an unlocked one has
  // no such attribute at all.
  if (task.wasSavedFromAPI(status)) {
    if (task.isLockedInPrx(status)) bag.setAttribute<kAttrStoredTaskUnlocked>(0, status);
    if (task.isDeletionFromPrxProhibited(status)) bag.setAttribute<kAttrStoredTaskDeletable>(0, status);
  }
}

// Gives the task's own channels their "task/" prefix. For a task T with the channel a, the list a,
// b becomes T/a, b: names that are not in `taskChannels` stay as they are.
void tStorageClassAccessorZYSTask::qualifyTaskChannelReferences(const tChannelTaskSpecification& task,
                                                                const tNameList& taskChannels,
                                                                tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return;
  const tString& taskName = task.getNameRef(status);
  auto qualified = [&](const tString& name) { return tString(taskName + u"/" + name.view()); };
  for (tAttributeID id : kChannelListAttributes) {
    tStrings names;
    if (!bag.findTypedAttribute(id, names, status)) continue;
    for (const tString& channel : taskChannels) {
      auto found = std::find(names.begin(), names.end(), channel);
      if (found != names.end()) *found = qualified(*found);
    }
    bag.setValue(id, tValue<tStrings>(names), status);
  }
  for (tAttributeID id : kChannelNameAttributes) {
    tString name;
    if (!bag.findTypedAttribute(id, name, status)) continue;
    if (std::find(taskChannels.begin(), taskChannels.end(), name) != taskChannels.end())
      bag.setValue(id, tValue<tString>(qualified(name)), status);
  }
}

// ---- class accessor

void tStorageClassAccessorZYSTask::appendObjects(const tZYSAccessorContext& context,
                                                 tObjectIDNamePairAdder& adder, tStatus2& status) const {
  if (tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status))
    resources->appendTasks(adder, status);
}

std::uint32_t tStorageClassAccessorZYSTask::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                   tStatus2& status) const {
  if (status.isFatal()) return 0;
  // Objects of either class count as tasks.
  if (nQWTVC100::isType(classID, kZYSTaskGUIBlobClass, status)) return 1;
  return nQWTVC100::isType(classID, kZYSTaskClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSTask::getProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                                 tPropertyBag& bag, tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return;
  bag.clear();
  tChannelTaskSpecification task;
  if (!resources->getTaskSpecification(object, task, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return;
  }
  readTaskSpecification(task, bag, status);
  tStrings names;
  resources->lookUpNameCache(task.getNameRef(status), names, status);
  // The bag already holds the task here, but with bare channel names. The channel cache is dropped
  // after a failed lookup, so that later lookups do not build on what it held, and the fatal
  // status tells the caller that the result is not complete.
  if (status.isFatal()) {
    resources->clearChannelCache();
    return;
  }
  qualifyTaskChannelReferences(task, names, bag, status);
}

tStorageClass tStorageClassAccessorZYSTask::getStorageClass(tStatus2&) const { return tStorageClass::Task; }

tSSGUID tStorageClassAccessorZYSTask::setProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                                    const tPropertyBag& bag, tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return {};
  tChannelTaskSpecification stored;
  // Reading the stored task first shows that it exists and supplies the name tables used below.
  if (!resources->getTaskSpecification(object, stored, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return {};
  }
  // A fresh specification, so apart from the name tables nothing is taken over from the stored
  // task; an attribute missing from the bag is not kept. The tables must be copied before the
  // conversion, which works on them.
  tChannelTaskSpecification task;
  task.getChannelNameTableRef(status) = stored.getChannelNameTableRef(status);
  task.getScaleNameTableRef(status) = stored.getScaleNameTableRef(status);
  writeTaskSpecification(bag, task, status);
  return resources->setTaskSpecification(object, task, status);
}

tSSGUID tStorageClassAccessorZYSTask::addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                                                tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return {};
  // A new task has no earlier name tables to take over, so the conversion starts from those of a
  // blank specification.
  tChannelTaskSpecification task;
  writeTaskSpecification(bag, task, status);
  return resources->addTask(task, status);
}

void tStorageClassAccessorZYSTask::deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                                                tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  // A refusal that comes with a fatal status keeps that error; without one the task counts as
  // missing.
  if (resources && !resources->deleteTask(object, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
}

}  // namespace nQWMS100
