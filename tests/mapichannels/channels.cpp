// Channel creation through the measurement interface, on a channel task over simulated devices whose
// channels the test's expert configuration storage lays out.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <variant>

#include "qwmas/channels/tTestExpertConfigurationStorage.h"
#include "qwmas/experts/tSensorMap.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/channelKinds.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/scales/scaleAttributes.h"
#include "qwmsai/tasks/tTask.h"
#include "simdevice/experts/classes.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "support/childProcess.h"
#include "support/registeredHandle.h"

namespace {

using namespace nQWMSAI100;
using nQWMAS100::tExpertConfiguration;
using nQWMAS100::tExpertPath;
using nQWMEL200::tAttribute;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;

// Builds a path with a single expert. The word given by the caller becomes the first part of the
// component GUID, so 0x51D and 0x51E keep Dev1 and Dev2 apart although both use the same expert
// class.
tExpertPath pathOf(const char* expertClass, std::uint32_t guidWord) {
  tStatus2 status;
  tExpertPath path(1);
  path.front().setExpertName(expertClass, status);
  path.front().setExpertCapabilitiesGUID(nQWOBK100::tGUID(), status);
  path.front().getPhysicalChannelConfigurationRef(status).setComponentGUID(
      nQWOBK100::tGUID(tSSGUID{guidWord, 1, 2, {}}), status);
  return path;
}

/// Dev1 and Dev2 are simulated devices: Dev1 with analog inputs and outputs, counters and two digital
/// ports, Dev2 with a port of its own.
struct Channels : testing::Test {
  // Registers each channel under the device name, with a path of its own, in the storage that the
  // channel creation calls look into.
  static void store(const char16_t* device, std::initializer_list<const char16_t*> channels,
                    const tExpertPath& path) {
    tStatus2 status;
    auto& storage = nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(status);
    for (const char16_t* channel : channels) {
      // The simulated device reads the channel from its path.
      tExpertPath named = path;
      // The name goes into a copy made for this channel. Pushed into the shared path, names would
      // pile up, and ai1 would carry ai0 as well.
      named.front().getPhysicalChannelConfigurationRef(status).getPhysicalChannelNameVtrRef(status).push_back(
          tCaseInsensitiveWString(channel));
      storage.storeExpertConfigurationList(tCaseInsensitiveWString(device), tCaseInsensitiveWString(channel),
                                           named, status);
    }
  }
  void SetUp() override {
    nQWSIMDEV100::enrollExpertClasses();
    // The list holds port0 with its eight lines and port1 without any, which the naming and
    // digital tests rely on.
    const auto lines = {u"port0",       u"port1",       u"port0/line0", u"port0/line1", u"port0/line2",
                        u"port0/line3", u"port0/line4", u"port0/line5", u"port0/line6", u"port0/line7"};
    for (const auto& channels :
         {std::initializer_list<const char16_t*>{u"ai0", u"ai1", u"ai2", u"ai3", u"ai4", u"ai5", u"ai6",
                                                 u"ai7", u"ao0", u"ao1", u"ctr0", u"ctr1"},
          lines})
      store(u"Dev1", channels, pathOf(nQWSIMDEV100::kDeviceExpertClassName, 0x51D));
    store(u"Dev2", {u"port0"}, pathOf(nQWSIMDEV100::kDeviceExpertClassName, 0x51E));
    // The task comes last, once the expert classes are enrolled and both devices are stored.
    task = newTask();
    ASSERT_TRUE(task);
  }
  // Undoes SetUp with the task first, while the configuration and classes it was built on still
  // exist. The storage is a shared instance, so entries left in it would reach the next test.
  void TearDown() override {
    nTest::destroyHandle(task);
    tStatus2 clearing;
    nQWMAS100::tTestExpertConfigurationStorage::getInstanceRef(clearing).makeEmpty(clearing);
    nQWSIMDEV100::withdrawExpertClasses();
    tBroker::clearCacheAndGetReferenceCount(clearing);
  }
  // Makes a registered handle around a new channel task. The caller owns the result and gives it
  // back through destroyHandle; null means that the model or the handle could not be made.
  static tTask* newTask() {
    tStatus2 status;
    std::unique_ptr<nQWMAS100::iTask> model(nQWMAS100::tTaskFactory::createChannelTask(status));
    if (!model) return nullptr;
    tCaseInsensitiveWString name;
    // The handle takes over the model here, so from this line on destroying the handle is the one
    // clean-up needed.
    auto* handle = new tTask(std::move(model), name, u"", status);
    nTest::registerHandle(handle, status);
    // One check covers the constructor and the registration, since both report into the same
    // status.
    if (status.isFatal()) {
      nTest::destroyHandle(handle);
      return nullptr;
    }
    return handle;
  }
  // Queried anew on each call and not kept, because several tests replace the task midway and a
  // stored reference would then point into the destroyed one.
  nQWMAS100::iChannelManager& manager() {
    tStatus2 own;
    nQWOBK100::tLongStatus ignored = 0;
    return *nQWOBK100::classCast<nQWMAS100::iChannelManager>(
        task->queryInterface(nQWMAS100::iChannelManager::staticGetClass(ignored), own));
  }
  // Returns the names as plain strings, so comparisons in the tests are exact. The task's own
  // string type would accept KEPT for kept.
  std::vector<std::u16string> channelNames() {
    tStatus2 own;
    tNameList names;
    manager().getChannelNames(names, own);
    std::vector<std::u16string> result;
    for (const auto& name : names) result.emplace_back(name.view());
    return result;
  }
  // Finds one attribute of one channel. The result is null unless exactly one attribute is found
  // and it holds a T, so asking with the wrong type looks the same as a missing attribute.
  template <class T>
  tAttribute<T>* attribute(const char16_t* channel, tAttributeID id) {
    tStatus2 own;
    nQWMEL200::tAttributeList found;
    manager().getChannelAttributes(tNameList{tCaseInsensitiveWString(channel)}, id, found, own);
    return found.size() == 1 ? nQWOBK100::classCast<tAttribute<T>>(found.front()) : nullptr;
  }

  // Tests may destroy this and put a new task in its place; TearDown destroys whichever one is
  // there at the end.
  tTask* task = nullptr;
};

using tValue = std::variant<std::int32_t, std::uint32_t, double, std::u16string, std::vector<double>>;

// The type of the literal picks the variant alternative and with it the attribute type that
// holds() looks for: {327, 8u} needs an unsigned attribute, {325, 0.01} a double, {324, 10157} a
// signed integer.
struct tExpected {
  tAttributeID id;
  tValue value;
};

/// Whether the attribute of the channel holds the value as the user's.
::testing::AssertionResult holds(Channels& test, const char16_t* channel, const tExpected& expected) {
  // Shared by all value types. It tells apart a missing attribute, one that was never set and one
  // with another value, so a failed row names its cause.
  const auto check = [&](auto* attribute, const auto& value) -> ::testing::AssertionResult {
    if (!attribute) return ::testing::AssertionFailure() << "no attribute " << expected.id;
    // The state is tested before the value, because a default that happens to equal the expected
    // value must not pass for a written setting.
    if (attribute->getValueState() != nQWMEL200::kValueStateUserDesired)
      return ::testing::AssertionFailure() << expected.id << " was not set";
    // Doubles are compared exactly and vectors element by element; the expected numbers are the
    // same literals that the creation calls receive.
    if (!(attribute->getCoercedValue() == value))
      return ::testing::AssertionFailure() << expected.id << " differs";
    return ::testing::AssertionSuccess();
  };
  return std::visit(
      [&](const auto& value) -> ::testing::AssertionResult {
        using T = std::decay_t<decltype(value)>;
        // Text needs its own branch: the expected value is a std::u16string, while the attributes
        // hold tCaseInsensitiveWString under one of three serialization strategies.
        if constexpr (std::is_same_v<T, std::u16string>) {
          tStatus2 own;
          nQWMEL200::tAttributeList found;
          test.manager().getChannelAttributes(tNameList{tCaseInsensitiveWString(channel)}, expected.id, found,
                                              own);
          nQWMEL200::iAttribute* object = found.empty() ? nullptr : found.front();
          const tCaseInsensitiveWString text(value);
          using nQWMEL200::tChannelNameAttributeSerializationStrategy;
          using nQWMEL200::tScaleNameAttributeSerializationStrategy;
          // Each strategy makes a distinct attribute class, so the cast succeeds for just one of
          // them. The last cast goes to check() untested, which turns a null into the "no
          // attribute" failure.
          if (auto* plain = nQWOBK100::classCast<tAttribute<tCaseInsensitiveWString>>(object))
            return check(plain, text);
          if (auto* names = nQWOBK100::classCast<
                  tAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy>>(object))
            return check(names, text);
          return check(
              nQWOBK100::classCast<
                  tAttribute<tCaseInsensitiveWString, tScaleNameAttributeSerializationStrategy>>(object),
              text);
        } else {
          return check(test.attribute<T>(channel, expected.id), value);
        }
      },
      expected.value);
}

// Each row creates one channel on a task of its own and lists the attributes that must then hold
// the user's values. Some expected values are arguments, others are constants that the creation
// call adds itself, such as 6271 for the channel type.
TEST_F(Channels, EachFamilyWritesItsSettingsOnItsChannels) {
  // The two tables have equal length because their entries form pairs: 1.0 electrical belongs to
  // 50.0 physical.
  const std::vector<double> electrical{0.0, 1.0, 2.0}, physical{0.0, 50.0, 100.0};
  const tCaseInsensitiveWString none, clock(u"/Dev1/PFI0"), cjc(u"Dev1/ai7");
  const struct {
    const char* family;
    // The lambdas capture the tables and names above by reference, which a plain function pointer
    // could not hold.
    std::function<void(tTask*, tNameList&, tStatus2&)> create;
    const char16_t* channel;
    std::vector<tExpected> expected;
  } cases[] = {
      {"voltage",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The minimum -5.0 goes to 6110 and the maximum 5.0 to 6109. The values 10100 and 10322
         // are not among the arguments; they come from the call. With the name left empty, the
         // channel is called after its physical channel.
         MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"", 10083, -5.0, 5.0, 10348, none, c, s);
       },
       u"Dev1/ai0",
       {{6271, 10100}, {1685, 10322}, {4247, 10083}, {6110, -5.0}, {6109, 5.0}, {4244, 10348}}},
      {"thermocouple with its cold junction",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The cold junction takes three settings: its source 10200 in 4149, the value 25.0 in
         // 4150 and the channel Dev1/ai7 in 4148.
         MAPICreateAIThrmcplChan(t, u"Dev1/ai1", u"oven", 0.0, 400.0, 10143, 10073, 10200, 25.0, cjc, c, s);
       },
       u"oven",
       {{1685, 10303},
        {6110, 0.0},
        {6109, 400.0},
        {4147, 10143},
        {4176, 10073},
        {4149, 10200},
        {4150, 25.0},
        {4148, std::u16string(u"Dev1/ai7")}}},
      {"data-sheet voltage",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The kind 10322 goes to 8808 here, where the plain voltage channel writes it to 1685.
         MAPICreateTEDSAIVoltageChan(t, u"Dev1/ai2", u"sheet", -1, -1.0, 1.0, 10348, none, c, s);
       },
       u"sheet",
       {{8808, 10322}, {10627, 1u}, {6110, -1.0}, {6109, 1.0}}},
      {"bridge by a table",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The tables must not change places: electrical belongs in 12174 and physical in 12175.
         // The two vectors differ, so a swap would fail.
         MAPICreateAIForceBridgeTableChan(t, u"Dev1/ai3", u"load", 0.0, 100.0, 15876, 10182, 10200, 2.5,
                                          350.0, electrical, 15897, physical, 15876, none, c, s);
       },
       u"load",
       {{12169, 10450}, {12174, electrical}, {12175, physical}, {135, 10182}, {6124, 350.0}}},
      {"frequency to voltage",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIFreqVoltageChan(t, u"Dev1/ai5", u"rate", 0.0, 5.0, 10373, 1.5, 0.25, none, c, s);
       },
       u"rate",
       {{1685, 10181}, {6110, 0.0}, {6109, 5.0}, {2054, 10373}, {2069, 1.5}, {2068, 0.25}}},
      {"current with the shunt left to the device",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // Both -1 arguments leave a setting to the device. The 100.0 after the second one is
         // still written, to 6131.
         MAPICreateAICurrentChan(t, u"Dev1/ai4", u"loop", -1, -0.01, 0.01, 10342, -1, 100.0, none, c, s);
       },
       u"loop",
       {{1685, 10134}, {1793, 10342}, {6131, 100.0}, {6109, 0.01}}},
      {"output voltage",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // Outputs keep their range under other IDs than inputs, 4487 and 4486 in place of 6110
         // and 6109.
         MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"", -1, -2.0, 2.0, 10348, none, c, s);
       },
       u"Dev1/ao0",
       {{6271, 10102}, {4360, 10322}, {4487, -2.0}, {4486, 2.0}, {4484, 10348}}},
      {"function generator",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The call sets the output kind 14750 itself, while the waveform 14751 from the argument
         // goes to 10776.
         MAPICreateAOFuncGenChan(t, u"Dev1/ao1", u"", 14751, 50.0, 1.0, 0.5, c, s);
       },
       u"Dev1/ao1",
       {{4360, 14750}, {10776, 14751}, {10777, 50.0}, {10778, 1.0}, {10779, 0.5}}},
      {"frequency by a large range",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // With method 10157 the measurement time 0.01 and the divisor 8 are both written. A later
         // test passes 10164 with the same numbers and finds the time unwritten.
         MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, 10373, 10280, 10157, 0.01, 8u, none, c, s);
       },
       u"Dev1/ctr0",
       {{6271, 10131}, {6304, 10179}, {6301, 2.0}, {6300, 100.0}, {324, 10157}, {325, 0.01}, {327, 8u}}},
      {"pulse ticks",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIPulseChanTicks(t, u"Dev1/ctr1", u"", clock, 10.0, 1000.0, c, s);
       },
       u"Dev1/ctr1",
       {{323, std::u16string(u"/Dev1/PFI0")}, {6301, 10.0}, {6300, 1000.0}}},
      {"pulse output by frequency",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // The frequency 500.0 goes to 4472 and the duty cycle 0.25 to 4470.
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", 10373, 10214, 0.0, 500.0, 0.25, c, s);
       },
       u"Dev1/ctr0",
       {{6271, 10132}, {6325, 10119}, {4472, 500.0}, {4470, 0.25}, {4464, 10214}, {6357, 10373}}},
      {"pulse output by ticks",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         // Three different tick counts show that none is mixed up: initial delay 3 in 664, low 40
         // in 4465, high 60 in 4457.
         MAPICreateCOPulseChanTicks(t, u"Dev1/ctr1", u"", clock, 10214, 3u, 40u, 60u, c, s);
       },
       u"Dev1/ctr1",
       {{825, std::u16string(u"/Dev1/PFI0")}, {664, 3u}, {4465, 40u}, {4457, 60u}}},
      {"digital port",
       [&](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDIPortChan(t, u"Dev1/port0:1", u"", c, s); },
       u"Dev1/port0...",
       {{6271, 10151}}},
      {"digital output line",
       [&](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDOLineChan(t, u"Dev1/port0/line3", u"", c, s); },
       u"Dev1/port0/line3",
       {{6271, 10153}}},
  };
  for (const auto& [family, create, channel, expected] : cases) {
    // Channels of one type share a task.
    nTest::destroyHandle(task);
    task = newTask();
    tStatus2 status;
    tNameList created;
    create(task, created, status);
    ASSERT_EQ(status.code, 0) << family << " " << status.getFile() << ":" << status.getLine();
    // One channel is expected in each row, even where Dev1/port0:1 names two ports: these join in
    // a single channel whose name ends in three dots.
    ASSERT_EQ(created.size(), 1u) << family;
    EXPECT_EQ(created.front(), tCaseInsensitiveWString(channel)) << family;
    for (const tExpected& one : expected) EXPECT_TRUE(holds(*this, channel, one)) << family;
  }
}

// A kind made of shared runs and its own settings writes them part by part, each in its own order.
TEST(ChannelKinds, AJoinedKindWritesTheSharedSettingsFirstAndKeepsEveryRule) {
  using namespace nChannelKinds;
  // The tables are constexpr, so joinSettings has to work at compile time as well.
  constexpr tSetting shared[] = {{6110, 5}, {6109, 4}};
  constexpr tSetting tail[] = {{4148, 8, kColdJunction, 10}, {4149, 7}};
  // Two shared settings, one of its own and two from the tail give five entries, so the tail
  // starts at index 3.
  constexpr auto joined = joinSettings(shared, {{4147, 6}}, tail);
  const std::vector<std::pair<tAttributeID, std::int32_t>> order{
      {6110, 5}, {6109, 4}, {4147, 6}, {4148, 8}, {4149, 7}};
  // The loop indexes both lists by the length of one, so a difference in size has to end the test
  // first.
  ASSERT_EQ(joined.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(joined[i].id, order[i].first) << i;
    EXPECT_EQ(joined[i].value, order[i].second) << i;
  }
  // Joining must carry over the rules and the second number of an entry, not just its ID and
  // value. Entry 0 names no rule and therefore has kFromArgument.
  EXPECT_EQ(joined[3].rules, std::uint32_t{kColdJunction});
  EXPECT_EQ(joined[3].other, 10);
  EXPECT_EQ(joined[0].rules, std::uint32_t{kFromArgument});
}

TEST_F(Channels, SettingsThatTheArgumentsLeaveOutAreNotWritten) {
  tStatus2 status;
  tNameList created;
  const tCaseInsensitiveWString none;
  // The first -1 would belong to 4247 and the second to 6130; the loop below expects both to stay
  // unwritten.
  MAPICreateAICurrentChan(task, u"Dev1/ai0", u"", -1, -0.01, 0.01, 10342, -1, 100.0, none, created, status);
  tNameList sheet;
  MAPICreateTEDSAIRTDChan(task, u"Dev1/ai1", u"rtd", 0.0, 100.0, 10143, 4, 10200, 0.001, sheet, status);
  ASSERT_EQ(status.code, 0);
  for (const auto& [channel, id] :
       {std::pair{u"Dev1/ai0", 4247}, {u"Dev1/ai0", 6130}, {u"rtd", 4146}, {u"rtd", 4144}}) {
    tStatus2 own;
    nQWMEL200::tAttributeList found;
    manager().getChannelAttributes(tNameList{tCaseInsensitiveWString(channel)}, id, found, own);
    ASSERT_EQ(found.size(), 1u) << id;
    // The attribute exists, which the size check shows. Just its state tells that nobody wrote it,
    // and whatever state other than the user's will do.
    EXPECT_NE(nQWOBK100::classCast<nQWMEL200::tAttributeBase>(found.front())->getValueState(),
              nQWMEL200::kValueStateUserDesired)
        << id;
  }
  EXPECT_TRUE(holds(*this, u"rtd", {8808, 10301}));

  // A frequency method without a measurement time leaves the time and the divisor alone.
  nTest::destroyHandle(task);
  task = newTask();
  created.clear();
  // Method 10164 still gets 0.01 and 8 as arguments, because the signature is the same for all
  // methods; the time must not reach attribute 325.
  MAPICreateCIFreqChan(task, u"Dev1/ctr0", u"", 2.0, 100.0, 10373, 10280, 10164, 0.01, 8u, none, created,
                       status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(holds(*this, u"Dev1/ctr0", {324, 10164}));
  EXPECT_NE(attribute<double>(u"Dev1/ctr0", 325)->getValueState(), nQWMEL200::kValueStateUserDesired);
}

TEST_F(Channels, NamesAreGivenNumberedOrMadeFromTheChannels) {
  // With fewer names than channels, the last name is numbered over the channels left: "a, b" on
  // four gives a, b0, b1, b2. A last name that ends in a number counts on from it, so ch5 leads to
  // ch6 and ch7, and temp007 keeps its three digits in temp008. Surplus names are ignored.
  const struct {
    const char16_t* physical;
    const char16_t* names;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"Dev1/ai0:1", u"", {u"Dev1/ai0", u"Dev1/ai1"}},
      {u"Dev1/ai0:2", u"x", {u"x0", u"x1", u"x2"}},
      {u"Dev1/ai0:3", u"a, b", {u"a", u"b0", u"b1", u"b2"}},
      {u"Dev1/ai0:3", u"x, ch5", {u"x", u"ch5", u"ch6", u"ch7"}},
      {u"Dev1/ai0:2", u"temp007", {u"temp007", u"temp008", u"temp009"}},
      {u"Dev1/ai0", u"one, two", {u"one"}},
  };
  const tCaseInsensitiveWString none;
  for (const auto& [physical, names, expected] : cases) {
    // A new task per row lets channelNames() return this row's channels and nothing else, and lets
    // Dev1/ai0 be used again.
    nTest::destroyHandle(task);
    task = newTask();
    tStatus2 status;
    tNameList created;
    MAPICreateAIVoltageChan(task, physical, names, -1, -1.0, 1.0, 10348, none, created, status);
    // The message shows just the first character of the names, narrowed to char; for an empty
    // string that is its terminator.
    EXPECT_EQ(status.code, 0) << std::string(names, names + 1);
    EXPECT_EQ(channelNames(), expected);
  }
  // These run on the task left by the last row above. In turn they try a leading underscore, a
  // trailing number of 4000000001 and an empty physical channel list.
  const struct {
    const char16_t* physical;
    const char16_t* names;
    std::int32_t code;
  } refusals[] = {
      {u"Dev1/ai0:1", u"_hidden", -200555},
      {u"Dev1/ai0:1", u"big4000000001", -200600},
      {u"", u"", -200099},
  };
  for (const auto& [physical, names, code] : refusals) {
    tStatus2 status;
    tNameList created;
    MAPICreateAIVoltageChan(task, physical, names, -1, -1.0, 1.0, 10348, none, created, status);
    EXPECT_EQ(status.code, code);
  }
  tStatus2 status;
  tNameList created;
  nTest::destroyHandle(task);
  task = newTask();
  // Eight lines and one name give eight channels, one per line, unlike ports, which are joined
  // into one.
  MAPICreateDILineChan(task, u"Dev1/port0/line0:7", u"x", created, status);
  EXPECT_EQ(channelNames(),
            (std::vector<std::u16string>{u"x0", u"x1", u"x2", u"x3", u"x4", u"x5", u"x6", u"x7"}));
  const struct {
    std::function<void(tNameList&, tStatus2&)> create;
    std::int32_t code;
  } digital[] = {
      {[&](tNameList& c, tStatus2& s) { MAPICreateDILineChan(task, u"Dev1/port1", u"", c, s); }, -200376},
      {[&](tNameList& c, tStatus2& s) { MAPICreateDIPortChan(task, u"Dev1/port1, DI2/port0", u"", c, s); },
       -200086},
  };
  for (const auto& [create, code] : digital) {
    tStatus2 refused;
    tNameList none2;
    create(none2, refused);
    EXPECT_EQ(refused.code, code);
    EXPECT_TRUE(none2.empty());
  }
  // Still the eight lines from before: the refused calls neither added a channel nor took one
  // away.
  EXPECT_EQ(channelNames().size(), 8u);
}

TEST_F(Channels, AFailedCallRemovesItsChannelsAndNoEarlierOne) {
  tStatus2 status;
  tNameList earlier, created;
  const tCaseInsensitiveWString none;
  // The channel that must outlive each failure below, with 1.0 as its maximum.
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"kept", -1, -1.0, 1.0, 10348, none, earlier, status);
  ASSERT_EQ(status.code, 0);
  // 50 V lies outside the device's range.
  MAPICreateAIVoltageChan(task, u"Dev1/ai1:3", u"", -1, -1.0, 50.0, 10348, none, created, status);
  EXPECT_EQ(status.code, -200077);
  EXPECT_TRUE(created.empty()) << "the names go with their channels";
  EXPECT_EQ(channelNames(), (std::vector<std::u16string>{u"kept"}));

  tStatus2 duplicate;
  created.clear();
  // KEPT equals kept without regard to case, so the name counts as taken. Undoing this call must
  // not remove the earlier channel that has the same name, nor leave the new maximum of 2.0 on it.
  MAPICreateAIVoltageChan(task, u"Dev1/ai4", u"KEPT", -1, -2.0, 2.0, 10348, none, created, duplicate);
  EXPECT_EQ(duplicate.code, -200489);
  EXPECT_EQ(channelNames(), (std::vector<std::u16string>{u"kept"}));
  EXPECT_TRUE(holds(*this, u"kept", {6109, 1.0}));

  tStatus2 output;
  // A task holds channels of one type, so an output is refused while an analog input is present.
  MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -1.0, 1.0, 10348, none, created, output);
  EXPECT_EQ(output.code, -200559);
  EXPECT_EQ(channelNames(), (std::vector<std::u16string>{u"kept"}));
  // The rollback forgets the channel type; the next creation learns it again from the channel that remains.
  EXPECT_EQ(task->getCachedChannelType(), -1);
  tStatus2 another;
  MAPICreateAIVoltageChan(task, u"Dev1/ai5", u"", -1, -1.0, 1.0, 10348, none, created, another);
  EXPECT_EQ(another.code, 0);
  // The type is again 10100, the value that analog inputs carry in attribute 6271.
  EXPECT_EQ(task->getCachedChannelType(), 10100);
}

TEST_F(Channels, AValueThatChangedIsVerifiedAgainWhenALaterChannelRefusesIt) {
  tStatus2 status;
  tNameList created;
  const tCaseInsensitiveWString none;
  // The two channels get very different ranges, up to 400 and up to 1, so that one new maximum can
  // suit the first and not the second.
  MAPICreateAIThrmcplChan(task, u"Dev1/ai0", u"oven", 0.0, 400.0, 10143, 10073, 10200, 25.0, u"", created,
                          status);
  MAPICreateAIVoltageChan(task, u"Dev1/ai1", u"volts", -1, -1.0, 1.0, 10348, none, created, status);
  task->verify(status);
  ASSERT_EQ(status.code, 0);
  // Asks the task anew each time, so the calls before and after the refused write give the state
  // at that moment.
  const auto state = [&] {
    tStatus2 own;
    nQWOBK100::tLongStatus ignored = 0;
    return nQWOBK100::classCast<nQWMAS100::iStateAccessor>(
               task->queryInterface(nQWMAS100::iStateAccessor::staticGetClass(ignored), own))
        ->getVerificationState(own);
  };
  ASSERT_EQ(state(), nQWMAS100::kVerified);
  // 500 degrees suit the thermocouple; 500 volts do not suit the voltage channel.
  tStatus2 refused;
  // One call writes to both channels in list order: oven takes the 500 before volts refuses it.
  setChannelAttributeF64(*task, {tCaseInsensitiveWString(u"oven"), tCaseInsensitiveWString(u"volts")}, 6109,
                         500.0, refused);
  EXPECT_EQ(refused.code, -200077);
  EXPECT_TRUE(holds(*this, u"oven", {6109, 500.0}));
  // The call failed, but oven keeps its new value, so the earlier verification no longer describes
  // the task. Staying verified would let the 500 go unchecked.
  EXPECT_EQ(state(), nQWMAS100::kNotVerified);
}

TEST_F(Channels, ACustomScaleNameMustNameThisTaskAndChannel) {
  tStatus2 naming;
  nQWOBK100::tLongStatus ignored = 0;
  // The scale names below are checked against this task name, so it has to be set before the first
  // channel is created.
  nQWOBK100::classCast<nQWMAS100::iTaskNameAccessor>(
      task->queryInterface(nQWMAS100::iTaskNameAccessor::staticGetClass(ignored), naming))
      ->setName(tCaseInsensitiveWString(u"Acq"), naming);
  ASSERT_EQ(naming.code, 0);
  // A name of two parts is channel/scale, one of three is task/channel/scale. Parts compare
  // without regard to case, so acq/V/Gain fits task Acq and channel v, while Acq/w/Gain fails on
  // its channel.
  const struct {
    const char16_t* scale;
    std::int32_t code;
  } cases[] = {{u"v/Gain", 0},
               {u"other/Gain", -50256},
               {u"acq/V/Gain", 0},
               {u"Other/v/Gain", -50256},
               {u"Acq/w/Gain", -50256}};
  for (const auto& [scale, code] : cases) {
    tStatus2 status;
    tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"v", -1, -1.0, 1.0, 10348, scale, created, status);
    EXPECT_EQ(status.code, code);
    if (code == 0) {
      // The attribute keeps the name with its prefixes, not just the last part.
      EXPECT_TRUE(holds(*this, u"v", {6112, std::u16string(scale)}));
    }
    tStatus2 removing;
    // Removes v before the next row, which creates the same name again; an accepted channel left
    // in place would make that a duplicate. The status is separate, so the result checked above is
    // not touched.
    MAPIRollbackFailedChannelCreations(task, u"v", removing);
  }
  EXPECT_TRUE(channelNames().empty());
}

TEST(SensorExperts, EveryScaleNameOfTheSensorMapResolvesToAClassOfTheSimulatedDevice) {
  // This test has no fixture, so it enrolls the classes itself and withdraws them at the end.
  nQWSIMDEV100::enrollExpertClasses();
  const char16_t* names[] = {u"_AICustomScale",
                             u"_AOCustomScale",
                             u"_CICustomScale",
                             u"_NavCustomScale",
                             u"_TimestampCustomScale",
                             u"_Thermistor",
                             u"_RTD",
                             u"_Current",
                             u"_Strain Gage",
                             u"_Rosette Strain Gage",
                             u"_Thermocouple",
                             u"_BuiltInTemperature",
                             u"_CustomVoltage",
                             u"_Bridge",
                             u"_Resistance",
                             u"_Microphone",
                             u"_Accelerometer",
                             u"_VelocityIEPESensor",
                             u"_LVDT",
                             u"_RVDT",
                             u"_TEDS",
                             u"_EddyCurrentProxProbe",
                             u"_SystemCalScale",
                             u"_IEPEForceSensor",
                             u"_Charge",
                             u"_DummyData"};
  for (const char16_t* name : names) {
    tStatus2 status;
    const std::string& className = nQWMAS100::tSensorMap::getSensorExpertClassName(name, status);
    nQWOBK100::tLongStatus code = 0;
    // The map turns a scale name into a class name, which then has to be found among the known
    // classes. An entry with no class behind it gives an empty result here.
    EXPECT_TRUE(!nQWOBK100::tClass::forName(className, code).isEmpty()) << className;
  }
  nQWSIMDEV100::withdrawExpertClasses();
}

/// Reads the stored slope of the scale in a process of its own.
QW_CHILD_ROLE(readSavedSlope) {
  tStatus2 status;
  double slope = 0.0;
  // A separate process shares no memory with the test, so the slope it finds must have come from
  // what was saved.
  get1227(u"Volts", slope, status);
  tStatus2 clearing;
  // No fixture runs in this process, so the broker's cache is cleared here before the answer is
  // sent.
  tBroker::clearCacheAndGetReferenceCount(clearing);
  // std::to_string prints a double with six decimals, so status 0 and slope 4 become "0 4.000000",
  // the text that the parent compares.
  channel.send(std::to_string(status.code) + " " + std::to_string(slope));
  return 0;
}

TEST_F(Channels, AVoltageChannelUsesACustomScaleWhoseSavedChangesAnotherProcessSees) {
  tStatus2 status;
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Volts", 2.0, 0.5, 10348, u"mV", made, status);
  tNameList created;
  // The channel receives the scale's name as MAPICreateLinScale returned it in made, not a scale
  // object.
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"scaled", -1, -1.0, 1.0, 10348, made, created, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(holds(*this, u"scaled", {6112, std::u16string(u"Volts")}));
  // Verifying finds the scale that the channel names.
  task->verify(status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();

  // Changes the slope from 2.0 to 4.0 in this process; the save that follows makes the new value
  // visible to others.
  set1227(u"Volts", 4.0, status);
  tCaseInsensitiveWString saveAs;
  MAPISaveScale(u"Volts", saveAs, u"", 0, 1, 1, status);
  ASSERT_EQ(status.code, 0);
  // Started after the save, so the child can find 4.0 and not the 2.0 that the scale was created
  // with.
  nTest::tChild child("readSavedSlope");
  EXPECT_EQ(child.receive(), "0 4.000000");

  tStatus2 again;
  // The name is taken, so creating it again is refused and does not replace the saved scale.
  MAPICreateLinScale(u"Volts", 1.0, 0.0, 10348, u"V", made, again);
  EXPECT_EQ(again.code, -200356);
  tStatus2 table;
  std::vector<double> values{1.0};
  // A linear scale has no such list of values, so the read is refused.
  get1236(u"Volts", values, table);
  EXPECT_EQ(table.code, -200601);
  tStatus2 deleting;
  // The saved scale reaches beyond this process, and TearDown does not deal with scales, so the
  // test deletes it itself.
  MAPIDeleteScaleConfig(u"Volts", deleting);
}

}  // namespace
