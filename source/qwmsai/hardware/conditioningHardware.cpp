#include "qwmsai/hardware/conditioningHardware.h"

#include "qwms/hardware/tvcConfigInstance.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

namespace {

/// This machine's hardware configuration; null with the error in the status.
nQWTVC100::tTVCConfiguration* localConfiguration(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(std::uint32_t{0}, status);
  return status.isFatal() ? nullptr : configuration;
}

}  // namespace

void MAPIHardwareInvokeAddLMBRChassis(const tCaseInsensitiveWString& chassisType,
                                      const tCaseInsensitiveWString& chassisName, std::uint32_t chassisNumber,
                                      const tCaseInsensitiveWString& communicatingDevice,
                                      std::int32_t communicationMode, tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = localConfiguration(status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  const tSSGUID chassisClass = lmbr.getLMBRChassisCLSID(chassisType, status);
  const tSSGUID chassis = lmbr.createChassis(chassisClass, 0, status);
  const tSSGUID device =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(communicatingDevice, status);
  lmbr.setChassisParameters(chassis, chassisNumber, chassisName, device, status);
  lmbr.setLMBRCommMode(chassis, communicationMode, status);
}

void MAPIHardwareInvokeDeleteLMBRChassis(const tCaseInsensitiveWString& chassisName, tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = localConfiguration(status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  const tSSGUID chassis = lmbr.getChassisConfigurationGUIDFromChassisIdentifier(chassisName, status);
  lmbr.removeChassis(chassis, status);
}

void MAPIHardwareInvokeAddLMBRModule(const tCaseInsensitiveWString& moduleType,
                                     const tCaseInsensitiveWString& chassisName, std::uint32_t slot,
                                     const tCaseInsensitiveWString& moduleName,
                                     const tCaseInsensitiveWString& cabledDevice,
                                     std::int32_t digitizationMode, tCaseInsensitiveWString accessoryProduct,
                                     tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = localConfiguration(status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tSSGUID chassis = lmbr.getChassisConfigurationGUIDFromChassisIdentifier(chassisName, status);
  const tSSGUID moduleClass = lmbr.getLMBRModuleCLSID(moduleType, status);
  const tSSGUID module = lmbr.addModule(chassis, slot, moduleClass, status);
  devices.setDeviceIdentifier(module, moduleName, status);
  const tSSGUID cabled = devices.getDeviceGuidByDeviceIdentifier(cabledDevice, status);
  lmbr.setCabledDevice(chassis, slot, cabled, status);
  lmbr.setModuleDigitizationMode(chassis, slot, digitizationMode, status);
  const tSSGUID accessoryClass = devices.getAccessoryCLSIDFromProductDisplayName(accessoryProduct, status);
  tSSGUID accessory, accessoryConfiguration;
  devices.connectAccessoryToDevice(module, accessoryClass, accessory, accessoryConfiguration, status);
}

void MAPIHardwareInvokeDeleteLMBRModule(const tCaseInsensitiveWString& chassisName, std::uint32_t slot,
                                        tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = localConfiguration(status);
  if (!configuration) return;
  nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
  const tSSGUID chassis = lmbr.getChassisConfigurationGUIDFromChassisIdentifier(chassisName, status);
  lmbr.removeModule(chassis, slot, status);
}

}  // namespace nQWMSAI100
