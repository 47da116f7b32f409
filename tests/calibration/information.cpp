// The calibration information of stored modules, read and written without a session, and the device
// operations that need none.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <tuple>

#include "fixture.h"
#include "os/loader.h"
#include "os/paths.h"
#include "qwdpai/devices/calibration.h"
#include "qwmarlet/raise.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "reports.h"
#include "support/childProcess.h"
#include "support/reportItems.h"

namespace nTest {
namespace {

using namespace nQWMSAI100;

const std::string kLocal;

/// Keeps the texts that the configuration client interface hands it.
struct tTexts final : nQWDPAI100::tWideTextAdder {
  // Copies the text, since the pointer need not stay valid after the call.
  void add(const char16_t* const& text, tStatus2&) override { items.emplace_back(text); }
  std::vector<std::u16string> items;
};

/// The device's name as the configuration client interface takes it.
std::u16string clientName(const tCaseInsensitiveWString& device) { return std::u16string(device.view()); }

TEST_F(tCalibrationFixture, WrittenInformationIsReadBackByLaterCalls) {
  tStatus2 status;
  set1861(input, u"Bench 4, rack B", status);
  // The seconds exceed 2,147,483,647 and the fraction has only its top bit set, so a value cut to
  // 32 bits or read with the wrong sign would be noticed.
  const tSSTimeAbsolute when{0x8000000000000000u, 3'900'000'000};
  set1865(kLocal, input, when, status);
  set3055(kLocal, input, 4242, status);
  set1867(input, 23.25, status);
  set2FEB(input, 3, status);
  ASSERT_EQ(status.code, 0);

  tCaseInsensitiveWString text;
  tSSTimeAbsolute time{};
  std::uint32_t number = 0, accessory = 0;
  double temperature = 0.0;
  // No session joins the reads to the writes, so each value has to come from what the device
  // stored.
  get1861(input, text, status);
  get1865(input, &time, status);
  get3055(kLocal, input, number, status);
  get1867(kLocal, input, temperature, status);
  get2FEB(kLocal, input, accessory, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(text.str(), u"Bench 4, rack B");
  EXPECT_EQ(time.seconds, when.seconds);
  EXPECT_EQ(time.fraction, when.fraction);
  EXPECT_EQ(number, 4242u);
  // 23.25 is exact in binary, so the value read back can be compared for equality.
  EXPECT_EQ(temperature, 23.25);
  EXPECT_EQ(accessory, 3u);

  // The wide forms drop a host suffix and read this machine's device.
  tCaseInsensitiveWString again;
  get1861(input + tCaseInsensitiveWString(u"::||::hostname=bench4"), again, status);
  EXPECT_EQ(again.str(), u"Bench 4, rack B");
  EXPECT_EQ(status.code, 0);

  // The configuration client interface reads the same values.
  tTexts texts;
  tSSTimeAbsolute clientTime{};
  nQWDPAI100::get1861("", clientName(input).c_str(), texts, status);
  nQWDPAI100::get1865("", clientName(input).c_str(), clientTime, status);
  EXPECT_EQ(status.code, 0);
  // Comparing the whole list also checks that the text is handed over exactly once.
  EXPECT_EQ(texts.items, std::vector<std::u16string>{u"Bench 4, rack B"});
  EXPECT_EQ(clientTime.seconds, when.seconds);
  EXPECT_EQ(clientTime.fraction, when.fraction);

  // It takes the name as given, so a host suffix names no device of this machine.
  tTexts suffixed;
  tStatus2 unknown;
  nQWDPAI100::get1861("", (clientName(input) + u"::||::hostname=bench4").c_str(), suffixed, unknown);
  EXPECT_EQ(unknown.code, -200220);
  // Even the failed read hands over one text, an empty one, so a caller must judge by the status
  // and not by whether a text arrived.
  EXPECT_EQ(suffixed.items, std::vector<std::u16string>{u""});
}

TEST_F(tCalibrationFixture, SelfCalibrationDatesTheDeviceAtItsTemperature) {
  tStatus2 status;
  tSSTimeAbsolute before{}, after{};
  get1865(input, &before, status);
  // 7 is neither of the expected answers 0 and 1, so a call that wrote nothing would be noticed.
  std::uint32_t supported = 7;
  MAPIGetCalSupported(input, supported, status);
  MAPISelfCalibrate(input, status);
  get1865(input, &after, status);
  double temperature = 0.0, now = 0.0;
  get1867(input, temperature, status);
  get223B(input, now, status);
  // The calls above share one status, so the first error among them would show here.
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(supported, 1u);
  // Zero seconds stand for a device that has not been self-calibrated; the read itself is no
  // error.
  EXPECT_EQ(before.seconds, 0);
  EXPECT_GT(after.seconds, 0);
  // The first is the temperature stored with the self calibration, the second the present one;
  // they agree because the simulated device reports a fixed temperature.
  EXPECT_EQ(temperature, nQWSIMDEV100::kSimulatedDeviceTemperature);
  EXPECT_EQ(now, nQWSIMDEV100::kSimulatedDeviceTemperature);
  EXPECT_EQ(record(inputGUID).selfCalibrations, 1u);

  // The configuration client interface reaches the same device.
  const std::u16string name = clientName(input);
  std::uint32_t clientSupported = 7;
  double clientTemperature = 0.0, clientNow = 0.0;
  nQWDPAI100::isCalibrationSupported("", name.c_str(), clientSupported, status);
  nQWDPAI100::selfCalibrate("", name.c_str(), status);
  nQWDPAI100::get1867("", name.c_str(), clientTemperature, status);
  nQWDPAI100::get223B("", name.c_str(), clientNow, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(clientSupported, 1u);
  EXPECT_EQ(clientTemperature, nQWSIMDEV100::kSimulatedDeviceTemperature);
  EXPECT_EQ(clientNow, nQWSIMDEV100::kSimulatedDeviceTemperature);
  // The count goes from 1 to 2, so the client call reached the same simulated device and not a
  // second one.
  EXPECT_EQ(record(inputGUID).selfCalibrations, 2u);
}

TEST_F(tCalibrationFixture, DeviceWithoutCalibrationAnswersAsItMust) {
  std::uint32_t supported = 7;
  tStatus2 asking;
  get1860(digital, supported, asking);
  // Asking a module without calibration is no error: the answer is 0, and the status stays at 0.
  EXPECT_EQ(supported, 0u);
  EXPECT_EQ(asking.code, 0);

  double temperature = -3.0;
  // Each call gets its own status, because an error held from one call would hide the answer of
  // the next.
  tStatus2 reading;
  get1864(digital, temperature, reading);
  EXPECT_EQ(reading.code, -200197);
  // The accessor's name is the attribute ID in hexadecimal: 1864 hex is 4096 + 2048 + 96 + 4 =
  // 6244.
  EXPECT_EQ(reportedAttribute(reading), 6244);
  EXPECT_EQ(reportedText(reading, 1), digital.str());
  // The failed read leaves the caller's variable alone, so a value set beforehand survives.
  EXPECT_EQ(temperature, -3.0);

  tStatus2 self;
  MAPISelfCalibrate(digital, self);
  // An operation that is not supported has a code of its own, unlike the attribute reads with
  // -200197.
  EXPECT_EQ(self.code, -200445);
  EXPECT_EQ(reportedText(self, 1), digital.str());

  std::uint32_t number = 9;
  tStatus2 stored;
  get3055(kLocal, digital, number, stored);
  EXPECT_EQ(stored.code, -200197);
  // 3055 hex is 12373, so the stored number is reported by its attribute ID in the same way as the
  // temperature.
  EXPECT_EQ(reportedAttribute(stored), 12373);
  EXPECT_EQ(reportedText(stored, 1), digital.str());
  EXPECT_EQ(number, 9u);

  // The same answers through the configuration client interface.
  const std::u16string name = clientName(digital);
  std::uint32_t clientSupported = 7;
  tStatus2 clientAsking;
  nQWDPAI100::isCalibrationSupported("", name.c_str(), clientSupported, clientAsking);
  EXPECT_EQ(clientSupported, 0u);
  EXPECT_EQ(clientAsking.code, 0);

  double clientTemperature = -3.0;
  tStatus2 clientReading;
  nQWDPAI100::get1864("", name.c_str(), clientTemperature, clientReading);
  EXPECT_EQ(clientReading.code, -200197);
  EXPECT_EQ(reportedAttribute(clientReading), 6244);
  EXPECT_EQ(clientTemperature, -3.0);

  tStatus2 clientSelf;
  nQWDPAI100::selfCalibrate("", name.c_str(), clientSelf);
  EXPECT_EQ(clientSelf.code, -200445);
}

TEST_F(tCalibrationFixture, AReadThatTheDeviceDoesNotOfferReportsTheAttribute) {
  std::string error;
  // The report below takes its texts from a class in this library, so it must be loaded first.
  ASSERT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
  // The calibration attributes have no name in the attribute string table: the report shows their IDs in
  // decimal.
  const struct {
    std::u16string_view attribute;
    // The accessors differ in how they return their value, one by pointer and one by reference;
    // lambdas without captures bring both to this one signature.
    void (*read)(const tCaseInsensitiveWString&, tStatus2&);
  } reads[] = {
      {u"6242",
       [](const tCaseInsensitiveWString& device, tStatus2& status) {
         tSSTimeAbsolute time{};
         get1862(device, &time, status);
       }},
      {u"6247",
       [](const tCaseInsensitiveWString& device, tStatus2& status) {
         double temperature = 0.0;
         get1867(device, temperature, status);
       }},
  };
  for (const auto& [attribute, read] : reads) {
    tStatus2 status;
    read(digital, status);
    std::u16string report;
    nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(status, nullptr, report);
    // The whole text is compared, so a change of wording, order or line breaks in the report has
    // to be made here too.
    EXPECT_EQ(
        report,
        u"Message:\n"
        u"What was asked for is not offered: the device, its class or its driver lacks the attribute, or "
        u"the accessory class lists no objects that it goes with.\n"
        u"Attribute: " +
            std::u16string(attribute) + u"\nDevice: " + digital.str() +
            u"\n"
            u"\n"
            u"Status code: -200197");
  }
}

TEST_F(tCalibrationFixture, TimesWithoutAPlaceToPutThemAreRefused) {
  // The device does offer both times, so the refusal can only come from the null pointer.
  const struct {
    const char* name;
    void (*read)(const tCaseInsensitiveWString&, tSSTimeAbsolute*, tStatus2&);
  } accessors[] = {{"external", get1862}, {"self", get1865}};
  for (const auto& [name, read] : accessors) {
    tStatus2 status;
    read(input, nullptr, status);
    EXPECT_EQ(status.code, -200604) << name;
  }
}

TEST_F(tCalibrationFixture, UnknownDevicesFailByAccessor) {
  double temperature = 0.0;
  tStatus2 viaManager;
  get1864(u"Missing", temperature, viaManager);
  // The two ways to fail depend on the accessor: this one reports that the device is unknown,
  // while get191C below reports the attribute as not offered, although the name is the same.
  EXPECT_EQ(viaManager.code, -200220);
  std::uint32_t number = 0;
  tStatus2 asNotProvided;
  get191C(u"Missing", number, asNotProvided);
  EXPECT_EQ(asNotProvided.code, -200197);
  // 191C hex is 6428.
  EXPECT_EQ(reportedAttribute(asNotProvided), 6428);
  std::uint32_t supported = 5;
  tStatus2 unknown;
  MAPIGetCalSupported(u"Missing", supported, unknown);
  // Unlike the temperature read of an unsupported device, this call does overwrite its output: 5
  // becomes 0 along with the error.
  EXPECT_EQ(supported, 0u);
  EXPECT_EQ(unknown.code, -200220);
}

TEST_F(tCalibrationFixture, ChangedPasswordOpensTheNextSession) {
  tStatus2 status;
  MAPIChangeExtCalPassword(input, kPassword, u"n3w", status);
  ASSERT_EQ(status.code, 0);
  std::uint32_t handle = 0;
  // The expected refusals get statuses of their own, so the shared one stays clear for the session
  // that must open.
  tStatus2 old;
  MAPIInitExtCal(input, kPassword, &handle, old);
  // The old password is refused at once, in the first session after the change.
  EXPECT_EQ(old.code, -201280);
  // The refused attempt above left no session to close, so this handle is the one that counts.
  MAPIInitExtCal(input, u"n3w", &handle, status);
  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
  tStatus2 refused;
  MAPIChangeExtCalPassword(input, u"wrong", u"other", refused);
  // A wrong present password gives the same code here as when a session is opened.
  EXPECT_EQ(refused.code, -201280);
  // Both refusals name the device that refused.
  EXPECT_EQ(reportedText(old, 1), input.str());
  EXPECT_EQ(reportedText(refused, 1), input.str());
}

TEST_F(tCalibrationFixture, RestoredConstantsComeBackWithTheDateAndTemperatureOfTheirCalibration) {
  const tCaseInsensitiveWString channel = input + tCaseInsensitiveWString(u"/ai0");
  // One whole external calibration: open a session, adjust the constant of ai0, set the
  // temperature and close with 0, which commits. The steps share the caller's status, so an error
  // in any of them reaches it.
  const auto calibrate = [&](double value, double temperature, tStatus2& status) {
    std::uint32_t handle = 0;
    MAPIInitExtCal(input, kPassword, &handle, status);
    MAPIKSeriesAdjustPhysicalChannels(handle, 16202, channel, value, status);
    MAPIKSeriesSetCalTemp(handle, temperature, status);
    MAPICloseExtCal(handle, 0, status);
  };
  const auto calibration = [&](tStatus2& status) {
    tSSTimeAbsolute time{};
    double temperature = 0.0;
    get1862(input, &time, status);
    get1864(input, temperature, status);
    // The time is split into its members so that tuple comparison can cover date and temperature
    // together.
    return std::tuple{time.seconds, time.fraction, temperature};
  };
  tStatus2 status;
  calibrate(1.5, 20.0, status);
  const auto first = calibration(status);
  calibrate(2.5, 25.0, status);
  const auto second = calibration(status);
  ASSERT_EQ(status.code, 0);
  // The temperatures of 20 and 25 degrees make the two differ even if the clock gave both the same
  // time.
  ASSERT_NE(first, second);
  EXPECT_EQ(std::get<2>(second), 25.0);

  MAPIRestoreLastExternCalConst(input, status);
  ASSERT_EQ(status.code, 0);
  // Constants, date and temperature must go back together; the constant alone would leave 1.5 with
  // the date of 2.5.
  EXPECT_EQ(record(inputGUID).committed.at({16202, u"ai0"}), 1.5);
  EXPECT_EQ(calibration(status), first);
  // Restoring again finds the same constants; a device that was never calibrated before has no date.
  MAPIRestoreLastExternCalConst(input, status);
  // A second restore does not switch forward again to 2.5 and 25 degrees, so repeating the call is
  // harmless.
  EXPECT_EQ(calibration(status), first);
  calibrate(3.5, 22.0, status);
  MAPIRestoreLastExternCalConst(output, status);
  // The restore went to the other module, so the newest calibration of this one, 3.5 at 22
  // degrees, has to be untouched.
  EXPECT_EQ(record(inputGUID).committed.at({16202, u"ai0"}), 3.5);
  EXPECT_EQ(std::get<2>(calibration(status)), 22.0);
  tSSTimeAbsolute never{};
  get1862(output, &never, status);
  // Reading the date of a device without a calibration succeeds, so callers tell the case by the
  // zero seconds and not by an error.
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(never.seconds, 0);
}

TEST_F(tCalibrationFixture, ATemperatureThatNoCalibrationCanHaveIsRefusedAndKeepsNothing) {
  tStatus2 status;
  std::uint32_t handle = 0;
  MAPIInitExtCal(input, kPassword, &handle, status);
  // Kept apart from the session's status, so that the session can still be closed normally after
  // the refusal.
  tStatus2 belowZero;
  MAPIKSeriesSetCalTemp(handle, -300.0, belowZero);
  EXPECT_EQ(belowZero.code, -200077);
  // 2300 hex is 8960; the temperature set within a session is reported under this attribute, not
  // under 6244, by which it is read.
  EXPECT_EQ(reportedAttribute(belowZero), 8960);
  const auto* least = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(belowZero, 116);
  ASSERT_TRUE(least);
  // The report carries the lower limit as a number, so a client can show what would have been
  // accepted.
  EXPECT_EQ(least->values.front(), -273.15);
  // The refusal does not end the session. Closing with 0 commits it, and with no accepted
  // temperature the device's own is stored.
  MAPICloseExtCal(handle, 0, status);
  double external = 0.0;
  get1864(input, external, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(external, nQWSIMDEV100::kSimulatedDeviceTemperature) << "the refused temperature is not kept";

  // The self calibration's temperature, written to the device's storage.
  set1867(input, 24.0, status);
  // NaN needs its own case: any comparison with it is false, so a plain test for less than the
  // minimum would let it through.
  for (double refused : {std::numeric_limits<double>::quiet_NaN(), -300.0}) {
    tStatus2 writing;
    set1867(input, refused, writing);
    // The same limit gives another code on this path: -200197 from the storage accessor, where the
    // session call above gives -200077.
    EXPECT_EQ(writing.code, -200197) << refused;
    EXPECT_EQ(reportedAttribute(writing), 6247) << refused;
    // The report keeps the device's reason: the value, and the least that it takes.
    EXPECT_EQ(reportedText(writing, 1), input.str()) << refused;
    const auto* value = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(writing, 36);
    ASSERT_TRUE(value) << refused;
    // NaN is not equal to itself, so it is checked with isnan and the other value by equality.
    EXPECT_TRUE(std::isnan(refused) ? std::isnan(value->values.front()) : value->values.front() == refused);
    const auto* minimum = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(writing, 116);
    if (std::isnan(refused)) {
      // No minimum is reported for NaN, since a larger number is not what it lacks.
      EXPECT_FALSE(minimum);
    } else {
      ASSERT_TRUE(minimum);
      EXPECT_EQ(minimum->values.front(), -273.15);
    }
  }
  double self = 0.0;
  get1867(input, self, status);
  EXPECT_EQ(status.code, 0);
  // Neither refused write may replace the 24 degrees that were stored before the loop.
  EXPECT_EQ(self, 24.0);
}

/// Calibrates the module named by the first argument externally at 21.5 degrees, self-calibrates it and
/// writes its calibration text, then ends the process; sends the status code of the whole.
QW_CHILD_ROLE(calibrateAndEnd) {
  // A wrong number of arguments ends the child with exit code 2, before it touches any device.
  if (channel.arguments().size() != 1) return 2;
  // Widens the name character by character, which is enough for names in ASCII.
  const tCaseInsensitiveWString device(
      std::u16string(channel.arguments()[0].begin(), channel.arguments()[0].end()));
  tStatus2 status;
  std::uint32_t handle = 0;
  MAPIInitExtCal(device, kPassword, &handle, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, device + tCaseInsensitiveWString(u"/ai0"), 4.25, status);
  MAPIKSeriesSetCalTemp(handle, 21.5, status);
  MAPICloseExtCal(handle, 0, status);
  MAPISelfCalibrate(device, status);
  set1861(device, u"Bench 7", status);
  // The status goes through the channel and not into the exit code, so the parent can tell a
  // failed calibration from a child that did not run properly.
  channel.send(std::to_string(status.code));
  return 0;
}

TEST_F(tCalibrationFixture, WhatADeviceKeepsOfItsCalibrationOutlivesTheProcessThatCalibratedIt) {
  const std::string name(input.view().begin(), input.view().end());
  nTest::tChild child("calibrateAndEnd", {name});
  // The child reports 0 only if each of its calls succeeded; waiting for its end then makes sure
  // that nothing below is read while it still runs.
  ASSERT_EQ(child.receive(), "0");
  ASSERT_EQ(child.wait(), 0);

  tStatus2 status;
  tSSTimeAbsolute external{}, self{};
  double externalTemperature = 0.0;
  tCaseInsensitiveWString text;
  // This process has calibrated nothing itself, so whatever it reads here was left behind by the
  // child.
  get1862(input, &external, status);
  get1864(input, externalTemperature, status);
  get1865(input, &self, status);
  get1861(input, text, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_GT(external.seconds, 0);
  EXPECT_GT(self.seconds, 0);
  EXPECT_EQ(externalTemperature, 21.5);
  EXPECT_EQ(text.str(), u"Bench 7");
  // Equality of the whole map also shows that no constant besides the one for ai0 was kept.
  EXPECT_EQ(record(inputGUID).committed, (nQWSIMDEV100::tConstants{{{16202, u"ai0"}, 4.25}}));
  // Another device of the same product keeps nothing of it.
  tSSTimeAbsolute other{};
  get1862(output, &other, status);
  EXPECT_EQ(other.seconds, 0);
  // The constants before the child's calibration come back on a restore, with their date: none.
  MAPIRestoreLastExternCalConst(input, status);
  get1862(input, &external, status);
  EXPECT_EQ(status.code, 0);
  // Before the child there were no constants, so a restore leaves an empty map and not the 4.25;
  // zero seconds go with it.
  EXPECT_TRUE(record(inputGUID).committed.empty());
  EXPECT_EQ(external.seconds, 0);
}

TEST_F(tCalibrationFixture, ACalibrationThatTheDeviceCannotKeepIsRefusedAndChangesNothing) {
  const tCaseInsensitiveWString channel = input + tCaseInsensitiveWString(u"/ai0");
  tStatus2 status;
  // Something to keep: one external calibration, a text and the accessory's setting.
  std::uint32_t handle = 0;
  MAPIInitExtCal(input, kPassword, &handle, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, channel, 1.5, status);
  MAPICloseExtCal(handle, 0, status);
  set1861(input, u"Bench 4", status);
  set2FEB(input, 2, status);
  ASSERT_EQ(status.code, 0);
  // Taken as a copy while everything still works; each refused call below is measured against it.
  const nQWSIMDEV100::tCalibrationRecord before = record(inputGUID);

  // Where the device keeps its calibration can no longer be written.
  const std::filesystem::path kept = nOS::homeFolder() / "simulated" / "calibration";
  std::filesystem::remove_all(kept);
  // A plain file now has the name of the folder, so nothing can be created below it, whatever
  // rights the test runs with. The stream is a temporary and closes the file at the end of the
  // statement.
  std::ofstream(kept) << "not a folder";
  const struct {
    const char* what;
    // The calls capture local variables by reference, which holds because they are run inside this
    // test.
    std::function<void(tStatus2&)> call;
    std::int32_t code;
  } cases[] = {
      {"a committed session",
       [&](tStatus2& s) {
         std::uint32_t session = 0;
         // Opening and adjusting share the status with the close, so the code checked is that of
         // the whole session.
         MAPIInitExtCal(input, kPassword, &session, s);
         MAPIKSeriesAdjustPhysicalChannels(session, 16202, channel, 2.5, s);
         MAPIKSeriesSetCalTemp(session, 20.0, s);
         MAPICloseExtCal(session, 0, s);
       },
       -201283},
      {"a self calibration", [&](tStatus2& s) { MAPISelfCalibrate(input, s); }, -201283},
      {"a restore", [&](tStatus2& s) { MAPIRestoreLastExternCalConst(input, s); }, -201283},
      {"a text", [&](tStatus2& s) { set1861(input, u"Bench 9", s); }, -201283},
      {"an accessory setting", [&](tStatus2& s) { set2FEB(input, 3, s); }, -201283},
      // The storage accessor reports any failed transaction as one of its attribute.
      {"a stored temperature", [&](tStatus2& s) { set1867(input, 22.0, s); }, -200197},
  };
  for (const auto& [what, call, code] : cases) {
    tStatus2 refused;
    // The cases run one after the other on the same device, so a change that one of them let
    // through would also show in those after it.
    call(refused);
    EXPECT_EQ(refused.code, code) << what;
    // The device name is looked for just in reports with the device's own code; the storage
    // accessor's answer is checked by code alone.
    if (code == -201283) {
      EXPECT_EQ(reportedText(refused, 1), input.str()) << what;
    }
    const nQWSIMDEV100::tCalibrationRecord after = record(inputGUID);
    EXPECT_EQ(after.committed, before.committed) << what;
    // The constants kept for a restore count too: a failed commit that moved them would make the
    // next restore bring back the wrong ones.
    EXPECT_EQ(after.previous, before.previous) << what;
    EXPECT_EQ(after.externalTime.seconds, before.externalTime.seconds) << what;
    EXPECT_EQ(after.externalTime.fraction, before.externalTime.fraction) << what;
    EXPECT_EQ(after.externalTemperature, before.externalTemperature) << what;
    EXPECT_EQ(after.selfTime.seconds, before.selfTime.seconds) << what;
    EXPECT_EQ(after.selfTemperature, before.selfTemperature) << what;
    EXPECT_EQ(after.text6241, before.text6241) << what;
    EXPECT_EQ(after.accessory12267, before.accessory12267) << what;
    // A commit that fails must still end its session, or the device would be left with one that
    // nobody closes.
    EXPECT_TRUE(after.sessions.empty()) << what;
  }

  // Once it can be written again, the device calibrates as before.
  std::filesystem::remove(kept);
  // Removing the file leaves neither file nor folder, so the device has to create the folder again
  // by itself for this session to be kept.
  MAPIInitExtCal(input, kPassword, &handle, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, channel, 3.5, status);
  MAPICloseExtCal(handle, 0, status);
  EXPECT_EQ(status.code, 0);
  // Just 3.5 is there: the 2.5 of the refused session has not been held back and added later.
  EXPECT_EQ(record(inputGUID).committed, (nQWSIMDEV100::tConstants{{{16202, u"ai0"}, 3.5}}));
}

TEST(CalibrationAttributes, OnlyANameAttributeCastsToOne) {
  tStatus2 status;
  EXPECT_EQ(castToStringAttribute(nullptr, status), nullptr);
  // With a clear status, a null attribute is an error of its own, -89000, and not simply a null
  // answer.
  EXPECT_EQ(status.code, -89000);
  tStatus2 held;
  nQWKVRF100::raise(held, -50150);
  EXPECT_EQ(castToStringAttribute(nullptr, held), nullptr);
  // An error that is already held wins: the cast answers null and keeps -50150, so the first cause
  // is not covered by -89000.
  EXPECT_EQ(held.code, -50150);
}

}  // namespace
}  // namespace nTest
