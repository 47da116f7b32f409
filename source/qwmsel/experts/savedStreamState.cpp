// The saved reader and writer state of a channel task: the user-desired values of one transfer side's
// attributes as a block of attribute records, read back through the side's own attribute lookup.

#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmsel/experts/tStreamExpert.h"
#include "qwmsel/savedState/savedExpertState.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;

namespace {

void saveState(tTransferStrategyExpert& transfer, tByteVector& block, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMAS100::tSavedStateWriter writer(status);
  if (status.isFatal()) return;
  transfer.exportUserDesiredAttributes(writer.objects(), status);
  nQWMAS100::tSavedBlock bytes;
  writer.finish(bytes, status);
  if (status.isFatal()) return;
  try {
    block.insert(block.end(), bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

/// Each record's value goes to the attribute that `lookUp` finds for its ID. A record whose ID the side
/// does not hold (no attribute, or -200452 from the lookup) is stepped over with 200024, as is a record of
/// a tag that this version does not know.
template <class LookUp>
void loadState(const tByteVector& block, LookUp&& lookUp, tStatus2& status) {
  auto unknown = [](const nQWMAS100::tSavedRecord& record, tStatus2& into) {
    nQWMAS100::raiseUnknownSavedRecord(into, {{kUsageAttribute, nQWKVRF100::tPropertyID{record.id}}});
  };
  auto place = [&](nQWMAS100::tSavedStateReader& reader, const nQWMAS100::tSavedRecord& record,
                   tStatus2& into) {
    if (record.tag == nQWMAS100::kTagMultiAttribute) {
      // No attribute of a transfer side is saved as a group.
      unknown(record, into);
      return reader.skipRecord(record);
    }
    tStatus2 found;
    nQWMEL200::iAttribute* attribute = lookUp(record.id, found);
    if (found.code == kErrorAttributeNotSupported) found = tStatus2();
    nQWKVRF100::merge(into, found);
    if (into.isFatal()) return;
    if (!attribute) return unknown(record, into);
    nQWMAS100::importSavedValue(*attribute, record, reader, into);
  };
  nQWMAS100::readSavedState(block, place, unknown, status);
}

}  // namespace

void tStreamExpert::saveReaderState(tByteVector& block, tStatus2& status) {
  saveState(_inputTransfer, block, status);
}

void tStreamExpert::saveWriterState(tByteVector& block, tStatus2& status) {
  saveState(_outputTransfer, block, status);
}

void tStreamExpert::loadReaderState(const tByteVector& block, tStatus2& status) {
  loadState(
      block, [this](tAttributeID id, tStatus2& found) { return getAttribute(id, found); }, status);
}

void tStreamExpert::loadWriterState(const tByteVector& block, tStatus2& status) {
  loadState(
      block, [this](tAttributeID id, tStatus2& found) { return _writer.getAttribute(id, found); }, status);
}

}  // namespace nQWMSEL200
