// Bringing stored channels and tasks into a channel task, and the channel records' saved form.

#include <algorithm>
#include <unordered_set>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/experts/channelSpecificationLoaders.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/tSpecificationAccessor.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/savedState/savedExpertState.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWMS100::tByteBlock;
using nQWMS100::tChannelSpecification;
using nQWMS100::tChannelTaskSpecification;

namespace {

// Report items take a plain UTF-16 string, so the characters are copied out by pointer and length.
std::u16string text(const tCaseInsensitiveWString& name) { return std::u16string(name.data(), name.size()); }

/// Names the channel in the description of an error that does not name one yet.
void nameChannel(tStatus2& status, const tCaseInsensitiveWString& channel) {
  // Acts on a fatal status only and leaves a warning as it is, so callers can run it after a step
  // without testing the outcome first.
  if (status.isFatal()) nQWKVRF100::addChannelNameReportItem(status.editDescription(), text(channel));
}

// Gives null for a null expert or an already fatal status before the expert is asked anything.
// Callers therefore test the pointer and the status separately: a null pointer with a status that
// is not fatal means there is simply no accessor to use.
nQWMEL200::iChannelExpertMultiAttributeAccessor* multiAccessor(nQWMEL200::iChannelExpert* expert,
                                                               tStatus2& status) {
  if (!expert || status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<nQWMEL200::iChannelExpertMultiAttributeAccessor>(expert->queryInterface(
      nQWMEL200::iChannelExpertMultiAttributeAccessor::staticGetClass(ignored), status));
}

// Both passes of tChannelBlockReader::read divide the single-value records by this one test, so
// each such record is imported in exactly one pass. An ID added here moves to the first pass.
bool isCustomScaleName(tAttributeID id) {
  return id == kAttrCustomScaleName6112 || id == kAttrCustomScaleName4488 || id == kAttrCustomScaleName6302 ||
         id == kAttrCustomScaleName12348;
}

/// Reads a channel's attribute block into its expert.
class tChannelBlockReader {
 public:
  // Keeps the pointer and a reference to the name without owning either, so both must outlive the
  // reader.
  tChannelBlockReader(nQWMEL200::iChannelExpert* expert, const tCaseInsensitiveWString& channel)
      : _expert(expert), _channel(channel) {}

  // Goes over the same block twice. For a block holding a maximum and then a scale name, the first
  // pass imports just the name and the second just the maximum, so the maximum meets an expert
  // that already knows its scale.
  void read(const tByteBlock& block, tStatus2& status) {
    // A range in a custom scale's units is the scaled channel's, which exists only once the scale is named:
    // the name goes in first, as channel creation sets it, whatever place the block gives it.
    readSavedState(
        block,
        [this](tSavedStateReader& reader, const tSavedRecord& record, tStatus2& into) {
          // Records with one value per member never hold a scale name, as this pass sees it, and
          // are stepped over whole.
          if (record.tag == kTagMultiAttribute) return reader.skipRecord(record);
          if (isCustomScaleName(record.id)) _readSingle(reader, record, into);
        },
        [](const tSavedRecord&, tStatus2&) {}, status);
    // The second pass takes everything the first left: the records with one value per member and
    // the single values other than scale names.
    readSavedState(
        block,
        [this](tSavedStateReader& reader, const tSavedRecord& record, tStatus2& into) {
          if (record.tag == kTagMultiAttribute) return _readMultiAttribute(reader, record, into);
          if (!isCustomScaleName(record.id)) _readSingle(reader, record, into);
        },
        [this](const tSavedRecord&, tStatus2& into) {
          // Reported in this pass only. The first pass has an empty handler for unknown records,
          // so one unknown record is not reported twice.
          raiseUnknownSavedRecord(into, {{kUsageChannelName, _channel}});
        },
        status);
  }

 private:
  // Asks the expert for the attribute and chooses by the answer: an attribute found gets the
  // value, one held per member goes to _broadcast, and anything else is reported as an unknown
  // record with its ID and channel.
  void _readSingle(tSavedStateReader& reader, const tSavedRecord& record, tStatus2& status) {
    // The lookup has a status of its own because kErrorAttributeHeldPerMember is an expected
    // answer here. In the caller's status it would count as a failure of the whole restore.
    tStatus2 lookup;
    nQWMEL200::iAttribute* attribute = _expert->getAttribute(record.id, lookup);
    if (attribute) {
      nQWKVRF100::merge(status, lookup);
      importSavedValue(*attribute, record, reader, status);
      // Of the import errors, only a value out of range gets the channel name added here; the
      // others keep the description they came with.
      if (status.code == kErrorValueOutOfRange) nameChannel(status, _channel);
      return;
    }
    // The lookup status is dropped on this path: the error has done its work by choosing the
    // broadcast.
    if (lookup.code == kErrorAttributeHeldPerMember) return _broadcast(reader, record, status);
    nQWKVRF100::merge(status, lookup);
    raiseUnknownSavedRecord(
        status, {{kUsageAttribute, nQWKVRF100::tPropertyID{record.id}}, {kUsageChannelName, _channel}});
  }

  /// One value into every member attribute of the ID.
  void _broadcast(tSavedStateReader& reader, const tSavedRecord& record, tStatus2& status) {
    // Without an accessor the attribute list stays empty, and the check for an empty list below
    // turns that into an error.
    nQWMEL200::iChannelExpertMultiAttributeAccessor* accessor = multiAccessor(_expert, status);
    tAttributeList attributes;
    if (accessor) accessor->getAttributes(record.id, attributes, status);
    if (status.isFatal()) return;
    // With no member to receive it the value would be lost silently, so this case fails instead.
    if (attributes.empty()) return raise(status, kErrorInvalidArgument);
    for (std::size_t i = 0; i < attributes.size() && status.isNotFatal(); ++i) {
      // An import uses up the value in the reader, so every member after the first needs the
      // reader set back to it. With three members the value is read three times and rewound twice.
      if (i > 0) reader.rewindToValue(record);
      importSavedValue(*attributes[i], record, reader, status);
    }
    // Once after the loop is enough, because the loop stops at the first fatal import.
    nameChannel(status, _channel);
  }

  /// Sub-records, one per member in the expert's order, up to the record's own terminator.
  void _readMultiAttribute(tSavedStateReader& reader, const tSavedRecord& record, tStatus2& status) {
    // Pairs sub-records with members by position. The ID of the first sub-record selects the
    // attribute list; the IDs of later ones are not looked up.
    nQWMEL200::iChannelExpertMultiAttributeAccessor* accessor = multiAccessor(_expert, status);
    tAttributeList attributes;
    std::size_t next = 0;
    bool first = true;
    tSavedRecord member;
    // The end of the outer record bounds the search for the next head, so a sub-record is not
    // sought in the data of the record that follows.
    while (status.isNotFatal() && reader.readHead(member, record.end, status)) {
      if (first) {
        first = false;
        // Done once, on the first sub-record, because the ID to ask for is not known before its
        // head has been read.
        if (accessor) accessor->getAttributes(member.id, attributes, status);
        if (status.isFatal()) return;
        if (!accessor) {
          tStatus2 lookup;
          // An expert without members can still know the ID as a single attribute. A list of
          // values does not fit that attribute and is an error, while an ID the expert does not
          // know at all is only reported and skipped.
          if (_expert->getAttribute(member.id, lookup)) {
            raise(status, kErrorValueOutOfRange,
                  {{kUsageAttribute, nQWKVRF100::tPropertyID{member.id}}, {kUsageChannelName, _channel}});
            return;
          }
          raiseUnknownSavedRecord(
              status, {{kUsageAttribute, nQWKVRF100::tPropertyID{member.id}}, {kUsageChannelName, _channel}});
          // Steps over the whole outer record, not just this sub-record, so that reading goes on
          // with the next attribute in the block.
          reader.skipRecord(record);
          return;
        }
        // No member holds the ID: the rest goes without a warning.
        if (attributes.empty()) return reader.skipRecord(record);
      }
      // An unknown tag does not advance the member index: for value, unknown, value, the two
      // values go to members 0 and 1. Values beyond the last member are skipped, and members
      // beyond the last value are left untouched.
      if (member.tag < kFirstUnknownTag && next < attributes.size()) {
        importSavedValue(*attributes[next++], member, reader, status);
        nameChannel(status, _channel);
      }
      // Runs whether or not the value was imported, so the next head is read from the end of this
      // sub-record in either case.
      reader.skipRecord(member);
    }
    // A terminator missing inside the record: go on after the record.
    if (reader.position() < record.end) reader.skipRecord(record);
  }

  nQWMEL200::iChannelExpert* _expert;
  const tCaseInsensitiveWString& _channel;
};

/// Puts a pointer back to what it held when the scope ends.
template <class T>
struct tRestorePointer {
  // A reference to the pointer itself, so the destructor writes back into the field it was taken
  // from. That field must outlive this object.
  T*& pointer;
  T* previous;
  // The old value is stored before the new one is written. Passing the pointer's present value
  // changes nothing, which the callers use to make the replacement conditional.
  tRestorePointer(T*& pointer_, T* value) : pointer(pointer_), previous(pointer_) { pointer = value; }
  // Runs on early returns and exceptions too, and nested uses unwind in reverse order, each
  // putting back what it found.
  ~tRestorePointer() { pointer = previous; }
};

}  // namespace

// Fills the specification from the record first, then from the expert, and ends with the attribute
// block. The name has to be set early, because saveChannelAttributes finds the record again by the
// name in the specification.
void tChannelTaskExpertData::saveChannelSpecification(tChannelSpecification& specification,
                                                      const tChannelInstanceData& record, tStatus2& status) {
  if (status.isFatal()) return;
  specification.setName(record.name, status);
  specification.setGlobal(record.isGlobal, status);
  try {
    nQWMS100::tNameList& scales = specification.getScaleNameListRef(status);
    // The getters hand out lists inside the specification, which are filled in place, and only
    // when the getter reported no failure.
    if (status.isNotFatal()) scales.assign(record.scaleNames.begin(), record.scaleNames.end());
    specification.setEndpointDeviceIdentifier(record.endpointDeviceIdentifier, status);
    nQWMS100::tNameList& physical = specification.getPhysicalChannelNameVtrRef(status);
    const nQWMEL200::tNameVector& names = record.physicalChannel.getPhysicalChannelNameVtrRef(status);
    if (status.isNotFatal()) physical.assign(names.begin(), names.end());
    std::vector<std::uint32_t>& products = specification.getProductIDVtrRef(status);
    if (status.isNotFatal()) products = record.productNumbers;
    nQWMS100::tNameList& dependencies = specification.getChannelDependencyListRef(status);
    nQWMS100::tNameList& expertLoaded = specification.getExpertLoadedChannelDependencyListRef(status);
    if (status.isFatal()) return;
    // A secondary channel goes into the first list if it is listed and into the second if an
    // expert loaded it. It can therefore be in both lists or in neither, and a name that is no
    // longer in the task is left out.
    for (const tCaseInsensitiveWString& name : record.secondaryChannels) {
      const tChannelInstanceData* secondary = _find(name);
      if (!secondary) continue;
      if (secondary->isListed) dependencies.push_back(name);
      if (secondary->isExpertLoaded) expertLoaded.push_back(name);
    }
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // A record without an expert has no type, scale name or attributes to store, so its
  // specification ends with the fields set above.
  if (status.isFatal() || !record.channelExpert) return;
  nQWOBK100::tLongStatus castStatus = 0;
  auto* type = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(
      record.channelExpert->getAttribute(kAttrChannelType, status));
  (void)castStatus;
  // An expert without a channel type attribute is no error in itself: the type and the scale name
  // stay unset, and the attribute block is still written.
  if (type && status.isNotFatal()) {
    // A retrieval strategy, where the attribute has one, has to run before the value is read. The
    // scale name below is read in the same order.
    if (type->getRetrievalStrategy()) type->_invokeRetrievalStrategy(status);
    const std::int32_t channelType = type->getCoercedValue();
    specification.setChannelType(channelType, status);
    // The type decides which attribute holds the scale name. An ID of zero leaves the custom scale
    // name unset.
    const tAttributeID scaleID = nQWKVRA100::nUtilities::getCustomScaleNameAttributeID(channelType, status);
    if (scaleID && status.isNotFatal()) {
      auto* scale =
          nQWOBK100::classCast<nQWMEL200::tAttribute<tCaseInsensitiveWString,
                                                     nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
              record.channelExpert->getAttribute(scaleID, status));
      if (scale && status.isNotFatal()) {
        if (scale->getRetrievalStrategy()) scale->_invokeRetrievalStrategy(status);
        specification.setCustomScaleName(scale->getCoercedValue(), status);
      }
    }
  }
  saveChannelAttributes(specification, status);
}

// The specification must carry the name of a channel that is in this task, since the record is
// looked up by it. A caller that stores the channel under another name renames the specification
// only after this has run.
void tChannelTaskExpertData::saveChannelAttributes(tChannelSpecification& specification, tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& name = specification.getNameRef(status);
  tChannelInstanceData* record = _require(name, status);
  if (!record) return;
  tSavedStateWriter writer(status);
  if (status.isFatal()) return;
  {
    const bool global = specification.isGlobal(status) != 0;
    // A global channel becomes the specification being saved for the length of the export. For any
    // other channel the pointer keeps what the caller put there, as saveChannel does. The inner
    // scope puts it back before the block is finished.
    tRestorePointer<tChannelSpecification> saving(_channelSpecificationBeingSaved,
                                                  global ? &specification : _channelSpecificationBeingSaved);
    if (record->channelExpert) record->channelExpert->exportUserDesiredValues(writer.objects(), status);
  }
  tByteBlock& block = specification.getChannelAttributeDataBlockRef(status);
  // Reached without an expert as well; the block is then finished with no exported values in it.
  writer.finish(block, status);
}

// Puts the stored values into a channel that already exists in the task, so it has to follow
// loadChannelFromSpecification. An empty block or a record without an expert leaves the channel as
// it was made, without an error.
void tChannelTaskExpertData::restoreChannelAttributes(const tCaseInsensitiveWString& name,
                                                      const tChannelSpecification& specification,
                                                      tStatus2& status) {
  if (status.isFatal()) return;
  const tByteBlock& block = specification.getChannelAttributeDataBlockRef(status);
  if (status.isFatal() || block.empty()) return;
  tChannelInstanceData* record = _require(name, status);
  if (!record || !record->channelExpert) return;
  const bool global = specification.isGlobal(status) != 0;
  // A global channel whose expert loads another one restores that one inside this block: the outer
  // block's table comes back afterwards.
  tRestorePointer<const tChannelSpecification> restoring(
      _channelSpecificationBeingRestored, global ? &specification : _channelSpecificationBeingRestored);
  // The name passed is the record's own, since the reader holds a reference to it while it works.
  tChannelBlockReader(record->channelExpert, record->name).read(block, status);
}

// Ends in one of three ways: a channel already in the task has its flags raised, a stored one is
// created and given its attributes, or, in an assistant task, a missing one is left out with a
// warning.
void tChannelTaskExpertData::loadChannel(iChannelSpecificationLoader& loader,
                                         const tChannelLoadRequest& request, tStatus2& status) {
  if (status.isFatal()) return;
  // A task without a state accessor skips this test.
  if (_stateAccessor && _stateAccessor->getTaskState(status) == kTaskRunning)
    return raise(status, kErrorTaskRunning);
  // Nothing is read from the store for a channel that is already here. An explicit request for an
  // explicit channel is a duplicate and fails; for one that came in as a dependency it makes the
  // channel explicit. A request that is not explicit accepts what is there.
  if (tChannelInstanceData* existing = _find(request.channelName)) {
    if (request.isExplicit) {
      if (existing->isExplicit)
        return raise(status, kErrorChannelNameInTask, {{kUsageChannelName, request.channelName}});
      reclassifyChannel(request.channelName, 1, status);
    }
    // The flag only goes up here: a request that is not listed does not hide a listed channel. The
    // mirrored copy of the flag is brought up to date right after the change.
    if (status.isNotFatal() && request.isListed && !existing->isListed) {
      existing->isListed = 1;
      _mirrorListedFlag(*existing, status);
    }
    return;
  }
  tChannelSpecification specification(status);
  specification.setName(request.channelName, status);
  if (status.isFatal()) return;
  // Starts as a copy, so that a failed load can be examined first and perhaps turned into a
  // warning before it reaches the caller's status.
  tStatus2 load = status;
  loader.loadChannelSpecification(request.channelName, request.taskName, specification, load);
  if (load.code == kErrorStoredChannelMissing && tTaskExpertData::isAssistantTask()) {
    // Several missing channels share one warning. The first sets the code with the load's
    // description and source position; each later one adds its name to that description.
    if (status.code == kWarningStoredChannelNotFound)
      nQWKVRF100::addChannelNameReportItem(status.editDescription(), text(request.channelName));
    else
      nQWKVRF100::setStatusCode(status, kWarningStoredChannelNotFound, load.getDescription(),
                                load.getComponent(), load.getFile(), load.getLine());
    return;
  }
  nQWKVRF100::merge(status, load);
  loadChannelFromSpecification(loader, specification, request.isExplicit, request.isListed,
                               request.isExpertLoaded, status);
  // A stored channel that cannot be made again (its device is missing, for one) is named in the refusal.
  nameChannel(status, request.channelName);
  // A failure up to this point returns without a removal. The removal below is for a channel that
  // was made but could not take its attributes.
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& name = specification.getNameRef(status);
  restoreChannelAttributes(name, specification, status);
  if (status.isNotFatal()) return;
  // The caller's status is already fatal, and the methods here do nothing when given a fatal
  // status, so the removal needs a fresh one.
  tStatus2 removal;
  const nQWMS100::tNameList& named = specification.getChannelDependencyListRef(removal);
  std::vector<tCaseInsensitiveWString> dependencies;
  try {
    dependencies.assign(named.begin(), named.end());
  } catch (const std::bad_alloc&) {
    raise(removal, kErrorOutOfMemory);
  }
  removeChannelAndDependencies(name, dependencies, removal);
  nQWKVRF100::merge(status, removal);
}

// All or nothing: when one request fails, the requests before it are undone and the caller gets
// the first failure with any undo errors merged in.
void tChannelTaskExpertData::loadChannels(iChannelSpecificationLoader& loader,
                                          const std::vector<tChannelLoadRequest>& requests,
                                          tStatus2& status) {
  if (status.isFatal() || requests.empty()) return;
  struct tBefore {
    bool existed = false;
    std::uint32_t wasExplicit = 0;
    std::uint32_t wasListed = 0;
  };
  std::vector<tBefore> before;
  try {
    // Reserved in full beforehand, so that the push_back in the loop cannot run out of memory
    // after channels have been loaded.
    before.reserve(requests.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  std::size_t done = 0;
  for (; done < requests.size(); ++done) {
    // Taken just before each load and not for all requests at once, because an earlier request may
    // already have brought this channel in as a dependency.
    const tChannelInstanceData* record = _find(requests[done].channelName);
    before.push_back({record != nullptr, record ? record->isExplicit : 0, record ? record->isListed : 0});
    loadChannel(loader, requests[done], status);
    // Leaves done at the index of the failed request, which is not undone below. If the third
    // request fails, done is 2 and the loop undoes 1 and then 0.
    if (status.isFatal()) break;
  }
  if (status.isNotFatal()) return;
  // Undone newest first. A request that added nothing (a channel left out with 200488) has nothing to
  // undo; a channel that was there before keeps its record and gets its flags back.
  tStatus2 undo;
  for (std::size_t i = done; i-- > 0;) {
    const tChannelLoadRequest& request = requests[i];
    tChannelInstanceData* record = _find(request.channelName);
    if (!record) continue;
    // A status for each request, so that one failed undo does not keep the others from running.
    tStatus2 own;
    if (!before[i].existed) {
      if (request.isListed)
        removeChannel(request.channelName, own);
      else
        removeChannelRecord(request.channelName, own);
    } else {
      if (record->isListed != before[i].wasListed) {
        record->isListed = before[i].wasListed;
        _mirrorListedFlag(*record, own);
      }
      // Only an explicit request can have changed this flag, so the others leave it alone.
      if (request.isExplicit) reclassifyChannel(request.channelName, before[i].wasExplicit, own);
    }
    nQWKVRF100::merge(undo, own);
  }
  nQWKVRF100::merge(status, undo);
}

// Named channels come first in the given order, the rest follow in their present order: [B, A, C]
// with the order [A, B] becomes [A, B, C], if A and B are listed. No record is lost or doubled.
void tChannelTaskExpertData::_orderChannels(const std::vector<tCaseInsensitiveWString>& order) {
  std::vector<tChannelInstanceData*> ordered;
  ordered.reserve(_channels.size());
  std::unordered_set<tChannelInstanceData*> placed;
  for (const tCaseInsensitiveWString& name : order) {
    tChannelInstanceData* record = _find(name);
    // A name that is unknown or not listed takes no place here, and the set keeps a repeated name
    // from placing its record twice.
    if (record && record->isListed && placed.insert(record).second) ordered.push_back(record);
  }
  for (tChannelInstanceData* record : _channels)
    if (!placed.count(record)) ordered.push_back(record);
  _channels.swap(ordered);
}

// Loads the channels as one batch, restores their order, and then hands the device, timing and
// stream blocks to their owners. The specification is reachable through the member pointer until
// the method returns.
void tChannelTaskExpertData::restoreFromSpecification(iChannelSpecificationLoader& loader,
                                                      const tChannelTaskSpecification& specification,
                                                      tStatus2& status) {
  if (status.isFatal()) return;
  tRestorePointer<const tChannelTaskSpecification> restoring(_taskSpecificationBeingRestored, &specification);
  std::vector<tChannelLoadRequest> requests;
  std::vector<tCaseInsensitiveWString> order;
  const tChannelTaskSpecification::tChannelDataList& channels = specification.getChannelDataListRef(status);
  const tCaseInsensitiveWString& taskName = specification.getNameRef(status);
  if (status.isNotFatal()) {
    try {
      requests.reserve(channels.size());
      for (const tChannelTaskSpecification::tChannelData& entry : channels) {
        // The saved list holds the listed channels, each with its explicit flag, as
        // buildTaskSpecification writes it. A nonzero flag becomes 1.
        requests.push_back({entry.channelName, taskName, 1, entry.flag ? 1u : 0u, 0});
        order.push_back(entry.channelName);
      }
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  loadChannels(loader, requests, status);
  // Channels loaded early as another's dependency take their saved places again.
  _orderChannels(order);
  // Leaving out a missing channel is tolerable only while the task still has devices. With no root
  // device left, the warning becomes an error with the same description and source position, which
  // are copied before the status is cleared.
  if (status.code == kWarningStoredChannelNotFound && !getDeviceExpertTree().hasRootDevices()) {
    tStatus2 warning = status;
    nQWKVRF100::clearStatus(status);
    nQWKVRF100::setStatusCode(status, kErrorStoredChannelMissing, warning.getDescription(),
                              warning.getComponent(), warning.getFile(), warning.getLine());
  }
  getCoordinator().restoreDeviceExpertState(specification.getDeviceAttributeDataBlockRef(status), status);
  getCoordinator().restoreSyncStrategyState(specification.getTimingAttributeDataBlockRef(status), status);
  // A task without a stream expert leaves the read and write blocks unused.
  if (_streamExpert && status.isNotFatal()) {
    _streamExpert->loadReaderState(specification.getReadAttributeDataBlockRef(status), status);
    _streamExpert->loadWriterState(specification.getWriteAttributeDataBlockRef(status), status);
  }
  tStatus2 own;
  const tCaseInsensitiveWString& description = specification.getTaskDescriptionRef(own);
  try {
    _taskDescription = description;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Works on a clone, so the caller keeps its own session. On success the task holds the clone and
// the old session is released; on failure it is the other way round. A null session is passed on
// as null.
void tChannelTaskExpertData::restoreFromSpecificationInSession(const tChannelTaskSpecification& specification,
                                                               nQWMS100::iStorageSession* session,
                                                               iChannelSpecificationLoader& loader,
                                                               tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::iStorageSession* previous = getStorageSession();
  nQWMS100::iStorageSession* clone = session;
  if (session) clone = nQWMS100::tStorageSessionBuilderAndBroker::cloneSession(session, status);
  if (status.isFatal()) return;
  // The strategies reach the storage through their task facade: it must see the session in use.
  replaceStorageSession(clone);
  restoreFromSpecification(loader, specification, status);
  tStatus2 own;
  if (status.isFatal()) {
    // The old session goes back in before the clone is released, so the task does not point to a
    // released session.
    replaceStorageSession(previous);
    if (clone) nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(clone, own);
    return;
  }
  // Released only now, because a failed restore would have needed it again.
  if (previous) nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(previous, own);
}

// Sets up the task through the other overload first, then looks up the stored task by name and
// restores it. The reader, with its lock, lives until the restore is over because the loader works
// through it.
void tChannelTaskExpertData::initialize(nQWMEL200::iChannelTaskFacade* facade, iStateAccessor* stateAccessor,
                                        nQWMSEL200::iStreamExpert* streamExpert, tObserverManager* observers,
                                        tTaskStateObserverRegistrarImplementation* registrar,
                                        const tCaseInsensitiveWString& taskName, tStatus2& status) {
  initialize(facade, stateAccessor, streamExpert, observers, registrar, status);
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionSpecReaderWithLock reader(getStorageSession(), status);
  if (status.isFatal()) return;
  tZYSChannelSpecificationLoader loader(reader);
  tChannelTaskSpecification specification(status);
  tStatus2 lookup;
  const std::uint32_t found = reader.getTaskSpecification(taskName, specification, lookup);
  if (lookup.isNotFatal() && found) return restoreFromSpecification(loader, specification, status);
  // A missing object is kept out of the caller's status, so that the next line can report it as a
  // stored task that was not found, with the name. Other failures pass through unchanged.
  if (lookup.code != kErrorStoreObjectMissing) nQWKVRF100::merge(status, lookup);
  if (status.isNotFatal()) raise(status, kErrorStoredTaskNotFound, {{kUsageTaskName, taskName}});
}

}  // namespace nQWMAS100
