#pragma once

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput and writeSeeds(); the harness
// gives the process a fresh $QWKVRF_HOME, and with QW_FUZZ_SEEDS naming a folder it writes the target's
// seeds there (files that the library itself produced) instead of fuzzing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nFuzz {

using tBytes = std::vector<std::uint8_t>;

/// The process's own $QWKVRF_HOME, empty at the start and removed at exit.
const std::filesystem::path& home();

/// Keeps `bytes` as the seed `name` of the running target.
void seed(std::string_view name, std::span<const std::uint8_t> bytes);
void seed(std::string_view name, std::string_view text);

std::string textOf(const std::uint8_t* data, std::size_t size);
void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
tBytes readFile(const std::filesystem::path& path);

/// Reports a broken property of the reader under test and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* what, const char* file, int line);

}  // namespace nFuzz

/// Writes the target's seeds through the library's own writers.
void writeSeeds();

#define QW_FUZZ_EXPECT(condition)                                    \
  do {                                                               \
    if (!(condition)) ::nFuzz::fail(#condition, __FILE__, __LINE__); \
  } while (false)
