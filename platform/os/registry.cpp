/*
 * Looks up one typed value in a text file of [key] sections and name=type:data lines.
 * readRegistryValue loads the whole file, brings the wanted key and each section header to one
 * form with normalKey, and gives the text after the equals sign to parseValue. The first line that
 * both matches and parses wins; a matching line that does not parse is passed over as if it were
 * absent.
 */
#include "os/registry.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "os/files.h"
#include "os/paths.h"
#include "os/text.h"

namespace {

std::string_view trim(std::string_view text) {
  const char* blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// A key path in the form in which keys are compared.
std::string normalKey(std::string_view key) {
  std::string folded = nOS::foldCase(trim(key));
  for (char& c : folded)
    if (c == '/') c = '\\';
  // Slashes are already turned and letters folded here, so "HKLM/Software/App/" loses its root and
  // then its last separator, leaving "software\app".
  for (std::string_view root : {"hkey_local_machine\\", "hklm\\"})
    if (folded.starts_with(root)) folded.erase(0, root.size());
  while (!folded.empty() && folded.back() == '\\') folded.pop_back();
  while (!folded.empty() && folded.front() == '\\') folded.erase(0, 1);
  return folded;
}

std::string expand(std::string_view text) {
  struct {
    std::string_view name;
    std::string value;
  } const variables[] = {{"${QWKVRF_HOME}", nOS::homeFolder().string()},
                         {"${QWKVRF_DATA}", nOS::dataFolder().string()}};
  std::string result(text);
  for (const auto& [name, value] : variables)
    for (std::size_t at; (at = result.find(name)) != std::string::npos;)
      result.replace(at, name.size(), value);
  return result;
}

// The first colon ends the type, so the data may hold colons of its own. An unknown type or
// malformed data gives nullopt.
std::optional<nOS::tRegistryValue> parseValue(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string type = nOS::foldCase(trim(text.substr(0, colon)));
  std::string_view data = trim(text.substr(colon + 1));
  nOS::tRegistryValue value;
  if (type == "string") {
    // Blanks around the data are trimmed before this, so quotes are the way to keep blanks at
    // either end of a string.
    if (data.size() >= 2 && data.front() == '"' && data.back() == '"') data = data.substr(1, data.size() - 2);
    value.type = nOS::tRegistryType::string;
    value.text = nOS::decode(expand(data), nOS::kCodePageUtf8).value_or(u"");
    // One unit more than the text has room for the terminator that c_str() supplies: "ab" is
    // stored as 6 bytes.
    value.bytes.resize((value.text.size() + 1) * 2);
    std::memcpy(value.bytes.data(), value.text.c_str(), value.bytes.size());
  } else if (type == "dword") {
    int base = 10;
    // from_chars does not take a "0x" prefix itself, so it is cut off and the base switched:
    // "0x10" gives 16, "10" gives 10.
    if (data.starts_with("0x") || data.starts_with("0X")) data.remove_prefix(2), base = 16;
    auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), value.dword, base);
    // The number must use up all the data and fit 32 bits; "12abc" and "4294967296" are both
    // refused.
    if (error != std::errc() || end != data.data() + data.size()) return std::nullopt;
    value.type = nOS::tRegistryType::dword;
    value.bytes.resize(4);
    std::memcpy(value.bytes.data(), &value.dword, 4);
  } else if (type == "bytes") {
    value.type = nOS::tRegistryType::other;
    for (std::size_t at = 0; at < data.size();) {
      if (data[at] == ' ' || data[at] == ',') {
        ++at;
        continue;
      }
      // At most two hex digits make a byte, with or without separators between them: "0A,ff 1"
      // gives 0x0A, 0xFF and 0x01, and "0aff" gives 0x0A and 0xFF.
      std::uint8_t byte = 0;
      auto [end, error] =
          std::from_chars(data.data() + at, data.data() + std::min(at + 2, data.size()), byte, 16);
      if (error != std::errc()) return std::nullopt;
      value.bytes.push_back(byte);
      at = end - data.data();
    }
  } else {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::filesystem::path nOS::registryFile() {
  std::filesystem::path own = homeFolder() / "registry";
  std::error_code error;
  return std::filesystem::exists(own, error) ? own : dataFolder() / "registry";
}

nOS::tRegistryRead nOS::readRegistryValue(std::string_view key, std::string_view name,
                                          tRegistryValue& value) {
  std::optional<std::string> content = readFile(registryFile().string(), true);
  // A file that cannot be read looks the same to the caller as a missing key; `value` is written
  // only when the result is `found`.
  if (!content) return tRegistryRead::noKey;
  std::string wantedKey = normalKey(key), wantedName = foldCase(trim(name));
  bool keySeen = false, inKey = false;
  std::string_view rest = *content;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    // Without a newline `end` is npos and substr takes all that is left, so the last line needs no
    // line end.
    std::string_view line = trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      // A key may have several sections; keySeen stays set after leaving one, which later tells
      // noValue from noKey.
      inKey = normalKey(line.substr(1, line.size() - 2)) == wantedKey;
      keySeen = keySeen || inKey;
      continue;
    }
    std::size_t equals = line.find('=');
    if (!inKey || equals == std::string_view::npos || foldCase(trim(line.substr(0, equals))) != wantedName)
      continue;
    if (std::optional<tRegistryValue> parsed = parseValue(line.substr(equals + 1))) {
      value = std::move(*parsed);
      return tRegistryRead::found;
    }
  }
  return keySeen ? tRegistryRead::noValue : tRegistryRead::noKey;
}
