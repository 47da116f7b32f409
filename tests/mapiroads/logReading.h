#pragma once

// Log files read back as their users read them, with examples/readLog.py in the system's Python.

#include <map>
#include <string>
#include <vector>

namespace mapiroads {

/// What examples/readLog.py prints of the log file with --values: each channel's values by "group/channel".
std::map<std::string, std::vector<double>> rebuiltValues(const std::string& log);

}  // namespace mapiroads
