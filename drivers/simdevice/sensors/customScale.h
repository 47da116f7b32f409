#pragma once

/// A custom scale as the simulated device applies it: linear, map-ranges, polynomial or table, with the
/// way back from scaled values to prescaled ones, which the raw range of a scaled channel needs. Any
/// channel expert that names a custom scale uses it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qwms/session/tURL.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "qwmsel/expressions/inputExpressions.h"

namespace nQWSNSE100 {

using nQWSDX100::tStatus2;

struct tCustomScale {
  enum class tKind : std::uint32_t { kNone, kLinear, kPolynomial, kTable };
  tKind kind = tKind::kNone;
  /// Linear and map-ranges scales: scaled = m · prescaled + b.
  double m = 1;
  double b = 0;
  /// Polynomial: prescaled to scaled and back, lowest order first.
  std::vector<double> forward;
  std::vector<double> reverse;
  /// Table: prescaled values and their scaled values, point by point.
  std::vector<double> prescaled;
  std::vector<double> scaled;
  /// The units of the scaled values.
  std::u16string units;
  /// The units of the prescaled values, which the channel below must measure or take; 0 for any.
  std::int32_t prescaledUnits = 0;

  bool operator==(const tCustomScale&) const = default;
  /// The prescaled value of a scaled one: the line or the reverse polynomial; a table is read backwards
  /// between its points and holds its first and last points beyond them.
  double toPrescaled(double value) const;
};

/// The scale of a stored specification; -50256 for a kind that the device does not know.
tCustomScale readCustomScale(const nQWMS100::tScaleSpecification& specification, tStatus2& status);

/// The store from which the device's experts read scales; the local configuration store unless set.
void setScaleStorageURL(const nQWMS100::tURL& url, tStatus2& status);
/// The scale of that name in the store, which `channel` reads through: -200378 naming the scale and the
/// channel for one that it does not hold, and -200077 naming the scale, its setting, the value and the
/// channel for one that cannot map (a slope or coefficient that is not a finite number, a line that maps
/// everything onto one value, a map whose two ends coincide, a table whose lists differ in length or do not
/// rise or fall all the way).
tCustomScale fetchCustomScale(const nQWKVRS100::tCaseInsensitiveWString& name,
                              const nQWKVRS100::tCaseInsensitiveWString& channel, tStatus2& status);

using tInputNodes = std::vector<std::unique_ptr<nQWMSEL200::iInputExpression>>;
/// The scale's node over an input tree, appended to `nodes`: the line, the forward polynomial or the
/// table; `below` itself for no scale.
const nQWMSEL200::iInputExpression* scaleInput(const tCustomScale& scale,
                                               const nQWMSEL200::iInputExpression* below, tInputNodes& nodes,
                                               tStatus2& status);

/// The value at `x` of the polynomial, lowest order first.
double evaluatePolynomial(const std::vector<double>& coefficients, double x);

/// The y of `x` on the broken line through the points, holding its first and last y beyond them.
double interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x);
/// Whether every value is a finite number.
bool allFinite(const std::vector<double>& values);
/// Whether the values rise, or fall, all the way: only then does a table map back and forth.
bool isStrictlyMonotonic(const std::vector<double>& values);

}  // namespace nQWSNSE100
