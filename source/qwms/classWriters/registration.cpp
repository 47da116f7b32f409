#include <iterator>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/classWriters/classWriters.h"

namespace nQWMS100 {

namespace {

const tStorageSessionClassReaderChannel kChannelReader;
const tStorageSessionClassReaderScale kScaleReader;
const tStorageSessionClassReaderTask kTaskReader;
const tStorageSessionClassReaderDevice kDeviceReader;

using enum tStorageClass;
using enum tSimulationRule;

// clang-format off
constexpr tHardwareWriterRules kQLNKCableRules{QLNKCable, kAttrSecondaryObjectName, {}, kNone};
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

constexpr const tHardwareWriterRules* kHardwareRules[] = {
    &kQLNKCableRules,      &kLMBRChassisRules,     &kLMBRModuleRules,    &kDeviceRules,
    &kAccessoryRules,      &kBootLoaderRules,      &kKDMCarrierRules,    &kKDMModuleRules,
    &kTEDSInterfaceRules,  &kPhysicalChannelRules, &kZMODChassisRules,   &kZMODModuleRules,
    &kTrellixCarrierRules, &kTrellixCardRules,     &kTrellixDeviceRules, &kTerravoxRules,
    &kTerravoxBankRules};

const tStorageSessionClassWriterHardware kHardwareWriters[] = {
    tStorageSessionClassWriterHardware(kQLNKCableRules),
    tStorageSessionClassWriterHardware(kLMBRChassisRules),
    tStorageSessionClassWriterHardware(kLMBRModuleRules),
    tStorageSessionClassWriterHardware(kDeviceRules),
    tStorageSessionClassWriterHardware(kAccessoryRules),
    tStorageSessionClassWriterHardware(kBootLoaderRules),
    tStorageSessionClassWriterHardware(kKDMCarrierRules),
    tStorageSessionClassWriterHardware(kKDMModuleRules),
    tStorageSessionClassWriterHardware(kTEDSInterfaceRules),
    tStorageSessionClassWriterHardware(kPhysicalChannelRules),
    tStorageSessionClassWriterHardware(kZMODChassisRules),
    tStorageSessionClassWriterHardware(kZMODModuleRules),
    tStorageSessionClassWriterHardware(kTrellixCarrierRules),
    tStorageSessionClassWriterHardware(kTrellixCardRules),
    tStorageSessionClassWriterHardware(kTrellixDeviceRules),
    tStorageSessionClassWriterHardware(kTerravoxRules),
    tStorageSessionClassWriterHardware(kTerravoxBankRules)};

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
};
const tWriterRow kWriters[] = {
    {tStorageClass::Channel, &kChannelWriter},
    {tStorageClass::Scale, &kScaleWriter},
    {tStorageClass::Task, &kTaskWriter},
};

}  // namespace

void registerClassReadersAndWriters() {
  for (const tReaderRow& row : kReaders) registerClassReader(row.storageClass, row.reader);
  for (const tWriterRow& row : kWriters) registerClassWriter(row.storageClass, row.writer);
  for (std::size_t row = 0; row < std::size(kHardwareRules); ++row)
    registerClassWriter(kHardwareRules[row]->storageClass, &kHardwareWriters[row]);
}

void unregisterClassReadersAndWriters() {
  for (const tReaderRow& row : kReaders) registerClassReader(row.storageClass, nullptr);
  for (const tWriterRow& row : kWriters) registerClassWriter(row.storageClass, nullptr);
  for (const tHardwareWriterRules* rules : kHardwareRules) registerClassWriter(rules->storageClass, nullptr);
}

}  // namespace nQWMS100
