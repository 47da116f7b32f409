/*
 * Turns a calibration map into a list of attribute and text pairs that a test can compare with a
 * single equality. entriesOf walks the map in its own order and tries the value types one after
 * another; the first that fits supplies a type prefix and the value, with doubles written by
 * shortest. The prefix keeps an int32 5 distinct from a double 5, and a value of no listed type is
 * written as "other".
 */
#pragma once

// A calibration data map written out entry by entry, each value with its type, for comparing what a
// device was sent.

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "qwavl/tValue.h"
#include "qwcal/tCalibrationContext.h"

namespace nTest {

using tEntries = std::vector<std::pair<std::int32_t, std::string>>;

inline std::string shortest(double value) {
  // The shortest form that reads back as the same double takes at most 24 characters, so the
  // buffer can't run out. Whole numbers lose their point: 2.0 becomes "2", 2.5 stays "2.5".
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

inline tEntries entriesOf(const nQWCAL100::tCalibrationContext& map) {
  tEntries entries;
  for (const auto& [attribute, value] : map.entries()) {
    // The code is set back to 0 before each further try, so that the outcome of one cast doesn't
    // carry into the next.
    std::int32_t code = 0;
    std::string text = "other";
    if (auto* i32 = nQWAVL100::castToValue<std::int32_t>(value.get(), code))
      text = "i32 " + std::to_string(i32->getValue());
    else if (code = 0; auto* f64 = nQWAVL100::castToValue<double>(value.get(), code))
      text = "f64 " + shortest(f64->getValue());
    else if (code = 0; auto* u32 = nQWAVL100::castToValue<std::uint32_t>(value.get(), code))
      text = "u32 " + std::to_string(u32->getValue());
    else if (code = 0;
             auto* name = nQWAVL100::castToValue<nQWKVRS100::tCaseInsensitiveWString>(value.get(), code))
      text = "text " + std::string(name->getValue().view().begin(), name->getValue().view().end());
    else if (code = 0; auto* list = nQWAVL100::castToValue<std::vector<double>>(value.get(), code)) {
      text = "f64s";
      // A list of 1.0 and 2.5 becomes "f64s 1 2.5"; an empty list stays "f64s".
      for (double each : list->getValue()) text += " " + shortest(each);
    }
    entries.emplace_back(attribute, text);
  }
  return entries;
}

}  // namespace nTest
