#include "simdevice/switches/tSimulatedSwitchScanExpert.h"

#include "qwkvra/status/general.h"
#include "qwkvra/switchServiceNumbers.h"
#include "qwmarlet/raise.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedSwitchScanExpert);

namespace {

constexpr tAttributeRow kScanRows[] = {
    {kAttrSwitchScanList, tValueKind::kText},
    {kAttrSwitchScanEntries, tValueKind::kTextVector},
    {kAttrSwitchExpandedScanList, tValueKind::kText},
};

constexpr nQWOBK100::tRegistration kScanExpertClasses[] = {
    nQWOBK100::registration<tSimulatedSwitchScanExpert>("nQWSIMDEV100::tSimulatedSwitchScanExpert"),
};

}  // namespace

tSimulatedSwitchScanExpert::tSimulatedSwitchScanExpert() : _attributes([](tAttributeID) {}) {}

void tSimulatedSwitchScanExpert::_refreshExpandedList() {
  auto* entries = _attributes.typed<std::vector<tCaseInsensitiveWString>>(kAttrSwitchScanEntries);
  auto* expanded = _attributes.typed<tCaseInsensitiveWString>(kAttrSwitchExpandedScanList);
  if (!entries || !expanded) return;
  std::u16string text;
  for (const tCaseInsensitiveWString& entry : entries->getCoercedValue())
    text += (text.empty() ? u"" : u"; ") + entry.str();
  tStatus2 setting;
  expanded->setDefaultValue(tCaseInsensitiveWString(text), setting);
}

nQWOBK100::tObject* tSimulatedSwitchScanExpert::queryInterface(const nQWOBK100::tClass&, tStatus2&) {
  return nullptr;
}

nQWMEL200::iAttribute* tSimulatedSwitchScanExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The expanded list is read from the entries as they are now.
  if (id == kAttrSwitchExpandedScanList) _refreshExpandedList();
  return _attributes.find(id);
}

void tSimulatedSwitchScanExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown*,
                                            tStatus2& status) {
  if (status.isNotFatal()) _attributes.create(kScanRows, facade, status);
}

void tSimulatedSwitchScanExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _attributes.exportUserDesiredValues(writer, status);
}

void enrollScanExpertClasses() { nQWOBK100::enroll(kScanExpertClasses); }
void withdrawScanExpertClasses() { nQWOBK100::withdraw(kScanExpertClasses); }

}  // namespace nQWSIMDEV100
