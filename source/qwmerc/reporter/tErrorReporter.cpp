/*
 * Builds the readable report of a status from the texts of one string pack and the reader that
 * fits the status's description. The reporter forwards to an implementation that owns the pack,
 * and each report is put together in a fixed order under a local working status, so the caller's
 * status stays untouched. Once that working status is fatal, the later sections and the closing
 * tag or code line are left out. A separate function combines the code, the plugged-in table
 * message and a report for callers that know only a language number.
 */
#include "qwmerc/reporter/tErrorReporter.h"

#include <atomic>
#include <new>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwmarlet/zya/tStackPrinter.h"
#include "qwmerc/readers/tStatusReaderSet.h"
#include "qwmerc/reporter/reportSwitches.h"
#include "qwmerc/strings/appendText.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/valueFormatting.h"

namespace nQWMERC100 {
namespace {

constexpr std::uint32_t kDefaultPrecision = 6;
constexpr std::uint32_t kWithStatusCodeLine = 1;
constexpr const char16_t* kFrameIndent = u"    ";

std::atomic<tStatusMessageLookUp> statusMessageLookUp{nullptr};

/// The graphical pack of each language of the status string table; English for any other.
constexpr tLanguageCode kStatusLanguagePacks[] = {
    kFlavourGraphical | kLanguageCodeEnglish, kFlavourGraphical | kLanguageCodeFrench,
    kFlavourGraphical | kLanguageCodeGerman,  kFlavourGraphical | kLanguageCodeJapanese,
    kFlavourGraphical | kLanguageCodeKorean,  kFlavourGraphical | kLanguageCodeSimplifiedChinese,
};

}  // namespace

class tErrorReporterImpl {
 public:
  // A failed look-up, an empty class or a failed creation leaves `stringResource` null, and
  // createErrorReport then returns at once. Positive codes do not stop the creation, as only
  // negative ones count as errors here.
  explicit tErrorReporterImpl(std::string className) : stringPackClassName(std::move(className)) {
    nQWOBK100::tLongStatus status = 0;
    const nQWOBK100::tClass type = findStringPackClass(stringPackClassName, status);
    if (status >= 0 && !type.isEmpty()) stringResource = createStringResource(type, status);
  }
  // The pack came from the broker and goes back through its own class, not through `delete`. A
  // null pointer is accepted.
  ~tErrorReporterImpl() { deleteStringResource(stringResource); }

  void createErrorReport(const tStatus2& status, const std::u16string* extraText,
                         std::uint32_t statusCodeLine, std::u16string& report) const;

  std::uint8_t debugMode = 0;
  std::uint32_t precision = kDefaultPrecision;
  std::string stringPackClassName;
  // Owned by this object, so the object must not be copied: both copies would delete the same
  // pack.
  iStringResource* stringResource = nullptr;

 private:
  // Separates sections by an empty line but never opens a report with one: "A" followed by section
  // "B" becomes "A\n\nB", while an empty report simply starts with "B".
  void _appendSectionBreak(std::u16string& report, tStatus2& working) const {
    if (!report.empty() && working.isNotFatal()) appendText(report, u"\n\n", working);
  }
  // Uses `stringResource` without a test, so it may run only after createErrorReport has found the
  // pack present.
  void _appendTerm(tAuxiliaryTerm term, std::u16string& report, tStatus2& working) const {
    std::u16string text;
    stringResource->getString(kTableTerms, term, working, text);
    stringResource->addHeader(text, working, report);
  }
  void _appendSource(const tStatus2& status, std::u16string& report, tStatus2& working) const;
  void _appendCallStack(const tStatus2& status, std::u16string& report, tStatus2& working) const;
};

// The last line gets no line feed, because the next section brings its own break.
void tErrorReporterImpl::_appendSource(const tStatus2& status, std::u16string& report,
                                       tStatus2& working) const {
  std::u16string text;
  _appendSectionBreak(report, working);
  _appendTerm(kTermComponentHeader, report, working);
  nQWDCL100::narrowToWideString(status.getComponent(), text, working);
  appendText(report, text, working);
  appendText(report, u"\n", working);
  _appendTerm(kTermFileHeader, report, working);
  text.clear();
  nQWDCL100::narrowToWideString(status.getFile(), text, working);
  appendText(report, text, working);
  appendText(report, u"\n", working);
  _appendTerm(kTermLineHeader, report, working);
  text.clear();
  formatUnsignedLong(status.getLine(), text, working);
  appendText(report, text, working);
}

void tErrorReporterImpl::_appendCallStack(const tStatus2& status, std::u16string& report,
                                          tStatus2& working) const {
  // Printing works on a copy of the status, so a missing stack, which printCallStackFrames reports
  // as an error, only drops this section and does not end the whole report.
  tStatus2 copy = working;
  if (copy.isFatal()) return;
  const std::vector<std::string> frames = printCallStackFrames(status, copy);
  if (frames.empty()) return;
  _appendSectionBreak(report, working);
  _appendTerm(kTermCallStackHeader, report, working);
  appendText(report, u"\n", working);
  for (const std::string& frame : frames) {
    std::u16string text;
    nQWDCL100::narrowToWideString(frame, text, copy);
    appendText(report, kFrameIndent, working);
    appendText(report, text, working);
    appendText(report, u"\n", working);
  }
}

// The order is message, description, secondary text, extra text, source, call stack, then the tag
// or the code line. Text is appended to `report` as it is made, so whatever was written before a
// failure stays there.
void tErrorReporterImpl::createErrorReport(const tStatus2& status, const std::u16string* extraText,
                                           std::uint32_t statusCodeLine, std::u16string& report) const {
  if (!stringResource) return;
  tStatus2 working;
  std::unique_ptr<tStatusReaderSet> readers = createStatusReaders();
  if (!readers) return;
  // Refers into `readers`, which therefore has to live until the end of the report. The settings
  // below must be made before the first text is asked for, because a new set holds only initial
  // values.
  iStatus2DescriptionReader& reader = selectStatusReader(*readers, status.getDescription());
  reader.setFloatingPointPrecision(precision);
  reader.setDebugMode(debugMode);
  reader.setStringResource(stringResource);
  reader.setStringPackClassName(stringPackClassName);

  const bool graphical = stringResource->isGraphiq() != 0;
  // Kept apart from the report until the message is known, so that a status without a message does
  // not leave a lone header behind.
  std::u16string header;
  if (!graphical) {
    _appendTerm(kTermMessageHeader, header, working);
    if (working.isNotFatal()) appendText(header, u"\n", working);
  }
  const std::u16string message = reader.getMessageText(status, working);
  // Decides the opening tag of a graphical report: "<err>" when the code has a message, "<append>"
  // when there is none and the report starts with the description.
  bool appendTag = false;
  if (!message.empty()) {
    appendText(report, header, working);
    appendText(report, message, working);
  } else if (graphical) {
    report.clear();
    appendTag = true;
  }
  reader.createReport(status.getDescription(), report, working);
  if (working.isNotFatal()) {
    const std::u16string secondary = reader.getSecondaryText(status, working);
    if (!secondary.empty()) {
      _appendSectionBreak(report, working);
      _appendTerm(kTermSecondaryTextHeader, report, working);
      if (working.isNotFatal()) appendText(report, u"\n", working);
      appendText(report, secondary, working);
    }
  }
  if (extraText && working.isNotFatal()) {
    _appendSectionBreak(report, working);
    _appendTerm(kTermExtraTextHeader, report, working);
    appendText(report, *extraText, working);
  }
  const bool everything = debugMode != 0;
  // Debug mode short-circuits the registry read. Without it, each of the two switches is looked up
  // separately, so a report can show the source without the call stack or the reverse.
  if ((everything || isRegistryValuePresent(kReportSwitchKey, kSourceSwitch, working)) &&
      working.isNotFatal())
    _appendSource(status, report, working);
  // Needs no test of the working status here, since _appendCallStack returns by itself when it is
  // fatal.
  if (everything || isRegistryValuePresent(kReportSwitchKey, kCallStackSwitch, working))
    _appendCallStack(status, report, working);
  if (working.isFatal()) return;
  // The tag goes in last, after the fatal test, so a report that was cut short carries none.
  if (graphical) {
    try {
      report.insert(0, appendTag ? u"<append>\n" : u"<err>");
    } catch (const std::bad_alloc&) {
    }
  } else if (statusCodeLine == kWithStatusCodeLine) {
    _appendSectionBreak(report, working);
    _appendTerm(kTermStatusCodeHeader, report, working);
    std::u16string code;
    formatLong(status.code, code, working);
    appendText(report, code, working);
  }
}

// When memory runs out `_impl` stays null. The methods below test for that, directly or through
// the overload they forward to, so reports stay empty and settings are ignored.
tErrorReporter::tErrorReporter(const std::string& stringPackClassName) {
  try {
    _impl = std::make_unique<tErrorReporterImpl>(stringPackClassName);
  } catch (const std::bad_alloc&) {
  }
}

tErrorReporter::tErrorReporter(const char* stringPackClassName)
    : tErrorReporter(std::string(stringPackClassName ? stringPackClassName : "")) {}

// Defaulted here and not in the header, because `unique_ptr` needs the complete implementation
// type to delete it.
tErrorReporter::~tErrorReporter() = default;

void tErrorReporter::createErrorReport(const tStatus2& status, const std::u16string* extraText,
                                       std::u16string& report) const {
  createErrorReport(status, extraText, kWithStatusCodeLine, report);
}

void tErrorReporter::createErrorReport(const tStatus2& status, const char16_t* extraText,
                                       nQWDPAI100::iItemAdder<const char16_t*>& adder) const {
  std::u16string report;
  try {
    if (_impl) {
      // The null case is kept apart from the empty one: a null `extraText` adds no section, while
      // an empty string still gets its header.
      const std::u16string extra = extraText ? std::u16string(extraText) : std::u16string();
      _impl->createErrorReport(status, extraText ? &extra : nullptr, kWithStatusCodeLine, report);
    }
  } catch (const std::bad_alloc&) {
  }
  // The adder is called even when the report is empty, and its own errors are dropped with this
  // status. The pointer it receives is valid only during the call, since `report` is local.
  tStatus2 adding;
  const char16_t* text = report.c_str();
  adder.add(text, adding);
}

void tErrorReporter::createErrorReport(const tStatus2& status, const std::u16string* extraText,
                                       std::uint32_t statusCodeLine, std::u16string& report) const {
  if (!_impl) return;
  // An allocation failure outside appendText ends up here, and the caller keeps the text appended
  // so far.
  try {
    _impl->createErrorReport(status, extraText, statusCodeLine, report);
  } catch (const std::bad_alloc&) {
  }
}

void tErrorReporter::setDefaultFloatingPointPrecision(std::uint32_t digits) {
  if (_impl) _impl->precision = digits;
}

void tErrorReporter::setDebugMode(std::uint32_t debugMode) {
  // Compared with zero before it is narrowed: 256 cut to eight bits would be 0, but it is stored
  // as 1.
  if (_impl) _impl->debugMode = debugMode != 0 ? 1 : 0;
}

[[gnu::section(".text.startup")]] void setStatusMessageLookUp(tStatusMessageLookUp lookUp) {
  statusMessageLookUp.store(lookUp);
}

tStatusMessageLookUp getStatusMessageLookUp() { return statusMessageLookUp.load(); }

void status2ToString(const tStatus2& status, std::uint32_t language,
                     nQWDPAI100::iItemAdder<const char16_t*>& adder) {
  // Language 2 picks the third entry, German; 6 lies past the six entries and falls back to the
  // first, English. Only the pack is replaced this way, as the message look-up below still
  // receives the original number.
  const tLanguageCode pack =
      language < std::size(kStatusLanguagePacks) ? kStatusLanguagePacks[language] : kStatusLanguagePacks[0];
  tTextCollector text;
  tStatus2 local;
  formatLong(status.code, text.text, local);
  appendText(text.text, u"\n", local);
  // Without a table, or without a message for the code, nothing is added here and the two line
  // feeds leave an empty line between the code and the report.
  if (const tStatusMessageLookUp lookUp = statusMessageLookUp.load()) {
    tStatus2 looking;
    if (const char16_t* message = lookUp(language, status.code, looking))
      appendText(text.text, message, local);
  }
  {
    // The block ends the reporter, and with it the pack, before the adder runs. The report is
    // asked for with 0 because the code already opens the text.
    const tErrorReporter reporter(getStringPackClassName(pack));
    std::u16string report;
    reporter.createErrorReport(status, static_cast<const std::u16string*>(nullptr), 0, report);
    appendText(text.text, u"\n", local);
    appendText(text.text, report, local);
  }
  tStatus2 adding;
  // Points into `text`, so an adder that wants to keep the string has to copy it during the call.
  const char16_t* item = text.text.c_str();
  adder.add(item, adding);
}

}  // namespace nQWMERC100
