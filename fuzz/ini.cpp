// The INI library: a file loaded with any options. With the read options of the configuration files
// (double quotes stripped, so that split values can quote their chunks), what is saved loads back to the
// same sections, keys and values, and saving that writes the same bytes.

#include <memory>

#include "harness.h"
#include "qwmarlet/ini/ini.h"

using namespace nQWKVRF100::nQWMARLET_1_0;

namespace {

using tHandle = std::unique_ptr<tIniHandle, void (*)(tIniHandle*)>;

// The defaulted comparison makes whole tContents values comparable, so the order of sections and
// keys counts as well as their text.
struct tKey {
  std::string name, value;
  friend bool operator==(const tKey&, const tKey&) = default;
};
using tContents = std::vector<std::pair<std::string, std::vector<tKey>>>;

tHandle load(const std::filesystem::path& path, std::uint8_t options) {
  // One byte carries all the options. For example, 53 is 1 + 4 + 16 + 32: it sets the creation
  // flag, gives (53 >> 2) & 3 = 1 as the read mode, splits at 40 and uses a comma as separator.
  // Bit 1 is the other read option and bit 6 a write option.
  tHandle handle(iniCreateHandle(options & 1), &iniDestroyHandle);
  iniSetReadOptions(handle.get(), options & 2, (options >> 2) & 3);
  iniSetWriteOptions(handle.get(), options & 16 ? 40 : kIniNoSplitting, options & 32 ? ',' : 0, options & 64,
                     true, false);
  iniLoadFile(handle.get(), path.c_str());
  return handle;
}

tContents contentsOf(const tIniHandle* handle) {
  tContents contents;
  // Sections and keys are numbered from 1, so both loops include the count itself.
  for (std::int32_t section = 1; section <= iniSectionCount(handle); ++section) {
    const char* name = nullptr;
    iniSectionNameAt(handle, section, name);
    // The reference stays valid through the inner loop because no section is appended until that
    // loop has ended.
    auto& keys = contents.emplace_back(name ? name : "", std::vector<tKey>{}).second;
    for (std::int32_t key = 1; key <= iniKeyCountAt(handle, section); ++key) {
      const char* keyName = nullptr;
      const char* value = nullptr;
      std::int32_t line = 0;
      // Any result other than 1 may leave the pointers null, and a std::string must not be built
      // from those.
      if (iniKeyAt(handle, section, key, keyName, value, line) == 1) keys.push_back({keyName, value});
    }
  }
  return contents;
}

/// Names that end in " Line" and digits are the chunks of split values by the format's own rule: such a
/// key reads back as its base name.
bool holdsChunkNames(const tContents& contents) {
  for (const auto& [section, keys] : contents)
    for (const tKey& key : keys) {
      const std::size_t marker = key.name.rfind(" Line");
      // In `Gain Line12` the marker is at 4 and the digits start at 9, so it counts as a chunk
      // name. `Gain Line` has nothing after the marker and `Gain Line2b` has a letter there, so
      // neither does.
      if (marker == std::string::npos || marker + 5 == key.name.size()) continue;
      if (key.name.find_first_not_of("0123456789", marker + 5) == std::string::npos) return true;
    }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t options = data[0];
  const std::filesystem::path input = nFuzz::home() / "input.ini";
  const std::filesystem::path first = nFuzz::home() / "first.ini";
  const std::filesystem::path second = nFuzz::home() / "second.ini";
  nFuzz::writeFile(input, std::span(data + 1, size - 1));
  tHandle read = load(input, options);
  const bool saved = iniSaveFile(read.get(), first.c_str()) >= 0;
  // The save runs for each input, but only read mode 1 goes on to the comparison, since the other
  // modes do not promise the same values back.
  if (!saved || ((options >> 2) & 3) != 1) return 0;
  const tContents contents = contentsOf(read.get());
  // Such a key would come back under its base name, so the comparison would report a difference
  // that the format allows.
  if (holdsChunkNames(contents)) return 0;
  // Loading with the same options byte also gives the second handle the same write options,
  // without which the two saved files could differ.
  tHandle again = load(first, options);
  QW_FUZZ_EXPECT(contentsOf(again.get()) == contents);
  QW_FUZZ_EXPECT(iniSaveFile(again.get(), second.c_str()) >= 0);
  QW_FUZZ_EXPECT(nFuzz::readFile(second) == nFuzz::readFile(first));
  return 0;
}

void writeSeeds() {
  const struct {
    const char* name;
    std::uint8_t options;
  } seeds[] = {{"plain", 4}, {"sorted-split", 1 | 4 | 16 | 32}, {"bom", 4 | 64}};
  for (const auto& [name, options] : seeds) {
    tHandle handle(iniCreateHandle(options & 1), &iniDestroyHandle);
    // These expressions repeat the bit layout used in load(); changing one without the other would
    // give seeds whose options byte does not describe their file.
    iniSetWriteOptions(handle.get(), options & 16 ? 40 : kIniNoSplitting, options & 32 ? ',' : 0,
                       options & 64, true, false);
    iniPutValue(handle.get(), "Movra", "MajorVersion", "18", 0, false);
    iniPutValue(handle.get(), "MovraChannel Voltage", "PhysicalChannelName", "Dev1/ai0", 0, false);
    iniPutValue(handle.get(), "MovraChannel Voltage", "Description", "tab\there \"quoted\" C:\\x", 1, true);
    // The value is 46 characters long, six names of 6 and five separators of 2, so it exceeds the
    // limit of 40 in the seed that turns splitting on.
    iniPutValue(handle.get(), "MovraTask T1", "TaskChannels",
                "T1/ai0, T1/ai1, T1/ai2, T1/ai3, T1/ai4, T1/ai5", 0, false);
    iniAddSection(handle.get(), "MovraTask T1");
    iniPutValue(handle.get(), "MovraTask T1", "Empty", "", 0, false);
    const std::filesystem::path path = nFuzz::home() / "seed.ini";
    iniSaveFile(handle.get(), path.c_str());
    nFuzz::tBytes bytes = nFuzz::readFile(path);
    bytes.insert(bytes.begin(), options);
    nFuzz::seed(name, bytes);
  }
}
