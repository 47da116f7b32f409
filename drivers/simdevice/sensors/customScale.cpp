#include "simdevice/sensors/customScale.h"

#include <algorithm>
#include <cmath>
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

/// Refuses a stored scale that cannot map a channel's values both ways.
void checkMapping(const nQWMS100::tScaleSpecification& scale, const nQWKVRS100::tCaseInsensitiveWString& name,
                  const nQWKVRS100::tCaseInsensitiveWString& channel, tStatus2& status) {
  using nQWSIMDEV100::refuseScaleSetting;
  if (status.isFatal()) return;
  switch (scale.getScaleType(status)) {
    case kScaleTypeLinear: {
      const double slope = scale.getLinearScaleSlope(status),
                   intercept = scale.getLinearScaleIntercept(status);
      if (!std::isfinite(slope) || slope == 0)
        return refuseScaleSetting(status, name, channel, kAttrScaleLinearSlope, slope);
      if (!std::isfinite(intercept))
        refuseScaleSetting(status, name, channel, kAttrScaleLinearIntercept, intercept);
      return;
    }
    case kScaleTypeMapRanges: {
      const double rawMinimum = scale.getMapRangesScaleRawMin(status);
      const double rawMaximum = scale.getMapRangesScaleRawMax(status);
      const double scaledMinimum = scale.getMapRangesScaleScaledMin(status);
      const double scaledMaximum = scale.getMapRangesScaleScaledMax(status);
      if (!std::isfinite(rawMinimum))
        return refuseScaleSetting(status, name, channel, kAttrScaleRawMinimum, rawMinimum);
      if (!std::isfinite(rawMaximum) || rawMaximum == rawMinimum)
        return refuseScaleSetting(status, name, channel, kAttrScaleRawMaximum, rawMaximum);
      if (!std::isfinite(scaledMinimum))
        return refuseScaleSetting(status, name, channel, kAttrScaleScaledMinimum, scaledMinimum);
      if (!std::isfinite(scaledMaximum) || scaledMaximum == scaledMinimum)
        refuseScaleSetting(status, name, channel, kAttrScaleScaledMaximum, scaledMaximum);
      return;
    }
    case kScaleTypePolynomial: {
      const std::vector<double>& forward = scale.getPolyScaleForwardCoeffsRef(status);
      const std::vector<double>& reverse = scale.getPolyScaleReverseCoeffsRef(status);
      if (forward.empty() || !allFinite(forward))
        return refuseScaleSetting(status, name, channel, kAttrScaleForwardCoefficients, forward);
      if (reverse.empty() || !allFinite(reverse))
        refuseScaleSetting(status, name, channel, kAttrScaleReverseCoefficients, reverse);
      return;
    }
    case kScaleTypeTable: {
      const std::vector<double>& raw = scale.getTableScaleRawValuesRef(status);
      const std::vector<double>& scaled = scale.getTableScaleScaledValuesRef(status);
      // Each raw value maps onto the scaled value of its place.
      if (raw.size() < 2 || !allFinite(raw) || !isStrictlyMonotonic(raw))
        return refuseScaleSetting(status, name, channel, kAttrScaleTableRawValues, raw);
      if (scaled.size() != raw.size() || !allFinite(scaled) || !isStrictlyMonotonic(scaled))
        refuseScaleSetting(status, name, channel, kAttrScaleTableScaledValues, scaled);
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
