/*
 * Keeps a simulated device's calibration record as lines of text and hands out the lock file that
 * goes with it. Writing turns the record into lines of a name followed by words split by spaces,
 * and reading matches those names again. Both directions walk the same three tables of member
 * pointers, so a field added to a table is written and read alike. The lines for 12374 and 6241
 * are outside the tables and have code of their own in both directions.
 */
#include "simdevice/calibration/keptCalibration.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "os/files.h"
#include "os/paths.h"
#include "os/text.h"

namespace nQWSIMDEV100 {

namespace {

std::filesystem::path folderOfKept() { return nOS::homeFolder() / "simulated" / "calibration"; }

/// The device's file of that extension, named after its GUID.
std::filesystem::path fileOf(const tSSGUID& g, const char* extension = "txt") {
  // The GUID text takes 36 characters, so with the dot and the final null 10 are left for an
  // extension; a longer one would be cut short by snprintf.
  char name[48];
  std::snprintf(name, sizeof name, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X.%s", g.data1, g.data2,
                g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
                g.data4[7], extension);
  return folderOfKept() / name;
}

/// Numbers as text, whatever the locale; a double keeps every bit.
template <class T>
std::string textOf(T value) {
  char text[40];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// True when the whole text is one number: "12" reads, while "12x", "+12" and an empty text give
// false.
template <class T>
bool read(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// Undoes hexOf. An odd length or a pair such as "0x" or "g1" gives false, possibly with some bytes
// already in the result; empty text gives empty bytes and true.
bool bytesOf(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (error != std::errc() || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

/// The words of a line, split at spaces.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    // A space at the front gives no word, so two spaces in a row split like one. The words are
    // views into the line and last as long as its text does.
    if (space) words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

bool readTime(std::string_view seconds, std::string_view fraction, tSSTimeAbsolute& time) {
  tSSTimeAbsolute read{};
  // Both halves must read before the caller's time is touched. The qualified name is needed
  // because the local variable hides the function.
  if (!nQWSIMDEV100::read(seconds, read.seconds) || !nQWSIMDEV100::read(fraction, read.fraction))
    return false;
  time = read;
  return true;
}

/// The lines of one calibration's date and temperature, and the values that have a number each.
struct tDated {
  const char* name;
  tSSTimeAbsolute tCalibrationRecord::*time;
  double tCalibrationRecord::*temperature;
};
constexpr tDated kDated[] = {
    {"external", &tCalibrationRecord::externalTime, &tCalibrationRecord::externalTemperature},
    {"previousExternal", &tCalibrationRecord::previousExternalTime,
     &tCalibrationRecord::previousExternalTemperature},
    {"self", &tCalibrationRecord::selfTime, &tCalibrationRecord::selfTemperature},
};
struct tNumbered {
  const char* name;
  std::uint32_t tCalibrationRecord::*value;
};
constexpr tNumbered kNumbered[] = {
    {"6248", &tCalibrationRecord::number6248},      {"6428", &tCalibrationRecord::number6428},
    {"12267", &tCalibrationRecord::accessory12267}, {"12268", &tCalibrationRecord::accessory12268},
    {"12373", &tCalibrationRecord::stored12373},
};
struct tKeptConstants {
  const char* name;
  tConstants tCalibrationRecord::*values;
};
constexpr tKeptConstants kConstants[] = {{"committed", &tCalibrationRecord::committed},
                                         {"previous", &tCalibrationRecord::previous}};
/// A constant of the whole device has no channel: "-" stands for it.
constexpr std::string_view kNoChannel = "-";

void readLine(std::string_view line, tCalibrationRecord& record) {
  const std::vector<std::string_view> words = wordsOf(line);
  if (words.empty()) return;
  const std::string_view name = words[0];
  for (const tDated& dated : kDated) {
    double temperature = 0.0;
    // The temperature is read first and the time is set only when both its parts read, so a bad
    // word leaves the pair as it was.
    if (name == dated.name && words.size() == 4 && read(words[3], temperature) &&
        readTime(words[1], words[2], record.*dated.time))
      record.*dated.temperature = temperature;
  }
  for (const tNumbered& numbered : kNumbered)
    if (name == numbered.name && words.size() == 2) read(words[1], record.*numbered.value);
  for (const tKeptConstants& constants : kConstants) {
    std::int32_t procedure = 0;
    double value = 0.0;
    // Such a line looks like "committed 5 ai0 1.25": procedure, channel, value. A later line with
    // the same procedure and channel replaces the earlier one.
    if (name != constants.name || words.size() != 4 || !read(words[1], procedure) || !read(words[3], value))
      continue;
    const std::optional<std::u16string> channel =
        words[2] == kNoChannel ? std::u16string() : nOS::decode(words[2], nOS::kCodePageUtf8);
    if (channel) (record.*constants.values)[{procedure, *channel}] = value;
  }
  if (name == "12374" && words.size() == 3) readTime(words[1], words[2], record.stored12374);
  std::string bytes;
  // An empty text is written as the name and one space, which splits into a single word; that is
  // why one word is accepted and stands for no bytes.
  if (name == "6241" && words.size() <= 2 && bytesOf(words.size() == 2 ? words[1] : "", bytes))
    if (auto text = nOS::decode(bytes, nOS::kCodePageUtf8)) record.text6241 = *text;
}

}  // namespace

void readKeptCalibration(const tSSGUID& device, tCalibrationRecord& record) {
  const std::optional<std::string> content = nOS::readFile(fileOf(device).string(), true);
  if (!content) return;
  // Lines add or replace constants but do not remove any, so those of the record are dropped
  // first; otherwise a constant that the file no longer has would live on. The other fields keep
  // their value where the file has no line for them.
  record.committed.clear();
  record.previous.clear();
  std::istringstream lines(*content);
  for (std::string line; std::getline(lines, line);) readLine(line, record);
}

std::unique_ptr<nOS::tFileLock> takeSessionLock(const tSSGUID& device, bool& busy) {
  busy = false;
  std::error_code error;
  std::filesystem::create_directories(folderOfKept(), error);
  auto lock = std::make_unique<nOS::tFileLock>(fileOf(device, "lock").string());
  if (lock->tryLock()) return lock;
  // errno still holds tryLock's reason here, so no other call may come between the two.
  busy = errno == EWOULDBLOCK;
  return nullptr;
}

bool writeKeptCalibration(const tSSGUID& device, const tCalibrationRecord& record) {
  std::string text;
  for (const tDated& dated : kDated)
    text += std::string(dated.name) + ' ' + textOf((record.*dated.time).seconds) + ' ' +
            textOf((record.*dated.time).fraction) + ' ' + textOf(record.*dated.temperature) + '\n';
  for (const tKeptConstants& constants : kConstants)
    for (const auto& [key, value] : record.*constants.values) {
      // An empty channel would leave two spaces in a row, which wordsOf takes as one, and the line
      // would have three words instead of four; the "-" keeps the place.
      const std::string channel = key.second.empty()
                                      ? std::string(kNoChannel)
                                      : nOS::encode(key.second, nOS::kCodePageUtf8).value_or("?");
      text +=
          std::string(constants.name) + ' ' + textOf(key.first) + ' ' + channel + ' ' + textOf(value) + '\n';
    }
  for (const tNumbered& numbered : kNumbered)
    text += std::string(numbered.name) + ' ' + textOf(record.*numbered.value) + '\n';
  text += "12374 " + textOf(record.stored12374.seconds) + ' ' + textOf(record.stored12374.fraction) + '\n';
  text += "6241 " + hexOf(nOS::encode(record.text6241, nOS::kCodePageUtf8).value_or("")) + '\n';

  std::error_code error;
  std::filesystem::create_directories(folderOfKept(), error);
  const std::string target = fileOf(device).string();
  // The process number keeps two processes that write the same device at once from sharing one
  // temporary file.
  const std::string written = target + ".~" + std::to_string(::getpid());
  nOS::tReplacementFile file(
      target, [&](int) { return written; }, 1, fileOf(device).filename().string() + ".~*");
  if (file.open() != 0) return false;
  // A short write returns before replaceTarget, so the incomplete text does not take the place of
  // the target file.
  if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size()) return false;
  return file.replaceTarget() == nOS::tReplacementFile::tResult::replaced;
}

}  // namespace nQWSIMDEV100
