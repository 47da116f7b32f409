/*
 * Sends property bags through the channel, task and scale conversions and back, in memory and
 * without a session or a store. Most tests fill a bag or a specification, call a static accessor
 * function or a channel helper, and compare the fields, the bag read back or the status code. A
 * channel inside a task depends on that task: its block is resolved through the task's name
 * tables, so the task specification is written first and handed to both directions of the channel
 * conversion.
 */
#include <gtest/gtest.h>

#include "bags.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannel.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannelHelper.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSScale.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTask.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"

namespace {

using namespace nTest;
using tHelper = tStorageClassAccessorZYSChannelHelper;
using tChannel = tStorageClassAccessorZYSChannel;
using tTask = tStorageClassAccessorZYSTask;
using tScale = tStorageClassAccessorZYSScale;

// Picks the helper through the global flag of a throwaway specification. Tests compare the address
// of the result, so repeated calls have to return the same object.
const tHelper& globalHelper() {
  tStatus2 status;
  tChannelSpecification global;
  global.setGlobal(1, status);
  return tHelper::getHelperForSpecification(global, status);
}
// A default-constructed specification counts as not global, which is enough to select the helper
// for channels of a task.
const tHelper& localHelper() {
  tStatus2 status;
  return tHelper::getHelperForSpecification(tChannelSpecification(), status);
}

/// A task T whose channels are Ch0 and Ch1.
tChannelTaskSpecification taskWithTwoChannels() {
  tPropertyBag bag;
  put(bag, 4726, u"T");
  // The names go in with the task's prefix and are stored bare: in task "T", "T/Ch0" becomes
  // "Ch0".
  put(bag, 4723, tStrings{u"T/Ch0", u"T/Ch1"});
  tStatus2 status;
  tChannelTaskSpecification task;
  tTask::writeTaskSpecification(bag, task, status);
  EXPECT_EQ(status.code, 0);
  return task;
}

/// The bag that the block of a channel alone holds.
tPropertyBag blockOf(const tChannelSpecification& channel, const tChannelTaskSpecification& task) {
  tStatus2 status;
  tPropertyBag bag;
  // A global channel brings its own name table and its one custom scale name, while a channel of a
  // task relies on the tables of the task. Pass the task that the channel was written with, or the
  // names in the block are looked up in the wrong tables.
  const tNameList& names =
      channel.isGlobal(status) ? channel.getChannelNameTable(status) : task.getChannelNameTableRef(status);
  tAttributeDataBlockPropertyBagConverter::convertBlockToPropertyBag(
      channel.getChannelAttributeDataBlockRef(status), names,
      channel.isGlobal(status) ? tNameList{channel.getCustomScaleName(status)}
                               : task.getScaleNameTableRef(status),
      bag, status);
  EXPECT_EQ(status.code, 0);
  return bag;
}

// A bag without a name still yields a usable reference, to the global helper, together with
// -201266. A caller therefore learns of the failure from the status and not from the helper.
TEST(ChannelHelpers, AreChosenByTheSlashInTheName) {
  const struct {
    const char16_t* name;
    bool local;
    std::int32_t code;
  } cases[] = {{u"Task1/Voltage", true, 0}, {u"Voltage", false, 0}, {nullptr, false, -201266}};
  for (const auto& c : cases) {
    tPropertyBag bag;
    if (c.name) put(bag, 8977, c.name);
    tStatus2 status;
    const tHelper& helper = tHelper::getHelperForPropertyBag(bag, status);
    EXPECT_EQ(&helper, c.local ? &localHelper() : &globalHelper());
    EXPECT_EQ(status.code, c.code);
  }
}

TEST(ChannelHelpers, ALocalNameSplitsAtItsFirstSlash) {
  tPropertyBag bag;
  put(bag, 8977, u"A/B/C");
  tStatus2 status;
  tChannelSpecification channel;
  // Everything after the first slash belongs to the channel, so "A/B/C" gives task "A" and channel
  // "B/C". The call also takes 8977 out of the bag it is given.
  localHelper().writeName(channel, bag, status);
  EXPECT_EQ(channel.getParentTaskName(status).str(), u"A");
  EXPECT_EQ(channel.getNameRef(status).str(), u"B/C");
  EXPECT_FALSE(bag.contains(8977));
  EXPECT_EQ(status.code, 0);
}

// The kind in 12286 decides which list length is accepted: 15970 takes two names and refuses
// three, 15968 takes three and refuses two. A list without a kind is refused with a code of its
// own. What the channel holds after a refusal is left open.
TEST(ChannelHelpers, CheckTheNamesOfExpertLoadedDependencies) {
  const struct {
    bool kindPresent;
    std::int32_t kind;
    tStrings names;
    std::int32_t code;
  } cases[] = {
      {true, 15970, {u"a", u"b"}, 0},       {true, 15970, {u"a", u"b", u"c"}, -201446},
      {true, 15968, {u"a", u"b", u"c"}, 0}, {true, 15968, {u"a", u"b"}, -201447},
      {false, 0, {u"a", u"b"}, -201445},
  };
  for (const auto& c : cases) {
    tPropertyBag bag;
    put(bag, 12283, c.names);
    if (c.kindPresent) put(bag, 12286, c.kind);
    tStatus2 status;
    tChannelSpecification channel;
    globalHelper().writeDependencies(tChannelTaskSpecification(), bag, channel, status);
    EXPECT_EQ(status.code, c.code) << c.kind;
    if (c.code == 0) {
      EXPECT_EQ(channel.getExpertLoadedChannelDependencyList(status), c.names);
    }
  }
}

TEST(ChannelHelpers, ALoadedChannelReferenceMustNameTheChannel) {
  // An absent reference and an empty one are refused alike. The cast gives both list elements the
  // same type, without which the loop's initializer list could not be deduced.
  for (const char16_t* loaded : {static_cast<const char16_t*>(nullptr), u""}) {
    tPropertyBag bag;
    put(bag, 4149, std::int32_t{10113});
    if (loaded) put(bag, 4148, loaded);
    tStatus2 status;
    tChannelSpecification channel;
    globalHelper().writeDependencies(tChannelTaskSpecification(), bag, channel, status);
    EXPECT_EQ(status.code, -201085);
  }
}

TEST(ChannelHelpers, AChannelOfATaskRefusesTheSettingsOfGlobalChannels) {
  const struct {
    tAttributeID attribute;
    std::int32_t code;
  } cases[] = {{8913, -229772}, {8914, -229773}, {8968, -229774}, {8912, -201038}, {8979, -229775}};
  for (const auto& c : cases) {
    tPropertyBag bag;
    // Four of the settings carry an empty string, so being present is enough for the refusal; 8912
    // is tried with a text. One setting is put in per bag, which ties each code to its attribute.
    put(bag, c.attribute, c.attribute == 8912 ? tString(u"Someone") : tString());
    tStatus2 status;
    tChannelSpecification channel;
    localHelper().writeExplorerAttributes(bag, channel, status);
    EXPECT_EQ(status.code, c.code) << c.attribute;
    EXPECT_EQ(channel.wasSavedFromAPI(status), 0u);
  }
}

// 8913 appears in the row where both flags are set, and not when one of them is 0. The author is
// reported as 8912 for "Someone", but left out when empty or when it is the product's own name,
// here in capitals.
TEST(ChannelHelpers, AGlobalChannelReportsOnlyExplorerSettingsThatSaySomething) {
  const struct {
    std::uint32_t savedFromAPI, locked;
    const char16_t* author;
    std::vector<tAttributeID> ids;
  } cases[] = {
      {0, 1, u"", {}},
      {1, 1, u"TASKWRIGHT", {8913}},
      {1, 0, u"Someone", {8912}},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    tChannelSpecification channel;
    channel.setSavedFromAPI(c.savedFromAPI, status);
    channel.setPrxLockStatus(c.locked, status);
    channel.setAuthor(tString(c.author), status);
    tPropertyBag bag;
    globalHelper().readExplorerAttributes(channel, bag, status);
    EXPECT_EQ(idsOf(bag), c.ids);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(ChannelHelpers, AGlobalChannelRefusesAScaleNameThatItCannotKeep) {
  // A global channel keeps no scale name table: only its custom scale can be indexed.
  tStatus2 status;
  tChannelSpecification channel;
  tChannelTaskSpecification none;
  globalHelper().storeStringTables(none, {u"x"}, {u"Gain", u"Other"}, channel, status);
  EXPECT_EQ(status.code, -50150);
  // The channel names are not stored either, so a refused call leaves no half-filled tables
  // behind.
  EXPECT_TRUE(channel.getChannelNameTable(status).empty());
  tStatus2 fine;
  globalHelper().storeStringTables(none, {u"x"}, {u"Gain"}, channel, fine);
  EXPECT_EQ(fine.code, 0);
  EXPECT_EQ(channel.getChannelNameTable(fine), (tNameList{u"x"}));
}

TEST(ChannelConversion, AChannelOfATaskKeepsSiblingReferencesBareInsideAndQualifiedOutside) {
  tChannelTaskSpecification task = taskWithTwoChannels();
  tPropertyBag bag = analogInput(u"T/Ch1", u"Dev1/ai0:1");
  put(bag, 4149, std::int32_t{10113});
  put(bag, 4148, u"T/Ch0");
  // writeName on its own removes the name from its bag. The whole conversion has to leave the
  // caller's bag untouched, which this copy lets the test check.
  const tPropertyBag before = bag;
  tStatus2 status;
  tChannelSpecification channel;
  tChannel::writeChannelSpecification(bag, channel, task, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(bag, before);
  EXPECT_EQ(channel.isGlobal(status), 0u);
  EXPECT_EQ(channel.getParentTaskName(status).str(), u"T");
  EXPECT_EQ(channel.getNameRef(status).str(), u"Ch1");
  EXPECT_EQ(channel.getEndpointDeviceIdentifierRef(status).str(), u"Dev1");
  // The range "ai0:1" is expanded and the device is kept apart from the channel names. Reading
  // joins them again as "Dev1/ai0, Dev1/ai1", so the short range form does not come back.
  EXPECT_EQ(channel.getPhysicalChannelNameVtrRef(status), (tNameList{u"ai0", u"ai1"}));
  EXPECT_EQ(channel.getChannelDependencyListRef(status), (tNameList{u"Ch0"}));
  // The bag names no scale; these two names come from the conversion of a thermocouple input
  // itself.
  EXPECT_EQ(channel.getScaleNameListRef(status), (tNameList{u"_Thermocouple", u"_AICustomScale"}));
  EXPECT_EQ(text(blockOf(channel, task), 4148), u"Ch0");

  tPropertyBag read;
  // The list of bare names tells the reader which references belong to the task. "Ch0" is in it
  // and comes back as "T/Ch0".
  tChannel::readChannelSpecification(channel, task, {u"Ch0", u"Ch1"}, read, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(text(read, 8977), u"T/Ch1");
  EXPECT_EQ(text(read, 4148), u"T/Ch0");
  EXPECT_EQ(text(read, 6389), u"Dev1/ai0, Dev1/ai1");
  EXPECT_EQ(get<std::int32_t>(read, 6271), 10100);
}

// Without the prefix "T/" the reference is not a sibling, so it goes to the expert-loaded list and
// leaves the dependency list empty. On reading it is not among the task's own names either, and no
// prefix is added.
TEST(ChannelConversion, AReferenceToAGlobalChannelStaysAsItIs) {
  tChannelTaskSpecification task = taskWithTwoChannels();
  tPropertyBag bag = analogInput(u"T/Ch1", u"Dev1/ai0");
  put(bag, 4149, std::int32_t{10113});
  put(bag, 4148, u"Elsewhere");
  tStatus2 status;
  tChannelSpecification channel;
  tChannel::writeChannelSpecification(bag, channel, task, status);
  EXPECT_TRUE(channel.getChannelDependencyListRef(status).empty());
  EXPECT_EQ(channel.getExpertLoadedChannelDependencyList(status), (tNameList{u"Elsewhere"}));
  tPropertyBag read;
  tChannel::readChannelSpecification(channel, task, {u"Ch0", u"Ch1"}, read, status);
  EXPECT_EQ(text(read, 4148), u"Elsewhere");
  EXPECT_EQ(status.code, 0);
}

TEST(ChannelConversion, PhysicalChannelsLieOnOneDeviceOrNone) {
  const struct {
    const char16_t* physical;
    std::int32_t measurement;
    std::int32_t code;
    const char16_t* device;
    tNameList channels;
    std::u16string readBack;
  } cases[] = {
      {u"Dev1/ai2", 10303, 0, u"Dev1", {u"ai2"}, u"Dev1/ai2"},
      {u"", 10303, 0, u"", {}, u""},
      {u"Dev1/ai0, Dev2/ai0", 10303, -200086, u"", {}, u""},
      {nullptr, 15980, 0, u"", {}, u""},
  };
  for (const auto& c : cases) {
    tPropertyBag bag = analogInput(u"Global", c.physical ? c.physical : u"");
    // analogInput puts a 6389 into the bag in any case, so the row without physical channels has
    // to take it out again.
    if (!c.physical) bag.removeAttribute(6389);
    // This replaces the 10303 that analogInput has put in; put overwrites an existing value,
    // unlike setAttribute.
    put(bag, 1685, c.measurement);
    tStatus2 status;
    tChannelSpecification channel;
    tChannelTaskSpecification none;
    tChannel::writeChannelSpecification(bag, channel, none, status);
    EXPECT_EQ(status.code, c.code) << c.measurement;
    if (c.code != 0) continue;
    EXPECT_EQ(channel.getEndpointDeviceIdentifierRef(status).str(), c.device);
    EXPECT_EQ(channel.getPhysicalChannelNameVtrRef(status), c.channels);
    tPropertyBag read;
    tChannel::readChannelSpecification(channel, none, {}, read, status);
    EXPECT_EQ(text(read, 6389), c.readBack);
    // What was read can be written again.
    tChannelSpecification again;
    tChannel::writeChannelSpecification(read, again, none, status);
    EXPECT_EQ(status.code, 0);
    // "Dev1/ai2" and the empty string must both survive a second write, giving a specification
    // equal to the first.
    EXPECT_EQ(again, channel);
  }
}

TEST(ChannelConversion, APhysicalChannelObjectIsReportedOnlyAsUsed) {
  const struct {
    bool usesObjectPresent;
    std::uint32_t usesObject;
  } cases[] = {{false, 0}, {true, 0}};
  for (const auto& c : cases) {
    tPropertyBag bag = analogInput(u"Global", u"Dev1/ai0");
    put(bag, 8808, std::int32_t{7});
    if (c.usesObjectPresent) put(bag, 10627, c.usesObject);
    tStatus2 status;
    tChannelSpecification channel;
    tChannelTaskSpecification none;
    tChannel::writeChannelSpecification(bag, channel, none, status);
    tPropertyBag read;
    tChannel::readChannelSpecification(channel, none, {}, read, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_FALSE(read.contains(8808));
    // An absent 10627 reads as 1, while an explicit 0 stays 0. The fallback 99 would show up if
    // the attribute were not reported at all.
    EXPECT_EQ(get<std::uint32_t>(read, 10627, 99), c.usesObjectPresent ? c.usesObject : 1u);
  }
}

// The specification is filled through setters alone, so the reader has to take type and name from
// the fields. 6389 is reported even with no physical channel, as an empty string. The expected IDs
// are compared in the order in which the bag yields them.
TEST(ChannelConversion, AGlobalChannelWithoutABlockReadsItsFields) {
  tStatus2 status;
  tChannelSpecification channel;
  channel.setName(u"Out", status);
  channel.setGlobal(1, status);
  channel.setChannelType(10102, status);
  tPropertyBag read;
  tChannel::readChannelSpecification(channel, tChannelTaskSpecification(), {}, read, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(idsOf(read), (std::vector<tAttributeID>{6271, 6389, 8977}));
  EXPECT_EQ(get<std::int32_t>(read, 6271), 10102);
  EXPECT_EQ(text(read, 6389), u"");
  EXPECT_EQ(text(read, 8977), u"Out");
}

// Neighbouring IDs can go to different blocks, as 1364 to timing and 1365 to device, so the block
// cannot be told from a range of IDs.
TEST(TaskConversion, SettingsGoToTheirBlocks) {
  using tBlock = tTask::tBlock;
  const struct {
    tAttributeID id;
    tBlock block;
  } cases[] = {{5208, tBlock::write},  {4629, tBlock::read},    {1364, tBlock::timing},
               {1365, tBlock::device}, {12675, tBlock::timing}, {12676, tBlock::device},
               {8942, tBlock::timing}, {12260, tBlock::read},   {1366, tBlock::device},
               {1367, tBlock::timing}};
  for (const auto& c : cases) EXPECT_EQ(tTask::getBlockForAttribute(c.id), c.block) << c.id;
}

TEST(TaskConversion, ChannelSettingsAreBareInsideAndQualifiedForOwnChannels) {
  tPropertyBag bag;
  put(bag, 4726, u"T1");
  put(bag, 4723, tStrings{u"T1/Ch0", u"Global"});
  put(bag, 8984, tStrings{u"T1/Ch0"});
  put(bag, 5016, u"T1/Ch0");
  // A channel of another task loses its prefix too: "X/Y" is stored as "Y". It reads back as "Y",
  // because that name is not in the list of own channels given for qualifying.
  put(bag, 4976, u"X/Y");
  put(bag, 4932, 1000.0);
  put(bag, 5208, std::int32_t{3});
  tStatus2 status;
  tChannelTaskSpecification task;
  tTask::writeTaskSpecification(bag, task, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(task.getNameRef(status).str(), u"T1");
  const auto& channels = task.getChannelDataListRef(status);
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0].channelName.str(), u"Ch0");
  // The flag tells the task's own channels, 0, from global ones, 1, once the prefix is gone from
  // the stored name.
  EXPECT_EQ(channels[0].flag, 0u);
  EXPECT_EQ(channels[1].flag, 1u);
  tPropertyBag timing;
  tAttributeDataBlockPropertyBagConverter::convertBlockToPropertyBag(
      task.getTimingAttributeDataBlockRef(status), task.getChannelNameTableRef(status),
      task.getScaleNameTableRef(status), timing, status);
  // 5208 is absent here because it belongs to the write block.
  EXPECT_EQ(idsOf(timing), (std::vector<tAttributeID>{4932, 4976, 5016}));
  EXPECT_EQ(text(timing, 5016), u"Ch0");

  tPropertyBag read;
  tTask::readTaskSpecification(task, read, status);
  // Qualifying works on the bag that the read has filled, so it has to come second.
  tTask::qualifyTaskChannelReferences(task, {u"Ch0"}, read, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(get<tStrings>(read, 4723), (tStrings{u"T1/Ch0", u"Global"}));
  EXPECT_EQ(get<tStrings>(read, 8984), (tStrings{u"T1/Ch0"}));
  EXPECT_EQ(text(read, 5016), u"T1/Ch0");
  EXPECT_EQ(text(read, 4976), u"Y");
  EXPECT_EQ(get<std::int32_t>(read, 5208), 3);
  // Saved from the interface, unlocked, without description or author of its own.
  EXPECT_FALSE(read.contains(6439));
  EXPECT_FALSE(read.contains(8908));
  EXPECT_FALSE(read.contains(8909));
}

// The first task is locked but not marked as saved from the interface, so its lock is not
// reported, and its author is the product's own name, which is left out as well.
TEST(TaskConversion, ExplorerSettingsRoundTripOnlyWhenSavedFromTheInterface) {
  tStatus2 status;
  tChannelTaskSpecification task;
  task.setName(u"T", status);
  task.getChannelDataListRef(status).push_back({u"a", 1});
  task.setPrxLockStatus(1, status);
  task.setAuthor(u"taskwright", status);
  tPropertyBag read;
  tTask::readTaskSpecification(task, read, status);
  EXPECT_FALSE(read.contains(8909));
  EXPECT_FALSE(read.contains(8908));
  // Written back without 8909 it is unlocked, and saved from the interface.
  tChannelTaskSpecification written;
  tTask::writeTaskSpecification(read, written, status);
  EXPECT_EQ(written.isLockedInPrx(status), 0u);
  EXPECT_EQ(written.wasSavedFromAPI(status), 1u);
  put(read, 8909, std::uint32_t{1});
  put(read, 8910, std::uint32_t{0});
  put(read, 8908, u"Someone");
  put(read, 6439, u"Reads the oven");
  tChannelTaskSpecification again;
  tTask::writeTaskSpecification(read, again, status);
  // The bag holds permissions and the specification holds prohibitions, so the values turn round:
  // 8909 of 1 means not locked, and 8910 of 0 means that deletion is prohibited.
  EXPECT_EQ(again.isLockedInPrx(status), 0u);
  EXPECT_EQ(again.isDeletionFromPrxProhibited(status), 1u);
  tPropertyBag final;
  tTask::readTaskSpecification(again, final, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(final.contains(8909));
  EXPECT_EQ(get<std::uint32_t>(final, 8910, 99), 0u);
  EXPECT_EQ(text(final, 8908), u"Someone");
  EXPECT_EQ(text(final, 6439), u"Reads the oven");
}

TEST(TaskConversion, ARefusedChannelListLeavesTheChannelDataAsItWas) {
  tPropertyBag bag;
  put(bag, 4726, u"T");
  // Names compare without regard to case, so these two are the same channel twice.
  put(bag, 4723, tStrings{u"a", u"A"});
  tStatus2 status;
  tChannelTaskSpecification task;
  tTask::writeTaskSpecification(bag, task, status);
  EXPECT_EQ(status.code, -201081);
  EXPECT_TRUE(task.getChannelDataListRef(status).empty());
}

// Four IDs come back for every type here, and the others depend on the type: 4662 and 4663 are
// written each time but read for 10450 alone. The author in 8916 is the product's own name and is
// not reported.
TEST(ScaleConversion, ReadsTheAttributesOfItsTypeAndThoseThatSaySomething) {
  const struct {
    std::int32_t type;
    std::vector<tAttributeID> ids;
  } cases[] = {
      {10447, {4647, 4648, 6391, 6427, 6441, 8978}},
      {10448, {4649, 4656, 4657, 4658, 6391, 6427, 6441, 8978}},
      {10449, {4660, 4661, 6391, 6427, 6441, 8978}},
      {10450, {4662, 4663, 6391, 6427, 6441, 8978}},
      {10451, {6391, 6427, 6441, 8978}},
  };
  for (const auto& c : cases) {
    tPropertyBag bag;
    put(bag, 8978, u"S");
    put(bag, 6441, c.type);
    put(bag, 8916, u"Taskwright");
    put(bag, 4663, tNumbers{1, 2});
    put(bag, 4662, tNumbers{3, 4});
    tStatus2 status;
    tScaleSpecification scale;
    tScale::fillSpecificationFromPropertyBag(bag, scale, status);
    tPropertyBag read;
    tScale::fillPropertyBagFromSpecification(scale, read, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(idsOf(read), c.ids) << c.type;
    // The table values were set whatever the type.
    EXPECT_EQ(scale.getTableScaleRawValuesRef(status), (tNumbers{1, 2}));
  }
}

// Forward coefficients run from the constant term upwards: y = 1 + 2x gives {1, 2}, and its
// inverse x = -0.5 + 0.5y gives {-0.5, 0.5}. A slope of 0 has no inverse; the reverse coefficients
// are then zeros, without an error.
TEST(ScaleConversion, ALinearScaleDerivesItsCoefficients) {
  const struct {
    double slope, intercept;
    tNumbers forward, reverse;
  } cases[] = {{2, 1, {1, 2}, {-0.5, 0.5}}, {0, 1, {1, 0}, {0, 0}}};
  for (const auto& c : cases) {
    tPropertyBag bag;
    put(bag, 6441, std::int32_t{10447});
    put(bag, 4647, c.slope);
    put(bag, 4648, c.intercept);
    tStatus2 status;
    tScaleSpecification scale;
    tScale::fillSpecificationFromPropertyBag(bag, scale, status);
    EXPECT_EQ(scale.getPolyScaleForwardCoeffsRef(status), c.forward);
    EXPECT_EQ(scale.getPolyScaleReverseCoeffsRef(status), c.reverse);
    EXPECT_EQ(status.code, 0);
  }
}

// The scale starts out locked, so the first row shows that an absent 8917 clears the lock and does
// not merely leave it. A present value has the opposite sense: 0 locks, 1 unlocks.
TEST(ScaleConversion, TheLockFollowsTheBag) {
  const struct {
    bool present;
    std::uint32_t value, locked;
  } cases[] = {{false, 0, 0}, {true, 0, 1}, {true, 1, 0}};
  for (const auto& c : cases) {
    tPropertyBag bag;
    put(bag, 6441, std::int32_t{10447});
    if (c.present) put(bag, 8917, c.value);
    tStatus2 status;
    tScaleSpecification scale;
    scale.setPrxLockStatus(1, status);
    tScale::fillSpecificationFromPropertyBag(bag, scale, status);
    EXPECT_EQ(scale.isLockedInPrx(status), c.locked);
  }
}

TEST(ScaleConversion, AValueOfAnotherKindIsRefused) {
  tPropertyBag bag;
  put(bag, 4647, u"two");
  tStatus2 status;
  tScaleSpecification scale;
  tScale::fillSpecificationFromPropertyBag(bag, scale, status);
  EXPECT_EQ(status.code, -89000);
}

// The 32 bits are taken over as they are, so -1 reads as 0xFFFFFFFF. An absent attribute and one
// of another kind both return false and leave the output alone; the status tells them apart, 0 for
// the first and -89000 for the second.
TEST(BagValues, SignedAndUnsigned32BitValuesReadEachOtherAndOtherKindsAreRefused) {
  tPropertyBag bag;
  put(bag, 12360, std::int32_t{-1});
  put(bag, 12361, std::uint32_t{5});
  put(bag, 1586, u"not a number");
  tStatus2 status;
  std::uint32_t unsignedValue = 0;
  std::int32_t signedValue = 0;
  EXPECT_TRUE(bag.find<12360>(unsignedValue, status));
  EXPECT_EQ(unsignedValue, 0xFFFFFFFFu);
  EXPECT_TRUE(bag.find<12361>(signedValue, status));
  EXPECT_EQ(signedValue, 5);
  std::uint32_t untouched = 42;
  EXPECT_FALSE(bag.find<12359>(untouched, status));
  EXPECT_EQ(untouched, 42u);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(bag.find<1586>(untouched, status));
  EXPECT_EQ(status.code, -89000);
  EXPECT_EQ(untouched, 42u);
}

// The second value is refused with -50150 and the first one stays. Code that wants to replace a
// value has to use setValue, as put does.
TEST(BagValues, ASetterNeverReplaces) {
  tPropertyBag bag;
  tStatus2 status;
  bag.setAttribute<12360>(1, status);
  bag.setAttribute<12360>(2, status);
  EXPECT_EQ(status.code, -50150);
  EXPECT_EQ(get<std::uint32_t>(bag, 12360), 1u);
}

}  // namespace
