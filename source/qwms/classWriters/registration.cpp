#include <iterator>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/classReaders/accessoryClassReaders.h"
#include "qwms/classReaders/conditioningClassReaders.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/kdmClassReaders.h"
#include "qwms/classReaders/modularClassReaders.h"
#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/classReaders/switchClassReaders.h"
#include "qwms/classReaders/terravoxClassReaders.h"
#include "qwms/classWriters/classWriters.h"

namespace nQWMS100 {

namespace {

const tStorageSessionClassReaderChannel kChannelReader;
const tStorageSessionClassReaderScale kScaleReader;
const tStorageSessionClassReaderTask kTaskReader;
const tStorageSessionClassReaderDevice kDeviceReader;
const tStorageSessionClassReaderTrellixCarrier kTrellixCarrierReader;
const tStorageSessionClassReaderTrellixCard kTrellixCardReader;
const tStorageSessionClassReaderTrellixDevice kTrellixDeviceReader;
const tStorageSessionClassReaderQLNKCable kQLNKCableReader;
const tStorageSessionClassReaderZMODChassis kZMODChassisReader;
const tStorageSessionClassReaderKSeriesModule kKSeriesModuleReader;
const tStorageSessionClassReaderLMBRChassis kLMBRChassisReader;
const tStorageSessionClassReaderLMBRModule kLMBRModuleReader;
const tStorageSessionClassReaderPhysicalChannel kPhysicalChannelReader;
const tStorageSessionClassReaderBootLoader kBootLoaderReader;
const tStorageSessionClassReaderAccessory kAccessoryReader;
const tStorageSessionClassReaderTEDSInterface kTEDSInterfaceReader;
const tStorageSessionClassReaderKDMCarrier kKDMCarrierReader;
const tStorageSessionClassReaderKDMModule kKDMModuleReader;
const tStorageSessionClassReaderTerravox kTerravoxReader;
const tStorageSessionClassReaderTerravoxBank kTerravoxBankReader;

using enum tStorageClass;
using enum tSimulationRule;

// clang-format off
constexpr tHardwareWriterRules kQLNKCableRules{QLNKCable, kAttrSecondaryObjectName, {}, kDependency};
constexpr tHardwareWriterRules kLMBRChassisRules{LMBRChassis, kAttrChassisName,
    {{{Device, LMBRModule}, {kAttrLMBRChassisCommunicator}}}, kDependency};
constexpr tHardwareWriterRules kLMBRModuleRules{LMBRModule, kAttrDeviceName,
    {{{LMBRChassis}, {kAttrLMBRModuleChassis}},
     {{Device, LMBRModule}, {kAttrLMBRModuleFurtherName, kAttrLMBRModuleCabledDevice}}}, kParent};
constexpr tHardwareWriterRules kDeviceRules{Device, kAttrDeviceName, {}, kNone};
constexpr tHardwareWriterRules kAccessoryRules{Accessory, 0,
    {{{Device, LMBRModule, ZMODModule}, {kAttrAccessoryAttribute9539}}}, kNone};
constexpr tHardwareWriterRules kBootLoaderRules{BootLoader, kErrorUnsupported, {}, kNone};
constexpr tHardwareWriterRules kKDMCarrierRules{KDMCarrier, kAttrChassisName,
    {{{Device}, {kAttrKDMCarrierDevice}}}, kDependency};
constexpr tHardwareWriterRules kKDMModuleRules{KDMModule, kAttrDeviceName,
    {{{KDMCarrier}, {kAttrKDMModuleCarrier}}}, kParent};
constexpr tHardwareWriterRules kTEDSInterfaceRules{TEDSInterface, kAttrSecondaryObjectName,
    {{{Device}, {kAttrTEDSInterfaceDevice}}}, kDevice};
constexpr tHardwareWriterRules kPhysicalChannelRules{PhysicalChannel, 0, {}, kSystemStorage};
constexpr tHardwareWriterRules kZMODChassisRules{ZMODChassis, kAttrDeviceName, {}, kNone};
constexpr tHardwareWriterRules kZMODModuleRules{ZMODModule, kAttrDeviceName,
    {{{ZMODChassis}, {kAttrZMODModuleChassis}}}, kParent};
constexpr tHardwareWriterRules kTrellixCarrierRules{TrellixCarrier, kAttrDeviceName, {}, kNone};
constexpr tHardwareWriterRules kTrellixCardRules{TrellixCard, kAttrTrellixName,
    {{{TrellixCarrier}, {kAttrTrellixCardCarrier}}, {{TrellixDevice}, {kAttrTrellixCardDevice}}}, kParent};
constexpr tHardwareWriterRules kTrellixDeviceRules{TrellixDevice, kAttrTrellixName, {}, kParent};
constexpr tHardwareWriterRules kTerravoxRules{TerravoxDevice, kAttrDeviceName, {}, kNone};
constexpr tHardwareWriterRules kTerravoxBankRules{TerravoxBank, kAttrDeviceName, {}, kParent};
// clang-format on

}  // namespace

tStorageSessionClassWriterQLNKCable::tStorageSessionClassWriterQLNKCable()
    : tStorageSessionClassWriterHardware(kQLNKCableRules) {}
tStorageSessionClassWriterLMBRChassis::tStorageSessionClassWriterLMBRChassis()
    : tStorageSessionClassWriterHardware(kLMBRChassisRules) {}
tStorageSessionClassWriterLMBRModule::tStorageSessionClassWriterLMBRModule()
    : tStorageSessionClassWriterHardware(kLMBRModuleRules) {}
tStorageSessionClassWriterDevice::tStorageSessionClassWriterDevice()
    : tStorageSessionClassWriterHardware(kDeviceRules) {}
tStorageSessionClassWriterAccessory::tStorageSessionClassWriterAccessory()
    : tStorageSessionClassWriterHardware(kAccessoryRules) {}
tStorageSessionClassWriterBootLoader::tStorageSessionClassWriterBootLoader()
    : tStorageSessionClassWriterHardware(kBootLoaderRules) {}
tStorageSessionClassWriterKDMCarrier::tStorageSessionClassWriterKDMCarrier()
    : tStorageSessionClassWriterHardware(kKDMCarrierRules) {}
tStorageSessionClassWriterKDMModule::tStorageSessionClassWriterKDMModule()
    : tStorageSessionClassWriterHardware(kKDMModuleRules) {}
tStorageSessionClassWriterTEDSInterface::tStorageSessionClassWriterTEDSInterface()
    : tStorageSessionClassWriterHardware(kTEDSInterfaceRules) {}
tStorageSessionClassWriterPhysicalChannel::tStorageSessionClassWriterPhysicalChannel()
    : tStorageSessionClassWriterHardware(kPhysicalChannelRules) {}
tStorageSessionClassWriterZMODChassis::tStorageSessionClassWriterZMODChassis()
    : tStorageSessionClassWriterHardware(kZMODChassisRules) {}
tStorageSessionClassWriterKSeriesModule::tStorageSessionClassWriterKSeriesModule()
    : tStorageSessionClassWriterHardware(kZMODModuleRules) {}
tStorageSessionClassWriterTrellixCarrier::tStorageSessionClassWriterTrellixCarrier()
    : tStorageSessionClassWriterHardware(kTrellixCarrierRules) {}
tStorageSessionClassWriterTrellixCard::tStorageSessionClassWriterTrellixCard()
    : tStorageSessionClassWriterHardware(kTrellixCardRules) {}
tStorageSessionClassWriterTrellixDevice::tStorageSessionClassWriterTrellixDevice()
    : tStorageSessionClassWriterHardware(kTrellixDeviceRules) {}
tStorageSessionClassWriterTerravox::tStorageSessionClassWriterTerravox()
    : tStorageSessionClassWriterHardware(kTerravoxRules) {}
tStorageSessionClassWriterTerravoxBank::tStorageSessionClassWriterTerravoxBank()
    : tStorageSessionClassWriterHardware(kTerravoxBankRules) {}

namespace {

const tStorageSessionClassWriterQLNKCable kQLNKCableWriter;
const tStorageSessionClassWriterLMBRChassis kLMBRChassisWriter;
const tStorageSessionClassWriterLMBRModule kLMBRModuleWriter;
const tStorageSessionClassWriterDevice kDeviceWriter;
const tStorageSessionClassWriterAccessory kAccessoryWriter;
const tStorageSessionClassWriterBootLoader kBootLoaderWriter;
const tStorageSessionClassWriterKDMCarrier kKDMCarrierWriter;
const tStorageSessionClassWriterKDMModule kKDMModuleWriter;
const tStorageSessionClassWriterTEDSInterface kTEDSInterfaceWriter;
const tStorageSessionClassWriterPhysicalChannel kPhysicalChannelWriter;
const tStorageSessionClassWriterZMODChassis kZMODChassisWriter;
const tStorageSessionClassWriterKSeriesModule kKSeriesModuleWriter;
const tStorageSessionClassWriterTrellixCarrier kTrellixCarrierWriter;
const tStorageSessionClassWriterTrellixCard kTrellixCardWriter;
const tStorageSessionClassWriterTrellixDevice kTrellixDeviceWriter;
const tStorageSessionClassWriterTerravox kTerravoxWriter;
const tStorageSessionClassWriterTerravoxBank kTerravoxBankWriter;

const tStorageSessionClassWriterChannel kChannelWriter;
const tStorageSessionClassWriterScale kScaleWriter;
const tStorageSessionClassWriterTask kTaskWriter;

struct tReaderRow {
  tStorageClass storageClass;
  const iStorageSessionClassReader* reader;
};
struct tWriterRow {
  tStorageClass storageClass;
  const iStorageSessionClassWriter* writer;
};

// The table order of the registries.
const tReaderRow kReaders[] = {
    {tStorageClass::Channel, &kChannelReader},
    {tStorageClass::Scale, &kScaleReader},
    {tStorageClass::Task, &kTaskReader},
    {tStorageClass::Device, &kDeviceReader},
    {tStorageClass::TrellixCarrier, &kTrellixCarrierReader},
    {tStorageClass::TrellixCard, &kTrellixCardReader},
    {tStorageClass::TrellixDevice, &kTrellixDeviceReader},
    {tStorageClass::QLNKCable, &kQLNKCableReader},
    {tStorageClass::ZMODChassis, &kZMODChassisReader},
    {tStorageClass::ZMODModule, &kKSeriesModuleReader},
    {tStorageClass::LMBRChassis, &kLMBRChassisReader},
    {tStorageClass::LMBRModule, &kLMBRModuleReader},
    {tStorageClass::PhysicalChannel, &kPhysicalChannelReader},
    {tStorageClass::BootLoader, &kBootLoaderReader},
    {tStorageClass::Accessory, &kAccessoryReader},
    {tStorageClass::TEDSInterface, &kTEDSInterfaceReader},
    {tStorageClass::KDMCarrier, &kKDMCarrierReader},
    {tStorageClass::KDMModule, &kKDMModuleReader},
    {tStorageClass::TerravoxDevice, &kTerravoxReader},
    {tStorageClass::TerravoxBank, &kTerravoxBankReader},
};
const tWriterRow kWriters[] = {
    {tStorageClass::Channel, &kChannelWriter},
    {tStorageClass::Scale, &kScaleWriter},
    {tStorageClass::Task, &kTaskWriter},
    {kQLNKCableRules.storageClass, &kQLNKCableWriter},
    {kLMBRChassisRules.storageClass, &kLMBRChassisWriter},
    {kLMBRModuleRules.storageClass, &kLMBRModuleWriter},
    {kDeviceRules.storageClass, &kDeviceWriter},
    {kAccessoryRules.storageClass, &kAccessoryWriter},
    {kBootLoaderRules.storageClass, &kBootLoaderWriter},
    {kKDMCarrierRules.storageClass, &kKDMCarrierWriter},
    {kKDMModuleRules.storageClass, &kKDMModuleWriter},
    {kTEDSInterfaceRules.storageClass, &kTEDSInterfaceWriter},
    {kPhysicalChannelRules.storageClass, &kPhysicalChannelWriter},
    {kZMODChassisRules.storageClass, &kZMODChassisWriter},
    {kZMODModuleRules.storageClass, &kKSeriesModuleWriter},
    {kTrellixCarrierRules.storageClass, &kTrellixCarrierWriter},
    {kTrellixCardRules.storageClass, &kTrellixCardWriter},
    {kTrellixDeviceRules.storageClass, &kTrellixDeviceWriter},
    {kTerravoxRules.storageClass, &kTerravoxWriter},
    {kTerravoxBankRules.storageClass, &kTerravoxBankWriter},
};

}  // namespace

[[gnu::section(".text.startup")]] void registerClassReadersAndWriters() {
  for (const tReaderRow& row : kReaders) registerClassReader(row.storageClass, row.reader);
  for (const tWriterRow& row : kWriters) registerClassWriter(row.storageClass, row.writer);
}

void unregisterClassReadersAndWriters() {
  for (const tReaderRow& row : kReaders) registerClassReader(row.storageClass, nullptr);
  for (const tWriterRow& row : kWriters) registerClassWriter(row.storageClass, nullptr);
}

}  // namespace nQWMS100
