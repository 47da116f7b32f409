#pragma once

// The loops that bound what a scaler can reach: one contiguous run of I16 samples to doubles through
// y = x m + b, the product rounded before b is added, written as plainly as possible. The same source is
// built twice: with the scalers' own flags, and with -O3 -march=native for this machine.

#include <cstddef>
#include <cstdint>

namespace nBench::nSameFlags {
void i16Linear(const std::int16_t* raw, double* data, std::size_t count, double m, double b);
}

namespace nBench::nNative {
void i16Linear(const std::int16_t* raw, double* data, std::size_t count, double m, double b);
}
