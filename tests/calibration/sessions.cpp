// External calibration sessions on stored modules, through the real device client and the simulated
// device library's calibration manager.

#include <atomic>
#include <functional>
#include <thread>

#include "fixture.h"
#include "mapEntries.h"
#include "qwavl/tValue.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwmsai/utilities/processRegistries.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "reports.h"
#include "standInCalibration.h"
#include "support/childProcess.h"
#include "support/englishReport.h"
#include "support/reportItems.h"

namespace nTest {
namespace {

using namespace nQWMSAI100;
// Returns 0 when the call writes no handle, so callers have to look at the status to learn of a
// refusal.
std::uint32_t open(const tCaseInsensitiveWString& device, tStatus2& status) {
  std::uint32_t handle = 0;
  MAPIInitExtCal(device, kPassword, &handle, status);
  return handle;
}

// Runs one session through set-up, reading points, adjustment and close, then compares what the
// simulated device recorded for each call. The maps are compared whole, so an extra or missing
// attribute fails the test just as a wrong value does.
TEST_F(tCalibrationFixture, ExternalCalibrationReachesTheModuleWithExactlyTheListedMaps) {
  tStatus2 status;
  const std::uint32_t handle = open(input, status);
  ASSERT_EQ(status.code, 0);
  const tCaseInsensitiveWString channels = input + tCaseInsensitiveWString(u"/ai0:1");
  MAPIKSeriesCalSetupF64(handle, 16200, channels, 2.5, status);
  // The 99.0 is there to be replaced: the comparison below fails if the call appends to the vector
  // or leaves it alone.
  std::vector<double> points{99.0};
  MAPIKSeriesGetAdjustmentPointsF64(handle, 16201, points, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, channels, 4.75, status);
  MAPICloseExtCal(handle, 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(points, nQWSIMDEV100::simulatedAdjustmentPoints());

  // Narrows the name one UTF-16 unit at a time, as entriesOf does, so both sides agree; this suits
  // plain ASCII device names.
  const std::string channelText = "text " + std::string(channels.view().begin(), channels.view().end());
  const auto calls = record(inputGUID).calls;
  ASSERT_EQ(operations(inputGUID),
            (std::vector<std::string>{"initExternalCalibration", "setup", "getAdjustmentPoints", "adjust",
                                      "closeExternalCalibration"}));
  EXPECT_EQ(entriesOf(calls[1].map),
            (tEntries{{6389, channelText}, {8962, "i32 16200"}, {10757, "i32 16037"}, {12400, "f64 2.5"}}));
  // Reading the points sends nothing but the function number under 8962. The set-up and the
  // adjustment carry theirs under the same key, beside the channels and a value: 2.5 under 12400
  // for the set-up, 4.75 under 8960 for the adjustment.
  EXPECT_EQ(entriesOf(calls[2].map), (tEntries{{8962, "i32 16201"}}));
  EXPECT_EQ(entriesOf(calls[3].map),
            (tEntries{{6389, channelText}, {8960, "f64 4.75"}, {8962, "i32 16202"}, {10757, "i32 14830"}}));
  for (const auto& call : calls) EXPECT_EQ(call.handle, handle) << call.operation;
  // Closed with an action that keeps the adjustment: it is committed and the calibration dated.
  EXPECT_EQ(record(inputGUID).committed,
            (nQWSIMDEV100::tConstants{{{16202, u"ai0"}, 4.75}, {{16202, u"ai1"}, 4.75}}));
  // The time is compared with 0 because the tests below find 0 seconds on a device whose
  // calibration was not kept.
  EXPECT_NE(record(inputGUID).externalTime.seconds, 0);
}

TEST_F(tCalibrationFixture, EachChannelKeepsTheConstantOfItsOwnAdjustment) {
  const tCaseInsensitiveWString ai0 = input + tCaseInsensitiveWString(u"/ai0");
  // Written in upper case on purpose: the constant is expected under "ai1", so the channel's
  // spelling must not create a second key.
  const tCaseInsensitiveWString ai1 = input + tCaseInsensitiveWString(u"/AI1");
  tStatus2 status;
  std::uint32_t handle = open(input, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, 1.5, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai1, 2.5, status);
  MAPICloseExtCal(handle, 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(record(inputGUID).committed,
            (nQWSIMDEV100::tConstants{{{16202, u"ai0"}, 1.5}, {{16202, u"ai1"}, 2.5}}));

  // An adjustment without channels finds the constant of the channel that its set-up named.
  handle = open(input, status);
  // Receives the three errors of the reporting call; the first is the one compared. The committed
  // constants of the session before are what this new session measures against.
  double found[3] = {};
  // The set-up must come before the adjustment in each round, since the adjustment names no
  // channel itself. With 1.5 given, ai0 yields 1.5 - 1.5 = 0 and ai1 yields 1.5 - 2.5 = -1, so a
  // mix-up of the channels shows at once.
  for (const auto& [channel, expected] : {std::pair{ai0, 0.0}, std::pair{ai1, -1.0}}) {
    MAPIKSeriesCalSetupF64(handle, 16202, channel, 1.5, status);
    MAPITerravoxAdjustWithErrorReporting(handle, 16202, 1.5, &found[0], &found[1], &found[2], status);
    EXPECT_EQ(found[0], expected) << (channel == ai0 ? "ai0" : "ai1");
  }
  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(tCalibrationFixture, AGainAdjustmentKeepsTheValueItWasGivenUnderItsFunction) {
  tStatus2 status;
  const tCaseInsensitiveWString ai1 = input + tCaseInsensitiveWString(u"/ai1");
  const std::uint32_t handle = open(input, status);
  // Of the two numbers given, 2.5 is the one expected back as the constant of function 16202; the
  // 1.0 doesn't appear among the committed constants.
  aiChanGainCalAdjust(handle, ai1, 1.0, 2.5, 16202, status);
  // A value beyond the adjustment points is refused naming the channel, and the constant stays.
  tStatus2 beyond;
  // The refused value gets a status of its own, so that the shared one can still show that the
  // opening, the good adjustment and the close went through.
  aiChanGainCalAdjust(handle, ai1, 1.0, 20.0, 16202, beyond);
  EXPECT_EQ(beyond.code, -200077);
  EXPECT_EQ(reportedText(beyond, 0), ai1.str());
  EXPECT_EQ(reportedAttribute(beyond), 8960);
  MAPICloseExtCal(handle, 0, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(record(inputGUID).committed, (nQWSIMDEV100::tConstants{{{16202, u"ai1"}, 2.5}}));
}

TEST_F(tCalibrationFixture, AValueBeyondTheAdjustmentPointsIsReportedUnderTheNameOfItsKey) {
  const tCaseInsensitiveWString ai0 = input + tCaseInsensitiveWString(u"/ai0");
  // Both steps receive the same excessive 11.0 but send it under different keys, so each report
  // must name its own attribute. The lambdas capture nothing, which lets them be held as plain
  // function pointers.
  const struct {
    const char* step;
    void (*run)(std::uint32_t handle, const tCaseInsensitiveWString& channel, tStatus2& status);
    const char* attribute;
  } steps[] = {
      {"set-up",
       [](std::uint32_t handle, const tCaseInsensitiveWString& channel, tStatus2& status) {
         MAPIKSeriesCalSetupF64(handle, 16202, channel, 11.0, status);
       },
       "\nAttribute: CalibrationSetupValue\n"},
      {"adjustment",
       [](std::uint32_t handle, const tCaseInsensitiveWString& channel, tStatus2& status) {
         MAPIKSeriesAdjustPhysicalChannels(handle, 16202, channel, 11.0, status);
       },
       "\nAttribute: CalibrationValue\n"},
  };
  tStatus2 status;
  // One session serves both rounds: a refused step doesn't end it, and the close after the loop
  // still succeeds.
  const std::uint32_t handle = open(input, status);
  for (const auto& [step, run, attribute] : steps) {
    tStatus2 beyond;
    run(handle, ai0, beyond);
    EXPECT_EQ(beyond.code, -200077) << step;
    const std::string report = nTest::englishReport(beyond);
    EXPECT_NE(report.find(attribute), std::string::npos) << step << "\n" << report;
  }
  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
}

/// Removes the device from this machine's configuration.
void removeFromConfiguration(const tSSGUID& device) {
  tStatus2 removing;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, removing);
  // A failed assertion here leaves only this helper, not the test that called it. The test then
  // goes on and fails on its own expectations.
  ASSERT_TRUE(configuration);
  configuration->getDeviceConfiguration().destroyProductInstance(device, removing);
  // The removal is saved before the configuration is finalized; the one status passes through all
  // three calls and is checked at the end.
  configuration->saveConfiguration(removing);
  nQWTVC100::tTVCConfiguration::finalize(configuration, removing);
  ASSERT_EQ(removing.code, 0);
}

// Loses the device in the middle of a session in two ways, and expects the next step and the
// keeping close to fail alike, with the code of that way and the device's name. The removal has to
// be the last case, because input can't be opened once it has left the configuration.
// std::function is needed here since the lambdas capture the fixture.
TEST_F(tCalibrationFixture, ASessionWhoseDeviceWasResetOrRemovedKeepsNothingAndNamesTheDevice) {
  const tCaseInsensitiveWString ai0 = input + tCaseInsensitiveWString(u"/ai0");
  const struct {
    const char* name;
    std::function<void()> lose;
    std::int32_t code;
  } cases[] = {
      {"reset",
       [&] {
         tStatus2 resetting;
         MAPIDeviceReset(input, resetting);
         EXPECT_EQ(resetting.code, 0);
       },
       -201282},
      {"removed", [&] { removeFromConfiguration(inputGUID); }, -200220},
  };
  for (const auto& [name, lose, code] : cases) {
    tStatus2 status;
    const std::uint32_t handle = open(input, status);
    MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, 3.0, status);
    ASSERT_EQ(status.code, 0) << name;
    lose();
    // Two statuses, so that the close is seen to fail by itself and doesn't merely show the step's
    // error.
    tStatus2 step, keep;
    MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, 4.0, step);
    MAPICloseExtCal(handle, 0, keep);
    for (const tStatus2* refused : {&step, &keep}) {
      EXPECT_EQ(refused->code, code) << name;
      EXPECT_EQ(reportedText(*refused, 1), input.str()) << name;
    }
    // The 3.0 was accepted before the loss and the close asked to keep it, yet neither a constant
    // nor a calibration time may remain, and the device must hold no open session.
    EXPECT_TRUE(record(inputGUID).committed.empty()) << name;
    EXPECT_EQ(record(inputGUID).externalTime.seconds, 0) << name;
    EXPECT_TRUE(record(inputGUID).sessions.empty()) << name;
  }
  // The reset device opens a new session once the lost one is closed.
  tStatus2 reopened;
  // Uses output because input was removed by the last case. The lost session is closed with action
  // 1, which asks for nothing to be kept.
  const std::uint32_t handle = open(output, reopened);
  MAPIDeviceReset(output, reopened);
  MAPICloseExtCal(handle, 1, reopened);
  MAPICloseExtCal(open(output, reopened), 1, reopened);
  EXPECT_EQ(reopened.code, 0);
}

TEST_F(tCalibrationFixture, RefusedSessionsAndStepsLeaveNoTrace) {
  tStatus2 unknown;
  // A recognisable start value: after both the unknown device and the wrong password it must still
  // be 5, so a refusal writes no handle.
  std::uint32_t handle = 5;
  MAPIInitExtCal(u"NoSuchModule", kPassword, &handle, unknown);
  EXPECT_EQ(unknown.code, -200220);
  tStatus2 wrong;
  MAPIInitExtCal(input, u"guess", &handle, wrong);
  EXPECT_EQ(wrong.code, -201280);
  EXPECT_EQ(handle, 5u);
  EXPECT_TRUE(record(inputGUID).sessions.empty());

  tStatus2 status;
  handle = open(input, status);
  tStatus2 coupling;
  // Coupling 10046 is refused before the device hears of it, while 10050 goes through. That is why
  // the operations below list one adjustment and not two.
  MAPIKSeriesAdjustPhysicalChannelsF64WithCoupling(handle, 16202, input, 10046, 1.0, coupling);
  EXPECT_EQ(coupling.code, -201275);
  MAPIKSeriesAdjustPhysicalChannelsF64WithCoupling(handle, 16202, input, 10050, 1.0, status);
  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(operations(inputGUID),
            (std::vector<std::string>{"initExternalCalibration", "adjust", "closeExternalCalibration"}));
  // End action 1 drops what the session adjusted.
  EXPECT_TRUE(record(inputGUID).committed.empty());

  // The handle is already closed, so both the step and a second close must answer -200112, each in
  // its own status.
  tStatus2 closed, again;
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, input, 1.0, closed);
  MAPICloseExtCal(handle, 0, again);
  EXPECT_EQ(closed.code, -200112);
  EXPECT_EQ(again.code, -200112);
  // Usage 48 is looked up to see that the report carries the very handle that was passed in.
  const auto* named = reportedItem<nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>>(again, 48);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->values, std::vector<std::uint32_t>{handle});
  // Opening, one adjustment and closing make three calls; the two attempts on the closed handle
  // added none.
  EXPECT_EQ(record(inputGUID).calls.size(), 3u);
}

TEST_F(tCalibrationFixture, ADeviceCalibratesInOneSessionAtATime) {
  tStatus2 status;
  const std::uint32_t first = open(input, status);
  ASSERT_EQ(status.code, 0);
  // Start value that a refused opening must leave in place.
  std::uint32_t second = 7;
  tStatus2 busy;
  MAPIInitExtCal(input, kPassword, &second, busy);
  EXPECT_EQ(busy.code, -50150);
  EXPECT_EQ(nTest::reportedText(busy, 1), input.str());
  // The report names the session that is open.
  const std::string report = englishReport(busy);
  EXPECT_NE(report.find("Calibration session: " + std::to_string(first) + "\n"), std::string::npos) << report;
  EXPECT_EQ(second, 7u);
  // The refused attempt must not have left a second session on the device, nor ended the first.
  EXPECT_EQ(record(inputGUID).sessions, std::vector<std::uint32_t>{first});
  // Another device is not held up, and the device opens again once its session is closed.
  const std::uint32_t other = open(output, status);
  MAPICloseExtCal(other, 1, status);
  MAPICloseExtCal(first, 1, status);
  const std::uint32_t again = open(input, status);
  MAPICloseExtCal(again, 1, status);
  EXPECT_EQ(status.code, 0);
  // The reopened session gets a new handle, so a caller still holding the old one can't reach it
  // by accident.
  EXPECT_NE(again, first);
  // Handles dropped with the caches end their sessions with the managers that held them.
  open(input, status);
  EXPECT_EQ(clearCaches(), 0);
  const std::uint32_t afterClearing = open(input, status);
  EXPECT_EQ(status.code, 0);
  MAPICloseExtCal(afterClearing, 1, status);
}

/// Opens a session on the module named by the first argument, adjusts its ai0 at 2.75, says "open", and
/// closes the session keeping the adjustment when the parent says so.
QW_CHILD_ROLE(holdASession) {
  // Without exactly one argument the role ends with 2, which the parent's check of the exit code
  // would show.
  if (channel.arguments().size() != 1) return 2;
  const tCaseInsensitiveWString device(
      std::u16string(channel.arguments()[0].begin(), channel.arguments()[0].end()));
  tStatus2 status;
  const std::uint32_t handle = open(device, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, device + tCaseInsensitiveWString(u"/ai0"), 2.75, status);
  // On failure the code is sent in place of "open", so the parent's assertion prints the reason.
  channel.send(status.code == 0 ? "open" : std::to_string(status.code));
  // Blocks with the session open until the parent writes. What it writes doesn't matter, as the
  // message is not looked at.
  channel.receive();
  MAPICloseExtCal(handle, 0, status);
  channel.send(std::to_string(status.code));
  return 0;
}

TEST_F(tCalibrationFixture, ADeviceCalibratesInOneSessionAtATimeWhicheverProcessOpensIt) {
  const std::string name(input.view().begin(), input.view().end());
  // Messages set the order of the two processes: waiting for "open" makes sure that the child's
  // session exists before this process tries the same device.
  nTest::tChild child("holdASession", {name});
  ASSERT_EQ(child.receive(), "open");
  std::uint32_t refused = 4;
  tStatus2 busy;
  MAPIInitExtCal(input, kPassword, &refused, busy);
  EXPECT_EQ(busy.code, -50150);
  EXPECT_EQ(nTest::reportedText(busy, 1), input.str());
  EXPECT_EQ(refused, 4u);
  // Another device is not held up.
  tStatus2 status;
  MAPICloseExtCal(open(output, status), 1, status);
  EXPECT_EQ(status.code, 0);

  child.send("close");
  // The child reports the status of its close and then exits; both are awaited before the device
  // is opened here, otherwise the opening could still meet the child's session.
  ASSERT_EQ(child.receive(), "0");
  ASSERT_EQ(child.wait(), 0);
  // The device opens here now, with what the other process's session kept.
  const std::uint32_t handle = open(input, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(record(inputGUID).committed, (nQWSIMDEV100::tConstants{{{16202, u"ai0"}, 2.75}}));
  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(tCalibrationFixture, NoPlaceForTheHandleOpensNoSession) {
  tStatus2 status;
  // With nowhere to put the handle the caller could never close the session, so the refusal must
  // come before the device is called; the empty call list checks that.
  MAPIInitExtCal(input, kPassword, nullptr, status);
  EXPECT_EQ(status.code, -200604);
  EXPECT_TRUE(record(inputGUID).sessions.empty());
  EXPECT_TRUE(record(inputGUID).calls.empty());
}

TEST_F(tCalibrationFixture, AnEndActionThatTheDeviceDoesNotKnowKeepsNothing) {
  tStatus2 status;
  const std::uint32_t handle = open(input, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, input, 3.0, status);
  tStatus2 closing;
  // The close reports the bad action but still ends the session. The adjustment of 3.0 is dropped,
  // as it would be with action 1.
  MAPICloseExtCal(handle, 7, closing);
  EXPECT_EQ(closing.code, -50150);
  EXPECT_EQ(nTest::reportedText(closing, 1), input.str());
  const std::string report = englishReport(closing);
  // Each line is searched with its line break, so that a longer value beginning with the same
  // text, such as 71 for 7, doesn't match.
  for (const char* line : {"Argument: action", "Requested value: 7", "Allowed values: 0, 1"})
    EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
  EXPECT_TRUE(record(inputGUID).committed.empty());
  EXPECT_EQ(record(inputGUID).externalTime.seconds, 0);
  // The session has ended: its handle is gone and the device opens another.
  tStatus2 again;
  MAPICloseExtCal(handle, 0, again);
  EXPECT_EQ(again.code, -200112);
  MAPICloseExtCal(open(input, status), 1, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(tCalibrationFixture, NegativeCodeClosesWithTheActionThatDrops) {
  tStatus2 status;
  const std::uint32_t handle = open(input, status);
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, input, 3.0, status);
  // The action given is 0, which would keep the adjustment, but the code of -1 overrides it: the
  // device receives 1 under 8962 and commits nothing.
  MAPICloseExtCal1620(handle, 0, -1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(entriesOf(record(inputGUID).calls.back().map), (tEntries{{8962, "i32 1"}}));
  EXPECT_TRUE(record(inputGUID).committed.empty());
}

// Holds one adjustment inside the device library and closes its session from another thread. The
// close must wait for that adjustment, yet it must refuse new steps on the handle at once and must
// not hold up a session on another device.
TEST_F(tCalibrationFixture, CloseWaitsForAHeldAdjustmentWhileOtherSessionsGoOn) {
  tStatus2 status;
  injectCalibrationFault(inputGUID, tCalibrationFault::blockingAdjustment, status);
  const std::uint32_t held = open(input, status);
  const std::uint32_t other = open(output, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_NE(held, other);

  tStatus2 adjusting;
  std::thread adjuster([&] { MAPIKSeriesAdjustPhysicalChannels(held, 16202, input, 1.0, adjusting); });
  // The close may start only after the adjustment is inside the device; started sooner, it could
  // forget the handle first and the adjustment would be refused.
  tAdjustmentGate::instance().waitUntilEntered();
  // Atomic because this thread reads it while the closer may be writing. It is set after the close
  // returns, so false means that the close is still waiting.
  std::atomic<bool> closed{false};
  tStatus2 closing;
  std::thread closer([&] {
    MAPICloseExtCal(held, 0, closing);
    closed = true;
  });
  // The handle is forgotten at once, though the close still waits.
  while (tCalHandleSyncManager::getInstance()->isCalHandleValid(held)) std::this_thread::yield();
  // By now the handle is no longer valid though its close hasn't finished, so this adjustment is
  // refused and doesn't queue behind the held one.
  tStatus2 late;
  MAPIKSeriesAdjustPhysicalChannels(held, 16202, input, 2.0, late);
  EXPECT_EQ(late.code, -200112);
  tStatus2 elsewhere;
  MAPIKSeriesAdjustPhysicalChannels(other, 16202, output, 2.0, elsewhere);
  MAPICloseExtCal(other, 0, elsewhere);
  EXPECT_EQ(elsewhere.code, 0);
  // The gate is still shut here, so a finished close would mean that it didn't wait for the
  // adjustment.
  EXPECT_FALSE(closed);

  // The release must come before the joins: the adjuster waits at the gate and the closer waits
  // for the adjuster, so joining first would never return.
  tAdjustmentGate::instance().release();
  adjuster.join();
  closer.join();
  // The two statuses are written by the threads and can be read without a lock only because both
  // have been joined.
  EXPECT_EQ(adjusting.code, 0);
  EXPECT_EQ(closing.code, 0);
  EXPECT_EQ(operations(inputGUID),
            (std::vector<std::string>{"initExternalCalibration", "adjust", "closeExternalCalibration"}));
}

// Makes both devices give out the same handle. The second session exists on its device before the
// clash is noticed, so refusing it also means closing it there.
TEST_F(tCalibrationFixture, SecondSessionUnderATakenHandleIsRefusedAndEnded) {
  tStatus2 status;
  injectCalibrationFault(inputGUID, tCalibrationFault::fixedHandle, status);
  injectCalibrationFault(outputGUID, tCalibrationFault::fixedHandle, status);
  const std::uint32_t first = open(input, status);
  ASSERT_EQ(first, kFixedHandle);
  std::uint32_t second = 12;
  tStatus2 taken;
  MAPIInitExtCal(output, kPassword, &second, taken);
  EXPECT_EQ(taken.code, -50150);
  EXPECT_EQ(second, 12u);
  EXPECT_EQ(operations(outputGUID),
            (std::vector<std::string>{"initExternalCalibration", "closeExternalCalibration"}));
  // The clean-up closes with action 1, the one that drops.
  EXPECT_EQ(entriesOf(record(outputGUID).calls.back().map), (tEntries{{8962, "i32 1"}}));
  EXPECT_TRUE(record(outputGUID).sessions.empty());

  // The first session is untouched and still reaches its own device.
  MAPIKSeriesAdjustPhysicalChannels(first, 16202, input, 1.0, status);
  MAPICloseExtCal(first, 0, status);
  EXPECT_EQ(status.code, 0);
  // Three calls on input are the opening, the adjustment and the close; two on output are the
  // refused opening and its clean-up. The adjustment went to the right device although both had
  // used the same handle.
  EXPECT_EQ(record(inputGUID).calls.size(), 3u);
  EXPECT_EQ(record(outputGUID).calls.size(), 2u);
}

TEST_F(tCalibrationFixture, DevicesWithoutSecondGenerationOrManagerRefuseTheSteps) {
  tStatus2 status;
  injectCalibrationFault(inputGUID, tCalibrationFault::firstGenerationOnly, status);
  const std::uint32_t handle = open(input, status);
  ASSERT_EQ(status.code, 0);
  // These steps share one signature, so a single table of function pointers runs them with the
  // same value of 1.0.
  const struct {
    const char* name;
    void (*step)(std::uint32_t, double, tStatus2&);
  } steps[] = {{"R series", MAPIRSeriesCalAdjust},
               {"timebase", MAPIJXNCalTimebaseAdjust},
               {"calibration temperature", MAPIKSeriesSetCalTemp},
               {"model K", MAPIDuvaneModelKCalAdjust}};
  for (const auto& [name, step] : steps) {
    tStatus2 refused;
    step(handle, 1.0, refused);
    EXPECT_EQ(refused.code, -200445) << name;
    EXPECT_EQ(nTest::reportedText(refused, 1), input.str()) << name;
  }
  MAPICloseExtCal(handle, 0, status);
  // Nothing may lie between opening and closing: the four refused steps never reached the device,
  // though its session did open.
  EXPECT_EQ(operations(inputGUID),
            (std::vector<std::string>{"initExternalCalibration", "closeExternalCalibration"}));

  // A manager of the first generation opens sessions, but offers none of the steps.
  injectCalibrationFault(inputGUID, tCalibrationFault::olderManager, status);
  // Opened after the earlier session was closed, so that this one meets the manager set by the new
  // fault.
  const std::uint32_t older = open(input, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 refused;
  MAPIRSeriesCalAdjust(older, 1.0, refused);
  EXPECT_EQ(refused.code, -200445);
  MAPICloseExtCal(older, 0, status);
  EXPECT_EQ(status.code, 0);

  injectCalibrationFault(outputGUID, tCalibrationFault::noManager, status);
  // Another start value that must survive, as here the opening itself is refused.
  std::uint32_t none = 3;
  tStatus2 noManager;
  MAPIInitExtCal(output, kPassword, &none, noManager);
  EXPECT_EQ(noManager.code, -200445);
  EXPECT_EQ(nTest::reportedText(noManager, 1), output.str());
  EXPECT_EQ(none, 3u);
}

TEST_F(tCalibrationFixture, DeviceErrorsOfAStepReachTheCaller) {
  tStatus2 status;
  injectCalibrationFault(inputGUID, tCalibrationFault::failingAdjustment, status);
  const std::uint32_t handle = open(input, status);
  // The 7.0 marks the errors as unwritten; a failed adjustment must leave the first one as it was.
  double errors[3] = {7.0, 7.0, 7.0};
  tStatus2 failed;
  MAPITerravoxAdjustWithErrorReporting(handle, 16202, 1.0, &errors[0], &errors[1], &errors[2], failed);
  // The adjustment's own error, and no as-found errors asked for after it.
  EXPECT_EQ(failed.code, -209901);
  EXPECT_EQ(errors[0], 7.0);
  // With "adjust" as the last operation, no further question went to the device after the failure.
  EXPECT_EQ(operations(inputGUID).back(), "adjust");
  // A failed step doesn't end the session, so the handle can still be closed, here dropping the
  // adjustment.
  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
}  // namespace nTest
