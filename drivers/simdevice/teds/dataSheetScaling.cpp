/*
 * Turns the data sheet of a physical channel into a line from electrical to physical values. The
 * reader starts from the 1:1 default and fills the result in stages, returning what it has as soon
 * as a stage gives nothing more to use. So a result can name a unit and a first template and still
 * scale 1:1.
 */
#include "simdevice/teds/dataSheetScaling.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwms/teds/tedsBitstream.h"

namespace nQWSIMDEV100 {

namespace {

constexpr std::uint32_t kPhysicalRangeOffset = 14, kSelectorOffset = 78;

float floatAt(const nQWMS100::tTedsBitstream& stream, std::uint32_t position, std::int32_t& status) {
  return std::bit_cast<float>(nQWMS100::getTedsBits(stream, position, 32, status));
}

}  // namespace

tDataSheetScaling readDataSheetScaling(const nQWKVRS100::tCaseInsensitiveWString& physicalChannel) {
  tDataSheetScaling scaling;
  nQWMS100::tTedsBitstream stream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  nQWSDX100::tStatus2 reading;
  nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
      u"", physicalChannel, stream, alternateLayout, isVirtual, reading);
  // A failed read stays in the local status, so the caller sees it as a channel without a data
  // sheet.
  if (reading.isFatal() || stream.empty()) return scaling;
  scaling.present = true;
  std::int32_t code = 0;
  nQWMS100::getTedsPhysicalUnits(stream, scaling.unit, code);
  std::vector<nQWMS100::tTedsTemplateLocation> templates;
  // Clears what the unit lookup left, so that a data sheet without a readable unit can still
  // scale.
  code = 0;
  nQWMS100::findTedsTemplates(stream, templates, code);
  if (code < 0 || templates.empty()) return scaling;
  scaling.firstTemplate = templates.front().templateID;
  if (scaling.firstTemplate != kVoltageOutputTemplate) return scaling;
  const std::uint32_t p = templates.front().position;
  const double physicalLow = floatAt(stream, p + kPhysicalRangeOffset, code);
  const double physicalHigh = floatAt(stream, p + kPhysicalRangeOffset + 32, code);
  // The selector after the physical range places the rest of the template.
  const std::uint32_t q0 = p + kSelectorOffset;
  const std::uint32_t selector = nQWMS100::getTedsBits(stream, q0, 2, code);
  // With the template at bit 100 the selector is at 178; a selector of 2 gives q = 202, the flag
  // at 221 and the floats at 222 and 254.
  const std::uint32_t q = selector <= 1 ? q0 + 2 : (selector == 2 ? q0 + 24 : q0 + 66);
  double electricalLow = physicalLow, electricalHigh = physicalHigh;
  if (nQWMS100::getTedsBits(stream, q + 19, 1, code) == 1) {
    electricalLow = floatAt(stream, q + 20, code);
    electricalHigh = floatAt(stream, q + 52, code);
  }
  // Equal electrical ends would divide by zero below; here slope and offset are still 1 and 0.
  if (code < 0 || !std::isfinite(physicalLow) || !std::isfinite(physicalHigh) ||
      !std::isfinite(electricalLow) || !std::isfinite(electricalHigh) || electricalHigh == electricalLow)
    return scaling;
  scaling.slope = (physicalHigh - physicalLow) / (electricalHigh - electricalLow);
  // Physical 0 to 100 over electrical 1 to 5 gives slope 25 and offset -25, so 3 reads as 50.
  scaling.offset = physicalLow - scaling.slope * electricalLow;
  return scaling;
}

bool measuresSensorOfTemplate(std::int32_t measurementType, std::uint32_t firstTemplate) {
  // This also accepts 0, the value for a channel without any template.
  if (firstTemplate != kVoltageOutputTemplate) return true;
  return std::find(std::begin(kVoltageOutputMeasurements), std::end(kVoltageOutputMeasurements),
                   measurementType) != std::end(kVoltageOutputMeasurements);
}

}  // namespace nQWSIMDEV100
