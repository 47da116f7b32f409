/*
 * Compares the translation tables with the English tables they were made from, and with what the
 * runtime gives back from them. Rows are matched by text kind and number together, because numbers
 * are only meaningful within a kind. The table tests check completeness, currency, markers and
 * Korean wording; the last two go through the status string lookup and through an error report
 * made with the French string pack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "os/loader.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/tables.h"
#include "qwkvra/translations.h"
#include "qwmel/ranges/tRangeFactory.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmsai/tStatusStringTable.h"

namespace {

using nQWSDX100::tStatus2;

// English is left out because it is the source text. A language added here is picked up by each
// test that loops over this list.
constexpr tLanguageCode kTranslatedLanguages[] = {kLanguageCodeFrench, kLanguageCodeGerman,
                                                  kLanguageCodeJapanese, kLanguageCodeKorean,
                                                  kLanguageCodeSimplifiedChinese};

/// Every English text that the packs word, by kind and number, with the constant of its row.
struct tEnglishRow {
  tTextKind kind;
  std::int32_t number;
  std::string name;
  std::string text;
};

// Puts the three English tables into one list, so that the completeness test needs a single loop.
std::vector<tEnglishRow> englishRows() {
  std::vector<tEnglishRow> rows;
  for (const tStatusRow& row : statusRows()) rows.push_back({kTextMessage, row.code, row.name, row.message});
  // A usage with an empty label has nothing to translate, so it is not asked for.
  for (const tUsageRow& row : usageRows())
    if (*row.label) rows.push_back({kTextUsageLabel, row.usage, row.name, row.label});
  for (const tTermRow& row : termRows()) rows.push_back({kTextTerm, row.term, row.name, row.text});
  return rows;
}

TEST(Translations, EveryEnglishRowHasACurrentTranslationInEveryLanguage) {
  for (tLanguageCode language : kTranslatedLanguages) {
    std::map<std::pair<tTextKind, std::int32_t>, tTranslationRow> translated;
    // Emplacing fails when the key is already there, so a second row for the same kind and number
    // is reported instead of replacing the first.
    for (const tTranslationRow& row : translationRows(language))
      EXPECT_TRUE(translated.emplace(std::pair(row.kind, row.number), row).second)
          << row.name << " is translated twice in language " << language;
    // Names are collected and compared once at the end, so one failure lists all rows concerned in
    // that language.
    std::string missing, outOfDate;
    for (const tEnglishRow& row : englishRows()) {
      // A row that exists may still be stale: its stored English is checked against the text of
      // now, and the report shows the new wording.
      auto found = translated.find({row.kind, row.number});
      if (found == translated.end())
        missing += "\n  " + row.name;
      else if (!isCurrent(found->second))
        outOfDate += "\n  " + row.name + " (now \"" + row.text + "\")";
    }
    EXPECT_EQ(missing, "") << "English rows without a translation in language " << language;
    EXPECT_EQ(outOfDate, "") << "Translations made from an earlier English text in language " << language;
  }
}

// Kind, number and English text must all fit. The second case has an older wording, the third the
// right text under the wrong kind, and the last an empty text under number -1, which must not pass
// as a match.
TEST(Translations, OnlyARowMadeFromTheEnglishTextOfNowIsCurrent) {
  const std::string english(englishMessage(-200077));
  const struct {
    tTranslationRow row;
    bool current;
  } cases[] = {
      {{kTextMessage, -200077, "kErrorValueOutOfRange", english.c_str(), "x"}, true},
      {{kTextMessage, -200077, "kErrorValueOutOfRange", "The value is out of range.", "x"}, false},
      {{kTextUsageLabel, -200077, "kErrorValueOutOfRange", english.c_str(), "x"}, false},
      {{kTextUsageLabel, 43, "kUsageAttribute", "Attribute", "x"}, true},
      {{kTextTerm, 20, "kTermLabelSuffix", ": ", "x"}, true},
      {{kTextMessage, -1, "none", "", "x"}, false},
  };
  for (const auto& [row, current] : cases)
    EXPECT_EQ(isCurrent(row), current) << row.name << " " << row.english;
}

/// The parts of a text that a translation must carry over unchanged: markers in angle brackets, quoted
/// texts, braces and numbers.
std::vector<std::string> markers(const std::string& text) {
  // Alternatives are tried in order at each position, so a number inside quotes, brackets or
  // braces is taken as part of that marker and not counted again. A hyphen directly before digits
  // counts as a sign.
  static const std::regex marker(R"(<[^<>]*>|"[^"]*"|\{[^{}]*\}|%[a-z]|-?[0-9]+)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  // A translation may change the order of words, so the parts are compared sorted. The sort is by
  // character: "10" comes before "7".
  std::sort(found.begin(), found.end());
  return found;
}

// The brackets keep the borders visible: the parts 1 and 0 give [1][0], while 10 gives [10].
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += "[" + part + "]";
  return text;
}

TEST(Translations, KeepEveryPlaceholderAndValueMarker) {
  // Tries the extraction itself on a known sentence first. The digits of port0/line0:7 count as 0,
  // 0 and 7.
  EXPECT_EQ(joined(markers("Name <INVALID> as in port0/line0:7, or -1 for \"/\" in 10 s.")),
            "[\"/\"][-1][0][0][10][7][<INVALID>]");
  // Each translation is held against the English stored in its own row, so a stale row fails the
  // currency test and not this one.
  for (tLanguageCode language : kTranslatedLanguages)
    for (const tTranslationRow& row : translationRows(language))
      EXPECT_EQ(joined(markers(row.text)), joined(markers(row.english)))
          << row.name << " in language " << language << ": " << row.text;
}

// Korean keeps one word for each term: 태스크 for a task, 작업 for an operation.
TEST(Translations, KoreanNamesATaskAndAnOperationEachWithItsOwnWord) {
  // The word borders and the optional plural keep longer words that merely contain these from
  // matching.
  const std::regex task("\\btasks?\\b", std::regex::icase), operation("\\boperations?\\b", std::regex::icase);
  for (const tTranslationRow& row : translationRows(kLanguageCodeKorean)) {
    const std::string text = row.text;
    if (!std::regex_search(row.english, task)) continue;
    EXPECT_NE(text.find("태스크"), std::string::npos) << row.name << ": " << text;
    // The word for an operation is allowed once the English mentions one too. Otherwise its
    // presence means that a task was given the wrong word.
    if (!std::regex_search(row.english, operation)) {
      EXPECT_EQ(text.find("작업"), std::string::npos) << row.name << ": " << text;
    }
  }
}

// Korean names a device 장치 throughout, never 디바이스.
TEST(Translations, KoreanNamesADeviceWithOneWord) {
  const std::regex device("\\bdevices?\\b", std::regex::icase);
  for (const tTranslationRow& row : translationRows(kLanguageCodeKorean)) {
    const std::string text = row.text;
    // The unwanted word is looked for in all Korean rows, even where the English names no device;
    // the wanted one is required only where it does.
    EXPECT_EQ(text.find("디바이스"), std::string::npos) << row.name << ": " << text;
    if (std::regex_search(row.english, device)) {
      EXPECT_NE(text.find("장치"), std::string::npos) << row.name << ": " << text;
    }
  }
}

TEST(Translations, ErrorTextFilesGiveEveryTranslatedMessageBack) {
  for (tLanguageCode language : kTranslatedLanguages)
    for (const tTranslationRow& row : translationRows(language)) {
      // The lookup serves status messages, so labels and terms are passed over.
      if (row.kind != kTextMessage) continue;
      // One status runs through the lookup and the conversion, so the check at the end covers
      // both. The cast above the check relies on both language enumerations using the same
      // numbers.
      tStatus2 status;
      const char16_t* text = nQWMSAI100::MAPIGetStatusString(
          row.number, static_cast<nQWMSAI100::tStatusStringLanguage>(language), status);
      ASSERT_NE(text, nullptr);
      std::string utf8;
      nQWMERC100::convertWideStringToUTF8(text, utf8, status);
      EXPECT_EQ(utf8, row.text) << row.name << " in language " << language;
      EXPECT_EQ(status.code, 0) << row.name;
    }
}

// Runs during static initialization, so the library is in place before the reporter asks for a
// string pack by class name. The error text is dropped; the test below asserts the result.
const bool kPacksLoaded = [] {
  std::string error;
  return nOS::loadLibrary("libqwstringpacks.so", error) != nullptr;
}();

TEST(Translations, FrenchReportOfARangeErrorIsFrenchThroughout) {
  ASSERT_TRUE(kPacksLoaded);
  // The value 5.5 lies above the maximum of 3, so coercing it raises -200077 and records the
  // attribute, the value and both limits that the report prints.
  const nQWMEL200::tContinuousRangeFlyweight<double> limits{.minimum = 1.0, .maximum = 3.0};
  tStatus2 status;
  auto* range = nQWMEL200::tRangeFactory::getRangeInstancePtr(limits, status);
  ASSERT_TRUE(range);
  double value = 5.5;
  range->coerce(value, kAttrChannelType, &limits, status);
  ASSERT_EQ(status.code, -200077);

  // The pack is chosen by the name of its class, which is why the library with the packs must be
  // loaded first.
  nQWMERC100::tErrorReporter reporter("nQWGESR100::tWZFrenchNoTagsStringPack");
  std::u16string report;
  reporter.createErrorReport(status, nullptr, report);
  std::string text;
  // The other status already holds the range error, so the conversion gets its own.
  tStatus2 converting;
  nQWMERC100::convertWideStringToUTF8(report, text, converting);
  // The numbers keep the leading space of their texts after the label's own suffix.
  EXPECT_EQ(text,
            "<err>La valeur demandée est hors de la plage que l'attribut accepte.\n"
            "Attribut : ChannelType\n"
            "Valeur demandée :  5.500000\n"
            "Valeur maximale :  3.0\n"
            "Valeur minimale :  1.0\n");
}

}  // namespace
