#include "qwdcl/classes.h"

#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClientInterfaces.h"
#include "qwdcl/deviceClients.h"
#include "qwdcl/tDummyDriver.h"
#include "qwdcl/tOSKAttributes.h"

namespace nQWDCL100 {

QW_DEFINE_CLASS(iDeviceClient);
QW_DEFINE_CLASS(iDeviceClientFactory);
QW_DEFINE_CLASS(iDeviceAttributes);
QW_DEFINE_CLASS(iReadableDeviceAttributes);
QW_DEFINE_CLASS(iWriteableDeviceAttributes);
QW_DEFINE_CLASS(iDeviceAPIInformation);
QW_DEFINE_CLASS(iNetworkDeviceController);
QW_DEFINE_CLASS(iNetworkDeviceController2);
QW_DEFINE_CLASS(iImmediateRouting);
QW_DEFINE_CLASS(iDeviceFirmwareVersionProvider);
QW_DEFINE_CLASS(iDeviceFirmwareManager);
QW_DEFINE_CLASS(iRemoteTargetSupportInitialization);
QW_DEFINE_CLASS(iSyncConnectionsConfigurationStrategy);
QW_DEFINE_CLASS(iTEDSCommunicator);
QW_DEFINE_CLASS(iDeviceFinalizer);
QW_DEFINE_CLASS(iDeviceInitializer);
QW_DEFINE_CLASS(iDeviceTempSensor);
QW_DEFINE_CLASS(iFirmwareAction);
QW_DEFINE_CLASS(iLEDController);
QW_DEFINE_CLASS(iVarroLEDManagerHackFor141Only);
QW_DEFINE_CLASS(iDeviceFirmwareManager2);

namespace {

using nQWOBK100::abstractRegistration;
using nQWOBK100::registration;

constexpr nQWOBK100::tRegistration kClasses[] = {
    abstractRegistration<iDeviceClient>("nQWDCL100::iDeviceClient"),
    abstractRegistration<iDeviceClientFactory>("nQWDCL100::iDeviceClientFactory"),
    abstractRegistration<iDeviceAttributes>("nQWDCL100::iDeviceAttributes"),
    abstractRegistration<iReadableDeviceAttributes>("nQWDCL100::iReadableDeviceAttributes"),
    abstractRegistration<iWriteableDeviceAttributes>("nQWDCL100::iWriteableDeviceAttributes"),
    abstractRegistration<iDeviceAPIInformation>("nQWDCL100::iDeviceAPIInformation"),
    abstractRegistration<iNetworkDeviceController>("nQWDCL100::iNetworkDeviceController"),
    abstractRegistration<iNetworkDeviceController2>("nQWDCL100::iNetworkDeviceController2"),
    abstractRegistration<iImmediateRouting>("nQWDCL100::iImmediateRouting"),
    abstractRegistration<iDeviceFirmwareVersionProvider>("nQWDCL100::iDeviceFirmwareVersionProvider"),
    abstractRegistration<iDeviceFirmwareManager>("nQWDCL100::iDeviceFirmwareManager"),
    abstractRegistration<iRemoteTargetSupportInitialization>("nQWDCL100::iRemoteTargetSupportInitialization"),
    abstractRegistration<iSyncConnectionsConfigurationStrategy>(
        "nQWDCL100::iSyncConnectionsConfigurationStrategy"),
    abstractRegistration<iTEDSCommunicator>("nQWDCL100::iTEDSCommunicator"),
    abstractRegistration<iDeviceFinalizer>("nQWDCL100::iDeviceFinalizer"),
    abstractRegistration<iDeviceInitializer>("nQWDCL100::iDeviceInitializer"),
    abstractRegistration<iDeviceTempSensor>("nQWDCL100::iDeviceTempSensor"),
    abstractRegistration<iFirmwareAction>("nQWDCL100::iFirmwareAction"),
    abstractRegistration<iLEDController>("nQWDCL100::iLEDController"),
    abstractRegistration<iVarroLEDManagerHackFor141Only>("nQWDCL100::iVarroLEDManagerHackFor141Only"),
    abstractRegistration<iDeviceFirmwareManager2>("nQWDCL100::iDeviceFirmwareManager2"),
    abstractRegistration<nQWCAL100::iCalibrationManagerBroker>("nQWCAL100::iCalibrationManagerBroker"),
    abstractRegistration<nQWCAL100::iCalibrationManager>("nQWCAL100::iCalibrationManager"),
    abstractRegistration<nQWCAL110::iCalibrationInfoProvider>("nQWCAL110::iCalibrationInfoProvider"),
    abstractRegistration<nQWCAL110::iCalibrationStorage>("nQWCAL110::iCalibrationStorage"),
    abstractRegistration<nQWCAL100::iCalibrationAdjuster>("nQWCAL100::iCalibrationAdjuster"),
    abstractRegistration<nQWCAL100::iCalibrationTemperature>("nQWCAL100::iCalibrationTemperature"),
    abstractRegistration<nQWCAL100::iAIAcquisitionManager>("nQWCAL100::iAIAcquisitionManager"),
    abstractRegistration<nQWCAL110::iCalibrationManager>("nQWCAL110::iCalibrationManager"),
    abstractRegistration<nQWCAL110::iCalibrationDataCollector>("nQWCAL110::iCalibrationDataCollector"),
    abstractRegistration<nQWCAL110::iCalibrationDataPointStrategy>(
        "nQWCAL110::iCalibrationDataPointStrategy"),
    abstractRegistration<nQWCAL110::iCalibrationAsFoundErrorProvider>(
        "nQWCAL110::iCalibrationAsFoundErrorProvider"),
    abstractRegistration<nQWCAL110::iCalibrationAccessoryManager>("nQWCAL110::iCalibrationAccessoryManager"),
    abstractRegistration<nQWCAL110::iCalibrationDataProcessor>("nQWCAL110::iCalibrationDataProcessor"),
    abstractRegistration<nQWCAL110::iCalibrationDataSupplier>("nQWCAL110::iCalibrationDataSupplier"),
    abstractRegistration<nQWCAL110::iCalibrationStorageStrategy>("nQWCAL110::iCalibrationStorageStrategy"),
    abstractRegistration<nQWCAL110::iCalibrationManagerBroker>("nQWCAL110::iCalibrationManagerBroker"),
    registration<tHXTDeviceClientFactory>("nQWDCL100::tHXTDeviceClientFactory"),
    registration<tHXT120DeviceClient>("nQWDCL100::tHXT120DeviceClient"),
    registration<tHXT100DeviceClient>("nQWDCL100::tHXT100DeviceClient"),
    registration<tDummyDriverInitializer>("nQWDCL100::tDummyDriverInitializer"),
    registration<tDummyDriverClient>("nQWDCL100::tDummyDriverClient"),
    registration<tDummyDriverGUIDIdentifier>("nQWDCL100::tDummyDriverGUIDIdentifier"),
    // A device client builds its own; one made by name reads through the default store.
    registration<tOSKAttributes>("nQWDCL100::tOSKAttributes"),
};

}  // namespace

[[gnu::section(".text.startup")]] void startUp() {
  nQWOBK100::enroll(kClasses);
  plugIntoStorage();
}
void shutDown() {
  unplugFromStorage();
  nQWOBK100::withdraw(kClasses);
}

}  // namespace nQWDCL100

namespace nQWCAL100 {
QW_DEFINE_CLASS(iCalibrationManagerBroker);
QW_DEFINE_CLASS(iCalibrationManager);
QW_DEFINE_CLASS(iCalibrationAdjuster);
QW_DEFINE_CLASS(iCalibrationTemperature);
QW_DEFINE_CLASS(iAIAcquisitionManager);
}  // namespace nQWCAL100

namespace nQWCAL110 {
QW_DEFINE_CLASS(iCalibrationInfoProvider);
QW_DEFINE_CLASS(iCalibrationStorage);
QW_DEFINE_CLASS(iCalibrationManager);
QW_DEFINE_CLASS(iCalibrationDataCollector);
QW_DEFINE_CLASS(iCalibrationDataPointStrategy);
QW_DEFINE_CLASS(iCalibrationAsFoundErrorProvider);
QW_DEFINE_CLASS(iCalibrationAccessoryManager);
QW_DEFINE_CLASS(iCalibrationDataProcessor);
QW_DEFINE_CLASS(iCalibrationDataSupplier);
QW_DEFINE_CLASS(iCalibrationStorageStrategy);
QW_DEFINE_CLASS(iCalibrationManagerBroker);
}  // namespace nQWCAL110
