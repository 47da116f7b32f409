/*
 * Builds a scanning task from a scan list and reads back the expanded list that such a task holds.
 * Creation runs in a fixed order: the scanning switch service turns the list into entries and
 * device paths, a device task is made over those paths, and then the list and its entries are
 * written to the task as user values. Both functions reach the task's attributes through one
 * lookup helper, which reports a missing attribute and one of the wrong kind as different errors.
 */
#include "qwmsai/switches/scanLists.h"

#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/switchServiceNumbers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsai/attributes/deviceWideReads.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskCreation.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

/// The task's attribute of the ID, cast by `cast`: -200452 naming the ID when the task has none, -89000
/// when the task has no device attribute accessor or the attribute is of another kind.
template <class T>
T* taskAttribute(tTask& task, tAttributeID id, T* (*cast)(nQWMEL200::iAttribute*, nQWOBK100::tLongStatus*),
                 tStatus2& status) {
  // A null result with a clean status is possible here, so the fatal test comes first and keeps
  // the more exact error from being replaced by -200452.
  auto* devices = queryTaskInterface<nQWMEL200::iDeviceExpertAccessor>(task, status, kErrorWrongClass);
  nQWMEL200::iAttribute* attribute = devices ? devices->getAttribute(id, status) : nullptr;
  if (status.isFatal()) return nullptr;
  if (!attribute) {
    nQWKVRF100::setStatusWithAttributeID(id, kErrorAttributeNotSupported, nQWKVRF100::kComponentName,
                                         __FILE__, __LINE__, status);
    return nullptr;
  }
  // The cast reports through a plain code, of which only negative values are passed on. The result
  // may be null, so callers test the pointer and not only the status.
  nQWOBK100::tLongStatus code = 0;
  T* typed = cast(attribute, &code);
  if (code < 0) raise(status, code);
  return typed;
}

/// A value the attribute already holds as the user's, with nothing to commit, is left as it is.
template <class T>
bool holdsAsUsers(const nQWMEL200::tAttribute<T>& attribute, const T& value) {
  // All three conditions matter: an equal value that is only a default must still be written to
  // become the user's, and one with a committal strategy is written again even if equal.
  return attribute.getValueState() == nQWMEL200::kValueStateUserDesired &&
         attribute.getCoercedValue() == value && !attribute.getCommittalStrategy();
}

}  // namespace

// The steps depend on each other: the service's device paths decide which devices the task covers,
// and the attributes exist only once the task does. A failure after creation leaves the handle set
// for the caller to destroy.
void MAPICreateSwitchScanlist(tTask** task, tString& name, const tString& scanList, iTaskRegistrar* registrar,
                              tStatus2& status) {
  if (status.isFatal()) return;
  // Tested after the status, so an earlier error is kept; the handle is not written in either
  // case.
  if (!task) return raise(status, kErrorNullPointer);
  std::vector<std::u16string> entries;
  std::vector<nQWMAS100::tDevicePathSpecification> devices;
  tScanningSwitchProxy* proxy = tDynamicLibLoader::instance().getScanningSwitchProxy(status);
  if (status.isNotFatal() && proxy) {
    if (proxy->getStandaloneScanningTreeConstructionData)
      proxy->getStandaloneScanningTreeConstructionData(scanList, entries, devices, status);
    else
      raise(status, kErrorLibraryEntryMissing, {{kUsageLibraryName, kScanningSwitchService}});
  }
  *task = nullptr;
  MAPICreateDeviceTask(task, name, devices, registrar, status);
  // The handle was cleared before the creation, so a non-null value here can only come from that
  // call and not from what the caller passed in.
  if (!*task || status.isFatal()) return;

  auto* list = taskAttribute(**task, kAttrSwitchScanList, castToStringAttribute, status);
  if (!list) return;
  if (!holdsAsUsers(*list, scanList))
    list->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, scanList, status);
  if (status.isFatal()) return;
  auto* strings = taskAttribute(**task, kAttrSwitchScanEntries, castToStringVectorAttribute, status);
  if (!strings) return;
  // The service gives plain UTF-16 strings while the attribute holds case-insensitive ones. For
  // "SW1/ch0:1->SW1/com0" the vector has one element, "SW1/ch0->SW1/com0, SW1/ch1->SW1/com0".
  const std::vector<tString> given(entries.begin(), entries.end());
  if (!holdsAsUsers(*strings, given)) strings->setValue(nQWMEL200::kValueStateUserDesired, given, status);
}

void getSwitchExpandedScanlist(tTask& task, tString& expanded, tStatus2& status) {
  if (status.isFatal()) return;
  auto* attribute = taskAttribute(task, kAttrSwitchExpandedScanList, castToStringAttribute, status);
  if (!attribute) return;
  // With a retrieval strategy the value is fetched first, otherwise the stored one is read as it
  // stands. On failure `expanded` keeps the caller's content.
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  if (status.isNotFatal()) expanded = attribute->getCoercedValue();
}

}  // namespace nQWMSAI100
