/*
 * Takes specifications through every storage form, three kinds of file and two kinds of string,
 * and compares them after a fresh load. A converter turns property bags into task, channel and
 * scale specifications once, and that one example is written to each store in turn. After the save
 * the session is released and the cache cleared, then a second session reads the specifications
 * back and each is compared with its original.
 */
#include "fileStores.h"
#include "qwms/specifications/specificationServices.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace {

using namespace nTest;
using tBroker = tStorageSessionBuilderAndBroker;

template <class T>
void set(tPropertyBag& bag, tAttributeID attribute, const T& value) {
  put(bag, attribute, value);
}
// A string literal matches both overloads equally well, and the one that is not a template wins.
// The text is therefore stored as a case-insensitive string and not as an array or pointer.
void set(tPropertyBag& bag, tAttributeID attribute, const char16_t* text) {
  put(bag, attribute, tCaseInsensitiveWString(text));
}

// Holds what the channels have in common; callers add the scale or the global channel's
// attributes.
tPropertyBag analogInput(const char16_t* name, const char16_t* physical) {
  tPropertyBag bag;
  set(bag, 8977, name);
  set(bag, 6271, std::int32_t{10100});
  set(bag, 1685, std::int32_t{10303});
  set(bag, 6389, physical);
  return bag;
}

/// A task with two channels of its own, a global channel and a scale of each type, made from property
/// bags as the measurement interface makes them.
struct tExample {
  // The channels stand in the order of creation: the two of the task, then the global one.
  tChannelTaskSpecification task;
  std::vector<tChannelSpecification> channels;
  std::vector<tScaleSpecification> scales;
};

// Without a converter the example comes back empty, so the caller checks the status and the number
// of scales before using it.
tExample makeExample(tStatus2& status) {
  tExample example;
  iSpecificationConverter* converter = getSpecificationConverter(status);
  if (!converter) return example;
  tPropertyBag task;
  set(task, 4726, u"T");
  set(task, 4723, tNames{u"T/a", u"T/b"});
  set(task, 4932, 1000.0);
  set(task, 5016, u"T/a");
  set(task, 6439, u"Heats the oven");
  set(task, 8908, u"Someone");
  // The task comes first because converting its channels takes the finished task as an argument.
  converter->taskFromBag(task, example.task, status);
  // The names must be those in the task's channel list above. The second channel covers a range of
  // two physical channels.
  for (const auto& [name, physical] : {std::pair{u"T/a", u"Dev1/ai0"}, std::pair{u"T/b", u"Dev1/ai1:2"}}) {
    tPropertyBag bag = analogInput(name, physical);
    set(bag, 6112, u"Gain Ω");
    // The new element is created empty in the vector and filled in place.
    converter->channelFromBag(bag, example.channels.emplace_back(), example.task, status);
  }
  tPropertyBag global = analogInput(u"Oven", u"Dev2/ai3");
  set(global, 8912, u"Someone");
  set(global, 8913, std::uint32_t{0});
  // An empty task marks the channel as global: its parent task name stays empty, and expectStored
  // relies on that to choose the lookup.
  tChannelTaskSpecification none;
  converter->channelFromBag(global, example.channels.emplace_back(), none, status);
  // One row for each scale type, with single numbers and lists kept apart because they are stored
  // as different value types. The first row puts 2.0 under 4647 and 0.1 under 4648 and leaves its
  // lists empty. Its name must match attribute 6112 of the task's channels.
  const struct {
    const char16_t* name;
    std::int32_t type;
    std::vector<std::pair<tAttributeID, double>> numbers;
    std::vector<std::pair<tAttributeID, std::vector<double>>> lists;
  } scales[] = {{u"Gain Ω", 10447, {{4647, 2.0}, {4648, 0.1}}, {}},
                {u"Ranges", 10448, {{4649, 10.0}, {4656, -10.0}, {4657, 5.0}, {4658, -5.0}}, {}},
                {u"Poly", 10449, {}, {{4660, {0, 1, 0.5}}, {4661, {0, 1}}}},
                {u"Table", 10450, {}, {{4662, {0, 100}}, {4663, {0, 10}}}}};
  for (const auto& [name, type, numbers, lists] : scales) {
    tPropertyBag bag;
    set(bag, 8978, name);
    set(bag, 6441, type);
    set(bag, 6427, u"°C");
    for (const auto& [attribute, value] : numbers) set(bag, attribute, value);
    for (const auto& [attribute, values] : lists) set(bag, attribute, values);
    converter->scaleFromBag(bag, example.scales.emplace_back(), status);
  }
  return example;
}

void expectStored(iStorageSession* session, const tExample& example, const std::string& where) {
  // Adds the URL to every failure below, since the same checks run for each store.
  SCOPED_TRACE(where);
  tStatus2 status;
  tStorageSessionSpecReaderWithLock reader(session, status);
  tChannelTaskSpecification task;
  // The reader returns how many specifications it found. If the task is missing, the rest of this
  // function is skipped, but the calling test goes on.
  ASSERT_EQ(reader.getTaskSpecification(u"T", task, status), 1u) << status.code;
  EXPECT_TRUE(task == example.task);
  for (const tChannelSpecification& expected : example.channels) {
    tChannelSpecification channel;
    // A channel of a task is looked up by task and name, a global one by name alone: "T/a" is
    // sought under "T", "Oven" without a parent.
    const tCaseInsensitiveWString& parent = expected.getParentTaskName(status);
    const std::uint32_t found =
        parent.empty() ? reader.getChannelSpecification(expected.getNameRef(status), channel, status)
                       : reader.getChannelSpecification(parent, expected.getNameRef(status), channel, status);
    EXPECT_EQ(found, 1u) << narrow(expected.getNameRef(status).str());
    EXPECT_TRUE(channel == expected) << narrow(expected.getNameRef(status).str());
  }
  for (const tScaleSpecification& expected : example.scales) {
    tScaleSpecification scale;
    EXPECT_EQ(reader.getScaleSpecification(expected.getNameRef(status), scale, status), 1u);
    EXPECT_TRUE(scale == expected) << narrow(expected.getNameRef(status).str());
  }
  tNameList locals;
  reader.appendLocalChannelNames(u"T", locals, status);
  // Sorted first, so the check does not depend on the order in which the store lists the names.
  // "Oven" must be absent, as it belongs to no task.
  std::ranges::sort(locals);
  EXPECT_EQ(locals, (tNameList{u"T/a", u"T/b"}));
  EXPECT_EQ(status.code, 0);
}

TEST(FileStores, SpecificationsWrittenToEveryFormatReadBackEqualThroughANewSession) {
  tStatus2 status;
  const tExample example = makeExample(status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(example.scales.size(), 4u);
  // Declared before the URLs that refer to them, and read again at the end, after the last session
  // is gone.
  std::u16string iniText, jsonText;
  // The elements are plain tURL objects, so what the file and string URLs add must already be held
  // in that base.
  const tURL urls[] = {tFileStorageURL((home() / "specs.ini").u16string(), tURL::kIni, status),
                       tFileStorageURL((home() / "specs.txt").u16string(), tURL::kTabDelimited, status),
                       tFileStorageURL((home() / "specs.json").u16string(), tURL::kJson, status),
                       tStringStorageURL(iniText, tURL::kIni, status),
                       tStringStorageURL(jsonText, tURL::kJson, status)};
  ASSERT_EQ(status.code, 0);
  for (const tURL& url : urls) {
    const std::string where = narrow(url.getAsString(status));
    iStorageSession* session = tBroker::getSession(url, status);
    ASSERT_NE(session, nullptr) << where << " " << status.code;
    {
      tStorageSessionSpecWriterWithLock writer(session, status);
      // Scales go in before the channels that name them, and the task before its own channels.
      for (const tScaleSpecification& scale : example.scales) writer.addScale(scale, status);
      writer.addTask(example.task, status);
      for (const tChannelSpecification& channel : example.channels) writer.addChannel(channel, status);
      writer.save(status);
    }
    ASSERT_EQ(status.code, 0) << where;
    tBroker::releaseSession(session, status);
    // A count above 0 would mean that a session is still held, and the second getSession might
    // then not read the stored text, so the test stops here.
    ASSERT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);

    // A new session reads the text again.
    session = tBroker::getSession(url, status);
    ASSERT_NE(session, nullptr) << where << " " << status.code;
    expectStored(session, example, where);
    tBroker::releaseSession(session, status);
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
    EXPECT_EQ(status.code, 0) << where;
  }
  // Both strings still hold the last save. The INI text heads a section with class and name
  // together, while the JSON text has the class as a quoted string.
  EXPECT_NE(iniText.find(u"[MovraTask T]"), std::u16string::npos) << narrow(iniText);
  EXPECT_NE(jsonText.find(u"\"MovraScale\""), std::u16string::npos) << narrow(jsonText);
}

}  // namespace
