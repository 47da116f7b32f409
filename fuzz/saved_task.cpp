// The stored form of a saved channel task: any bytes read as a task specification, whose attribute
// blocks the saved-state walker then steps through. What was read writes bytes that read back and write
// the same bytes again.

#include "bags.h"
#include "harness.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"
#include "qwmsel/savedState/savedExpertState.h"
#include "streams.h"

using namespace nQWMS100;

namespace {

/// Steps through every record of the block, as a restoring expert does for records it does not hold.
void walk(const tByteBlock& block) {
  tStatus2 status;
  nQWMAS100::readSavedState(
      block,
      [](nQWMAS100::tSavedStateReader& reader, const nQWMAS100::tSavedRecord& record, tStatus2&) {
        if (record.tag != nQWMAS100::kTagMultiAttribute) reader.skipRecord(record);
      },
      [](const nQWMAS100::tSavedRecord&, tStatus2&) {}, status);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nFuzz::tObjectInput input(std::span(data, size));
  tChannelTaskSpecification task;
  nQWOBK100::tLongStatus status = 0;
  task.readExternal(input.objects, status);
  if (status != 0) return 0;
  tStatus2 blocks;
  walk(task.getDeviceAttributeDataBlockRef(blocks));
  walk(task.getTimingAttributeDataBlockRef(blocks));
  const std::vector<std::uint8_t> first = nFuzz::externalBytes(task);
  nFuzz::tObjectInput again(first);
  tChannelTaskSpecification back;
  back.readExternal(again.objects, status);
  QW_FUZZ_EXPECT(status == 0);
  QW_FUZZ_EXPECT(nFuzz::externalBytes(back) == first);
  return 0;
}

void writeSeeds() {
  tStatus2 status;
  tChannelTaskSpecification task(status);
  task.setName(u"T1", status);
  task.getChannelDataListRef(status) = {{u"T1/ai0", 1}, {u"Voltage", 0}};
  task.getChannelNameTableRef(status) = {u"T1/ai0", u"Voltage"};
  tPropertyBag timing;
  nFuzz::put(timing, 4932, 1000.0);
  nFuzz::put(timing, 4880, std::uint64_t{100});
  tAttributeDataBlockPropertyBagConverter::convertPropertyBagToBlock(
      timing, task.getTimingAttributeDataBlockRef(status), task.getChannelNameTableRef(status),
      task.getScaleNameTableRef(status), status);
  if (status.isFatal()) nFuzz::fail("no seed task", __FILE__, __LINE__);
  nFuzz::seed("task", nFuzz::externalBytes(task));
}
