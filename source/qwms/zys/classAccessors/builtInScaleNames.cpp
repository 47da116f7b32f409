/*
 * Picks a reserved scale name from a channel type and a measurement type. The sensor family looks
 * the measurement type up in one constant table, while the custom family needs only the channel
 * type and two excepted measurement types. Both channel checks first sort out the channel types
 * they know, so that a known type without a name gives an empty text and only an unrecognised
 * number raises an error.
 */
#include "qwms/zys/classAccessors/builtInScaleNames.h"

#include <string_view>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

struct tSensorScale {
  std::int32_t measurementType;
  std::u16string_view name;
};

// Several measurement types share one name, as both current types give "_Current", so a name does
// not lead back to a single type. The spelling follows no single rule ("_Strain Gage" has a space,
// "_CustomVoltage" has none), which is why the names are listed and not built.
constexpr tSensorScale kSensorScales[] = {
    {kMeasurementCurrent, u"_Current"},
    {kMeasurementCurrent10351, u"_Current"},
    {kMeasurementResistance, u"_Resistance"},
    {kMeasurementStrainGage, u"_Strain Gage"},
    {kMeasurementRTD, u"_RTD"},
    {kMeasurementThermistor, u"_Thermistor"},
    {kMeasurementThermocouple, u"_Thermocouple"},
    {kMeasurementBuiltInTemperature, u"_BuiltInTemperature"},
    {kMeasurementCustomVoltage, u"_CustomVoltage"},
    {kMeasurementLVDT, u"_LVDT"},
    {kMeasurementRVDT, u"_RVDT"},
    {kMeasurementMicrophone, u"_Microphone"},
    {kMeasurementAccelerometer, u"_Accelerometer"},
    {kMeasurementAccelerometer10356, u"_Accelerometer"},
    {kMeasurementAccelerometer16104, u"_Accelerometer"},
    {kMeasurementAccelerometer16106, u"_Accelerometer"},
    {kMeasurementEddyCurrentProxProbe, u"_EddyCurrentProxProbe"},
    {kMeasurementIEPEForceSensor, u"_IEPEForceSensor"},
    {kMeasurementBridge15899, u"_Bridge"},
    {kMeasurementBridge15902, u"_Bridge"},
    {kMeasurementBridge15905, u"_Bridge"},
    {kMeasurementBridge15908, u"_Bridge"},
    {kMeasurementVelocityIEPESensor, u"_VelocityIEPESensor"},
    {kMeasurementRosetteStrainGage, u"_Rosette Strain Gage"},
    {kMeasurementCharge, u"_Charge"},
};

// These types have neither a sensor nor a custom scale name. Both checks ask here, so a channel
// type added to this list is accepted by both without an error.
bool isChannelTypeWithoutBuiltInScale(std::int32_t channelType) {
  return channelType == kChannelTypeCounterOutput || channelType == kChannelTypeDigitalInput ||
         channelType == kChannelTypeDigitalOutput || channelType == kChannelTypePulseInput;
}

void raiseUnknownChannelType(std::int32_t channelType, tStatus2& status) {
  raise(status, kErrorValueOutOfRange,
        {{kUsageAttribute, nQWKVRF100::tEnumProperty(kAttrChannelType, channelType)}});
}

}  // namespace

tCaseInsensitiveWString getTEDSScaleNameForMeasurementType(std::int32_t measurementType, tStatus2& status) {
  if (status.isFatal()) return {};
  for (const tSensorScale& row : kSensorScales)
    if (row.measurementType == measurementType) return tCaseInsensitiveWString(row.name);
  // No error is raised here: a measurement type outside the table is an ordinary case, told by the
  // empty text alone.
  return {};
}

tCaseInsensitiveWString checkTEDSScaleForMeasurementType(std::int32_t channelType,
                                                         std::int32_t measurementType,
                                                         std::uint32_t channelTEDS, tStatus2& status) {
  if (status.isFatal()) return {};
  // The flag wins over the measurement type: an RTD channel gives "_TEDS" with flag 1, but "_RTD"
  // with flag 0 or 2.
  if (channelType == kChannelTypeAnalogInput)
    return channelTEDS == 1 ? tCaseInsensitiveWString(u"_TEDS")
                            : getTEDSScaleNameForMeasurementType(measurementType, status);
  if (channelType == kChannelTypeAnalogOutput || channelType == kChannelTypeCounterInput ||
      isChannelTypeWithoutBuiltInScale(channelType))
    return {};
  raiseUnknownChannelType(channelType, status);
  return {};
}

tCaseInsensitiveWString checkCustomScaleForMeasurementType(std::int32_t channelType,
                                                           std::int32_t measurementType, tStatus2& status) {
  if (status.isFatal()) return {};
  // A rosette has a sensor scale name in the table above but no custom one.
  if (channelType == kChannelTypeAnalogInput)
    return measurementType == kMeasurementRosetteStrainGage ? tCaseInsensitiveWString()
                                                            : tCaseInsensitiveWString(u"_AICustomScale");
  if (channelType == kChannelTypeAnalogOutput) return tCaseInsensitiveWString(u"_AOCustomScale");
  if (channelType == kChannelTypeCounterInput)
    return measurementType == kMeasurementPulseCounter15986 ? tCaseInsensitiveWString()
                                                            : tCaseInsensitiveWString(u"_CICustomScale");
  if (isChannelTypeWithoutBuiltInScale(channelType)) return {};
  raiseUnknownChannelType(channelType, status);
  return {};
}

}  // namespace nQWMS100
