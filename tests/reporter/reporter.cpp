/*
 * Checks how a status becomes an error report: the plain text of a string pack and the JSON
 * document. The usual path is to fill a description, raise a status with it, pass that status to
 * report(), which renders it with the pack named, and compare the text. Some statuses are first
 * written to bytes and read back, so that descriptions rebuilt from their external form are
 * rendered too. The packs come from a library that a constant loads during static initialisation,
 * before the tests run. Tests that need a device name or a registry switch put it into the
 * configuration before they ask for the report.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "os/loader.h"
#include "qwkpwu/deviceIdentifiers.h"
#include "qwkpwu/tStatus2DescriptionDeviceGUID.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/attributes/sensors.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmel/rangeErrors/tRangeErrorDescription.h"
#include "qwmel/ranges/tRangeFactory.h"
#include "qwmerc/json/tJSONErrorReporter.h"
#include "qwmerc/readers/tStatusReaderSet.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/translators/translatorStates.h"
#include "qwmsts/tConflictingAttributesStatusDescription.h"
#include "qwmsts/tDeviceGUIDStatusDescription.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/byteStreams.h"
#include "support/home.h"

namespace {

using namespace nQWMERC100;
using nQWSDX100::tStatus2Description;

// This pack opens a report with a "Message:" line and closes it with the status code. The
// graphical one below opens with the tag <err> instead and shows no code, so the same status needs
// different expectations for the two.
constexpr const char* kCPack = "nQWCESR100::tCEnglishStringPack";
constexpr const char* kGraphicalPack = "nQWGESR100::tWZEnglishNoTagsStringPack";
// The English text for -200077, the code that nearly every test here raises. Both English packs
// use the same words, so one constant serves for both.
constexpr const char16_t* kOutOfRangeMessage =
    u"The requested value is outside the range that the attribute allows.";

/// The string packs are a device library: loaded once, for the whole test program.
const bool kPacksLoaded = [] {
  // Receives the loader's explanation, which is dropped: only success or failure is kept, and the
  // first test below turns a failure into a visible result.
  std::string error;
  return nOS::loadLibrary("libqwstringpacks.so", error) != nullptr;
}();

TEST(StringPacks, LoadAsADeviceLibrary) { EXPECT_TRUE(kPacksLoaded); }

// Converts a report to UTF-8 for failure messages and for comparison with narrow text. The
// conversion status is not looked at, so it says nothing about text that cannot be converted.
std::string narrow(const std::u16string& text) {
  std::string out;
  tStatus2 status;
  convertWideStringToUTF8(text, out, status);
  return out;
}

// Renders a status with a reporter made for this one call, so a debug mode set here cannot reach a
// later report. The text starts out empty, which matters because the graphical pack works text
// that the caller already holds into its result.
std::u16string report(const char* pack, const tStatus2& status, std::uint32_t debug = 0) {
  tErrorReporter reporter(pack);
  reporter.setDebugMode(debug);
  std::u16string text;
  reporter.createErrorReport(status, nullptr, text);
  return text;
}

/// The status that a range refuses `value` with.
template <class T, class Flyweight>
tStatus2 refusal(const Flyweight& flyweight, T value) {
  // The factory picks the range for the type of the flyweight, and coerce() gets the same
  // flyweight again for the limits. The value must lie outside them: 5 against 1 to 3 gives
  // -200077, whereas an allowed value would fail the check on the code.
  tStatus2 status;
  auto* range = nQWMEL200::tRangeFactory::getRangeInstancePtr(flyweight, status);
  EXPECT_TRUE(range);
  range->coerce(value, kAttrChannelType, &flyweight, status);
  EXPECT_EQ(status.code, -200077);
  return status;
}

// Replaces the whole registry file, since the stream opens it truncated; switches from an earlier
// call do not add up. The stream is a temporary that closes at the end of the statement, so the
// file is complete before the caller asks for a report.
void writeRegistry(const std::string& values) {
  std::ofstream(nTest::home() / "registry") << "[Software\\Quorwell\\QW-Movra\\CurrentVersion]\n" << values;
}

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

/// A device named "Dev7" in this machine's hardware configuration, for the test's own store.
class tConfiguredDevice {
 public:
  // Creates the device, names it, and saves before the configuration is finalised, because a
  // report looks the name up later and not through this object. Nothing is undone on destruction:
  // the object only has to exist for its GUID to be at hand.
  tConfiguredDevice() {
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    EXPECT_TRUE(configuration);
    if (!configuration) return;
    auto& devices = configuration->getDeviceConfiguration();
    known = devices.createInstanceOfProduct(kPCIProduct, 1, status);
    devices.setDeviceIdentifier(known, u"Dev7", status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    EXPECT_EQ(status.code, 0);
  }
  // The GUID that the configuration gave the new device. Descriptions carry this GUID, and the
  // readers turn it back into "Dev7".
  tSSGUID known;
};

// Each kind of range adds its own lines below the requested value: a step for an interval, a list
// for a discrete range, nothing for an empty one. The interval case asks for 12, which is above
// the maximum of 10 and also off the step of 5.
TEST(ErrorReporter, NamesAttributeValueAndRangeOfEachKind) {
  // The discrete flyweight refers to this array and takes its length separately, so the count of 3
  // must follow any change to the list.
  const std::uint32_t allowed[] = {1, 4, 9};
  const struct {
    const char* kind;
    tStatus2 status;
    std::u16string range;
  } cases[] = {
      {"continuous",
       refusal(nQWMEL200::tContinuousRangeFlyweight<std::uint32_t>{.minimum = 1, .maximum = 3}, 5u),
       u"Requested value: 5\nMaximum value: 3\nMinimum value: 1\n"},
      {"interval",
       refusal(nQWMEL200::tIntervalRangeFlyweight<std::uint32_t>{.minimum = 0, .maximum = 10, .interval = 5},
               12u),
       u"Requested value: 12\nMaximum value: 10\nMinimum value: 0\nStep: 5\n"},
      {"discrete",
       refusal(nQWMEL200::tDiscreteRangeFlyweight<std::uint32_t>{.values = allowed, .count = 3}, 2u),
       u"Requested value: 2\nAllowed values: 1, 4, 9\n"},
      {"empty", refusal(nQWMEL200::tEmptyRangeFlyweight<std::uint32_t>{}, 2u), u"Requested value: 2\n"},
  };
  for (const auto& [kind, status, range] : cases) {
    const std::u16string text = report(kCPack, status);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind(u"Message:\n" + std::u16string(kOutOfRangeMessage), 0), 0u) << kind << narrow(text);
    EXPECT_NE(text.find(u"ChannelType"), std::u16string::npos) << kind << narrow(text);
    // Looks only for the expected lines and does not rule out others: for the empty range it
    // proves that the requested value is there, not that limits are absent.
    EXPECT_NE(text.find(range), std::u16string::npos) << kind << "\n" << narrow(text);
    EXPECT_TRUE(text.ends_with(u"\n\nStatus code: -200077")) << kind << narrow(text);
  }
}

/// The status of an attribute without an owner that refuses a value outside its range.
tStatus2 refusedSet() {
  // Takes the path of a real attribute instead of calling the range directly: the attribute gets
  // its range first, and then refuses a value that the range does not allow.
  tStatus2 status;
  std::unique_ptr<nQWMEL200::tAttribute<std::int32_t>> attribute(
      nQWMEL200::createAttribute<nQWMEL200::tAttribute<std::int32_t>>(kAttrChannelType, nullptr, 2, status));
  // Static, because setRange() is handed the address of these limits; they stay valid however long
  // that address is kept.
  static const nQWMEL200::tContinuousRangeFlyweight<std::int32_t> limits{.minimum = 1, .maximum = 3};
  attribute->setRange(nQWMEL200::tRangeFactory::getRangeInstancePtr(limits, status), &limits);
  // The value 5 lies above the maximum of 3, so the call returns 0 and leaves the reason in the
  // status.
  EXPECT_EQ(attribute->setUserDesiredValue(1, 5, status), 0u);
  EXPECT_EQ(status.code, -200077);
  return status;
}

// Renders the same refusal with both packs, then covers pack names that give no report, a status
// without a description, text that the caller already holds, and other languages.
TEST(ErrorReporter, FlavoursAndUnknownPacks) {
  const tStatus2 refused = refusedSet();
  const std::u16string items = u"Requested value: 5\nMaximum value: 3\nMinimum value: 1\n";
  const std::u16string c = report(kCPack, refused);
  EXPECT_TRUE(c.starts_with(u"Message:\n" + std::u16string(kOutOfRangeMessage))) << narrow(c);
  EXPECT_NE(c.find(u"ChannelType"), std::u16string::npos) << narrow(c);
  EXPECT_NE(c.find(items), std::u16string::npos) << narrow(c);
  EXPECT_TRUE(c.ends_with(u"\n\nStatus code: -200077")) << narrow(c);
  const std::u16string tagged = report(kGraphicalPack, refused);
  EXPECT_TRUE(tagged.starts_with(u"<err>" + std::u16string(kOutOfRangeMessage))) << narrow(tagged);
  EXPECT_NE(tagged.find(items), std::u16string::npos) << narrow(tagged);
  EXPECT_EQ(tagged.find(u"Status code"), std::u16string::npos) << narrow(tagged);
  // Neither name leads to a usable pack. The text then stays empty, without even the message or
  // the status code.
  EXPECT_EQ(report("nQWCESR100::tNoSuchPack", refused), u"");
  EXPECT_EQ(report("nQWMERC100::tStringResourceBase", refused), u"");

  // Raised without a description, so the report holds nothing but the message and what the pack
  // puts around it, and can be compared as a whole.
  tStatus2 status;
  nQWKVRF100::raise(status, -200077);
  EXPECT_EQ(report(kCPack, status),
            u"Message:\n" + std::u16string(kOutOfRangeMessage) + u"\n\nStatus code: -200077");
  EXPECT_EQ(report(kGraphicalPack, status), u"<err>" + std::u16string(kOutOfRangeMessage) + u"\n");
  std::u16string noCodeLine;
  // This overload takes a number ahead of the text. With 2, the status code line and the blank
  // line before it are gone, and the report ends after the message.
  tErrorReporter(kCPack).createErrorReport(status, nullptr, 2, noCodeLine);
  EXPECT_EQ(noCodeLine, u"Message:\n" + std::u16string(kOutOfRangeMessage) + u"\n");

  // The graphical pack drops what the caller held when the code has no message.
  tStatus2 unknown;
  // A code for which the packs have no message. The held text "before" is then replaced by
  // "<append>" and a line break.
  unknown.code = -1;
  tErrorReporter graphical(kGraphicalPack);
  std::u16string text = u"before";
  graphical.createErrorReport(unknown, nullptr, text);
  EXPECT_EQ(text, u"<append>\n");
  // With a message, the held text goes between the tag and the message. The blank at its end is
  // the caller's own: the pack adds none, so without it the words would run together.
  text = u"before ";
  graphical.createErrorReport(status, nullptr, text);
  EXPECT_EQ(text, u"<err>before " + std::u16string(kOutOfRangeMessage) + u"\n");

  // Other languages word the messages in their own words.
  EXPECT_EQ(report("nQWGESR100::tWZJapaneseNoTagsStringPack", status),
            u"<err>要求された値は属性が許す範囲の外にあります。\n");
  tStatus2 other;
  nQWKVRF100::raise(other, -200220);
  EXPECT_EQ(report("nQWGESR100::tWZGermanNoTagsStringPack", other),
            u"<err>Kein Gerät dieses Namens ist konfiguriert.\n");
}

// One status and one reporter serve before and after the switches are written. The second report
// differs, so the switches are read when a report is made and not when the reporter is built, and
// the place of the raise is already in the status while its display is off.
TEST(ErrorReporter, RegistrySwitchesAddSourceAndCallStack) {
  tStatus2 status;
  nQWKVRF100::raise(status, -200077);
  tErrorReporter reporter(kCPack);
  std::u16string before;
  reporter.createErrorReport(status, nullptr, before);
  EXPECT_EQ(before.find(u"Component:"), std::u16string::npos);
  EXPECT_EQ(before.find(u"Call stack:"), std::u16string::npos);

  // The call stack appears although its switch is set to 0: it is the presence of the entry that
  // turns the display on, not its value.
  writeRegistry("enableErrorSrcDisplay = string: \"\"\nenableErrorCallStackDisplay = dword: 0\n");
  std::u16string after;
  reporter.createErrorReport(status, nullptr, after);
  const std::string text = narrow(after);
  EXPECT_NE(text.find("\n\nComponent: qwkvrfu\nFile: tests/reporter/reporter.cpp\nLine: "), std::string::npos)
      << text;
  const auto stack = text.find("\n\nCall stack:\n    ");
  ASSERT_NE(stack, std::string::npos) << text;
  EXPECT_NE(text.find("\n\nStatus code: -200077"), std::string::npos);
}

// An item with usage 417 stays in the status but is left out of an ordinary report. Debug mode 1
// brings it back as "Internal detail" and also shows the component, without any registry switch.
TEST(ErrorReporter, InternalDetailsOnlyInDebugMode) {
  tStatus2Description description;
  tStatus2 building;
  description.addReportItem(417, nQWSDX100::tIntrinsicTypeReportable<std::int32_t>(-4711, building),
                            building);
  tStatus2 status;
  nQWKVRF100::raise(status, -200077, description);
  EXPECT_EQ(report(kCPack, status).find(u"-4711"), std::u16string::npos);
  const std::u16string debug = report(kCPack, status, 1);
  EXPECT_NE(debug.find(u"Internal detail: -4711\n"), std::u16string::npos) << narrow(debug);
  EXPECT_NE(debug.find(u"Component: qwkvrfu"), std::u16string::npos);
}

// Items are rendered in the order in which they were added, and one with usage 418 prints nothing
// itself but sets the decimal places of what follows. With 3 ahead of it, 1.23456 shows as 1.235;
// with an empty list ahead of it, the same number shows with six places, 1.234560. Usage 388
// prints its text as a line of its own, and an empty device name shows as a pair of quotes.
TEST(TextTranslator, DigitsItemsAndHeaders) {
  tStatus2 building;
  tStatus2Description description;
  description.addReportItem(418, nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(3u, building), building);
  description.addReportItem(116, nQWSDX100::tIntrinsicTypeReportable<double>(1.23456, building), building);
  description.addReportItem(
      418, nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(std::vector<std::uint32_t>{}, building),
      building);
  description.addReportItem(115, nQWSDX100::tIntrinsicTypeReportable<double>(1.23456, building), building);
  description.addReportItem(388, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(u"Head", building),
                            building);
  description.addReportItem(1, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(u"", building), building);
  // The reportables and the additions all report into this one status, so a single check covers
  // the whole description before it is raised.
  ASSERT_EQ(building.code, 0);
  tStatus2 status;
  nQWKVRF100::raise(status, -200077, description);
  const std::u16string text = report(kCPack, status);
  EXPECT_NE(text.find(u"Minimum value:  1.235\nMaximum value:  1.234560\nHead\nDevice: \"\"\n"),
            std::u16string::npos)
      << narrow(text);
}

/// A generic description whose control list claims more values than its lists hold.
class tDamagedDescription : public nQWMSTS100::tGenericStatusDescriptionWithF64 {
 public:
  // Records that values of a type follow for a usage, without storing any. This is how the lists
  // come to hold fewer values than the control list says.
  void claim(std::int32_t usage, std::int32_t type, std::uint32_t count) {
    _addUsageAndDataTypeControlElement(usage, type, count);
  }
};

// Sends a range error that also carries devices and an attribute through its external form and
// renders what was received. The lines are worded differently from those of a range's own refusal:
// "Property", "Minimum" and "Maximum" instead of "Minimum value" and "Maximum value".
TEST(GenericReader, SerialisedRangeErrorWithDeviceItems) {
  tConfiguredDevice device;
  nQWMEL200::tContinuousRangeErrorDescription<std::uint32_t> sent;
  sent.attributeID = kAttrChannelType;
  sent.value = 5;
  sent.minimum = 1;
  sent.maximum = 3;
  // One GUID is configured and one is freshly generated, so a single line must show a name and the
  // substitute for an unknown device side by side.
  const nQWOBK100::tGUID guids[] = {nQWOBK100::tGUID(device.known),
                                    nQWOBK100::tGUID(tSSGUID::generateGUID())};
  sent.set(1, std::span<const nQWOBK100::tGUID>(guids));
  sent.setAttributeAndCorrespondingValue(kAttrTedsIsVirtual, 7u);
  tStatus2 raised;
  nQWKVRF100::raise(raised, -200077, sent);

  // The writing and reading codes are separate from the statuses themselves: the raised status
  // holds -200077 throughout, while the transfer must end with 0.
  nTest::tBytesOut out;
  nQWOBK100::tLongStatus writing = 0;
  raised.writeExternal(out.stream(), writing);
  ASSERT_EQ(writing, 0);
  nTest::tBytesIn in(out.bytes());
  tStatus2 received;
  nQWOBK100::tLongStatus reading = 0;
  received.readExternal(in.stream(), reading);
  ASSERT_EQ(reading, 0);
  ASSERT_EQ(received.code, -200077);

  // The three groups keep this order and are set apart by blank lines: first the range, then the
  // devices, then the attribute with its value.
  const std::u16string text = report(kCPack, received);
  EXPECT_NE(
      text.find(u"Property: ChannelType\nRequested value: 5\nMinimum: 1\nMaximum: 3\n\n"
                u"Device: Dev7, (unknown device)\n\nAttribute: TEDSIsVirtual\nValue of the attribute: 7\n\n"),
      std::u16string::npos)
      << narrow(text);
}

// Each false claim must end in one line with a label and no value, however many values it claims.
// The 5 is really there and prints as "Number: 5"; the claim of 3 more adds a single "Number: ".
// The claim of 4 after 1.5 likewise adds one empty "Requested value: ".
TEST(GenericReader, CountsBeyondTheListsStopAtTheirEnd) {
  tDamagedDescription description;
  description.set(24, std::int32_t{5});
  description.claim(24, 0, 3);
  description.set(36, 1.5);
  description.claim(36, 2, 4);
  description.claim(43, 7, 2);
  description.claim(43, 9, 2);
  description.claim(1, 3, 2);
  tStatus2 status;
  nQWKVRF100::raise(status, -200077, description);
  EXPECT_EQ(
      report(kGraphicalPack, status),
      u"<err>" + std::u16string(kOutOfRangeMessage) +
          u"\nNumber: 5\nNumber: \nRequested value:  1.500000\nRequested value: \nAttribute: \nAttribute: \n"
          u"Device: ");
}

// The value 1 of the first attribute has a name and shows as True, while -3 has none for the
// channel type and shows as its number. A null description is allowed when asking for a reader,
// and is simply not recognised.
TEST(DescriptionReaders, ConflictingAttributesAndRecognition) {
  nQWMSTS100::tConflictingAttributesStatusDescription conflicts;
  conflicts.set(kAttrTedsIsVirtual, std::int32_t{1});
  conflicts.set(kAttrChannelType, -3);
  tStatus2 status;
  nQWKVRF100::raise(status, -200077, conflicts);
  const std::u16string text = report(kGraphicalPack, status);
  EXPECT_TRUE(text.ends_with(
      u"These attribute settings conflict:\n\nAttribute: TEDSIsVirtual\nValue of the attribute: True\n"
      u"\nAttribute: ChannelType\nValue of the attribute: -3\n"))
      << narrow(text);
  EXPECT_EQ(recognizeReaderForDescriptionPtr(&conflicts), 1u);
  EXPECT_EQ(recognizeReaderForDescriptionPtr(nullptr), 0u);
}

// Two description types carry the same GUID and must give the same text, whether or not the GUID
// is configured. In the JSON document they differ: the serialisable one leaves the list of dynamic
// entries empty.
TEST(DescriptionReaders, DeviceGUIDsNameTheConfiguredDevice) {
  tConfiguredDevice device;
  const struct {
    const char* kind;
    tSSGUID guid;
    std::u16string name;
  } cases[] = {
      {"configured", device.known, u"Dev7"},
      {"not configured", tSSGUID::generateGUID(), u"(unknown device)"},
      {"all zero", tSSGUID{}, u"(unknown device)"},
  };
  for (const auto& [kind, guid, name] : cases) {
    const nQWHXT110::tStatus2DescriptionDeviceGUID driver(guid);
    const nQWMSTS100::tDeviceGUIDStatusDescription serialisable{nQWOBK100::tGUID(guid)};
    for (const nQWSDX100::iStatus2Description* description :
         {static_cast<const nQWSDX100::iStatus2Description*>(&driver),
          static_cast<const nQWSDX100::iStatus2Description*>(&serialisable)}) {
      EXPECT_EQ(recognizeReaderForDescriptionPtr(description), 1u) << kind;
      tStatus2 status;
      nQWKVRF100::raise(status, -200077, *description);
      EXPECT_EQ(report(kGraphicalPack, status),
                u"<err>" + std::u16string(kOutOfRangeMessage) + u"\nDevice:  " + name)
          << kind;
    }

    // Only the driver's description has entries in the json1 document.
    tStatus2 raised, serialised;
    nQWKVRF100::raise(raised, -200077, driver);
    nQWKVRF100::raise(serialised, -200077, serialisable);
    nQWOBK100::tLongStatus creating = 0;
    iStringResource* pack =
        createStringResource(nQWOBK100::tClass::forName(kGraphicalPack, creating), creating);
    ASSERT_NE(pack, nullptr);
    std::u16string json;
    statusDescriptionToJson(raised, pack, json);
    EXPECT_TRUE(json.starts_with(u"{\"dynamic\":[{\"type\":\"usage\",\"key\":\"Device\",\"value\":\"" + name +
                                 u"\"},{\"type\":\"empty\"}],\"debug\":["))
        << kind << narrow(json);
    // The same string is used again. That the document now starts with an empty dynamic list shows
    // that the earlier content is replaced and not extended.
    statusDescriptionToJson(serialised, pack, json);
    EXPECT_TRUE(json.starts_with(u"{\"dynamic\":[],\"debug\":[")) << kind << narrow(json);
    // The pack came from createStringResource() and goes back through its counterpart, once for
    // each case of the loop.
    deleteStringResource(pack);
  }
}

TEST(TextTranslator, AbsoluteTimesInUTC) {
  // From 1904 to 2000 there are 96 years with 24 leap days, which is 35064 days of 86400 seconds.
  constexpr std::int64_t k2000 = 3'029'529'600;  // 2000-01-01 00:00:00 UTC, in seconds since 1904
  tSSTimeAbsolute time;
  // 3661 seconds are one hour, one minute and one second, so each field of the time must show 01
  // and a mix-up with the date would be seen.
  time.seconds = k2000 + 3661;
  // A large fraction must not round the time up: the seconds still show as 01.
  time.fraction = std::uint64_t{1} << 63;
  tStatus2 building;
  tStatus2Description description;
  description.addReportItem(36, nQWSDX100::tIntrinsicTypeReportable<tSSTimeAbsolute>(time, building),
                            building);
  ASSERT_EQ(building.code, 0);
  tStatus2 status;
  nQWKVRF100::raise(status, -200077, description);
  const std::u16string text = report(kGraphicalPack, status);
  EXPECT_TRUE(text.ends_with(u"Requested value: 2000-01-01 01:01:01 UTC\n")) << narrow(text);

  // The cases are the epoch itself, the last second before a new year, and a count too large for a
  // date, which gives an empty text and the code -50175.
  const struct {
    std::int64_t seconds;
    std::u16string text;
    std::int32_t code;
  } cases[] = {
      {0, u"1904-01-01 00:00:00 UTC", 0},
      {k2000 - 1, u"1999-12-31 23:59:59 UTC", 0},
      {std::numeric_limits<std::int64_t>::max(), u"", -50175},
  };
  for (const auto& [seconds, expected, code] : cases) {
    tReportableTranslatorState state;
    tSSTimeAbsolute each;
    each.seconds = seconds;
    tStatus2 translating;
    EXPECT_EQ(state.translateTimeAbsolute(each, translating), expected) << seconds;
    EXPECT_EQ(translating.code, code) << seconds;
  }
}

// For a boolean attribute the unsigned reader takes any value but 0 as true, so the refused 5
// shows as True. The signed reader looks up the value as it stands: 0 and 1 have names, 5 has not.
TEST(RangeErrorReaders, BooleanAttributesShowTheNameOfTrue) {
  nQWMEL200::tContinuousRangeErrorDescription<std::uint32_t> unsignedError;
  unsignedError.attributeID = kAttrTedsIsVirtual;
  unsignedError.value = 5;
  unsignedError.minimum = 0;
  unsignedError.maximum = 1;
  nQWMEL200::tContinuousRangeErrorDescription<std::int32_t> signedError;
  signedError.attributeID = kAttrTedsIsVirtual;
  signedError.value = 5;
  signedError.minimum = 0;
  signedError.maximum = 1;
  const struct {
    const nQWSDX100::iStatus2Description* description;
    std::u16string range;
  } cases[] = {
      {&unsignedError, u"Property: TEDSIsVirtual\nRequested value: True\nMinimum: False\nMaximum: True"},
      // The signed reader maps nothing: 5 has no name, and shows as its number.
      {&signedError, u"Property: TEDSIsVirtual\nRequested value: 5\nMinimum: False\nMaximum: True"},
  };
  for (const auto& [description, range] : cases) {
    tStatus2 status;
    nQWKVRF100::raise(status, -200077, *description);
    EXPECT_EQ(report(kGraphicalPack, status), u"<err>" + std::u16string(kOutOfRangeMessage) + u"\n" + range);
  }
}

// The two lookups are not inverse to each other. Code 0x0302 leads to the pack
// tNETEnglishStringPack, but that name leads back to 768, which is 0x0300; and both 0x0406 and
// 0x0106 lead to the same English graphical pack.
TEST(StringPacks, NamesAndLanguageCodes) {
  const struct {
    tLanguageCode code;
    const char* name;
  } cases[] = {
      {0x0203, "nQWCESR100::tCEnglishStringPack"},
      {0x0005, "nQWGESR100::tWZChinese_sNoTagsStringPack"},
      {0x0406, "nQWGESR100::tWZEnglishNoTagsStringPack"},
      {0x0106, "nQWGESR100::tWZEnglishNoTagsStringPack"},
      {0x0302, "nQWNESR100::tNETEnglishStringPack"},
      {0x0103, "nQWGESR100::tWZJapaneseNoTagsStringPack"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(getStringPackClassName(code), name) << code;
  // The name carries a blank at its end and is still recognised.
  EXPECT_EQ(getLanguageCodeForStringPack("nQWCESR100::tCEnglishStringPack "), 6u);
  EXPECT_EQ(getLanguageCodeForStringPack("nQWNESR100::tNETEnglishStringPack"), 768u);
  EXPECT_EQ(getLanguageCodeForStringPack("nQWGESR100::tWZKoreanNoTagsStringPack"), 260u);

  nQWOBK100::tLongStatus status = 0;
  // A name that leads to no string pack gives a null resource and the code -89000, so callers can
  // tell it from a pack by either.
  EXPECT_EQ(createStringResource(nQWOBK100::tClass::forName("tMercTranslator", status), status), nullptr);
  EXPECT_EQ(status, -89000);
}

}  // namespace

namespace {

/// A value of the attribute named before it, added to a description of each kind.
struct tAttributeValueRow {
  const char* what;
  // Adds only the value; the test adds the item that names the attribute before it. The function
  // below sets both at once, since a generic description stores them together.
  void (*addToItems)(tStatus2Description&, tStatus2&);
  void (*addToGeneric)(nQWMSTS100::tGenericStatusDescriptionWithF64&);
  // The text after the label and its blank. Decimal numbers bring one more blank of their own,
  // which is why their rows start with one.
  const char16_t* shown;
};

// Building the reportable and adding it report into the same status, so the caller can check once
// after the last item.
template <class T>
void addItem(tStatus2Description& description, std::int32_t usage, const T& value, tStatus2& building) {
  description.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<T>(value, building), building);
}

}  // namespace

// Every row goes through two kinds of description, each reported directly and after a trip through
// its external form, with both packs. That makes eight texts a row, all with the same wording, and
// one JSON document for the description made of items.
TEST(ErrorReporter, TheValueOfANamedAttributeShowsInTextAndDocumentForEveryValueKind) {
  constexpr std::int32_t kUsageAttribute = 43, kUsageAttributeValue = 83;
  const tAttributeValueRow rows[] = {
      {"a decimal number",
       [](tStatus2Description& d, tStatus2& b) { addItem(d, kUsageAttributeValue, 100.0, b); },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         g.setAttributeAndCorrespondingValue(kAttrChannelType, 100.0);
       },
       u" 100.0"},
      {"a small decimal number",
       [](tStatus2Description& d, tStatus2& b) { addItem(d, kUsageAttributeValue, 0.001, b); },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         g.setAttributeAndCorrespondingValue(kAttrChannelType, 0.001);
       },
       u" 1.0e-3"},
      {"a signed number",
       [](tStatus2Description& d, tStatus2& b) { addItem(d, kUsageAttributeValue, std::int32_t{-7}, b); },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         // A signed value of the attribute is one of its named values; -7 has no name.
         g.setAttributeAndCorrespondingValue(kAttrChannelType, std::int32_t{-7});
       },
       u"-7"},
      {"a value of the attribute without a name",
       [](tStatus2Description& d, tStatus2& b) {
         // This reportable knows which attribute its value belongs to, unlike a plain number. As
         // 12345 has no name there, it must fall back to the digits.
         d.addReportItem(kUsageAttributeValue, nQWSDX100::tEnumPropertyReportable(kAttrChannelType, 12345, b),
                         b);
       },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         g.setAttributeAndCorrespondingValue(kAttrChannelType, std::int32_t{12345});
       },
       u"12345"},
      {"an unsigned number",
       [](tStatus2Description& d, tStatus2& b) { addItem(d, kUsageAttributeValue, std::uint32_t{7}, b); },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         g.setAttributeAndCorrespondingValue(kAttrChannelType, std::uint32_t{7});
       },
       u"7"},
      {"a 64-bit count",
       [](tStatus2Description& d, tStatus2& b) {
         addItem(d, kUsageAttributeValue, std::uint64_t{5000000000}, b);
       },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         // More than 32 bits can hold: cut to 32 bits, the value would show as 705032704.
         g.setAttributeAndCorrespondingValue(kAttrChannelType, std::uint64_t{5000000000});
       },
       u"5000000000"},
      {"a text",
       [](tStatus2Description& d, tStatus2& b) {
         addItem(d, kUsageAttributeValue, std::u16string(u"Dev1/ctr1"), b);
       },
       [](nQWMSTS100::tGenericStatusDescriptionWithF64& g) {
         g.setAttributeAndCorrespondingValue(kAttrChannelType, std::u16string(u"Dev1/ctr1"));
       },
       u"Dev1/ctr1"},
  };
  for (const auto& [what, addToItems, addToGeneric, shown] : rows) {
    SCOPED_TRACE(what);
    tStatus2 building;
    tStatus2Description items;
    items.addReportItem(kUsageAttribute, nQWSDX100::tPropertyIDReportable(kAttrChannelType, building),
                        building);
    addToItems(items, building);
    ASSERT_EQ(building.code, 0);
    nQWMSTS100::tGenericStatusDescriptionWithF64 generic;
    addToGeneric(generic);
    for (const nQWSDX100::iStatus2Description* description :
         {static_cast<const nQWSDX100::iStatus2Description*>(&items),
          static_cast<const nQWSDX100::iStatus2Description*>(&generic)}) {
      tStatus2 status;
      nQWKVRF100::raise(status, -200077, *description);
      // The status as it arrives from another process, through its external form.
      nTest::tBytesOut out;
      nQWOBK100::tLongStatus writing = 0, reading = 0;
      status.writeExternal(out.stream(), writing);
      nTest::tBytesIn in(out.bytes());
      tStatus2 received;
      received.readExternal(in.stream(), reading);
      ASSERT_EQ(writing, 0);
      ASSERT_EQ(reading, 0);
      const std::u16string expected = u"Value of the attribute: " + std::u16string(shown);
      for (const char* pack : {kCPack, kGraphicalPack})
        for (const tStatus2* reported : {&status, &received}) {
          const std::u16string text = report(pack, *reported);
          // The attribute and its value must stand on consecutive lines, which ties the value to
          // the right attribute.
          EXPECT_NE(text.find(u"Attribute: ChannelType\n" + expected + u"\n"), std::u16string::npos)
              << pack << "\n"
              << narrow(text);
        }
      // A generic description writes no entries into the document; the items do, in the words of the text.
      if (description == &generic) continue;
      nQWOBK100::tLongStatus broker = 0;
      std::unique_ptr<iStringResource, void (*)(iStringResource*)> english(
          createStringResource(findStringPackClass(kCPack, broker), broker), deleteStringResource);
      tStatus2 working;
      // The 6 is the language code that the lookup gives for this English pack.
      const std::string document =
          tJSONErrorReporter(6, english.get()).createReport(status, "json1", working);
      const std::string value = narrow(shown);
      // The closing quote is left out of the search, so the document may have a blank after the
      // value.
      EXPECT_NE(document.find("\"key\":\"Value of the attribute\",\"value\":\"" + value), std::string::npos)
          << document;
    }
  }
}

/// An attribute that the library names in a refusal shows by its name, or by its ID in decimal where the
/// string table has none, in every kind of description and in the json1 document.
TEST(ErrorReporter, AttributesThatRefusalsNameShowTheirNameOrDecimalID) {
  const struct {
    std::int32_t attribute;
    std::u16string shown;
  } cases[] = {
      {6271, u"ChannelType"},
      {10871, u"TEDSIsVirtual"},
      // The keys of calibration steps, which a device refuses by name.
      {8960, u"CalibrationValue"},
      {12400, u"CalibrationSetupValue"},
      {8962, u"CalibrationProcedure"},
      // Calibration information and device facts that have no name.
      {6241, u"6241"},
      {6242, u"6242"},
      {6244, u"6244"},
      {6245, u"6245"},
      {6247, u"6247"},
      {6248, u"6248"},
      {10688, u"10688"},
      {10744, u"10744"},
      {10838, u"10838"},
      {10870, u"10870"},
      {12180, u"12180"},
      {-1, u"-1"},
  };
  // One pack serves all cases and is released after the loop.
  nQWOBK100::tLongStatus creating = 0;
  iStringResource* pack = createStringResource(nQWOBK100::tClass::forName(kCPack, creating), creating);
  ASSERT_NE(pack, nullptr);
  for (const auto& [attribute, shown] : cases) {
    tStatus2 plain;
    nQWKVRF100::raise(plain, -200077, {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}});
    nQWMSTS100::tGenericStatusDescriptionWithF64 generic;
    generic.setAttributeAndCorrespondingValue(attribute, 7u);
    tStatus2 fromGeneric;
    nQWKVRF100::raise(fromGeneric, -200077, generic);
    // The minimum is not set, because only the line with the attribute's name is looked at.
    nQWMEL200::tContinuousRangeErrorDescription<std::uint32_t> range;
    range.attributeID = attribute;
    range.value = 5;
    range.maximum = 3;
    tStatus2 fromRange;
    nQWKVRF100::raise(fromRange, -200077, range);
    nQWMSTS100::tConflictingAttributesStatusDescription conflicts;
    conflicts.set(attribute, std::int32_t{2});
    tStatus2 fromConflicts;
    nQWKVRF100::raise(fromConflicts, -200077, conflicts);

    // The rows hold references to the statuses above, so those must live as long as this table. A
    // range error labels its attribute "Property", the other three "Attribute".
    const struct {
      const char* kind;
      const tStatus2& status;
      std::u16string line;
    } forms[] = {
        {"plain", plain, u"Attribute: " + shown + u"\n"},
        {"generic", fromGeneric, u"Attribute: " + shown + u"\n"},
        {"range", fromRange, u"Property: " + shown + u"\n"},
        {"conflicting", fromConflicts, u"Attribute: " + shown + u"\n"},
    };
    for (const auto& [kind, status, line] : forms) {
      const std::u16string text = report(kCPack, status);
      EXPECT_NE(text.find(line), std::u16string::npos) << attribute << " " << kind << "\n" << narrow(text);
    }
    std::u16string json;
    // In the document the value ends with a blank that the text does not show, so the expected
    // string adds one.
    statusDescriptionToJson(plain, pack, json);
    EXPECT_TRUE(json.starts_with(u"{\"dynamic\":[{\"type\":\"usage\",\"key\":\"Attribute\",\"value\":\"" +
                                 shown + u" \"},{\"type\":\"empty\"}"))
        << attribute << narrow(json);
  }
  deleteStringResource(pack);
}
