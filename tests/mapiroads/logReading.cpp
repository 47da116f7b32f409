#include "logReading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace mapiroads {

std::map<std::string, std::vector<double>> rebuiltValues(const std::string& log) {
  const std::string command = std::string(QW_PYTHON) + " " + QW_READ_LOG + " '" + log + "' --values";
  std::map<std::string, std::vector<double>> channels;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return channels;
  std::string printed;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, got);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    std::istringstream numbers(line.substr(tab + 1));
    std::vector<double>& values = channels[line.substr(0, tab)];
    for (double value; numbers >> value;) values.push_back(value);
  }
  return channels;
}

}  // namespace mapiroads
