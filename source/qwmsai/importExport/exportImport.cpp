#include "qwmsai/importExport/exportImport.h"

#include <filesystem>
#include <new>
#include <utility>

#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/deviceFilterAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/humanReadable.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "qwms/session/tStorageSessionPtr.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWMS100::tURL;

namespace {

constexpr tStorageClass kCopiedClasses[] = {tStorageClass::Task, tStorageClass::Channel,
                                            tStorageClass::Scale};

struct tCopiedObject {
  tStorageClass storageClass;
  nQWMS100::tPropertyBag properties;
};

/// The bags of every object of the copied classes, in class order and then in the store's index order.
std::vector<tCopiedObject> readCopiedObjects(nQWMS100::iStorageSession* source, tStatus2& status) {
  std::vector<tCopiedObject> objects;
  nQWMS100::tStorageSessionReaderWithLock reader(source, status);
  for (tStorageClass storageClass : kCopiedClasses) {
    std::vector<tSSGUID> guids;
    reader.appendObjectsForStorageClass(storageClass, guids, status);
    for (const tSSGUID& guid : guids) {
      if (status.isFatal()) return objects;
      tCopiedObject& object = objects.emplace_back(tCopiedObject{storageClass, {}});
      reader.getProperties(guid, object.properties, status);
    }
  }
  return objects;
}

void nameCopiedObject(const tCopiedObject& object, tStatus2& status) {
  tStatus2 local;
  const tAttributeID nameAttribute =
      nQWMS100::nStorageClassStaticQueries::getStorageClassNameAttributeID(object.storageClass, local);
  tCaseInsensitiveWString name;
  if (object.properties.findTypedAttribute(nameAttribute, name, local) && local.isNotFatal())
    nQWKVRF100::addObjectOfClassNameReportItem(status, object.storageClass, name.str());
}

/// Takes both sessions (source first) and copies; the sessions go back destination first.
void copyBetween(const tURL& sourceURL, const tURL& destinationURL, std::uint32_t copyMode,
                 tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionPtr source(sourceURL, status);
  nQWMS100::tStorageSessionPtr destination(destinationURL, status);
  if (status.isFatal()) return;
  copyTasksChannelsScales(source.get(), destination.get(), copyMode, status);
}

}  // namespace

void copyTasksChannelsScales(nQWMS100::iStorageSession* source, nQWMS100::iStorageSession* destination,
                             std::uint32_t copyMode, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tCopiedObject> objects;
  try {
    objects = readCopiedObjects(source, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionWriterWithLock writer(destination, status);
  try {
    if (copyMode == kCopyReplaces)
      writer.clear(std::vector<tStorageClass>(std::begin(kCopiedClasses), std::end(kCopiedClasses)), status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (const tCopiedObject& object : objects) {
    if (status.isFatal()) return;
    writer.addObject(object.storageClass, object.properties, status);
    // A name that the destination holds is named as the task, channel or scale that takes it.
    if (status.isFatal()) nameCopiedObject(object, status);
  }
  writer.save(status);
}

void exportTasksChannelsScalesToFile(const tCaseInsensitiveWString& sourceURL,
                                     const tCaseInsensitiveWString& filePath, tURL::tFileFormat format,
                                     std::uint32_t copyMode, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL source(sourceURL.view(), status);
  const tURL file = tURL::buildFileStorageURL(filePath.view(), format, status);
  // A source file that is not there would read as an empty store, as an import's would.
  nQWMS100::refuseMissingSourceFile(source, status);
  if (status.isFatal()) return;
  // A folder would be read as a damaged file; what is wrong is that no file can be written there.
  std::error_code error;
  if (status.isNotFatal() &&
      std::filesystem::is_directory(nQWMS100::fileSystemPath(std::u16string(filePath.view()), status), error))
    raise(status, kErrorIniFileNotWritable);
  copyBetween(source, file, copyMode, status);
  // A refusal to read or write the file says nothing of where it was to be.
  if (status.isFatal()) nQWKVRF100::addConfigurationFileReportItem(status, std::u16string(filePath.view()));
}

void importTasksChannelsScalesFromFile(const tCaseInsensitiveWString& filePath, tURL::tFileFormat format,
                                       const tCaseInsensitiveWString& destinationURL, std::uint32_t copyMode,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  const tURL file = tURL::buildFileStorageURL(filePath.view(), format, status);
  const tURL destination(destinationURL.view(), status);
  // A file store that is not there reads as an empty one, which is right for a file about to be written
  // but not for one to copy from: a mistyped path would copy nothing, or empty a store it replaces.
  nQWMS100::refuseMissingSourceFile(file, status);
  if (status.isFatal()) return;
  copyBetween(file, destination, copyMode, status);
  // The store refuses an object once it has left the text: the refusal is given its place in the file.
  nQWMS100::tHumanReadableConfiguration::placeRefusal(file, status);
}

namespace {

/// The device filter's attributes, in the order the preferences list them.
constexpr tAttributeID kFilterDeviceAttributes[] = {
    kAttrInputBufferSize,
    kAttrBufferSizeInSamples,
    kAttrFilterDevice6239,
    kAttrCalibrationSupported,
    kAttrFilterDevice17,
    kAttrChannelType,
    kAttrPhysicalChannels,
    kAttrFilterDevice6438,
    kAttrFilterDevice8964,
    kAttrFilterDevice6228,
    kAttrSimulated,
    kAttrDeviceProductCategory,
    kAttrProductName,
    kAttrProductNumber,
    kAttrSerialNumber,
    kAttrConnectedAccessoryProductTypes,
    kAttrConnectedAccessoryProductNumbers,
    kAttrConnectedAccessorySerialNumbers,
    kAttrNetworkNumber10890,
    kAttrTerravoxBankDeviceName,
    kAttrTerravoxBankNames,
    kAttrZMODChassisModules,
    kAttrFilterDevice10628,
    kAttrFilterDevice10629,
    kAttrFilterDevice12319,
    kAttrDeviceAnalogInputChannels,
    kAttrDeviceAnalogInputMeasurementTypes,
    kAttrDeviceAnalogOutputChannels,
    kAttrDeviceAnalogOutputTypes,
    kAttrDeviceDigitalInputLines,
    kAttrDeviceDigitalInputPorts,
    kAttrDeviceDigitalOutputLines,
    kAttrDeviceDigitalOutputPorts,
    kAttrDeviceCounterInputChannels,
    kAttrDeviceCounterInputMeasurementTypes,
    kAttrDeviceCounterOutputChannels,
    kAttrDeviceCounterOutputTypes,
    kAttrStoreCapability12246,
    kAttrFilterDevice9020,
    kAttrBusType,
    kAttrBusAttribute8999,
    kAttrBusAttribute9000,
    kAttrPXIChassisNumber,
    kAttrPXISlotNumber,
    kAttrZMODModuleChassis,
    kAttrZMODModuleSlot,
    kAttrEmbeddedChassisModuleChassis,
    kAttrEmbeddedChassisModuleSlot,
    kAttrNetworkName,
    kAttrNetworkAddress,
    kAttrSecondNetworkAddress,
    kAttrDeviceTerminals,
    kAttrFilterDevice8911,
    kAttrStoredChannelAuthor,
    kAttrStoredChannelUnlocked,
    kAttrStoredChannelDeletable,
    kAttrFilterDevice8915,
    kAttrScaleAuthor,
    kAttrScaleLocked,
    kAttrScaleDeleteRefused,
    kAttrFilterDevice8907,
    kAttrStoredTaskAuthor,
    kAttrStoredTaskUnlocked,
    kAttrStoredTaskDeletable,
    kAttrFilterDevice8665,
    kAttrChannelAnalogInputMeasurementTypes,
    kAttrChannelAnalogOutputTypes,
    kAttrChannelCounterInputMeasurementTypes,
    kAttrChannelCounterOutputTypes,
    kAttrTedsManufacturerID,
    kAttrTedsModelNumber,
    kAttrTedsSerialNumber,
    kAttrTedsVersionNumber,
    kAttrTedsVersionLetter,
    kAttrTedsBitstream,
    kAttrTedsTemplateIDs,
    kAttrReadRelativeTo,
    kAttrReadOffset,
    kAttrChannelsToRead,
    kAttrWaveformAttributes,
    kAttrReadSetting4629,
    kAttrReadAutoStart,
    kAttrBufferOveraccess,
    kAttrLoggingFilePath,
    kAttrLoggingMode,
    kAttrLoggingGroupName,
    kAttrLoggingFileOperation,
    kAttrLoggingPaused,
    kAttrLoggingSamplesPerFile,
    kAttrLoggingWriteSize,
    kAttrLoggingPreallocationSize,
    kAttrReadPosition,
    kAttrAvailableSamplesPerChannel,
    kAttrAcquiredSamplesPerChannel,
    kAttrFilterDevice8570,
    kAttrFilterDevice8571,
    kAttrFilterDevice8572,
    kAttrReadWaitMode,
    kAttrReadSleepTime,
    kAttrFilterDevice5980,
    kAttrScaleDescription,
    kAttrScaleScaledUnits,
    kAttrScaleRawUnits,
    kAttrScaleType,
    kAttrScaleLinearSlope,
    kAttrScaleLinearIntercept,
    kAttrScaleScaledMaximum,
    kAttrScaleRawMaximum,
    kAttrScaleScaledMinimum,
    kAttrScaleRawMinimum,
    kAttrScaleForwardCoefficients,
    kAttrScaleReverseCoefficients,
    kAttrScaleTableScaledValues,
    kAttrScaleTableRawValues,
    kAttrFilterDevice4709,
    kAttrFilterDevice4710,
    kAttrFilterDevice4711,
    kAttrFilterDevice6459,
    kAttrMajorVersion,
    kAttrMinorVersion,
    kAttrFilterDevice12066,
    kAttrTaskName,
    kAttrTaskChannels,
    kAttrFilterDevice8577,
    kAttrFilterDevice8974,
    kAttrFilterDevice10682,
    kAttrTaskDone,
    kAttrTimingChecksRelaxed,
    kAttrFilterDevice8777,
    kAttrWriteRelativeTo,
    kAttrWriteOffset,
    kAttrBufferOveraccessLegacy,
    kAttrWriteTotalGenerated,
    kAttrWriteSpaceAvailable,
    kAttrWriteCurrentPosition,
    kAttrFilterDevice8573,
    kAttrFilterDevice8574,
    kAttrReadWaitModeLegacy,
    kAttrReadSleepTimeLegacy,
    kAttrFilterDevice8575,
};

}  // namespace

void getFilterDeviceAttributeIDs(std::vector<std::int32_t>& ids, tStatus2& status) {
  bool failed = false;
  for (tAttributeID id : kFilterDeviceAttributes) {
    try {
      ids.push_back(static_cast<std::int32_t>(id));
    } catch (const std::bad_alloc&) {
      failed = true;
    }
  }
  if (failed && status.isNotFatal()) raise(status, kErrorOutOfMemory);
}

}  // namespace nQWMSAI100
