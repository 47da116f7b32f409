#pragma once

// Log files read back as their users read them, with examples/readLog.py in the system's Python.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace nTest {

/// What examples/readLog.py prints of each channel's values with --values, by "<group>/<channel>".
/// Throws std::runtime_error when the script cannot be run or fails.
std::map<std::string, std::vector<double>> readLogValues(const std::filesystem::path& log);

}  // namespace nTest
