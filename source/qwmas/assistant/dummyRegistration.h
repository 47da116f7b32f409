#pragma once

/// The exported functions that put the simulated expert's global channels "dummych1", "dummych2", ... on
/// the device "dummyDevice" into the configuration store of this machine, with an expert path for each in
/// the test expert-configuration storage, and take them out again. They keep a count of the channels this
/// process registered; calls are serialised. Each returns its status code (0 on success); a call that fails
/// leaves the store, the count and the expert paths as they were.

#include <cstdint>

extern "C" {
/// Adds the channels from the current count + 1 up to `wanted`; nothing when that many are registered.
std::int32_t registerDummyExpertWithMAS(std::uint8_t wanted);
/// Removes every channel this process registered, the highest number first.
std::int32_t unregisterDummyExpertWithMAS();
}
