#include "qwsmcu/input/temperatureInputs.h"

#include <cmath>

#include "qwsmcu/core/kernels.h"
#include "qwsmcu/input/sensorFormats.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

QW_DEFINE_CLASS(tInputRTDScaler);
QW_DEFINE_CLASS(tInputThermistorScaler);
QW_DEFINE_CLASS(tInputThermocoupleMultiRangePolynomialScaler);

// ---- the common answers

bool tSensorStage::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return isSensorFormat(format);
}

std::uint32_t tSensorStage::getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const {
  return sensorFormatWidth(format, status);
}

std::uint32_t tSensorStage::setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) {
  if (status.isFatal() || !_input) return 0;
  return _input->setMask(streamIndex, mask, status);
}

void tSensorStage::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                              tScaledDataFormat format, tStatus2& status) {
  if (format == kFormatF64) return _convert(data, dataStride, count, status);
  if (!isSensorFormat(format)) raise(status, kErrorInvalidArgument);
}

namespace {

template <class F>
void eachValue(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, F&& convert) {
  nKernels::forEachBlock(data, stride, count, [&](double* block, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) block[j] = convert(block[j]);
  });
}

constexpr int kMostIterations = 500;
constexpr double kConvergence = 0.1;        // degrees Celsius between two estimates
constexpr double kIterationStart = -100.0;  // degrees Celsius
constexpr double kCubicTermFrom = 100.0;    // degrees Celsius

}  // namespace

// ---- resistance temperature detector

double tInputRTDScaler::temperatureOf(double volts) const {
  double r = volts / _p.excitationCurrent;
  if (_p.resistanceConfiguration == static_cast<std::uint32_t>(kThreeWire))
    r = r - _p.leadResistance;
  else if (_p.resistanceConfiguration == static_cast<std::uint32_t>(kTwoWire))
    r = r - 2 * _p.leadResistance;
  if (r < 0) r = 0;
  const double r0 = _p.r0;
  if (r0 - r > 0) {
    // Below 0 degrees the Callendar-Van Dusen equation has a cubic term: solve it by iteration.
    const double k = (r / r0 - 1) / _p.a;
    double t = kIterationStart;
    for (int step = 0; step < kMostIterations; ++step) {
      const double next =
          ((t * (-_p.c / _p.a) + kCubicTermFrom * _p.c / _p.a) * t + (-_p.b / _p.a)) * t * t + k;
      const bool converged = std::fabs(next - t) <= kConvergence;
      t = next;
      if (converged) break;
    }
    return t;
  }
  // The root of R0 B t^2 + R0 A t + (R0 - R) = 0, in its form free of cancellation.
  const double s = std::sqrt((r0 * _p.a) * (r0 * _p.a) - 4 * (r0 * _p.b) * (r0 - r));
  return (r0 - r) / (-0.5 * (s + r0 * _p.a));
}

void tInputRTDScaler::_convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tStatus2&) {
  eachValue(data, dataStride, count, [this](double v) { return temperatureOf(v); });
}

tScaleID tInputRTDScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createRTDScale(_p.excitationCurrent, _p.r0, _p.a, _p.b, _p.c, _p.leadResistance,
                               static_cast<std::int32_t>(_p.resistanceConfiguration), input, status);
}

// ---- thermistor

double tInputThermistorScaler::temperatureOf(double v) const {
  double r;
  if (_p.excitationKind == kExcitationVoltageThroughResistor) {
    r = -(v * _p.r1) / (v - _p.excitationValue);
    if (_p.resistanceConfiguration == kThreeWire) r = r - _p.leadResistance;
  } else {
    r = v / _p.excitationValue;
    if (_p.resistanceConfiguration == kTwoWire)
      r = r - 2 * _p.leadResistance;
    else if (_p.resistanceConfiguration == kThreeWire)
      r = r - _p.leadResistance;
  }
  if (r < 0) r = 0;
  const double l = std::log(r);
  return 1.0 / ((l * _p.c * l + _p.b) * l + _p.a) - _p.temperatureOffset;
}

void tInputThermistorScaler::_convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                      tStatus2&) {
  eachValue(data, dataStride, count, [this](double v) { return temperatureOf(v); });
}

tScaleID tInputThermistorScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createThermistorScale(_p.resistanceConfiguration, _p.excitationKind, _p.excitationValue,
                                      _p.r1, _p.leadResistance, _p.a, _p.b, _p.c, _p.temperatureOffset, input,
                                      status);
}

// ---- thermocouples

namespace {

// The ITS-90 reference functions of each type (degrees Celsius to microvolts) and their inverses
// (microvolts to degrees Celsius), coefficients in ascending powers.
// clang-format off
constexpr double kBToMicrovoltsRange0[] = {0.0, -2.46508183460e-1, 5.90404211710e-3, -1.32579316360e-6, 1.56682919010e-9, -1.69445292400e-12, 6.29903470940e-16};
constexpr double kBToMicrovoltsRange1[] = {-3.89381686210e3, 2.85717474700e1, -8.48851047850e-2, 1.57852801640e-4, -1.68353448640e-7, 1.11097940130e-10, -4.45154310330e-14, 9.89756408210e-18, -9.37913302890e-22};
constexpr double kBToMicrovoltsBounds[] = {6.30615e2};
constexpr tThermocoupleRange kBToMicrovoltsRanges[] = {{7, kBToMicrovoltsRange0}, {9, kBToMicrovoltsRange1}};

constexpr double kBToCelsiusRange0[] = {9.8423321e1, 6.9971500e-1, -8.4765304e-4, 1.0052644e-6, -8.3345952e-10, 4.5508542e-13, -1.5523037e-16, 2.9886750e-20, -2.4742860e-24};
constexpr double kBToCelsiusRange1[] = {2.1315071e2, 2.8510504e-1, -5.2742887e-5, 9.9160804e-9, -1.2965303e-12, 1.1195870e-16, -6.0625199e-21, 1.8661696e-25, -2.4878585e-30};
constexpr double kBToCelsiusBounds[] = {2.431e3};
constexpr tThermocoupleRange kBToCelsiusRanges[] = {{9, kBToCelsiusRange0}, {9, kBToCelsiusRange1}};

constexpr double kEToMicrovoltsRange0[] = {0.0, 5.86655087080e1, 4.54109771240e-2, -7.79980486860e-4, -2.58001608430e-5, -5.94525830570e-7, -9.32140586670e-9, -1.02876055340e-10, -8.03701236210e-13, -4.39794973910e-15, -1.64147763550e-17, -3.96736195160e-20, -5.58273287210e-23, -3.46578420130e-26};
constexpr double kEToMicrovoltsRange1[] = {0.0, 5.86655087100e1, 4.50322755820e-2, 2.89084072120e-5, -3.30568966520e-7, 6.50244032700e-10, -1.91974955040e-13, -1.25366004970e-15, 2.14892175690e-18, -1.43880417820e-21, 3.59608994810e-25};
constexpr double kEToMicrovoltsBounds[] = {0.0};
constexpr tThermocoupleRange kEToMicrovoltsRanges[] = {{14, kEToMicrovoltsRange0}, {11, kEToMicrovoltsRange1}};

constexpr double kEToCelsiusRange0[] = {0.0, 1.6977288e-2, -4.3514970e-7, -1.5859697e-10, -9.2502871e-14, -2.6084314e-17, -4.1360199e-21, -3.4034030e-25, -1.1564890e-29};
constexpr double kEToCelsiusRange1[] = {0.0, 1.7057035e-2, -2.3301759e-7, 6.5435585e-12, -7.3562749e-17, -1.7896001e-21, 8.4036165e-26, -1.3735879e-30, 1.0629823e-35, -3.2447087e-41};
constexpr double kEToCelsiusBounds[] = {0.0};
constexpr tThermocoupleRange kEToCelsiusRanges[] = {{9, kEToCelsiusRange0}, {10, kEToCelsiusRange1}};

constexpr double kJToMicrovoltsRange0[] = {0.0, 5.03811878150e1, 3.04758369300e-2, -8.56810657200e-5, 1.32281952950e-7, -1.70529583370e-10, 2.09480906970e-13, -1.25383953360e-16, 1.56317256970e-20};
constexpr double kJToMicrovoltsRange1[] = {2.96456256810e5, -1.49761277860e3, 3.17871039240e0, -3.18476867010e-3, 1.57208190040e-6, -3.06913690560e-10};
constexpr double kJToMicrovoltsBounds[] = {7.60000e2};
constexpr tThermocoupleRange kJToMicrovoltsRanges[] = {{9, kJToMicrovoltsRange0}, {6, kJToMicrovoltsRange1}};

constexpr double kJToCelsiusRange0[] = {0.0, 1.9528268e-2, -1.2286185e-6, -1.0752178e-9, -5.9086933e-13, -1.7256713e-16, -2.8131513e-20, -2.3963370e-24, -8.3823321e-29};
constexpr double kJToCelsiusRange1[] = {0.0, 1.978425e-2, -2.001204e-7, 1.036969e-11, -2.549687e-16, 3.585153e-21, -5.344285e-26, 5.099890e-31};
constexpr double kJToCelsiusRange2[] = {-3.11358187e3, 3.00543684e-1, -9.94773230e-6, 1.70276630e-10, -1.43033468e-15, 4.73886084e-21};
constexpr double kJToCelsiusBounds[] = {0.0, 4.2919e4};
constexpr tThermocoupleRange kJToCelsiusRanges[] = {{9, kJToCelsiusRange0}, {8, kJToCelsiusRange1}, {6, kJToCelsiusRange2}};

constexpr double kKToMicrovoltsRange0[] = {0.0, 3.94501280250e1, 2.36223735980e-2, -3.28589067840e-4, -4.99048287770e-6, -6.75090591730e-8, -5.74103274280e-10, -3.10888728940e-12, -1.04516093650e-14, -1.98892668780e-17, -1.63226974860e-20};
constexpr double kKToMicrovoltsRange1[] = {-1.76004136860e1, 3.89212049750e1, 1.85587700320e-2, -9.94575928740e-5, 3.18409457190e-7, -5.60728448890e-10, 5.60750590590e-13, -3.20207200030e-16, 9.71511471520e-20, -1.21047212750e-23};
constexpr double kKToMicrovoltsBounds[] = {0.0};
constexpr tThermocoupleRange kKToMicrovoltsRanges[] = {{11, kKToMicrovoltsRange0}, {10, kKToMicrovoltsRange1}};

constexpr double kKToCelsiusRange0[] = {0.0, 2.5173462e-2, -1.1662878e-6, -1.0833638e-9, -8.9773540e-13, -3.7342377e-16, -8.6632643e-20, -1.0450598e-23, -5.1920577e-28};
constexpr double kKToCelsiusRange1[] = {0.0, 2.508355e-2, 7.860106e-8, -2.503131e-10, 8.315270e-14, -1.228034e-17, 9.804036e-22, -4.413030e-26, 1.057734e-30, -1.052755e-35};
constexpr double kKToCelsiusRange2[] = {-1.318058e2, 4.830222e-2, -1.646031e-6, 5.464731e-11, -9.650715e-16, 8.802193e-21, -3.110810e-26};
constexpr double kKToCelsiusBounds[] = {0.0, 2.0644e4};
constexpr tThermocoupleRange kKToCelsiusRanges[] = {{9, kKToCelsiusRange0}, {10, kKToCelsiusRange1}, {7, kKToCelsiusRange2}};

constexpr double kNToMicrovoltsRange0[] = {0.0, 2.61591059620e1, 1.09574842280e-2, -9.38411115540e-5, -4.64120397590e-8, -2.63033577160e-9, -2.26534380030e-11, -7.60893007910e-14, -9.34196678350e-17};
constexpr double kNToMicrovoltsRange1[] = {0.0, 2.59293946010e1, 1.57101418800e-2, 4.38256272370e-5, -2.52611697940e-7, 6.43118193390e-10, -1.00634715190e-12, 9.97453389920e-16, -6.08632456070e-19, 2.08492293390e-22, -3.06821961510e-26};
constexpr double kNToMicrovoltsBounds[] = {0.0};
constexpr tThermocoupleRange kNToMicrovoltsRanges[] = {{9, kNToMicrovoltsRange0}, {11, kNToMicrovoltsRange1}};

constexpr double kNToCelsiusRange0[] = {0.0, 3.8436847e-2, 1.1010485e-6, 5.2229312e-9, 7.2060525e-12, 5.8488586e-15, 2.7754916e-18, 7.7075166e-22, 1.1582665e-25, 7.3138868e-30};
constexpr double kNToCelsiusRange1[] = {0.0, 3.86896e-2, -1.08267e-6, 4.70205e-11, -2.12169e-18, -1.17272e-19, 5.39280e-24, -7.98156e-29};
constexpr double kNToCelsiusRange2[] = {1.972485e1, 3.300943e-2, -3.915159e-7, 9.855391e-12, -1.274371e-16, 7.767022e-22};
constexpr double kNToCelsiusBounds[] = {0.0, 2.0613e4};
constexpr tThermocoupleRange kNToCelsiusRanges[] = {{10, kNToCelsiusRange0}, {8, kNToCelsiusRange1}, {6, kNToCelsiusRange2}};

constexpr double kRToMicrovoltsRange0[] = {0.0, 5.28961729765e0, 1.39166589782e-2, -2.38855693017e-5, 3.56916001063e-8, -4.62347666298e-11, 5.00777441034e-14, -3.73105886191e-17, 1.57716482367e-20, -2.81038625251e-24};
constexpr double kRToMicrovoltsRange1[] = {2.95157925316e3, -2.52061251332e0, 1.59564501865e-2, -7.64085947576e-6, 2.05305291024e-9, -2.93359668173e-13};
constexpr double kRToMicrovoltsRange2[] = {1.52232118209e5, -2.68819888545e2, 1.71280280471e-1, -3.45895706453e-5, -9.34633971046e-12};
constexpr double kRToMicrovoltsBounds[] = {1.064180e3, 1.664500e3};
constexpr tThermocoupleRange kRToMicrovoltsRanges[] = {{10, kRToMicrovoltsRange0}, {6, kRToMicrovoltsRange1}, {5, kRToMicrovoltsRange2}};

constexpr double kRToCelsiusRange0[] = {0.0, 1.8891380e-1, -9.3835290e-5, 1.3068619e-7, -2.2703580e-10, 3.5145659e-13, -3.8953900e-16, 2.8239471e-19, -1.2607281e-22, 3.1353611e-26, -3.3187769e-30};
constexpr double kRToCelsiusRange1[] = {1.334584505e1, 1.472644573e-1, -1.844024844e-5, 4.031129726e-9, -6.249428360e-13, 6.468412046e-17, -4.458750426e-21, 1.994710149e-25, -5.313401790e-30, 6.481976217e-35};
constexpr double kRToCelsiusRange2[] = {-8.199599416e1, 1.553962042e-1, -8.342197663e-6, 4.279433549e-10, -1.191577910e-14, 1.492290091e-19};
constexpr double kRToCelsiusRange3[] = {3.406177836e4, -7.023729171e0, 5.582903813e-4, -1.952394635e-8, 2.560740231e-13};
constexpr double kRToCelsiusBounds[] = {1.923e3, 1.3228e4, 1.9739e4};
constexpr tThermocoupleRange kRToCelsiusRanges[] = {{11, kRToCelsiusRange0}, {10, kRToCelsiusRange1}, {6, kRToCelsiusRange2}, {5, kRToCelsiusRange3}};

constexpr double kSToMicrovoltsRange0[] = {0.0, 5.40313308631e0, 1.25934289740e-2, -2.32477968689e-5, 3.22028823036e-8, -3.31465196389e-11, 2.55744251786e-14, -1.25068871393e-17, 2.71443176145e-21};
constexpr double kSToMicrovoltsRange1[] = {1.32900444085e3, 3.34509311344e0, 6.54805192818e-3, -1.64856259209e-6, 1.29989605174e-11};
constexpr double kSToMicrovoltsRange2[] = {1.46628232636e5, -2.58430516752e2, 1.63693574641e-1, -3.30439046987e-5, -9.43223690612e-12};
constexpr double kSToMicrovoltsBounds[] = {1.064180e3, 1.664500e3};
constexpr tThermocoupleRange kSToMicrovoltsRanges[] = {{9, kSToMicrovoltsRange0}, {5, kSToMicrovoltsRange1}, {5, kSToMicrovoltsRange2}};

constexpr double kSToCelsiusRange0[] = {0.0, 1.84949460e-1, -8.00504062e-5, 1.02237430e-7, -1.52248592e-10, 1.88821343e-13, -1.59085941e-16, 8.23027880e-20, -2.34181944e-23, 2.79786260e-27};
constexpr double kSToCelsiusRange1[] = {1.291507177e1, 1.466298863e-1, -1.534713402e-5, 3.145945973e-9, -4.163257839e-13, 3.187963771e-17, -1.291637500e-21, 2.183475087e-26, -1.447379511e-31, 8.211272125e-36};
constexpr double kSToCelsiusRange2[] = {-8.087801117e1, 1.621573104e-1, -8.536869453e-6, 4.719686976e-10, -1.441693666e-14, 2.081618890e-19};
constexpr double kSToCelsiusRange3[] = {5.333875126e4, -1.235892298e1, 1.092657613e-3, -4.265693686e-8, 6.247205420e-13};
constexpr double kSToCelsiusBounds[] = {1.874e3, 1.1950e4, 1.7536e4};
constexpr tThermocoupleRange kSToCelsiusRanges[] = {{10, kSToCelsiusRange0}, {10, kSToCelsiusRange1}, {6, kSToCelsiusRange2}, {5, kSToCelsiusRange3}};

constexpr double kTToMicrovoltsRange0[] = {0.0, 3.87481063640e1, 4.41944343470e-2, 1.18443231050e-4, 2.00329735540e-5, 9.01380195590e-7, 2.26511565930e-8, 3.60711542050e-10, 3.84939398830e-12, 2.82135219250e-14, 1.42515947790e-16, 4.87686622860e-19, 1.07955392700e-21, 1.39450270620e-24, 7.97951539270e-28};
constexpr double kTToMicrovoltsRange1[] = {0.0, 3.87481063640e1, 3.32922278800e-2, 2.06182434040e-4, -2.18822568460e-6, 1.09968809280e-8, -3.08157587720e-11, 4.54791352900e-14, -2.75129016730e-17};
constexpr double kTToMicrovoltsBounds[] = {0.0};
constexpr tThermocoupleRange kTToMicrovoltsRanges[] = {{15, kTToMicrovoltsRange0}, {9, kTToMicrovoltsRange1}};

constexpr double kTToCelsiusRange0[] = {0.0, 2.5949192e-2, -2.1316967e-7, 7.9018692e-10, 4.2527777e-13, 1.3304473e-16, 2.0241446e-20, 1.2668171e-24};
constexpr double kTToCelsiusRange1[] = {0.0, 2.592800e-2, -7.602961e-7, 4.637791e-11, -2.165394e-15, 6.048144e-20, -7.293422e-25};
constexpr double kTToCelsiusBounds[] = {0.0};
constexpr tThermocoupleRange kTToCelsiusRanges[] = {{8, kTToCelsiusRange0}, {7, kTToCelsiusRange1}};
// clang-format on

// Type K adds a0 exp(a1 (t - a2)^2) above 0 degrees Celsius.
constexpr double kKExponentialA0 = 1.185976e2;  // microvolts
constexpr double kKExponentialA1 = -1.183432e-4;
constexpr double kKExponentialA2 = 1.269686e2;  // degrees Celsius

inline double kExponentialTerm(double t) {
  const double d = t - kKExponentialA2;
  return kKExponentialA0 * std::exp(kKExponentialA1 * (d * d));
}

#define QW_SET(type, direction, exponential)                                                      \
  tThermocouplePolynomials {                                                                      \
    static_cast<std::uint8_t>(std::size(k##type##direction##Bounds)), k##type##direction##Bounds, \
        k##type##direction##Ranges, exponential                                                   \
  }

struct tThermocoupleSets {
  std::uint32_t type;
  tThermocouplePolynomials toCelsius;
  tThermocouplePolynomials toMicrovolts;
};

constexpr tThermocoupleSets kThermocouples[] = {
    {kThermocoupleB, QW_SET(B, ToCelsius, false), QW_SET(B, ToMicrovolts, false)},
    {kThermocoupleE, QW_SET(E, ToCelsius, false), QW_SET(E, ToMicrovolts, false)},
    {kThermocoupleJ, QW_SET(J, ToCelsius, false), QW_SET(J, ToMicrovolts, false)},
    {kThermocoupleK, QW_SET(K, ToCelsius, false), QW_SET(K, ToMicrovolts, true)},
    {kThermocoupleN, QW_SET(N, ToCelsius, false), QW_SET(N, ToMicrovolts, false)},
    {kThermocoupleR, QW_SET(R, ToCelsius, false), QW_SET(R, ToMicrovolts, false)},
    {kThermocoupleS, QW_SET(S, ToCelsius, false), QW_SET(S, ToMicrovolts, false)},
    {kThermocoupleT, QW_SET(T, ToCelsius, false), QW_SET(T, ToMicrovolts, false)},
};
#undef QW_SET

/// The first range whose upper boundary is at or above x; a NaN takes the last.
inline std::size_t rangeOf(const tThermocouplePolynomials& set, double x) {
  std::size_t i = 0;
  while (i < set.boundaryCount && !(set.boundaries[i] >= x)) ++i;
  return i;
}

}  // namespace

const tThermocouplePolynomials* findThermocouplePolynomials(std::uint32_t type, bool toMicrovolts) {
  for (const tThermocoupleSets& each : kThermocouples)
    if (each.type == type) return toMicrovolts ? &each.toMicrovolts : &each.toCelsius;
  return nullptr;
}

double evaluateThermocouple(const tThermocouplePolynomials& set, double x) {
  const std::size_t range = rangeOf(set, x);
  double y = nKernels::horner(set.ranges[range].coefficients, set.ranges[range].count, x);
  if (set.addsExponentialTerm && range > 0) y = y + kExponentialTerm(x);
  return y;
}

void evaluateThermocouple(const tThermocouplePolynomials& set, std::uint8_t* data, std::uint32_t stride,
                          std::uint64_t count) {
  nKernels::forEachBlock(data, stride, count, [&](double* block, std::size_t n) {
    // A block seldom crosses a boundary; when it does not, its one polynomial runs across all its values.
    const std::size_t range = rangeOf(set, block[0]);
    bool uniform = true;
    for (std::size_t j = 1; j < n; ++j) uniform &= rangeOf(set, block[j]) == range;
    if (!uniform) {
      for (std::size_t j = 0; j < n; ++j) block[j] = evaluateThermocouple(set, block[j]);
      return;
    }
    if (!(set.addsExponentialTerm && range > 0)) {
      nKernels::hornerBlock(block, n, set.ranges[range].coefficients, set.ranges[range].count);
      return;
    }
    double x[nKernels::kBlockSize];
    std::copy(block, block + n, x);
    nKernels::hornerBlock(block, n, set.ranges[range].coefficients, set.ranges[range].count);
    for (std::size_t j = 0; j < n; ++j) block[j] = block[j] + kExponentialTerm(x[j]);
  });
}

void tInputThermocoupleMultiRangePolynomialScaler::_convert(std::uint8_t* data, std::uint32_t dataStride,
                                                            std::uint64_t count, tStatus2& status) {
  const tThermocouplePolynomials* set =
      findThermocouplePolynomials(_type, _direction != kVoltageToTemperature);
  if (!set) return raise(status, kErrorInvalidArgument);
  evaluateThermocouple(*set, data, dataStride, count);
}

tScaleID tInputThermocoupleMultiRangePolynomialScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createThermocoupleScale(_type, _direction, input, status);
}

}  // namespace nQWKVRF100::nQWSMCU100
