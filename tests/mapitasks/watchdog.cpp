// Watchdog timer tasks of the simulated device: built from the expert its class names, with the timeout,
// the lines' expiration states and both control actions reaching that expert.

#include <chrono>
#include <functional>
#include <limits>

#include "device.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/watchdog/watchdog.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/englishReport.h"
#include "support/reportItems.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

// The two states that the tests give to digital lines. They are read back as signed 32-bit values
// of attribute 8615, so the constants have that width.
constexpr std::int32_t kHigh = 10192, kLow = 10214;
/// The watchdog's expiration flag, which the simulated device publishes.
constexpr nQWKVRA100::tAttributeID kHasExpired = 8616;
/// The other multifunction product of the catalogue, whose class names no watchdog.
constexpr tSSGUID kProductWithoutWatchdog{
    0x6E1F4B27, 0x8C3A, 0x5D92, {0xB4, 0xE0, 0x17, 0xA9, 0xC2, 0xD6, 0x3F, 0x58}};

// Fixture of the watchdog tests. Settings are read back from the task's own expert, so a check
// fails if a configuring call accepted a value without passing it on. Calls that should succeed
// share the inherited `status`; an expected refusal gets a status of its own, so that its error
// does not spoil the later checks of `status`.
struct Watchdog : nTest::tDeviceTasks {
  /// The task's expiration attributes of the ID on one line, or on the device for an empty name.
  template <class T>
  static std::vector<T> values(tTask* task, nQWKVRA100::tAttributeID id, const char16_t* line) {
    // A separate status keeps a failed reading out of the caller's `status`. The failure is still
    // reported below as a failed expectation, and the caller gets whatever was found.
    tStatus2 own;
    auto* accessor = queryTaskInterface<nQWMEL200::iDeviceExpertMultiAttributeAccessor>(*task, own);
    nQWMEL200::tAttributeList attributes;
    // One of the two queries runs, chosen by whether the name is empty. The query without a name
    // returns the entries of all lines together: once three lines have a state, 8615 with an empty
    // name gives three values. Without an accessor neither runs and the result is empty, which no
    // comparison with an expected value accepts.
    if (accessor && *line) accessor->getNamedAttributes(id, tCaseInsensitiveWString(line), attributes, own);
    if (accessor && !*line) accessor->getAttributes(id, attributes, own);
    std::vector<T> found;
    // Attributes whose value type is not T are skipped. Asking for the wrong type therefore gives
    // a shorter or empty vector, and a comparison with the result checks the type as well as the
    // value.
    for (nQWMEL200::iAttribute* attribute : attributes)
      if (auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute))
        found.push_back(typed->getCoercedValue());
    EXPECT_EQ(own.code, 0) << where(own);
    return found;
  }
  // True for exactly one reading with the value 1. No reading, or more than one, counts as not
  // expired.
  static bool hasExpired(tTask* task) {
    return values<std::uint32_t>(task, kHasExpired, u"") == std::vector{1u};
  }
};

TEST_F(Watchdog, TimeoutLineStatesAndActionsReachTheDevicesWatchdogExpert) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  // Three line strings and two states: the third line string is not written.
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 0.25,
                              {u"Dev1/port0/line0:1", u"Dev1/port1/line3", u"Dev1/port1/line4"},
                              {kHigh, kLow}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(task);
  EXPECT_EQ(values<double>(task, 8617, u""), std::vector{0.25});
  // States pair with line strings, not with single lines. The first string is a range, so line0
  // and line1 both get kHigh; the second string gets kLow, although the range before it covered
  // two lines.
  const struct {
    const char16_t* line;
    std::int32_t state;
  } digital[] = {{u"Dev1/port0/line0", kHigh}, {u"Dev1/port0/line1", kHigh}, {u"Dev1/port1/line3", kLow}};
  for (const auto& [line, state] : digital)
    EXPECT_EQ(values<std::int32_t>(task, 8615, line), std::vector{state});
  // Two lines from the range and one from the second string make 3. Had line4 been given a state,
  // there would be 4.
  EXPECT_EQ(values<std::int32_t>(task, 8615, u"").size(), 3u);

  // One string faces two voltages and two states. Both outputs of the range take the first pair,
  // 2.5 and 12, as the loop below checks; 7.0 and 13 have no string of their own and are not
  // spread over the range.
  CfgWatchdogAOExpirStates(task, {u"Dev1/ao0:1"}, {2.5, 7.0}, {12, 13}, status);
  CfgWatchdogCOExpirStates(task, {u"Dev1/ctr1"}, {14}, status);
  // This line already has kLow from the creation. Reading back exactly one value, kHigh, shows
  // that a later call replaces a state instead of adding a second entry.
  CfgWatchdogDOExpirStates(task, {u"Dev1/port1/line3"}, {kHigh}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const char16_t* output : {u"Dev1/ao0", u"Dev1/ao1"}) {
    EXPECT_EQ(values<std::int32_t>(task, 12382, output), std::vector{12});
    EXPECT_EQ(values<double>(task, 12383, output), std::vector{2.5});
  }
  EXPECT_EQ(values<std::int32_t>(task, 12384, u"Dev1/ctr1"), std::vector{14});
  EXPECT_EQ(values<std::int32_t>(task, 8615, u"Dev1/port1/line3"), std::vector{kHigh});
  // A line of another family takes no such state; the lines before it keep theirs.
  tStatus2 wrongFamily;
  // Strings are handled in order, so ctr2 already holds 15 when ao0 is refused. A failed call can
  // thus leave part of its list applied.
  CfgWatchdogCOExpirStates(task, {u"Dev1/ctr2", u"Dev1/ao0"}, {15, 16}, wrongFamily);
  EXPECT_EQ(wrongFamily.code, -200452);
  EXPECT_EQ(values<std::int32_t>(task, 12384, u"Dev1/ctr2"), std::vector{15});

  // A line of another device is no line of this one: its state would guard nothing.
  const struct {
    std::function<void(tStatus2&)> configure;
    const char16_t* line;
  } foreign[] = {
      {[&](tStatus2& s) { CfgWatchdogAOExpirStates(task, {u"Dev9/ao0"}, {1.0}, {12}, s); }, u"Dev9/ao0"},
      {[&](tStatus2& s) { CfgWatchdogCOExpirStates(task, {u"Dev9/ctr0"}, {14}, s); }, u"Dev9/ctr0"},
      {[&](tStatus2& s) { CfgWatchdogDOExpirStates(task, {u"Dev9/port0/line5"}, {kLow}, s); },
       u"Dev9/port0/line5"},
  };
  // The item reported under 30 must be the refused string just as the caller wrote it, device name
  // included.
  for (const auto& [configure, line] : foreign) {
    tStatus2 refused;
    configure(refused);
    EXPECT_EQ(refused.code, -200170) << where(refused);
    EXPECT_EQ(nTest::reportedText(refused, 30), line);
  }
  // Still the three lines from the creation: the refused Dev9/port0/line5 was not stored as line5
  // of this device.
  EXPECT_EQ(values<std::int32_t>(task, 8615, u"").size(), 3u);
  // A line named without its device, or with it in other letters, is the device's own.
  CfgWatchdogDOExpirStates(task, {u"port0/line5", u"dev1/PORT0/line6"}, {kLow, kHigh}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The two lines just named are new ones, so the count goes from 3 to 5.
  EXPECT_EQ(values<std::int32_t>(task, 8615, u"").size(), 5u);

  // Action 0 starts the timer, which expires after its timeout; action 1 clears the expiration.
  EXPECT_FALSE(hasExpired(task));
  WatchdogControl(task, 0, status);
  // The timeout is 0.25 s, so the loop normally ends soon; the 20 s limit leaves room for a slow
  // machine. A timer that never expires ends the loop at the limit and fails the next expectation
  // instead of hanging the test. The steady clock is unaffected by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!hasExpired(task) && std::chrono::steady_clock::now() < deadline) {
  }
  EXPECT_TRUE(hasExpired(task));
  // Repeating action 0 after the expiration does not clear it. It takes action 1 to do that.
  WatchdogControl1620(task, 0, -1, status);
  EXPECT_TRUE(hasExpired(task));
  WatchdogControl1620(task, 1, -1, status);
  EXPECT_FALSE(hasExpired(task));
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 unknownAction;
  WatchdogControl(task, 2, unknownAction);
  EXPECT_EQ(unknownAction.code, -200538);
  // The refusal names the action asked for (usage 36, the requested value).
  const auto* description =
      dynamic_cast<const nQWSDX100::tStatus2Description*>(unknownAction.getDescription());
  // The pointer is used on the next lines, so the test has to stop here if the description is of
  // another type. The usage at index 0 is checked before the item at that index is fetched as an
  // unsigned 32-bit value.
  ASSERT_TRUE(description);
  ASSERT_EQ(description->getUsageTypeAtIndex(0), 36);
  const auto* action =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>>(0);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->values, std::vector<std::uint32_t>{2});
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(Watchdog, ALineHasOneExpirationStateHoweverItIsNamed) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  // The whole port first, then one of its lines with a leading zero: the line's state replaces the port's.
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 1.0, {u"Dev1/port1"}, {kLow}, status);
  CfgWatchdogDOExpirStates(task, {u"Dev1/port1/line07"}, {kHigh}, status);
  CfgWatchdogAOExpirStates(task, {u"Dev1/ao01"}, {2.5}, {12}, status);
  // AO1 is the output that the previous call named Dev1/ao01, so 7.0 and 13 replace 2.5 and 12.
  CfgWatchdogAOExpirStates(task, {u"AO1"}, {7.0}, {13}, status);
  // The same counter twice in one list: the later string wins, which leaves 15.
  CfgWatchdogCOExpirStates(task, {u"Dev1/ctr2", u"CTR02"}, {14, 15}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(values<std::int32_t>(task, 8615, u"Dev1/port1"),
            (std::vector{kLow, kLow, kLow, kLow, kLow, kLow, kLow, kHigh}));
  const struct {
    nQWKVRA100::tAttributeID id;
    const char16_t* spelling;
    std::int32_t state;
  } spellings[] = {
      {8615, u"Dev1/port1/line7", kHigh}, {8615, u"port1/line07", kHigh}, {8615, u"DEV1/Port1/Line0", kLow},
      {12382, u"Dev1/ao1", 13},           {12382, u"ao001", 13},          {12384, u"Dev1/ctr2", 15},
  };
  // Reading accepts the same freedom of spelling as configuring. The name is narrowed character by
  // character for the failure message, which loses nothing because these names are plain ASCII.
  for (const auto& [id, spelling, state] : spellings)
    EXPECT_EQ(values<std::int32_t>(task, id, spelling), std::vector{state})
        << std::string(spelling, spelling + std::char_traits<char16_t>::length(spelling));
  // One entry per line of the device, each named as the device spells it.
  auto* accessor = queryTaskInterface<nQWMEL200::iDeviceExpertMultiAttributeAccessor>(*task, status);
  ASSERT_TRUE(accessor);
  // The owners show that entries are merged by line and not by spelling. ao01 and AO1 must leave
  // the single owner Dev1/ao1, and ctr2 and CTR02 the single owner Dev1/ctr2; an entry kept per
  // spelling would make the lists longer.
  const struct {
    nQWKVRA100::tAttributeID id;
    std::vector<tCaseInsensitiveWString> owners;
  } entries[] = {
      {8615,
       {u"Dev1/port1/line0", u"Dev1/port1/line1", u"Dev1/port1/line2", u"Dev1/port1/line3",
        u"Dev1/port1/line4", u"Dev1/port1/line5", u"Dev1/port1/line6", u"Dev1/port1/line7"}},
      {12383, {u"Dev1/ao1"}},
      {12384, {u"Dev1/ctr2"}},
  };
  for (const auto& [id, owners] : entries) {
    nQWMEL200::tNameList names;
    accessor->getAttributeOwnerNames(id, names, status);
    EXPECT_EQ(std::vector(names.begin(), names.end()), owners) << id;
  }
  // The reading over the whole device gives one voltage, so the 2.5 set under the first spelling
  // is gone and not merely hidden behind the second.
  EXPECT_EQ(values<double>(task, 12383, u""), std::vector{7.0});
  nQWMEL200::tNameList named;
  // Asking with one spelling returns the device's own: without a device and with a leading zero
  // goes in, the full name without the zero comes out.
  accessor->getNamedAttributeOwnerNames(8615, u"port1/line07", named, status);
  EXPECT_EQ(std::vector(named.begin(), named.end()),
            std::vector<tCaseInsensitiveWString>{u"Dev1/port1/line7"});
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(Watchdog, OnlyADeviceWhoseClassNamesAWatchdogGetsAWatchdogTask) {
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration);
  // The test does not choose this device's name, so it asks the configuration for it. The device
  // is saved and the configuration finalized before a task is created, since the creating call is
  // handed nothing but the name.
  const tSSGUID plain =
      configuration->getDeviceConfiguration().createInstanceOfProduct(kProductWithoutWatchdog, 1, status);
  tCaseInsensitiveWString plainName;
  configuration->getDeviceConfiguration().getDeviceIdentifier(plain, plainName, status);
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  ASSERT_EQ(status.code, 0) << where(status);

  tCaseInsensitiveWString name(u"Guard");
  // A pointer that is not null, and is never followed, so that the check below proves that the
  // refused creation itself wrote null.
  tTask* task = reinterpret_cast<tTask*>(1);
  tStatus2 noWatchdog;
  CreateWatchdogTimerTask(&task, name, plainName, nullptr, noWatchdog);
  EXPECT_EQ(noWatchdog.code, -200662);
  EXPECT_EQ(task, nullptr);
  tStatus2 noOut;
  CreateWatchdogTimerTask(nullptr, name, u"Dev1", nullptr, noOut);
  EXPECT_EQ(noOut.code, -200604);
  tStatus2 unknownDevice;
  CreateWatchdogTimerTask(&task, name, u"Nowhere", nullptr, unknownDevice);
  // Any fatal error will do here; the test does not fix the code.
  EXPECT_TRUE(unknownDevice.isFatal());
  EXPECT_EQ(task, nullptr);
  // The refused creations left the name free.
  CreateWatchdogTimerTask(&task, name, u"Dev1", nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(task, nullptr, status);

  // A channel task has no watchdog, whatever the action.
  tTask* channels = create(u"Channels");
  addChannel(channels, u"voltage", u"ai0", status);
  // Action 2 is unknown, and a watchdog task refuses it with -200538. Here it gives -200635 like
  // the valid actions 0 and 1, so the kind of task is checked before the action.
  for (std::uint32_t action : {0u, 1u, 2u}) {
    tStatus2 control;
    WatchdogControl(channels, action, control);
    EXPECT_EQ(control.code, -200635);
  }
  MAPIDestroyTask(channels, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(Watchdog, TheDevicesOneTimerServesOneTaskAtATime) {
  // A timeout of 0 expires at once, so that a timer that was started shows it.
  tCaseInsensitiveWString firstName(u"FirstGuard"), secondName(u"SecondGuard");
  tTask *first = nullptr, *second = nullptr;
  // Both creations succeed on the same device, because creating a task does not yet claim the
  // timer. The first task claims it when it is started below.
  CreateWatchdogTimerTask1620(&first, firstName, u"Dev1", nullptr, 0.0, {}, {}, status);
  CreateWatchdogTimerTask1620(&second, secondName, u"Dev1", nullptr, 0.0, {}, {}, status);
  MAPIControl(first, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);

  const struct {
    const char* step;
    std::function<void(tStatus2&)> run;
  } refusals[] = {
      {"commit", [&](tStatus2& s) { MAPIControl(second, kControlCommit, s); }},
      {"start", [&](tStatus2& s) { MAPIControl(second, kControlStart, s); }},
      {"action 0", [&](tStatus2& s) { WatchdogControl(second, 0, s); }},
      {"action 1", [&](tStatus2& s) { WatchdogControl1620(second, 1, 0, s); }},
  };
  // The item under 1 is the device and the one under 267 the task that holds its timer, not the
  // task that was refused. As the timeout is 0, a second timer started by mistake would already
  // read as expired, so the last check needs no waiting.
  for (const auto& [step, run] : refusals) {
    tStatus2 refused;
    run(refused);
    EXPECT_EQ(refused.code, -229640) << step;
    EXPECT_EQ(nTest::reportedText(refused, 1), u"Dev1") << step;
    EXPECT_EQ(nTest::reportedText(refused, 267), u"FirstGuard") << step;
    EXPECT_NE(state(second), nQWMAS100::kTaskRunning) << step;
    EXPECT_FALSE(hasExpired(second)) << step;
  }
  // The first task keeps its timer and runs on.
  EXPECT_EQ(state(first), nQWMAS100::kTaskRunning);
  WatchdogControl(first, 0, status);
  EXPECT_TRUE(hasExpired(first));

  // Once the first gives the timer back, the second takes it.
  MAPIControl(first, kControlStop, status);
  MAPIControl(second, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // With the roles exchanged the report names SecondGuard, so the holder is looked up at the time
  // of the refusal.
  tStatus2 refused;
  MAPIControl(first, kControlStart, refused);
  EXPECT_EQ(nTest::reportedText(refused, 267), u"SecondGuard");
  // The second task is destroyed while it runs, without a stop. Destroying must give the timer
  // back as well, or the start of the first task would be refused again.
  MAPIDestroyTask(second, nullptr, status);
  MAPIControl(first, kControlStart, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(first, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// A timer of a device that was taken from the configuration guards nothing: the task is refused its
// reserve, its start and both control actions, naming the device by the name it had and the task.
TEST_F(Watchdog, AWatchdogWhoseDeviceWasRemovedIsRefusedItsStartAndActionsNamingBoth) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 0.0, {}, {}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The device goes after the task was created, since a creation for an unknown device is refused.
  // The timeout of 0 again makes a timer that was started visible at once.
  removeDevice(u"Dev1");
  const struct {
    const char* step;
    std::function<void(tStatus2&)> run;
  } refusals[] = {
      {"commit", [&](tStatus2& s) { MAPIControl(task, kControlCommit, s); }},
      {"start", [&](tStatus2& s) { MAPIControl(task, kControlStart, s); }},
      {"action 0", [&](tStatus2& s) { WatchdogControl(task, 0, s); }},
      {"action 1", [&](tStatus2& s) { WatchdogControl1620(task, 1, 0, s); }},
  };
  for (const auto& [step, run] : refusals) {
    tStatus2 refused;
    run(refused);
    EXPECT_EQ(refused.code, -200220) << step << " " << where(refused);
    EXPECT_EQ(nTest::reportedText(refused, 1), u"Dev1") << step;
    // Here 267 names the refused task itself; in the refusals over a timer in use it names the
    // task holding that timer.
    EXPECT_EQ(nTest::reportedText(refused, 267), u"Guard") << step;
    EXPECT_NE(state(task), nQWMAS100::kTaskRunning) << step;
    EXPECT_FALSE(hasExpired(task)) << step;
  }
  // A task can still be destroyed without an error after its device has gone.
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(Watchdog, OnlyATimeoutThatDiffersLeavesTheVerifiedTaskToBeVerifiedAgain) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 0.25, {}, {}, status);
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Hides the fixture's `state` within this test. The starting value differs from both expected
  // ones, so a call that writes nothing fails the comparison.
  const auto state = [&] {
    nQWMAS100::tAttributeState current = nQWMAS100::kBeforeInitialization;
    MAPIGetAttributeState(task, &current, status);
    return current;
  };
  ASSERT_EQ(state(), nQWMAS100::kVerified);
  // 0.25 is what the task already has, so it stays verified. The 0.5 below is a real change and
  // takes the verification away.
  setWatchdogTimeout(task, 0.25, status);
  EXPECT_EQ(state(), nQWMAS100::kVerified);
  setWatchdogTimeout(task, 0.5, status);
  EXPECT_EQ(state(), nQWMAS100::kNotVerified);
  EXPECT_EQ(values<double>(task, 8617, u""), std::vector{0.5});
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// The device keeps 0 s to 4294967 s: any other timeout is refused naming the task, the setting, the value
// and that span, and the timeout stays as it was.
TEST_F(Watchdog, ATimeoutThatTheDeviceCannotKeepIsRefusedNamingTheTask) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 0.25, {}, {}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // NaN needs a case of its own: it compares false with both limits, so a test for "below the
  // minimum or above the maximum" would let it through. The texts must match the report exactly: a
  // positive finite number follows two spaces, and 1e10 is written with an exponent that is a
  // multiple of three, as 10.0e9.
  const struct {
    double timeout;
    const char* requested;
  } cases[] = {{std::numeric_limits<double>::quiet_NaN(), "Requested value: NaN"},
               {-1.0, "Requested value: -1.0"},
               {std::numeric_limits<double>::infinity(), "Requested value: Inf"},
               {1e10, "Requested value:  10.0e9"}};
  for (const auto& [timeout, requested] : cases) {
    SCOPED_TRACE(requested);
    tStatus2 refused;
    setWatchdogTimeout(task, timeout, refused);
    EXPECT_EQ(refused.code, -200077);
    EXPECT_EQ(nTest::reportedText(refused, 267), u"Guard");
    // Each text is searched together with the line break after it, so a longer number with the
    // same beginning does not match.
    const std::string report = nTest::englishReport(refused);
    for (const char* line :
         {"Attribute: WatchdogTimeout", requested, "Maximum value:  4.294967e6", "Minimum value:  0.0"})
      EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(values<double>(task, 8617, u""), std::vector{0.25});

    // Asked for at creation, the refusal names the task that the caller now holds.
    tCaseInsensitiveWString otherName(u"OtherGuard");
    // A creation refused for its timeout still hands out a task, unlike one refused for its
    // device, which gives null. That task holds a timeout of 10.0 instead of the one asked for,
    // and the caller has to destroy it.
    tTask* created = nullptr;
    tStatus2 creating;
    CreateWatchdogTimerTask1620(&created, otherName, u"Dev1", nullptr, timeout, {}, {}, creating);
    EXPECT_EQ(creating.code, -200077);
    EXPECT_EQ(nTest::reportedText(creating, 267), u"OtherGuard");
    ASSERT_TRUE(created);
    EXPECT_EQ(values<double>(created, 8617, u""), std::vector{10.0});
    MAPIDestroyTask(created, nullptr, status);
  }
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(Watchdog, AnAnalogOutputExpirationThatIsRefusedChangesNothing) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 0.25, {}, {}, status);
  CfgWatchdogAOExpirStates(task, {u"Dev1/ao0:1"}, {2.5}, {12}, status);
  // Verified first, so that any change made by the refused call would show in the task's state.
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);

  // The device holds -10 V to 10 V: a value outside them refuses the whole setting, its state too.
  tStatus2 refused;
  // State 13 is accepted elsewhere with a valid voltage; here 50.0 alone causes the refusal. Since
  // 12 stays, the voltage is checked before the state is written. The report names ao0, the first
  // output of the range.
  CfgWatchdogAOExpirStates(task, {u"Dev1/ao0:1"}, {50.0}, {13}, refused);
  EXPECT_EQ(refused.code, -200077);
  EXPECT_EQ(nTest::reportedText(refused, 0), u"Dev1/ao0");
  for (const char16_t* output : {u"Dev1/ao0", u"Dev1/ao1"}) {
    EXPECT_EQ(values<std::int32_t>(task, 12382, output), std::vector{12});
    EXPECT_EQ(values<double>(task, 12383, output), std::vector{2.5});
  }
  nQWMAS100::tAttributeState current = nQWMAS100::kBeforeInitialization;
  MAPIGetAttributeState(task, &current, status);
  EXPECT_EQ(current, nQWMAS100::kVerified);
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// A line string that names no line sets no state: it would otherwise reach every line named before.
TEST_F(Watchdog, ALineStringThatNamesNoLineIsRefusedAndChangesNoLine) {
  tCaseInsensitiveWString name(u"Guard");
  tTask* task = nullptr;
  CreateWatchdogTimerTask1620(&task, name, u"Dev1", nullptr, 1.0, {u"Dev1/port0/line0"}, {kLow}, status);
  CfgWatchdogAOExpirStates(task, {u"Dev1/ao0"}, {2.5}, {12}, status);
  CfgWatchdogCOExpirStates(task, {u"Dev1/ctr0"}, {14}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The values differ from those set above (kHigh against kLow, 7.5 and 13 against 2.5 and 12, 15
  // against 14), so a state that leaked to an earlier line would show in the readings after the
  // loop. For analog outputs the refusal names 12383, the voltage, and not 12382.
  const struct {
    const char* function;
    std::function<void(const tLineStrings&, tStatus2&)> configure;
    std::int32_t attribute;
  } cases[] = {
      {"DO", [&](const tLineStrings& l, tStatus2& s) { CfgWatchdogDOExpirStates(task, l, {kHigh}, s); },
       8615},
      {"AO", [&](const tLineStrings& l, tStatus2& s) { CfgWatchdogAOExpirStates(task, l, {7.5}, {13}, s); },
       12383},
      {"CO", [&](const tLineStrings& l, tStatus2& s) { CfgWatchdogCOExpirStates(task, l, {15}, s); }, 12384},
  };
  for (const auto& [function, configure, attribute] : cases)
    for (const char16_t* lines : {u"", u" , "}) {
      // Both an empty string and one of blanks and a comma name no line. The report repeats the
      // string unchanged.
      tStatus2 refused;
      configure({lines}, refused);
      EXPECT_EQ(refused.code, -200626) << function;
      EXPECT_EQ(nTest::reportedText(refused, 30), lines) << function;
      EXPECT_EQ(nTest::reportedAttribute(refused, 43), attribute) << function;
    }
  EXPECT_EQ(values<std::int32_t>(task, 8615, u"Dev1/port0/line0"), std::vector{kLow});
  EXPECT_EQ(values<std::int32_t>(task, 12382, u"Dev1/ao0"), std::vector{12});
  EXPECT_EQ(values<double>(task, 12383, u"Dev1/ao0"), std::vector{2.5});
  EXPECT_EQ(values<std::int32_t>(task, 12384, u"Dev1/ctr0"), std::vector{14});
  MAPIDestroyTask(task, nullptr, status);

  tTask* created = nullptr;
  tStatus2 refused;
  // The name is free again because the first task was destroyed. As with a refused timeout, the
  // caller receives a task in spite of the error and has to destroy it.
  CreateWatchdogTimerTask1620(&created, name, u"Dev1", nullptr, 1.0, {u""}, {kLow}, refused);
  EXPECT_EQ(refused.code, -200626);
  ASSERT_TRUE(created);
  MAPIDestroyTask(created, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

}  // namespace
