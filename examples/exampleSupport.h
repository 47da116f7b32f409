#pragma once

// What the example clients share: their options, the report of a failed status, the simulated device
// they measure on, and the table of what they measured. Each example is a program of its own that
// includes this header.

#include <errno.h>  // program_invocation_short_name

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "qwdpai/configurationSessions.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmsai/namedValues.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/products.h"

namespace example {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

using nQWSIMDEV100::kSimulated;
using nQWSIMDEV100::kSimulatedMultifunctionDevice;

/// ASCII only.
inline std::u16string widen(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) out += unit < 0x80 ? static_cast<char>(unit) : '?';
  return out;
}

/// Prints the report of a failed status, in the words of a console, and ends the program.
inline void exitOnError(const tStatus2& status) {
  if (status.isNotFatal()) return;
  std::u16string report;
  nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(status, nullptr, report);
  // What the program printed comes first, also where both streams go to one file or pipe.
  std::fflush(stdout);
  std::fprintf(stderr, "%s failed:\n%s\n", program_invocation_short_name, narrow(report).c_str());
  std::exit(1);
}

/// One "--name value" option: a number, a whole number or a text, and the values it takes: from `least`
/// (above it, when `aboveLeast`) to `most`; a text not empty when `nonEmpty`, of ASCII only when `ascii`.
struct tOption {
  std::string_view name;
  double* number = nullptr;
  std::uint64_t* count = nullptr;
  std::string* text = nullptr;
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
  bool aboveLeast = false;
  bool nonEmpty = false;
  bool ascii = false;
};

/// Says on the error stream which argument was refused and why; false, for the caller to end with 2.
inline bool refuseArgument(std::string_view argument, const std::string& why) {
  std::fprintf(stderr, "%s: %.*s %s (see --help)\n", program_invocation_short_name,
               static_cast<int>(argument.size()), argument.data(), why.c_str());
  return false;
}

inline std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

/// What the option takes, in words: "a whole number from 1 to 32", "a number above 0".
inline std::string takes(const tOption& option) {
  std::string what = option.text    ? (option.ascii ? "an ASCII text" : "a text")
                     : option.count ? "a whole number"
                                    : "a number";
  if (option.text) return option.nonEmpty ? what + " that is not empty" : what;
  const bool bounded = option.most < std::numeric_limits<double>::infinity();
  if (option.aboveLeast)
    what += " above " + numberText(option.least);
  else if (option.least > -std::numeric_limits<double>::infinity())
    what += (bounded ? " from " : " of at least ") + numberText(option.least);
  if (bounded)
    what +=
        (option.aboveLeast || option.least == -std::numeric_limits<double>::infinity() ? " up to " : " to ") +
        numberText(option.most);
  return what;
}

/// Takes "--name value" pairs into the options; --help prints the usage and ends the program with 0. An
/// unknown option, or a value that is missing, not of its kind or outside its range, is named on the
/// error stream with what it should be, and the answer is false.
inline bool parseOptions(int argc, char** argv, std::initializer_list<tOption> options, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::puts(usage);
      std::exit(0);
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    const tOption* option =
        std::find_if(options.begin(), options.end(), [&](const tOption& each) { return each.name == name; });
    if (option == options.end()) return refuseArgument(name, "is not an option of this program");
    if (i + 1 == argc) return refuseArgument(name, "needs a value: " + takes(*option));
    const char* value = argv[++i];
    const std::string refused = "takes " + takes(*option) + ", not \"" + value + "\"";
    if (option->text) {
      *option->text = value;
      if ((option->nonEmpty && option->text->empty()) ||
          (option->ascii &&
           std::any_of(option->text->begin(), option->text->end(), [](char c) { return c & 0x80; })))
        return refuseArgument(name, refused);
      continue;
    }
    char* end = nullptr;
    double parsed = 0;
    if (option->number) parsed = *option->number = std::strtod(value, &end);
    if (option->count) {
      if (*value == '-') return refuseArgument(name, refused);
      *option->count = std::strtoull(value, &end, 10);
      parsed = static_cast<double>(*option->count);
    }
    if (end == value || *end || !(option->aboveLeast ? parsed > option->least : parsed >= option->least) ||
        !(parsed <= option->most))
      return refuseArgument(name, refused);
  }
  return true;
}

/// The names of `count` simulated devices of the product class in the local store, added as far as there
/// are fewer.
inline std::vector<tCaseInsensitiveWString> findOrAddSimulatedDevices(const tSSGUID& product,
                                                                      std::size_t count, tStatus2& status) {
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  exitOnError(status);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  std::vector<tSSGUID> configured, found;
  devices.getConfiguredDevices(configured, status);
  for (const tSSGUID& each : configured)
    if (found.size() < count && configuration->getObjectClass(each, status) == product) found.push_back(each);
  if (found.size() < count) {
    while (found.size() < count)
      found.push_back(devices.createInstanceOfProduct(product, kSimulated, status));
    configuration->saveConfiguration(status);
  }
  std::vector<tCaseInsensitiveWString> names(found.size());
  for (std::size_t index = 0; index < found.size(); ++index)
    devices.getDeviceIdentifier(found[index], names[index], status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  exitOnError(status);
  return names;
}

/// The name of a simulated multifunction device of the local store, added when there is none.
inline tCaseInsensitiveWString findOrAddSimulatedDevice(tStatus2& status) {
  return findOrAddSimulatedDevices(kSimulatedMultifunctionDevice, 1, status).front();
}

/// The physical channels `first` to `first` + count - 1 of a kind ("ai", "ao") of the device, as one
/// channel string: "Dev1/ai0:3".
inline tCaseInsensitiveWString channelRange(const tCaseInsensitiveWString& device, std::string_view kind,
                                            std::uint64_t count) {
  return tCaseInsensitiveWString(device.str() + u"/" + widen(kind) + u"0:" +
                                 widen(std::to_string(count - 1)));
}

/// Count, minimum, maximum and RMS of one channel's samples.
struct tStatistics {
  std::uint64_t count = 0;
  double minimum = std::numeric_limits<double>::infinity();
  double maximum = -std::numeric_limits<double>::infinity();
  double sumOfSquares = 0.0;

  void add(double value) {
    ++count;
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
    sumOfSquares += value * value;
  }
  double rms() const { return count ? std::sqrt(sumOfSquares / static_cast<double>(count)) : 0.0; }
};

/// One line per channel: its name, count, minimum, maximum and RMS in volts.
template <class Names>
void printStatistics(const Names& names, const std::vector<tStatistics>& statistics) {
  std::printf("%-12s %8s %10s %10s %10s\n", "channel", "samples", "min (V)", "max (V)", "RMS (V)");
  auto each = statistics.begin();
  for (const tCaseInsensitiveWString& name : names) {
    if (each == statistics.end()) break;
    std::printf("%-12s %8llu %10.4f %10.4f %10.4f\n", narrow(name.str()).c_str(),
                static_cast<unsigned long long>(each->count), each->minimum, each->maximum, each->rms());
    ++each;
  }
}

}  // namespace example
