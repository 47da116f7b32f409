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
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskCreation.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;
using tTextAttribute = nQWMEL200::tAttribute<tString>;
using tTextsAttribute = nQWMEL200::tAttribute<std::vector<tString>>;

/// The task's attribute of the ID as a `T`: -200452 naming it when the task has none, -89000 when it is of
/// another kind.
template <class T>
T* taskAttribute(tTask& task, tAttributeID id, tStatus2& status) {
  auto* devices = queryTaskInterface<nQWMEL200::iDeviceExpertAccessor>(task, status, kErrorWrongClass);
  nQWMEL200::iAttribute* attribute = devices ? devices->getAttribute(id, status) : nullptr;
  if (status.isFatal()) return nullptr;
  if (!attribute) {
    nQWKVRF100::setStatusWithAttributeID(id, kErrorAttributeNotSupported, nQWKVRF100::kComponentName,
                                         __FILE__, __LINE__, status);
    return nullptr;
  }
  T* typed = nQWOBK100::classCast<T>(attribute);
  if (!typed) raise(status, kErrorWrongClass);
  return typed;
}

/// A value the attribute already holds as the user's, with nothing to commit, is left as it is.
template <class T>
bool holdsAsUsers(const nQWMEL200::tAttribute<T>& attribute, const T& value) {
  return attribute.getValueState() == nQWMEL200::kValueStateUserDesired &&
         attribute.getCoercedValue() == value && !attribute.getCommittalStrategy();
}

}  // namespace

void MAPICreateSwitchScanlist(tTask** task, tString& name, const tString& scanList, iTaskRegistrar* registrar,
                              tStatus2& status) {
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorNullPointer);
  std::vector<std::u16string> entries;
  std::vector<nQWMAS100::tDevicePathSpecification> devices;
  tScanningSwitchProxy* proxy = tDynamicLibLoader::instance().getScanningSwitchProxy(status);
  if (status.isNotFatal() && proxy) {
    if (!proxy->getStandaloneScanningTreeConstructionData)
      return raise(status, kErrorLibraryEntryMissing, {{kUsageLibraryName, kScanningSwitchService}});
    proxy->getStandaloneScanningTreeConstructionData(scanList, entries, devices, status);
  }
  *task = nullptr;
  MAPICreateDeviceTask(task, name, devices, registrar, status);
  if (!*task || status.isFatal()) return;

  auto* list = taskAttribute<tTextAttribute>(**task, kAttrSwitchScanList, status);
  if (!list) return;
  if (!holdsAsUsers(*list, scanList))
    list->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, scanList, status);
  if (status.isFatal()) return;
  auto* strings = taskAttribute<tTextsAttribute>(**task, kAttrSwitchScanEntries, status);
  if (!strings) return;
  const std::vector<tString> given(entries.begin(), entries.end());
  if (!holdsAsUsers(*strings, given)) strings->setValue(nQWMEL200::kValueStateUserDesired, given, status);
}

void getSwitchExpandedScanlist(tTask& task, tString& expanded, tStatus2& status) {
  if (status.isFatal()) return;
  auto* attribute = taskAttribute<tTextAttribute>(task, kAttrSwitchExpandedScanList, status);
  if (!attribute) return;
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  if (status.isNotFatal()) expanded = attribute->getCoercedValue();
}

}  // namespace nQWMSAI100
