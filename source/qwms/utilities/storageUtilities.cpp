#include "qwms/utilities/storageUtilities.h"

#include <cstring>
#include <unordered_set>

namespace nQWMS100 {

namespace {

constexpr bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

std::size_t trailingDigitsStart(const tCaseInsensitiveWString& text) {
  std::size_t start = text.size();
  while (start > 0 && isDigit(text[start - 1])) --start;
  return start;
}

/// Increments a string of decimal digits with carry; all nines (or none) become a one in front of zeros.
void incrementDigits(std::u16string& digits) {
  for (std::size_t position = digits.size(); position-- > 0;) {
    if (digits[position] != u'9') {
      ++digits[position];
      return;
    }
    digits[position] = u'0';
  }
  digits.insert(digits.begin(), u'1');
}

}  // namespace

void splitTrailingNumber(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& base,
                         tCaseInsensitiveWString& digits, tStatus2&) {
  const std::size_t start = trailingDigitsStart(text);
  base = text.substr(0, start);
  digits = text.substr(start);
}

void incrementTrailingNumber(tCaseInsensitiveWString& text, tStatus2&) {
  const std::size_t start = trailingDigitsStart(text);
  std::u16string digits(text.view().substr(start));
  incrementDigits(digits);
  text = tCaseInsensitiveWString(text.view().substr(0, start)) + digits;
}

void makeNameUnique(const std::vector<tCaseInsensitiveWString>& used, tCaseInsensitiveWString& name,
                    tStatus2& status) {
  const std::unordered_set<tCaseInsensitiveWString> taken(used.begin(), used.end());
  if (!taken.count(name)) return;
  tCaseInsensitiveWString base, digits;
  splitTrailingNumber(name, base, digits, status);
  std::u16string number = digits.str();
  do {
    incrementDigits(number);
    name = base + number;
  } while (taken.count(name));
}

}  // namespace nQWMS100
