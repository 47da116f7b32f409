/*
 * Runs the Python script on a log through a pipe, collects its whole output and only then splits
 * it into values by channel. A nonzero exit throws before anything is parsed.
 */
#include "support/readLog.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace nTest {

std::map<std::string, std::vector<double>> readLogValues(const std::filesystem::path& log) {
  const std::string command = std::string(QW_PYTHON) + " " + QW_READ_LOG + " '" + log.string() + "' --values";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string printed;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, got);
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  std::map<std::string, std::vector<double>> channels;
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    std::istringstream numbers(line.substr(tab + 1));
    // The lookup creates the entry, so a channel without numbers gets an empty vector; "g/c", a
    // tab and "1 2.5" give {1, 2.5}.
    std::vector<double>& values = channels[line.substr(0, tab)];
    for (double value; numbers >> value;) values.push_back(value);
  }
  return channels;
}

}  // namespace nTest
