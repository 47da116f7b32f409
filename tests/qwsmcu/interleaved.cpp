// The one pass over interleaved frames gives the bits of scaling each channel on its own, and the
// scaling strategy takes it without changing what it delivers.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwsmcu/core/kernels.h"
#include "qwsmcu/core/tScaler.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace {

using namespace nQWKVRF100::nQWSMCU100;
using nKernels::tInterleavedChannel;
using nQWMSRL100::tDataTypeI24;

constexpr double kCubic[] = {0.25, -1.5e-3, 3e-7, -2e-11};

/// The map of channel c: identity, linear and cubic by turns, or linear throughout (which four channels
/// side by side take straight into their doubles).
tInterleavedChannel::tKind kindOf(std::uint32_t c, bool allLinear) {
  return allLinear ? tInterleavedChannel::tKind::kLinear : static_cast<tInterleavedChannel::tKind>(c % 3);
}

template <class T>
void expectOnePassBits(const char* name, const nKernels::tPolynomialMap& polynomial, bool allLinearToo) {
  std::mt19937 random(11);
  constexpr std::uint32_t width = sizeof(T);
  const bool allLinearOrNot[] = {false, true};
  for (const bool allLinear : std::span(allLinearOrNot, allLinearToo ? 2 : 1))
    for (const std::uint32_t channels : {1u, 2u, 3u, 5u, 16u, 17u})
      for (const std::uint32_t padding : {0u, 1u, 3u})
        for (const std::uint64_t count : {0ull, 1ull, 7ull, 255ull, 256ull, 257ull, 1031ull}) {
          const std::uint32_t frame = channels * width + padding;
          std::vector<std::uint8_t> raw(frame * count + 8);
          for (auto& byte : raw) byte = static_cast<std::uint8_t>(random());
          if constexpr (std::is_same_v<T, double>) {
            // Finite doubles, so that no NaN payload depends on the order of operands.
            std::uniform_real_distribution<double> values(-1e6, 1e6);
            for (std::size_t at = 0; at + 8 <= raw.size(); at += 4) {
              const double v = values(random);
              std::memcpy(&raw[at], &v, 8);
            }
          }
          std::vector<std::uint8_t> onePass(channels * count * 8 + 8, 0xCD), fast = onePass, plain = onePass;
          std::vector<tInterleavedChannel> pass(channels);
          for (std::uint32_t c = 0; c < channels; ++c) {
            const std::uint8_t* from = raw.data() + c * width;
            const std::size_t to = c * count * 8;
            pass[c] = {.raw = from,
                       .rawStride = frame,
                       .data = onePass.data() + to,
                       .gather = &nKernels::gatherStrided<T>,
                       .gathersIntegers = nKernels::kGathersIntegers<T>,
                       .rawWidth = width,
                       .kind = kindOf(c, allLinear),
                       .linear = {3.0517578125e-4, -10.0},
                       .polynomial = polynomial};
            if constexpr (nKernels::kGathersIntegers<T>) {
              pass[c].gatherFour = &nKernels::gatherFourStrided<T>;
              pass[c].gatherFourLinear = &nKernels::gatherFourLinearStrided<T>;
            }
            const auto each = [&](const auto& map) {
              nKernels::readMapped<T>(from, frame, fast.data() + to, 8, count, map);
              nKernels::readMappedPlain<T>(from, frame, plain.data() + to, 8, count, map);
            };
            switch (kindOf(c, allLinear)) {
              case tInterleavedChannel::tKind::kIdentity:
                each(nKernels::tIdentityMap{});
                break;
              case tInterleavedChannel::tKind::kLinear:
                each(pass[c].linear);
                break;
              case tInterleavedChannel::tKind::kPolynomial:
                each(pass[c].polynomial);
                break;
            }
          }
          nKernels::readInterleaved(pass.data(), pass.size(), count);
          ASSERT_EQ(onePass, fast) << name << ": " << channels << " channels, frame " << frame << ", "
                                   << count << ", " << polynomial.count << " coefficients";
          ASSERT_EQ(onePass, plain) << name << ": " << channels << " channels, frame " << frame << ", "
                                    << count << ", " << polynomial.count << " coefficients";
        }
}

/// The polynomials of the one pass: the cubic (with the channels that are all linear once), one of one and
/// of nine coefficients, and constants for which the first step of Horner's rule is more than the
/// coefficient (a NaN only with integer samples, for which of two NaNs a product keeps depends on the
/// order of its operands).
template <class T>
void expectOnePassBitsForEveryPolynomial(const char* name) {
  expectOnePassBits<T>(name, {kCubic, 4}, true);
  static const double nine[] = {1.0, -0.5, 0.25, -0.125, 1e-3, -1e-4, 1e-5, -1e-6, 1e-7};
  for (const std::size_t count : {1u, 9u}) expectOnePassBits<T>(name, {nine, count}, false);
  const double last = std::is_same_v<T, double> ? -HUGE_VAL : std::nan("");
  for (const double top : {0.0, -0.0, last}) {
    const double constant[] = {top};
    expectOnePassBits<T>(name, {constant, 1}, false);
  }
}

TEST(OnePass, ScalesInterleavedChannelsToTheBitsOfOneChannelAtATime) {
  expectOnePassBitsForEveryPolynomial<std::uint8_t>("u8");
  expectOnePassBitsForEveryPolynomial<std::int8_t>("i8");
  expectOnePassBitsForEveryPolynomial<std::uint16_t>("u16");
  expectOnePassBitsForEveryPolynomial<std::int16_t>("i16");
  expectOnePassBitsForEveryPolynomial<std::uint32_t>("u32");
  expectOnePassBitsForEveryPolynomial<std::int32_t>("i32");
  expectOnePassBitsForEveryPolynomial<double>("f64");
  expectOnePassBitsForEveryPolynomial<tDataTypeI24>("i24");
}

TEST(OnePass, TheStrategyDeliversWhatEachChainDeliversOnItsOwn) {
  using namespace nQWMSRL100;
  constexpr std::uint32_t kFrame = 2 * 3 + 4;  // three I16 channels and one I32 channel
  constexpr std::uint64_t kSamples = 613;
  std::mt19937 random(5);
  std::vector<std::uint8_t> raw(kFrame * kSamples);
  for (auto& byte : raw) byte = static_cast<std::uint8_t>(random());
  tStatus2 status;
  // Leaves of both kinds, a stage over a leaf (no leaf itself), and more channels than one pass takes.
  const auto chain = [&](std::uint32_t c) -> iScaler* {
    switch (c % 4) {
      case 0:
        return tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, 0, 0, 1e-3, 2.0,
                                                                     status);
      case 1:
        return tScalerFactory::createInputFormatChangingPolynomialScaler(
            kDataTypeI16, 0, 2, 0, {std::begin(kCubic), std::end(kCubic)}, status);
      case 2:
        return tScalerFactory::createInputLinearScaler(
            0.5, -1.0, tScalerFactory::createInputFormatChangingScaler(kDataTypeI16, 0, 4, 0, status),
            status);
      default:
        return tScalerFactory::createInputFormatChangingScaler(kDataTypeI32, 0, 6, 0, status);
    }
  };
  std::vector<tScaler> scalers;
  std::vector<std::uint32_t> ids;
  for (std::uint32_t c = 0; c < 70; ++c) {
    scalers.emplace_back(chain(c), status);
    ids.push_back(c);
  }
  ASSERT_EQ(status.code, 0);

  std::vector<double> delivered(ids.size() * kSamples), expected(delivered.size());
  tNoninterleavedInputScalingStrategy<double> strategy(kFormatF64);
  strategy.setChannelIDVtr(ids, status);
  strategy.setScalerVtr(scalers, status);
  strategy.setDestination(delivered.data());
  std::vector<std::uint8_t*> blocks{raw.data()};
  std::vector<std::uint32_t> strides{kFrame};
  strategy.scale(kSamples, 0, kSamples, blocks, strides, status);
  ASSERT_EQ(status.code, 0);
  for (std::uint32_t c = 0; c < ids.size(); ++c)
    scalers[c]->scale(expected.data() + c * kSamples, 8, blocks.data(), strides.data(), 0, kSamples,
                      kFormatF64, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(0, std::memcmp(delivered.data(), expected.data(), delivered.size() * sizeof(double)));
}

}  // namespace
