/*
 * Checks the rules for single names: which characters and lengths each kind allows, how a name
 * splits into device and remainder, how port numbers are read and written, and how names sort. It
 * then checks how a list of physical channels becomes one configuration for one device, with the
 * device list updated along the way. Outputs are often filled with old values before a call, so
 * that a row can tell an untouched output from an overwritten one. Failures are judged by the
 * status code together with the report items that name the offending text.
 */
#include <algorithm>

#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmel/channels/physicalChannelUtilities.h"
#include "qwmsai/listFunctions.h"
#include "qwmuck/physicalChannelUtilities.h"
#include "support.h"

namespace nListsTest {
namespace {

namespace nParse = nQWKVRF100::nQWMARLET_1_0::nParseUtilities;

TEST(NameRules, CheckNamesByKind) {
  // For kind 4 the limit lies between these two lengths: 254 passes and 255 is refused, while kind
  // 3 accepts 255.
  const std::u16string longest(254, u'a');
  const std::u16string tooLong(255, u'a');
  // At 300 units this name is also too long for kind 4, but the slash at index 3 must be what is
  // reported, so bad characters take precedence over length.
  std::u16string slashAtThree(300, u'a');
  slashAtThree[3] = u'/';
  // Item 194 carries the zero-based position of the bad character, so "a:b" reports 1; a double
  // colon inside the name passes. The views with an explicit length keep the embedded null, where
  // a plain literal would end the view before it. Kinds 7 and -1 are refused at position 0 even
  // for plain letters.
  const struct {
    std::u16string_view name;
    std::int32_t kind;
    std::int32_t code;
    std::vector<std::int32_t> usages;
    std::vector<std::uint32_t> position;
  } cases[] = {
      {u"my channel", 0, 0, {}, {}},
      {u"", 0, -200467, {}, {}},
      {u" a", 0, -200553, {177}, {}},
      {u"a ", 0, -200554, {177}, {}},
      {u"_a", 1, -200555, {177}, {}},
      {u"a:b", 0, -200552, {194, 177}, {1}},
      {u"a::b", 0, 0, {}, {}},
      {u"::ab", 5, -200552, {177}, {}},
      {u"ai.0", 0, -200552, {194, 177}, {2}},
      {u"a\u0007b", 0, 0, {}, {}},
      {u"a\u0008b", 0, -200552, {194, 177}, {1}},
      {std::u16string_view(u"ab\0c", 4), 1, -200552, {194, 177}, {2}},
      {std::u16string_view(u"Dev\0", 4), 4, -200552, {194, 177}, {3}},
      {u"a b", 4, -200552, {194, 177}, {1}},
      {u"a-b_c", 4, 0, {}, {}},
      {u"Dev:1", 2, -200552, {194, 177}, {3}},
      {longest, 4, 0, {}, {}},
      {tooLong, 4, -201337, {}, {}},
      {tooLong, 3, 0, {}, {}},
      {slashAtThree, 4, -200552, {194, 177}, {3}},
      {u"abc", 7, -200552, {194, 177}, {0}},
      {u"abc", -1, -200552, {194, 177}, {0}},
  };
  for (const auto& [name, kind, code, expectedUsages, position] : cases) {
    tStatus2 status;
    nParse::checkName(name, kind, status);
    EXPECT_EQ(status.code, code) << narrow(name) << " kind " << kind;
    EXPECT_EQ(usages(status), expectedUsages) << narrow(name);
    EXPECT_EQ(itemValues<std::uint32_t>(status, 194), position) << narrow(name);
    // Each row that expects report items includes 177, which holds the full name. The empty and
    // the too long name carry no items, so there is nothing to compare.
    if (!expectedUsages.empty()) {
      EXPECT_EQ(itemValues<std::u16string>(status, 177), std::vector<std::u16string>{std::u16string(name)});
    }
  }
}

TEST(NameRules, SplitNamesAtTheFirstSlash) {
  // One leading slash is skipped before the split, so "/Dev1/PFI0" still yields Dev1, and later
  // slashes stay in the remainder. Without a device part the device is emptied, but an empty name
  // leaves both outputs as they were.
  const struct {
    std::u16string_view name;
    std::u16string_view device;
    std::u16string_view remainder;
  } cases[] = {
      {u"Dev1/ai0", u"Dev1", u"ai0"},
      {u"/Dev1/PFI0", u"Dev1", u"PFI0"},
      {u"ai0", u"", u"ai0"},
      {u"Dev1/port0/line0", u"Dev1", u"port0/line0"},
      {u"/PFI0", u"", u"PFI0"},
      {u"Dev1/", u"Dev1", u""},
      {u"", u"old device", u"old remainder"},
  };
  for (const auto& [name, device, remainder] : cases) {
    tStatus2 status;
    tCaseInsensitiveWString deviceOut(u"old device");
    tCaseInsensitiveWString remainderOut(u"old remainder");
    nQWMSAI100::parseNameToComponentsW(name, deviceOut, remainderOut, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(deviceOut.str(), device) << narrow(name);
    EXPECT_EQ(remainderOut.str(), remainder) << narrow(name);
  }
}

TEST(NameRules, ReadAndMakePortNames) {
  // A missing device or a misspelt "port" fails before the number is touched. "Dev1/port1a" fails
  // only after its digits were read, so 1 is already stored. Both -1 and a number too large for 32
  // bits give the highest unsigned value without an error.
  const struct {
    std::u16string_view name;
    std::int32_t code;
    std::uint32_t port;
  } cases[] = {
      {u"Dev1/port3", 0, 3},
      {u"Dev1/PORT3", 0, 3},
      {u"Dev1/port 12", 0, 12},
      {u"Dev1/port-1", 0, 0xFFFFFFFFu},
      {u"Dev1/port99999999999", 0, 0xFFFFFFFFu},
      {u"Dev1/port", -201449, 77},
      {u"Dev1/pot12", -201449, 77},
      {u"/port1", -201449, 77},
      {u"port1", -201449, 77},
      {u"Dev1/port1a", -201449, 1},
      {u"Dev1/port0/line0", -201449, 0},
  };
  for (const auto& [name, code, port] : cases) {
    tStatus2 status;
    tCaseInsensitiveWString device;
    tCaseInsensitiveWString remainder;
    // No row contains port 77, so finding it afterwards means that the number was never written.
    std::uint32_t number = 77;
    nParse::parsePortName(name, device, remainder, number, status);
    EXPECT_EQ(status.code, code) << narrow(name);
    EXPECT_EQ(number, port) << narrow(name);
    if (code == 0) {
      EXPECT_EQ(device.str(), u"Dev1");
    }
  }
  tStatus2 status;
  tCaseInsensitiveWString name;
  nParse::makePortName(u"Dev2", 12, name, status);
  EXPECT_EQ(name.str(), u"Dev2/port12");
}

TEST(NameRules, OrderSlashSeparatedNamesNaturally) {
  const nParse::tSlashSeparatedNameLess less;
  // Digit groups compare by value, which puts ai2 before ai10; at equal value the one without
  // leading zeros comes first. A name that is the beginning of another sorts before it, and a
  // leading slash sorts ahead of none.
  const struct {
    std::u16string_view before;
    std::u16string_view after;
  } ordered[] = {
      {u"Dev1/ai2", u"Dev1/ai10"},
      {u"Dev2/ai0", u"Dev10/ai0"},
      {u"ai1", u"ai01"},
      {u"ai", u"ai0"},
      {u"", u"a"},
      {u"/Dev1/ai0", u"Dev1/ai0"},
      {u"Dev1/ai9", u"Dev1/b0"},
      {u"Dev1", u"Dev1/ai0"},
      {u"/a/b2", u"/a/b10"},
  };
  for (const auto& [before, after] : ordered) {
    EXPECT_TRUE(less(before, after)) << narrow(before) << " < " << narrow(after);
    // Sorting needs a strict order, so no pair may be less in both directions.
    EXPECT_FALSE(less(after, before)) << narrow(after) << " < " << narrow(before);
  }
  // Names that differ only in case are equivalent: neither is less than the other.
  EXPECT_FALSE(less(u"dev1/AI3", u"Dev1/ai3"));
  EXPECT_FALSE(less(u"Dev1/ai3", u"dev1/AI3"));
  EXPECT_FALSE(less(u"", u""));

  std::vector<std::u16string> names{u"Dev1/ai10", u"Dev1/ai2", u"dev1/ai1", u"Dev10/ai0", u"Dev2/ai0"};
  // No two of these names are equivalent, so the result is fixed although std::sort does not keep
  // the order of equals.
  std::sort(names.begin(), names.end(), less);
  EXPECT_EQ(names,
            (std::vector<std::u16string>{u"dev1/ai1", u"Dev1/ai2", u"Dev1/ai10", u"Dev2/ai0", u"Dev10/ai0"}));
}

TEST(NameRules, ChannelErrorsNameTheChannelAndFollowTheMergeRule) {
  tStatus2 status;
  status.code = 5;
  // The warning 5 is replaced by the error. The second error below changes neither the code nor
  // the channel reported, so the first error wins.
  nQWMUCK100::addChannelErrorDescription(-200086, u"Dev2/ai0", status);
  EXPECT_EQ(status.code, -200086);
  EXPECT_EQ(itemValues<std::u16string>(status, 30), std::vector<std::u16string>{u"Dev2/ai0"});
  nQWMUCK100::addChannelErrorDescription(-200170, u"ai0", status);
  EXPECT_EQ(status.code, -200086);
  EXPECT_EQ(itemValues<std::u16string>(status, 30), std::vector<std::u16string>{u"Dev2/ai0"});
}

TEST(PhysicalChannels, OneConfigurationOfTheChannelsOfOneDevice) {
  using nQWMEL200::tPhysicalChannelConfiguration;
  // The first name fixes the device unless the list already holds one, and case does not matter in
  // the match. Work stops at the first name that fails, but the channels before it stay: Dev1/ai0,
  // Dev2/ai0, Dev1/ai1 leaves only ai0. Another device gives -200086, a name without a device
  // -200170, and item 30 holds that name as it was written.
  const struct {
    std::list<std::u16string_view> names;
    Names devicesBefore;
    std::int32_t code;
    Names channels;  // of the one configuration
    Names devicesAfter;
    Names item30;
  } cases[] = {
      {{u"Dev1/ai0", u"Dev1/ai3"}, {}, 0, {u"ai0", u"ai3"}, {u"Dev1"}, {}},
      {{u"Dev1/ai0", u"dev1/AI3", u"/Dev1/PFI0", u"Dev1/port0/line0"},
       {},
       0,
       {u"ai0", u"AI3", u"PFI0", u"port0/line0"},
       {u"Dev1"},
       {}},
      {{u"Dev1/ai0"}, {u"dev1"}, 0, {u"ai0"}, {u"dev1"}, {}},
      {{u"Dev1/ai0", u"Dev2/ai0", u"Dev1/ai1"}, {}, -200086, {u"ai0"}, {u"Dev1"}, {u"Dev2/ai0"}},
      {{u"Dev1/ai0"}, {u"Dev2"}, -200086, {}, {u"Dev2"}, {u"Dev1/ai0"}},
      {{u"ai0", u"Dev1/ai1"}, {}, -200170, {}, {}, {u"ai0"}},
      {{u"Dev1/ai0", u"/ai1"}, {}, -200170, {u"ai0"}, {u"Dev1"}, {u"/ai1"}},
  };
  for (const auto& [names, devicesBefore, code, channels, devicesAfter, item30] : cases) {
    // The label reads the first name, so a row needs at least one; the empty list has its own
    // test.
    const std::string label = narrow(names.front()) + " and " + std::to_string(names.size() - 1) + " more";
    nQWMUCK100::tNameList nameList(names.begin(), names.end());
    nQWMUCK100::tNameList devices(devicesBefore.begin(), devicesBefore.end());
    // Two entries go in and one must come out, even in the failing rows, so earlier configurations
    // do not survive. The size is asserted before front() is used, which would be undefined on an
    // empty vector.
    std::vector<tPhysicalChannelConfiguration> configurations(2);
    tStatus2 status;
    nQWMUCK100::expandPhysicalChannels(nameList, devices, configurations, status);
    EXPECT_EQ(status.code, code) << label;
    ASSERT_EQ(configurations.size(), 1u) << label;
    EXPECT_EQ(texts(configurations.front().getPhysicalChannelNameVtrRef(status)), channels) << label;
    EXPECT_EQ(texts(devices), devicesAfter) << label;
    EXPECT_EQ(itemValues<std::u16string>(status, 30), item30) << label;
  }
}

TEST(PhysicalChannels, EmptyListOrHeldErrorGivesNoConfiguration) {
  nQWMUCK100::tNameList names{u"Dev1/ai0"};
  nQWMUCK100::tNameList devices;
  std::vector<nQWMEL200::tPhysicalChannelConfiguration> configurations(1);
  tStatus2 status;
  nQWMUCK100::tNameList none;
  // An empty list is no error, yet it still clears the configuration that was there.
  nQWMUCK100::expandPhysicalChannels(none, devices, configurations, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(configurations.empty());
  EXPECT_TRUE(devices.empty());

  // A warning does not stop the expansion; an error leaves everything as it was.
  status.code = 200024;
  nQWMUCK100::expandPhysicalChannels(names, devices, configurations, status);
  EXPECT_EQ(status.code, 200024);
  ASSERT_EQ(configurations.size(), 1u);
  EXPECT_EQ(texts(devices), Names{u"Dev1"});
  status.code = -200452;
  // A working expansion of these names leaves one configuration, so a size still at three proves
  // that the call did nothing.
  configurations.resize(3);
  nQWMUCK100::expandPhysicalChannels(names, devices, configurations, status);
  EXPECT_EQ(status.code, -200452);
  EXPECT_EQ(configurations.size(), 3u);
}

}  // namespace
}  // namespace nListsTest
