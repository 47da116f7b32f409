#pragma once

// The loops that bound what a scaler can reach, written as plainly as possible over one contiguous run
// of I16 samples to doubles: the linear map y = x m + b (the product rounded before b is added), and a
// cubic by Horner's rule from its highest coefficient, as a user writes it. The same source is built
// three times: with the scalers' own flags; with -O3 -march=native for this machine, where the compiler
// may fuse each multiply with its add, as it does in a user's build with those flags; and with the same
// native flags but no fusing, which gives the bits that the scalers' rule gives.

#include <cstddef>
#include <cstdint>

namespace nBench::nSameFlags {
void i16Linear(const std::int16_t* raw, double* data, std::size_t count, double m, double b);
}

namespace nBench::nNative {
void i16Linear(const std::int16_t* raw, double* data, std::size_t count, double m, double b);
/// `c` holds the four coefficients in ascending powers.
void i16Cubic(const std::int16_t* raw, double* data, std::size_t count, const double* c);
}  // namespace nBench::nNative

namespace nBench::nNativeUnfused {
void i16Linear(const std::int16_t* raw, double* data, std::size_t count, double m, double b);
void i16Cubic(const std::int16_t* raw, double* data, std::size_t count, const double* c);
}  // namespace nBench::nNativeUnfused
