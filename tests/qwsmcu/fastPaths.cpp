/*
 * Compares the fast conversion loops with their plain counterparts, byte for byte, over many
 * layouts. Each check gives both versions the same input and the same filler, runs them, and
 * compares the whole buffers, so a different rounding and a write outside the samples both count
 * as failures. The generators have fixed seeds, which makes a failure repeatable. The plain
 * versions define the result, so a change to the arithmetic has to be made in both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "qwsmcu/core/kernels.h"
#include "qwsmcu/input/temperatureInputs.h"

namespace {

using namespace nQWKVRF100::nQWSMCU100;
using nQWMSRL100::tDataTypeI24;

// Covers the empty run, runs of a few samples, both sides of 256, and longer runs that end in a
// remainder.
constexpr std::uint64_t kCounts[] = {0, 1, 3, 7, 255, 256, 257, 1000, 1031};
// Offsets 1 and 5 take the doubles off their natural alignment.
constexpr std::uint32_t kOffsets[] = {0, 1, 5};
// 8 is packed, 13 misaligns successive doubles, and 24 and 128 leave gaps. None may be below 8, or
// neighbouring results would overlap.
constexpr std::uint32_t kDataStrides[] = {8, 13, 24, 128};

/// Raw bytes of finite samples of T, so that no NaN payload depends on the order of operands.
template <class T>
std::vector<std::uint8_t> rawSamples(std::size_t bytes, std::mt19937& random) {
  std::vector<std::uint8_t> raw(bytes);
  for (auto& byte : raw) byte = static_cast<std::uint8_t>(random());
  if constexpr (std::is_same_v<T, double>) {
    std::uniform_real_distribution<double> values(-1e6, 1e6);
    for (std::size_t at = 0; at + 8 <= bytes; at += 4) {
      const double v = values(random);
      std::memcpy(&raw[at], &v, 8);
    }
  }
  return raw;
}

template <class T, class Map>
void expectSameBits(const Map& map, const char* name) {
  // One generator serves all the layouts, so adding a count or a stride also changes the samples
  // of the cases after it.
  std::mt19937 random(7);
  constexpr std::uint32_t width = sizeof(T);
  // Packed samples, samples shifted by one more byte each time, and samples far apart.
  for (const std::uint32_t rawStride : {width, width + 1, 32u})
    for (const std::uint32_t offset : kOffsets)
      for (const std::uint32_t dataStride : kDataStrides)
        for (const std::uint64_t count : kCounts) {
          const std::uint32_t stride = rawStride;
          const auto raw = rawSamples<T>(offset + stride * count + 8, random);
          // The gaps and the 8 bytes at the end keep 0xCD in both buffers unless a loop writes
          // where it should not.
          std::vector<std::uint8_t> plain(offset + dataStride * count + 8, 0xCD), fast = plain;
          nKernels::readMappedPlain<T>(raw.data() + offset, stride, plain.data() + offset, dataStride, count,
                                       map);
          nKernels::readMapped<T>(raw.data() + offset, stride, fast.data() + offset, dataStride, count, map);
          // Comparing bytes is stricter than comparing doubles: 0.0 and -0.0 count as different,
          // and a NaN matches only the same NaN bits.
          ASSERT_EQ(plain, fast) << name << " raw stride " << stride << " offset " << offset
                                 << " data stride " << dataStride << " count " << count;
        }
}

template <class T>
void expectSameBitsForEveryMap(const char* name) {
  const double cubic[] = {0.25, -1.5e-3, 3e-7, -2e-11};
  expectSameBits<T>(nKernels::tIdentityMap{}, name);
  expectSameBits<T>(nKernels::tLinearMap{3.0517578125e-4, -10.0}, name);
  expectSameBits<T>(nKernels::tPolynomialMap{cubic, 4}, name);
  // A count of 0 is the polynomial without coefficients; the array is passed but must not matter.
  expectSameBits<T>(nKernels::tPolynomialMap{cubic, 0}, name);
  // Highest coefficients for which the first step of Horner's rule, 0.0 x + c, is not plainly c (a NaN
  // only with integer samples: which of two NaNs a product keeps depends on the order of its operands),
  // and polynomials of one, two and nine coefficients.
  const double last = std::is_same_v<T, double> ? -HUGE_VAL : std::nan("");
  for (const double top : {0.0, -0.0, HUGE_VAL, last}) {
    // The value stands at both ends, so it is the highest coefficient for a count of 1 as well as
    // of 3. With -0.0 and x = 3, the step 0.0 * 3 + -0.0 gives 0.0, so a loop that starts from the
    // coefficient itself gets the sign wrong.
    const double polynomial[] = {top, -2.0, top};
    expectSameBits<T>(nKernels::tPolynomialMap{polynomial, 1}, name);
    expectSameBits<T>(nKernels::tPolynomialMap{polynomial, 3}, name);
  }
  const double nine[] = {1.0, -0.5, 0.25, -0.125, 1e-3, -1e-4, 1e-5, -1e-6, 1e-7};
  for (const std::size_t count : {1u, 2u, 9u}) expectSameBits<T>(nKernels::tPolynomialMap{nine, count}, name);
}

TEST(FastPaths, ReadRawSamplesToTheSameBitsAsThePlainLoop) {
  expectSameBitsForEveryMap<std::uint8_t>("u8");
  expectSameBitsForEveryMap<std::int8_t>("i8");
  expectSameBitsForEveryMap<std::uint16_t>("u16");
  expectSameBitsForEveryMap<std::int16_t>("i16");
  expectSameBitsForEveryMap<std::uint32_t>("u32");
  expectSameBitsForEveryMap<std::int32_t>("i32");
  expectSameBitsForEveryMap<double>("f64");
  expectSameBitsForEveryMap<tDataTypeI24>("i24");
}

/// Doubles in place, with values that include infinities, NaN and signed zeros.
std::vector<std::uint8_t> doubles(std::uint32_t offset, std::uint32_t stride, std::uint64_t count, double low,
                                  double high, std::mt19937& random) {
  std::vector<std::uint8_t> data(offset + stride * count + 8, 0xCD);
  std::uniform_real_distribution<double> values(low, high);
  const double specials[] = {0.0, -0.0, INFINITY, -INFINITY, NAN};
  for (std::uint64_t k = 0; k < count; ++k) {
    // Puts a special value at k = 5, 102, 199, 296 and 393, in the order of the list, and then
    // starts again. Runs of 3 or fewer hold none, and all five need a count of at least 394.
    const double v = k % 97 == 5 ? specials[(k / 97) % 5] : values(random);
    std::memcpy(&data[offset + k * stride], &v, 8);
  }
  return data;
}

TEST(FastPaths, MapDoublesInPlaceToTheSameBitsAsThePlainLoop) {
  std::mt19937 random(11);
  const double cubic[] = {1.0, 0.5, -0.25, 0.125};
  for (const std::uint32_t offset : kOffsets)
    for (const std::uint32_t stride : kDataStrides)
      for (const std::uint64_t count : kCounts) {
        const auto data = doubles(offset, stride, count, -1e3, 1e3, random);
        auto plain = data, fast = data;
        nKernels::mapInPlacePlain(plain.data() + offset, stride, count, nKernels::tLinearMap{-2.5, 0.1});
        nKernels::mapInPlace(fast.data() + offset, stride, count, nKernels::tLinearMap{-2.5, 0.1});
        ASSERT_EQ(plain, fast) << "linear, stride " << stride << " count " << count;
        // Both buffers were overwritten in place, so they are reset before the next map.
        plain = data, fast = data;
        nKernels::mapInPlacePlain(plain.data() + offset, stride, count, nKernels::tPolynomialMap{cubic, 4});
        nKernels::mapInPlace(fast.data() + offset, stride, count, nKernels::tPolynomialMap{cubic, 4});
        ASSERT_EQ(plain, fast) << "cubic, stride " << stride << " count " << count;
      }
}

TEST(FastPaths, EvaluateThermocouplesToTheSameBitsAsThePlainForm) {
  std::mt19937 random(13);
  for (const std::uint32_t type : {kThermocoupleB, kThermocoupleE, kThermocoupleJ, kThermocoupleK,
                                   kThermocoupleN, kThermocoupleR, kThermocoupleS, kThermocoupleT})
    for (const bool toMicrovolts : {false, true}) {
      const tThermocouplePolynomials* set = findThermocouplePolynomials(type, toMicrovolts);
      // Stops before the set is dereferenced below; each of the eight types needs polynomials in
      // both directions.
      ASSERT_NE(set, nullptr);
      // Narrow runs stay in one range, so that the polynomial runs across the block; wide ones cross.
      for (const auto& [low, high] : {std::pair{1.0, 2.0}, std::pair{-2e4, 6e4}})
        for (const std::uint32_t stride : kDataStrides)
          for (const std::uint64_t count : kCounts) {
            // The data starts at byte 1, so the first double is misaligned whatever the stride.
            const auto data = doubles(1, stride, count, low, high, random);
            auto plain = data, fast = data;
            for (std::uint64_t k = 0; k < count; ++k) {
              double x;
              std::memcpy(&x, &plain[1 + k * stride], 8);
              // The form for a single value is the reference. The overload below takes the whole
              // run and must give the same bits.
              x = evaluateThermocouple(*set, x);
              std::memcpy(&plain[1 + k * stride], &x, 8);
            }
            evaluateThermocouple(*set, fast.data() + 1, stride, count);
            ASSERT_EQ(plain, fast) << type << " count " << count << " stride " << stride;
          }
    }
}

}  // namespace
