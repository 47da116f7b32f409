// String packs, as the reports read them: a pack whose tables hold the input's entries (UTF-8 texts by
// table and code, as the packs of another library hand them over), asked for each entry, and made by its
// class name to word reports of statuses whose codes, items and attributes are the input's. A text that
// a table gives is the entry's, and a well-formed one converts back to the entry's bytes.
//
// The input: a first byte whose low bit chooses the graphical flavour, then entries of a table byte, a
// code (32 bits, most significant byte first), a length byte and that many bytes of text. A text ends at
// its first NUL, as the tables' texts do.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/strings/tStringResourceBase.h"
#include "qwsdxu/tStatus2Description.h"

using namespace nQWMERC100;

namespace {

constexpr tStringTableID kTables[] = {kTableMessages,   kTableSecondaryTexts, kTableAttributeNames,
                                      kTableValueNames, kTableUsageLabels,    kTableTerms};
constexpr std::size_t kTableCount = std::size(kTables);
constexpr const char* kPackClass = "nFuzz::tInputStringPack";
/// The statuses reported per input, at most.
constexpr std::size_t kReports = 4;

struct tEntry {
  std::int32_t code;
  std::string text;
};

/// The input's entries by table, in input order; the pack of the running input takes them.
struct tInput {
  bool graphical = false;
  std::vector<tEntry> tables[kTableCount];
};

tInput gInput;

tInput parse(const std::uint8_t* data, std::size_t size) {
  tInput input;
  input.graphical = (data[0] & 1) != 0;
  for (std::size_t at = 1; at + 6 <= size;) {
    const std::size_t table = data[at] % kTableCount;
    const auto code = static_cast<std::int32_t>(std::uint32_t{data[at + 1]} << 24 | data[at + 2] << 16 |
                                                data[at + 3] << 8 | data[at + 4]);
    const std::size_t length = std::min<std::size_t>(data[at + 5], size - at - 6);
    std::string text(reinterpret_cast<const char*>(data + at + 6), length);
    text.resize(std::min(text.size(), text.find('\0')));
    input.tables[table].push_back({code, std::move(text)});
    at += 6 + length;
  }
  return input;
}

std::vector<tStringTableEntry> entriesOf(const std::vector<tEntry>& entries) {
  std::vector<tStringTableEntry> table;
  for (const tEntry& entry : entries) table.push_back({entry.code, entry.text.c_str()});
  return table;
}

/// A pack over a copy of the running input; its value names answer for every attribute.
class tInputStringPack final : public tStringResourceBase {
  QW_CLASS(tInputStringPack, tStringResourceBase)
 public:
  tInputStringPack() : _input(gInput) {
    for (std::size_t table = 0; table < kTableCount; ++table) {
      _tables[table] = std::make_unique<tStringTableOfEntries>(entriesOf(_input.tables[table]));
      if (kTables[table] != kTableValueNames) _registerStringTable(kTables[table], _tables[table].get());
    }
  }
  std::uint32_t getEnumString(std::int32_t, std::int32_t value, tStatus2& status,
                              std::u16string& output) const override {
    const std::u16string text = _tables[3]->getString(value);
    if (status.isFatal() || text.empty()) return 0;
    output += text;
    return 1;
  }
  std::uint32_t hasEnumStrings(std::int32_t) const override { return _input.tables[3].empty() ? 0 : 1; }
  std::uint32_t isGraphiq() const override { return _input.graphical ? 1 : 0; }

 private:
  tInput _input;
  std::unique_ptr<tStringTableOfEntries> _tables[kTableCount];
};
QW_DEFINE_CLASS(tInputStringPack);

const nQWOBK100::tRegistration kPackRegistration[] = {nQWOBK100::registration<tInputStringPack>(kPackClass)};

/// Whether the bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
/// surrogate, nothing beyond U+10FFFF.
bool isWellFormedUTF8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() - at < length) return false;
    std::uint32_t unit = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
      const auto byte = static_cast<unsigned char>(text[at + next]);
      if ((byte & 0xC0) != 0x80) return false;
      unit = unit << 6 | (byte & 0x3F);
    }
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (unit < kLeast[length] || unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
    at += length;
  }
  return true;
}

/// Every table answers with the text of its first entry of a code, as the UTF-8 conversion gives it (which
/// substitutes what is not UTF-8); a well-formed text converts back to the entry's bytes. An empty entry
/// gives nothing.
void checkLookUps(const tInputStringPack& pack) {
  const iStringResource& resource = pack;
  for (std::size_t table = 0; table < kTableCount; ++table) {
    std::map<std::int32_t, const tEntry*> first;
    for (const tEntry& entry : gInput.tables[table]) first.emplace(entry.code, &entry);
    for (const auto& [code, entry] : first) {
      tStatus2 converting;
      std::u16string expected;
      convertUTF8ToWideString(entry->text, expected, converting);
      const bool answers = converting.isNotFatal() && !expected.empty();
      std::u16string output = u"<";
      tStatus2 status;
      const std::uint32_t found = kTables[table] == kTableValueNames
                                      ? resource.getString(kTables[table], 0, code, status, output)
                                      : resource.getString(kTables[table], code, status, output);
      QW_FUZZ_EXPECT(status.isNotFatal());
      QW_FUZZ_EXPECT((found != 0) == answers);
      QW_FUZZ_EXPECT(output == (answers ? u"<" + expected : u"<"));
      if (!answers || !isWellFormedUTF8(entry->text)) continue;
      std::string back;
      convertWideStringToUTF8(expected, back, converting);
      QW_FUZZ_EXPECT(converting.isNotFatal() && back == entry->text);
    }
  }
  std::u16string output;
  tStatus2 status;
  QW_FUZZ_EXPECT(resource.getString(kTableValueNames, 0, status, output) == 0 && output.empty());
}

/// A status of each message code with items under the input's usages, one attribute and one value of
/// an enumeration, worded twice alike.
void checkReports() {
  std::vector<std::int32_t> codes;
  for (tStringTableID table : {kTableMessages, kTableSecondaryTexts})
    for (const tEntry& entry : gInput.tables[table])
      if (codes.size() < kReports) codes.push_back(entry.code);
  if (codes.empty()) codes.push_back(-200077);
  const std::vector<tEntry>& labels = gInput.tables[4];
  const tAttributeID attribute = gInput.tables[2].empty() ? 4932 : gInput.tables[2].front().code;
  const std::int32_t value = gInput.tables[3].empty() ? 0 : gInput.tables[3].front().code;
  const std::u16string channel = u"Dev1/ai0";
  const nQWKVRF100::tReportValue values[] = {channel, std::int32_t{-5}, 2.5,
                                             nQWKVRF100::tPropertyID{attribute},
                                             nQWKVRF100::tEnumProperty(attribute, value)};
  nQWSDX100::tStatus2Description description;
  tStatus2 adding;
  nQWKVRF100::tReportValue(nQWKVRF100::tPropertyID{attribute}).addTo(description, kUsageAttribute, adding);
  nQWKVRF100::tReportValue(channel).addTo(description, kUsageChannelName, adding);
  for (std::size_t i = 0; i < labels.size() && i < std::size(values); ++i)
    values[i].addTo(description, labels[i].code, adding);
  const tErrorReporter reporter(kPackClass);
  for (std::int32_t code : codes) {
    tStatus2 status;
    nQWKVRF100::raise(status, code, description);
    const std::u16string extra = u"extra";
    std::u16string first, second;
    reporter.createErrorReport(status, &extra, first);
    reporter.createErrorReport(status, &extra, second);
    QW_FUZZ_EXPECT(first == second);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool enrolled = (nQWOBK100::enroll(kPackRegistration), true);
  (void)enrolled;
  if (size < 1) return 0;
  gInput = parse(data, size);
  const tInputStringPack pack;
  checkLookUps(pack);
  checkReports();
  return 0;
}

void writeSeeds() {
  // Entries of the packs that the build makes, in two languages and both flavours.
  constexpr std::int32_t kMessages[] = {-200077, -200279, -201081, -50150, 88800};
  constexpr std::int32_t kLabels[] = {kUsageChannelName, kUsageDevice, kUsageAttribute};
  constexpr std::int32_t kTerms[] = {3, 4, 5, 6, 7, 8, 18, 23};
  const struct {
    const char* name;
    const char* pack;
    std::uint8_t flags;
  } packs[] = {{"english-graphical", "nQWGESR100::tWZEnglishNoTagsStringPack", 1},
               {"japanese-graphical", "nQWGESR100::tWZJapaneseNoTagsStringPack", 1},
               {"c-english", "nQWCESR100::tCEnglishStringPack", 0}};
  for (const auto& [name, className, flags] : packs) {
    nQWOBK100::tLongStatus creating = 0;
    iStringResource* resource = createStringResource(findStringPackClass(className, creating), creating);
    if (!resource) nFuzz::fail("no string pack for the seed", __FILE__, __LINE__);
    nFuzz::tBytes bytes{flags};
    auto add = [&](tStringTableID table, std::int32_t code, std::int32_t subIndex) {
      tStatus2 status;
      std::u16string text;
      if (!resource->getString(table, code, subIndex, status, text)) return;
      std::string utf8;
      convertWideStringToUTF8(text, utf8, status);
      utf8.resize(std::min<std::size_t>(utf8.size(), 255));
      const auto number = static_cast<std::uint32_t>(table == kTableValueNames ? subIndex : code);
      bytes.insert(bytes.end(),
                   {static_cast<std::uint8_t>(table), static_cast<std::uint8_t>(number >> 24),
                    static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 8),
                    static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(utf8.size())});
      bytes.insert(bytes.end(), utf8.begin(), utf8.end());
    };
    for (std::int32_t code : kMessages) add(kTableMessages, code, kNoSubIndex);
    add(kTableAttributeNames, 4932, kNoSubIndex);
    add(kTableValueNames, 6410, 10425);
    for (std::int32_t usage : kLabels) add(kTableUsageLabels, usage, kNoSubIndex);
    for (std::int32_t term : kTerms) add(kTableTerms, term, kNoSubIndex);
    deleteStringResource(resource);
    nFuzz::seed(name, bytes);
  }
}
