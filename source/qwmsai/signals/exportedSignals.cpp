/*
 * Exports a hardware signal of a task by translating the signal into the attribute that holds its
 * output terminals and writing the terminal list there. The translation table is a single object
 * for the process, built by initialize and released by destroy. MAPIExportHWSignalWithContext does
 * the work inside guardClientCall and reports through the status; MAPIExportHWSignalMostSignals is
 * the same operation with no device given.
 */
#include "qwmsai/signals/exportedSignals.h"

#include <memory>
#include <new>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/measurementTasks.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"

#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

using tSignalMap = tAttributeIDMap<tSignal>;

// clang-format off
constexpr tSignalMap::tRow kExportRows[] = {
    {kSignal12484, kAttrExportTerminals5767},  {kSignal12536, kAttrExportTerminals8814},
    {kSignal12486, kAttrExportTerminals5719},  {kSignalSampleClock, kAttrSampleClockExportTerminals},
    {kSignal12488, kAttrExportTerminals5701},  {kSignal12489, kAttrExportTerminals5653},
    {kSignalReferenceTrigger, kAttrReferenceTriggerExportTerminals},
    {kSignalStartTrigger, kAttrStartTriggerExportTerminals},
    {kSignal12492, kAttrExportTerminals5713},  {kSignal12493, kAttrExportTerminals6381},
    {kSignal12494, kAttrExportTerminals5911},  {kSignal12512, kAttrExportTerminals8618},
    {kSignal12511, kAttrExportTerminals8599},  {kSignal12498, kAttrExportTerminals5941},
    {kSignal12499, kAttrExportTerminals6400},  {kSignal12500, kAttrExportTerminals5683},
    {kSignal12501, kAttrExportTerminals5641},  {kSignal12502, kAttrExportTerminals1398},
    {kSignal12503, kAttrExportTerminals6394},  {kSignal12520, kAttrExportTerminals6399},
    {kSignal12521, kAttrExportTerminals1367},  {kSignal12564, kAttrExportTerminals5689},
    {kSignal12565, kAttrExportTerminals8945},  {kSignal12566, kAttrExportTerminals6398},
    {kSignal14833, kAttrExportTerminals10922},
};
// clang-format on

std::unique_ptr<tExportHWSignalAttrMap> exportTable;

}  // namespace

[[gnu::section(".text.startup")]] tExportHWSignalAttrMap::tExportHWSignalAttrMap()
    : tAttributeIDMap(kExportRows) {}

// Dereferences the pointer without a test, so it may be called only after initialize has built the
// table and before destroy.
const tExportHWSignalAttrMap& tExportHWSignalAttrMap::getInstanceRef() { return *exportTable; }

// A failed allocation throws nothing and leaves the pointer null; the export call below turns that
// into kErrorOutOfMemory.
[[gnu::section(".text.startup")]] void tExportHWSignalAttrMap::initialize() {
  exportTable.reset(new (std::nothrow) tExportHWSignalAttrMap);
}

void tExportHWSignalAttrMap::destroy() { exportTable.reset(); }

void MAPIExportHWSignalWithContext(tTask* task, tSignal signal, const tCaseInsensitiveWString& device,
                                   const tCaseInsensitiveWString& outputTerminals, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  guardClientCall(status, [&] {
    if (!isUsableTask(task, status)) return;
    if (!exportTable) return raise(status, kErrorOutOfMemory);
    // An error kept from building the table surfaces here, before any lookup relies on its rows.
    nQWKVRF100::merge(status, exportTable->getStatus());
    if (status.isFatal()) return;
    auto row = exportTable->find(signal);
    if (row == exportTable->end()) return raise(status, kErrorSignalNotExportable, {{kUsageSignal, signal}});
    const tAttributeID attribute = row->second;
    tNameVector terminals;
    parseColonSyntaxStringToVectorW(outputTerminals, terminals, status);
    // The list stays empty when no device is named; otherwise it holds that one device and the
    // attribute is set with it.
    tNameList devices;
    if (!device.empty()) devices.push_back(device);
    setTimingAttributeStringVector(*task, attribute, terminals, status, devices);
    // Only this one code is translated; success and other errors go back as they are. The generic
    // error is cleared first, so that the caller sees kErrorSignalExportNotSupported with the
    // attribute and, if one was given, the device.
    if (status.code != kErrorAttributeNotSupported) return;
    nQWKVRF100::clearStatus(status);
    if (device.empty())
      return raise(status, kErrorSignalExportNotSupported,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}});
    // A device that is not the task's has none of its signals.
    raise(status, kErrorSignalExportNotSupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}, {kUsageDevice, device.view()}});
  });
}

// The empty device name selects the error form without a device. The task use taken here is still
// held when the called function takes its own, so tTaskUse has to allow nesting on one task.
void MAPIExportHWSignalMostSignals(tTask* task, tSignal signal,
                                   const tCaseInsensitiveWString& outputTerminals, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  MAPIExportHWSignalWithContext(task, signal, tConstCache::emptyStrW, outputTerminals, status);
}

}  // namespace nQWMSAI100
