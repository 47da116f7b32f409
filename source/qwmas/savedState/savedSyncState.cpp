// The device and timing blocks of a saved task: written from the first root device and from the current
// synchronisation strategy, read back into every attribute that the strategy's accessors return for an ID.

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/savedState/savedExpertState.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

namespace {

std::vector<tSSGUID> rootGUIDs(tDeviceExpertTree* tree) {
  std::vector<tSSGUID> guids;
  if (!tree) return guids;
  try {
    for (const nQWOBK100::tGUID& guid : tree->getRootDeviceGUIDs()) guids.push_back(guid.value);
  } catch (const std::bad_alloc&) {
    guids.clear();
  }
  return guids;
}

/// Hands every record to the attributes that `lookUp` returns for its ID, the reader put back to the
/// value between them. An ID that some root device lacks (-200452) is skipped with 200024, which replaces
/// an earlier warning.
template <class LookUp>
void readIntoAttributes(const nQWMSEL200::tByteVector& block, tDeviceExpertTree* tree, LookUp&& lookUp,
                        tStatus2& status) {
  const std::vector<tSSGUID> guids = rootGUIDs(tree);
  auto place = [&](tSavedStateReader& reader, const tSavedRecord& record, tStatus2& into) {
    tAttributeVector attributes;
    tStatus2 found;
    lookUp(record.id, attributes, found);
    if (found.code == kErrorAttributeNotSupported) {
      // The skipped setting is reported even when an earlier record left a warning.
      into.clear();
      raiseUnknownSavedRecord(into,
                              {{kUsageAttribute, nQWKVRF100::tPropertyID{record.id}}, {kUsageDevice, guids}});
      return;
    }
    nQWKVRF100::merge(into, found);
    for (std::size_t i = 0; i < attributes.size() && into.isNotFatal(); ++i) {
      if (i > 0) reader.rewindToValue(record);
      importSavedValue(*attributes[i], record, reader, into);
    }
  };
  auto unknown = [&](const tSavedRecord&, tStatus2& into) {
    raiseUnknownSavedRecord(into, {{kUsageDevice, guids}});
  };
  readSavedState(block, place, unknown, status);
}

}  // namespace

void tRootDeviceExpertCoordinator::saveDeviceExpertState(nQWMSEL200::tByteVector& block, tStatus2& status) {
  if (status.isFatal()) return;
  tSavedStateWriter writer(status);
  if (status.isFatal()) return;
  std::vector<nQWMEL200::iDeviceExpert*> roots;
  if (_tree) _tree->getDeviceExperts(roots, status);
  // Only the first root device writes; on restore every root device receives the values.
  if (!roots.empty() && roots.front()) roots.front()->exportUserDesiredValues(writer.objects(), status);
  writer.finish(block, status);
}

void tRootDeviceExpertCoordinator::saveSyncStrategyState(nQWMSEL200::tByteVector& block, tStatus2& status) {
  if (status.isFatal() || !_strategy) return;
  tSavedStateWriter writer(status);
  if (status.isFatal()) return;
  _strategy->saveState(writer.objects(), status);
  // A strategy that writes nothing leaves the stored block as it was.
  if (writer.size() == 0) return;
  writer.finish(block, status);
}

void tRootDeviceExpertCoordinator::checkTimingExperts(tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<nQWMEL200::iDeviceExpert*> roots;
  if (_tree) _tree->getDeviceExperts(roots, status);
  const std::vector<tSSGUID> guids = rootGUIDs(_tree);
  std::vector<tSSGUID> lacking;
  nQWOBK100::tLongStatus ignored = 0;
  const nQWOBK100::tClass timingClass = nQWMEL200::iTimingExpert::staticGetClass(ignored);
  try {
    for (std::size_t i = 0; i < roots.size() && status.isNotFatal(); ++i) {
      if (nQWOBK100::classCast<nQWMEL200::iTimingExpert>(roots[i]->queryInterface(timingClass, status)))
        continue;
      if (i >= guids.size()) return raise(status, kErrorInvalidArgument);
      lacking.push_back(guids[i]);
    }
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (status.isNotFatal() && !lacking.empty()) raise(status, kErrorNoTimingExpert, {{kUsageDevice, lacking}});
}

void tRootDeviceExpertCoordinator::restoreDeviceExpertState(const nQWMSEL200::tByteVector& block,
                                                            tStatus2& status) {
  selectStrategy(kKeepCurrentStrategy, status);
  if (status.isFatal() || block.empty()) return;
  iMultiDeviceDeviceAttributeAccessor* accessor = getMultiDeviceDeviceAttributeAccessor(_strategy, status);
  if (status.isFatal()) return;
  if (!accessor) return raise(status, kErrorWrongClass);
  readIntoAttributes(
      block, _tree,
      [accessor](tAttributeID id, tAttributeVector& attributes, tStatus2& found) {
        accessor->getDeviceAttributes(id, attributes, found);
      },
      status);
}

void tRootDeviceExpertCoordinator::restoreSyncStrategyState(const nQWMSEL200::tByteVector& block,
                                                            tStatus2& status) {
  selectStrategy(kKeepCurrentStrategy, status);
  // A block of no records, as the store writes for every task, holds nothing to restore.
  const bool nothingSaved = block.empty() || (block.size() == 2 && block[0] == 0xFF && block[1] == 0xFF);
  if (status.isFatal() || nothingSaved) return;
  // Every root device must have timing settings to take the values.
  checkTimingExperts(status);
  // A strategy that keeps no timing settings cannot take the block (-89000).
  iMultiDeviceTimingExpert* timing = getMultiDeviceTimingExpert(_strategy, status);
  if (!timing) return;
  readIntoAttributes(
      block, _tree,
      [timing](tAttributeID id, tAttributeVector& attributes, tStatus2& found) {
        timing->getTimingAttributes(id, attributes, found);
      },
      status);
}

}  // namespace nQWMAS100
