#include "qwkpwu/classes.h"

#include "qwkpwu/driverBroker.h"
#include "qwkpwu/primitiveSettings.h"
#include "qwkpwu/primitiveSupervisor.h"
#include "qwkpwu/softwareActions.h"
#include "qwkpwu/tStatus2DescriptionDeviceGUID.h"
#include "qwobku/objectStreams.h"

namespace nQWHXT100 {

QW_DEFINE_CLASS(iPrimitiveSettings);
QW_DEFINE_CLASS(tPrimitiveSettings);
QW_DEFINE_CLASS(iPrimitiveSupervisor);
QW_DEFINE_CLASS(iRuntimeServingPeer);
QW_DEFINE_CLASS(iDriverInitializer);
QW_DEFINE_CLASS(iResourceIdentifier);
QW_DEFINE_CLASS(iDriverClient);
QW_DEFINE_CLASS(iDriverClientCompatibilityAdapter);

void tPrimitiveSettings::writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(_primitiveID, status);
}

void tPrimitiveSettings::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  std::uint32_t primitiveID = reader.readU32(status);
  if (status >= 0) _primitiveID = primitiveID;
}

namespace {

using nQWOBK100::abstractRegistration;

constexpr nQWOBK100::tRegistration kClasses[] = {
    abstractRegistration<iPrimitiveSettings>("nQWHXT100::iPrimitiveSettings"),
    abstractRegistration<tPrimitiveSettings>("nQWHXT100::tPrimitiveSettings"),
    abstractRegistration<iPrimitiveSupervisor>("nQWHXT100::iPrimitiveSupervisor"),
    abstractRegistration<iRuntimeServingPeer>("nQWHXT100::iRuntimeServingPeer"),
    abstractRegistration<iDriverInitializer>("nQWHXT100::iDriverInitializer"),
    abstractRegistration<iResourceIdentifier>("nQWHXT100::iResourceIdentifier"),
    nQWOBK100::registration<tGUIDIdentifier>("nQWHXT100::tGUIDIdentifier"),
    nQWOBK100::registration<tGeneralIdentifier>("nQWHXT100::tGeneralIdentifier"),
    abstractRegistration<iDriverClientAttachment>("nQWHXT100::iDriverClientAttachment"),
    abstractRegistration<iDriverClient>("nQWHXT100::iDriverClient"),
    abstractRegistration<iDriverClientCompatibilityAdapter>("nQWHXT100::iDriverClientCompatibilityAdapter"),
    abstractRegistration<nQWHXT110::iSoftwareActionStreamWritable>(
        "nQWHXT110::iSoftwareActionStreamWritable"),
    abstractRegistration<nQWHXT110::iSoftwareActionStreamReadable>(
        "nQWHXT110::iSoftwareActionStreamReadable"),
    abstractRegistration<nQWHXT120::iDriverClient>("nQWHXT120::iDriverClient"),
};

}  // namespace

void startUp() {
  nQWOBK100::enroll(kClasses);
  nQWHXT110::startUp();
}

void shutDown() {
  nQWHXT110::shutDown();
  nQWOBK100::withdraw(kClasses);
}

}  // namespace nQWHXT100

namespace nQWHXT110 {
QW_DEFINE_CLASS(iSoftwareActionStreamWritable);
QW_DEFINE_CLASS(iSoftwareActionStreamReadable);
}  // namespace nQWHXT110

namespace nQWHXT120 {
QW_DEFINE_CLASS(iDriverClient);
}  // namespace nQWHXT120
