#include "simdevice/sensors/customScale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <numeric>

#include "qwkvra/attributes/all.h"
#include "qwkvra/specificationTypes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/scales/tScaleManager.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "simdevice/experts/refusals.h"

namespace nQWSNSE100 {

namespace {

struct tScaleSource {
  std::mutex lock;
  nQWMS100::tURL url;
};

tScaleSource& scaleSource() {
  static tScaleSource source;
  return source;
}

nQWMS100::tURL scaleStorageURL() {
  std::lock_guard guard(scaleSource().lock);
  return scaleSource().url;
}

constexpr double kLargestFinite = std::numeric_limits<double>::max();

/// Refuses a setting that holds a value that is no finite number: it may take any that is.
void refuseNotFinite(tStatus2& status, const nQWKVRS100::tCaseInsensitiveWString& name,
                     const nQWKVRS100::tCaseInsensitiveWString& channel, tAttributeID attribute,
                     const nQWKVRF100::tReportValue& value) {
  nQWSIMDEV100::refuseScaleSetting(status, name, channel, attribute, value,
                                   {{kUsageMaximum, kLargestFinite}, {kUsageMinimum, -kLargestFinite}});
}

/// Where `values` leave the strictly rising or falling order that a table scale needs: the index of the
/// first value that breaks it, or the size when none does.
std::size_t firstOutOfOrder(const std::vector<double>& values) {
  if (values.size() < 2) return values.size();
  const bool rising = values[1] > values[0];
  for (std::size_t i = 1; i < values.size(); ++i)
    if (rising ? !(values[i] > values[i - 1]) : !(values[i] < values[i - 1])) return i;
  return values.size();
}

/// Refuses a table's list of values that cannot map, naming what it may take: finite numbers, another
/// number than the one before it where it repeats that one, the values beyond the one before it where it
/// turns back, and as many values as `other` holds where the two lists differ in length (0: any number of
/// at least two).
void checkTableValues(const std::vector<double>& values, std::size_t other,
                      const nQWKVRS100::tCaseInsensitiveWString& name,
                      const nQWKVRS100::tCaseInsensitiveWString& channel, tAttributeID attribute,
                      tStatus2& status) {
  using nQWSIMDEV100::refuseScaleSetting;
  if (status.isFatal()) return;
  if (!allFinite(values)) return refuseNotFinite(status, name, channel, attribute, values);
  const std::size_t least = 2;
  if (other != 0 && values.size() != other)
    return refuseScaleSetting(
        status, name, channel, attribute, values,
        {{kUsageValueCount, values.size()}, {kUsageMaximum, other}, {kUsageMinimum, other}});
  if (values.size() < least)
    return refuseScaleSetting(status, name, channel, attribute, values,
                              {{kUsageValueCount, values.size()}, {kUsageMinimum, least}});
  const std::size_t at = firstOutOfOrder(values);
  if (at == values.size()) return;
  const double before = values[at - 1];
  if (values[at] == before)
    return refuseScaleSetting(status, name, channel, attribute, values, {{kUsageExcludedValue, before}});
  // The list turns back at `at`: it goes on in the direction that its first two values set.
  if (values[1] > values[0])
    return refuseScaleSetting(status, name, channel, attribute, values,
                              {{kUsageMinimum, std::nextafter(before, kLargestFinite)}});
  refuseScaleSetting(status, name, channel, attribute, values,
                     {{kUsageMaximum, std::nextafter(before, -kLargestFinite)}});
}

/// Refuses a stored scale that cannot map a channel's values both ways, naming what the refused setting
/// may take.
void checkMapping(const nQWMS100::tScaleSpecification& scale, const nQWKVRS100::tCaseInsensitiveWString& name,
                  const nQWKVRS100::tCaseInsensitiveWString& channel, tStatus2& status) {
  using nQWSIMDEV100::refuseScaleSetting;
  if (status.isFatal()) return;
  // A number setting must be finite, and differ from `excluded` where one is given.
  auto checkNumber = [&](tAttributeID attribute, double value, const double* excluded) {
    if (status.isFatal()) return;
    if (!std::isfinite(value)) return refuseNotFinite(status, name, channel, attribute, value);
    if (excluded && value == *excluded)
      refuseScaleSetting(status, name, channel, attribute, value, {{kUsageExcludedValue, *excluded}});
  };
  switch (scale.getScaleType(status)) {
    case kScaleTypeLinear: {
      // A slope of 0 maps every value onto one.
      const double zero = 0;
      checkNumber(kAttrScaleLinearSlope, scale.getLinearScaleSlope(status), &zero);
      checkNumber(kAttrScaleLinearIntercept, scale.getLinearScaleIntercept(status), nullptr);
      return;
    }
    case kScaleTypeMapRanges: {
      // Each maximum must differ from its minimum, or the range is one point.
      const double rawMinimum = scale.getMapRangesScaleRawMin(status);
      const double scaledMinimum = scale.getMapRangesScaleScaledMin(status);
      checkNumber(kAttrScaleRawMinimum, rawMinimum, nullptr);
      checkNumber(kAttrScaleRawMaximum, scale.getMapRangesScaleRawMax(status), &rawMinimum);
      checkNumber(kAttrScaleScaledMinimum, scaledMinimum, nullptr);
      checkNumber(kAttrScaleScaledMaximum, scale.getMapRangesScaleScaledMax(status), &scaledMinimum);
      return;
    }
    case kScaleTypePolynomial: {
      const std::vector<double>& forward = scale.getPolyScaleForwardCoeffsRef(status);
      const std::vector<double>& reverse = scale.getPolyScaleReverseCoeffsRef(status);
      constexpr std::size_t kLeastCoefficients = 1;
      for (const auto& [attribute, values] : {std::pair{kAttrScaleForwardCoefficients, &forward},
                                              std::pair{kAttrScaleReverseCoefficients, &reverse}}) {
        if (status.isFatal()) return;
        if (values->empty())
          refuseScaleSetting(status, name, channel, attribute, *values,
                             {{kUsageValueCount, values->size()}, {kUsageMinimum, kLeastCoefficients}});
        else if (!allFinite(*values))
          refuseNotFinite(status, name, channel, attribute, *values);
      }
      // A polynomial of its constant alone maps every value onto one, as a line of slope 0 does, either
      // way: it needs a coefficient beyond the first, and one that is not 0.
      constexpr std::size_t kLeastToVary = 2;
      for (const auto& [attribute, values] : {std::pair{kAttrScaleForwardCoefficients, &forward},
                                              std::pair{kAttrScaleReverseCoefficients, &reverse}}) {
        if (status.isFatal()) return;
        if (values->size() < kLeastToVary)
          refuseScaleSetting(status, name, channel, attribute, *values,
                             {{kUsageValueCount, values->size()}, {kUsageMinimum, kLeastToVary}});
        else if (std::all_of(values->begin() + 1, values->end(), [](double c) { return c == 0; }))
          refuseScaleSetting(status, name, channel, attribute, *values, {{kUsageExcludedValue, 0.0}});
      }
      return;
    }
    case kScaleTypeTable: {
      // Each raw value maps onto the scaled value of its place.
      const std::vector<double>& raw = scale.getTableScaleRawValuesRef(status);
      checkTableValues(raw, 0, name, channel, kAttrScaleTableRawValues, status);
      checkTableValues(scale.getTableScaleScaledValuesRef(status), raw.size(), name, channel,
                       kAttrScaleTableScaledValues, status);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void setScaleStorageURL(const nQWMS100::tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(scaleSource().lock);
  scaleSource().url = url;
}

tCustomScale fetchCustomScale(const nQWKVRS100::tCaseInsensitiveWString& name,
                              const nQWKVRS100::tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return {};
  nQWMS100::tStorageSessionPtr session(scaleStorageURL(), status);
  nQWMS100::tScaleManagerForSNSE scales(session.get(), status);
  nQWMS100::tScaleSpecification scale;
  if (scales.retrieveScale(name, scale, status) != 1 || status.isFatal()) {
    if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorScaleNotFound, {{kUsageScaleName, name.view()}});
    // The report names the channel that reads through the scale, as a scale that cannot map does.
    if (status.code == kErrorScaleNotFound && !channel.empty())
      nQWKVRF100::addChannelNameReportItem(status.editDescription(), channel.str());
    return {};
  }
  checkMapping(scale, name, channel, status);
  return readCustomScale(scale, status);
}

const nQWMSEL200::iInputExpression* scaleInput(const tCustomScale& scale,
                                               const nQWMSEL200::iInputExpression* below, tInputNodes& nodes,
                                               tStatus2& status) {
  if (status.isFatal() || !below) return nullptr;
  try {
    switch (scale.kind) {
      case tCustomScale::tKind::kNone:
        return below;
      case tCustomScale::tKind::kLinear:
        nodes.push_back(std::make_unique<nQWMSEL200::tInputLinearScaleExpression>(scale.m, scale.b, below));
        break;
      case tCustomScale::tKind::kPolynomial:
        nodes.push_back(std::make_unique<nQWMSEL200::tInputPolynomialScaleExpression>(scale.forward, below));
        break;
      case tCustomScale::tKind::kTable:
        nodes.push_back(
            std::make_unique<nQWMSEL200::tInputTableScaleExpression>(scale.prescaled, scale.scaled, below));
        break;
    }
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  return nodes.back().get();
}

double evaluatePolynomial(const std::vector<double>& coefficients, double x) {
  double value = 0;
  for (auto at = coefficients.rbegin(); at != coefficients.rend(); ++at) value = value * x + *at;
  return value;
}

double interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
  const std::size_t count = std::min(xs.size(), ys.size());
  if (count == 0) return x;
  // The points in ascending x, whichever way they were given.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return xs[l] < xs[r]; });
  if (x <= xs[order.front()]) return ys[order.front()];
  if (x >= xs[order.back()]) return ys[order.back()];
  for (std::size_t i = 1; i < count; ++i) {
    const std::size_t low = order[i - 1], high = order[i];
    if (x > xs[high]) continue;
    const double span = xs[high] - xs[low];
    return span > 0 ? ys[low] + (x - xs[low]) * (ys[high] - ys[low]) / span : ys[high];
  }
  return ys[order.back()];
}

bool allFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

bool isStrictlyMonotonic(const std::vector<double>& values) {
  bool rising = true, falling = true;
  for (std::size_t i = 1; i < values.size(); ++i) {
    rising = rising && values[i] > values[i - 1];
    falling = falling && values[i] < values[i - 1];
  }
  return rising || falling;
}

double tCustomScale::toPrescaled(double value) const {
  switch (kind) {
    case tKind::kNone:
      return value;
    case tKind::kLinear:
      return m != 0 ? (value - b) / m : value;
    case tKind::kPolynomial:
      return reverse.empty() ? value : evaluatePolynomial(reverse, value);
    case tKind::kTable:
      return interpolate(scaled, prescaled, value);
  }
  return value;
}

tCustomScale readCustomScale(const nQWMS100::tScaleSpecification& specification, tStatus2& status) {
  tCustomScale scale;
  if (status.isFatal()) return scale;
  scale.units = std::u16string(specification.getEngineeringUnitsRef(status).view());
  scale.prescaledUnits = specification.getRawUnits(status);
  switch (specification.getScaleType(status)) {
    case kScaleTypeLinear:
      scale.kind = tCustomScale::tKind::kLinear;
      scale.m = specification.getLinearScaleSlope(status);
      scale.b = specification.getLinearScaleIntercept(status);
      return scale;
    case kScaleTypeMapRanges: {
      // The prescaled range maps onto the scaled range by a line.
      const double rawMinimum = specification.getMapRangesScaleRawMin(status);
      const double rawMaximum = specification.getMapRangesScaleRawMax(status);
      const double scaledMinimum = specification.getMapRangesScaleScaledMin(status);
      const double scaledMaximum = specification.getMapRangesScaleScaledMax(status);
      scale.kind = tCustomScale::tKind::kLinear;
      scale.m = rawMaximum != rawMinimum ? (scaledMaximum - scaledMinimum) / (rawMaximum - rawMinimum) : 1.0;
      scale.b = scaledMinimum - scale.m * rawMinimum;
      return scale;
    }
    case kScaleTypePolynomial:
      scale.kind = tCustomScale::tKind::kPolynomial;
      scale.forward = specification.getPolyScaleForwardCoeffsRef(status);
      scale.reverse = specification.getPolyScaleReverseCoeffsRef(status);
      return scale;
    case kScaleTypeTable:
      scale.kind = tCustomScale::tKind::kTable;
      scale.prescaled = specification.getTableScaleRawValuesRef(status);
      scale.scaled = specification.getTableScaleScaledValuesRef(status);
      return scale;
    default:
      nQWKVRF100::raise(status, kErrorUnsupported);
      return scale;
  }
}

}  // namespace nQWSNSE100
