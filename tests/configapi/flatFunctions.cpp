// A client that knows only the flat functions: an in-memory store, objects made from texts, typed
// properties, and what a reader sees afterwards.

#include <functional>

#include "adders.h"
#include "qwosku/types.h"
#include "support/englishReport.h"
#include "support/reportItems.h"

namespace nTest {

using tStorageClass = nQWKVRA100::tStorageClass;

std::u16string inMemoryStore() {
  tTexts url;
  tStatus2 status;
  api::constructInMemoryStorageURL(tSSGUID::generateGUID(), u"127.0.0.1", url, status);
  EXPECT_EQ(status.code, 0);
  return first(url);
}

tSSGUID createDevice(api::tWriter* writer, const char16_t* name, tStatus2& status) {
  const char16_t* names[] = {u"DeviceName", u"ProductType", u"IsSimulated", u"NoAttributeOfThisName"};
  const char16_t* values[] = {name, u"PCI-7732", u"True", u"ignored"};
  tSSGUID device{};
  api::createObject(writer, tStorageClass::Device, 4, names, values, device, status);
  return device;
}

void fillStore(api::tWriter* writer, tStatus2& status) {
  const tSSGUID device = createDevice(writer, u"Bench1", status);
  api::setObjectU32Property(writer, device, 1586, 0x1234, status);
  const char16_t* scaleNames[] = {u"ScaleName", u"ScaleType"};
  const char16_t* scaleValues[] = {u"Gain", u"10449"};
  tSSGUID scale{};
  api::createObject(writer, tStorageClass::Scale, 2, scaleNames, scaleValues, scale, status);
  const double coefficients[] = {0.5, -2.25};
  api::setObjectF64VtrProperty(writer, scale, 4660, 2, coefficients, status);
  api::setObjectF64VtrProperty(writer, scale, 4661, 1, coefficients, status);
  api::setObjectI32Property(writer, scale, 6391, 10302, status);
  const char16_t* taskNames[] = {u"TaskName"};
  const char16_t* taskValues[] = {u"Run"};
  tSSGUID task{};
  api::createObject(writer, tStorageClass::Task, 1, taskNames, taskValues, task, status);
  api::setObjectF64Property(writer, task, 4932, 2.5, status);
  const char16_t* channels[] = {u"Run/ai0", u"Run/ai1"};
  for (const char16_t* channel : channels) {
    const char16_t* channelNames[] = {u"ChannelName"};
    tSSGUID made{};
    api::createObject(writer, tStorageClass::Channel, 1, channelNames, &channel, made, status);
    api::setObjectI32Property(writer, made, 6271, 10100, status);
    api::setObjectI32Property(writer, made, 1685, 10322, status);
    api::setObjectStringProperty(writer, made, 6389, u"Bench1/ai0", status);
  }
  api::setObjectStringVtrProperty(writer, task, 4723, 2, channels, status);
}

tStatus2 fillAndSave(nQWMS100::iStorageSession* session) {
  tStatus2 status;
  tWriting writer(session);
  fillStore(writer, status);
  api::save(writer, status);
  return status;
}

}  // namespace nTest

namespace {

using namespace nTest;

/// Keeps each attribute ID with its value text.
class tIDTexts final : public api::iItemAdder<api::tAttributeIDValueStringPair> {
 public:
  void add(const api::tAttributeIDValueStringPair& item, tStatus2&) override {
    items.emplace_back(item.attribute, item.value);
  }
  std::vector<std::pair<api::tAttributeID, std::u16string>> items;
};

TEST(FlatFunctions, ObjectsMadeFromTextsWithTypedPropertiesAreSeenAfterTheSave) {
  tClientSession store(inMemoryStore());
  tStatus2 status = fillAndSave(store.session);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tReading reader(store.session);
  tGUIDs devices, scales, tasks;
  api::getAllObjectIDsForClass(reader, tStorageClass::Device, devices, status);
  api::getAllObjectIDsForClass(reader, tStorageClass::Scale, scales, status);
  api::getAllObjectIDsForClass(reader, tStorageClass::Task, tasks, status);
  ASSERT_EQ(devices.items.size(), 1u);
  ASSERT_EQ(scales.items.size(), 1u);
  ASSERT_EQ(tasks.items.size(), 1u);
  const tSSGUID device = devices.items.front(), scale = scales.items.front(), task = tasks.items.front();
  tTexts name, product;
  api::getObjectName(reader, device, name, status);
  EXPECT_EQ(first(name), u"Bench1");
  api::getObjectStringProperty(reader, device, 1585, product, status);
  EXPECT_EQ(first(product), u"PCI-7732");
  EXPECT_EQ(api::getObjectU32Property(reader, device, 1586, status), 0x1234u);
  EXPECT_EQ(api::getObjectBoolProperty(reader, device, 8906, status), 1u);
  // The name that was no attribute name left nothing behind; the save added the class.
  tKept<api::tAttributeID> attributes;
  api::getObjectProperties(reader, device, attributes, status);
  EXPECT_EQ(attributes.items, (std::vector<api::tAttributeID>{1585, 1586, 8906, 9553, 10688}));
  // As texts, the stored class is left out, as it is from a text file; the others are rendered.
  tIDTexts texts;
  api::getObjectProperties(reader, device, 0, 0, u".", u",", u"", texts, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  std::vector<api::tAttributeID> rendered;
  for (const auto& [attribute, text] : texts.items) rendered.push_back(attribute);
  EXPECT_EQ(rendered, (std::vector<api::tAttributeID>{1585, 1586, 8906, 9553}));
  EXPECT_EQ(texts.items.front().second, u"PCI-7732");
  tSSGUID classID{};
  api::getClassIDForObject(reader, device, classID, status);
  EXPECT_EQ(classID, (tSSGUID{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}}));
  tKept<double> coefficients;
  api::getObjectF64VtrProperty(reader, scale, 4660, coefficients, status);
  EXPECT_EQ(coefficients.items, (std::vector<double>{0.5, -2.25}));
  EXPECT_EQ(api::getObjectI32Property(reader, scale, 6391, status), 10302);
  EXPECT_EQ(api::getObjectI32Property(reader, scale, 6441, status), 10449);
  EXPECT_EQ(api::getObjectF64Property(reader, task, 4932, status), 2.5);
  tTexts channels;
  api::getObjectStringVtrProperty(reader, task, 4723, channels, status);
  EXPECT_EQ(channels.items, (std::vector<std::u16string>{u"Run/ai0", u"Run/ai1"}));
  EXPECT_EQ(status.code, 0);
}

TEST(FlatFunctions, AWriterEndedWithoutSaveLeavesNothing) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  {
    tWriting writer(store.session);
    createDevice(writer, u"Bench1", status);
    ASSERT_EQ(status.code, 0);
  }
  tReading reader(store.session);
  tGUIDs devices;
  api::getAllObjectIDsForClass(reader, tStorageClass::Device, devices, status);
  EXPECT_TRUE(devices.items.empty());
  EXPECT_EQ(status.code, 0);
}

TEST(FlatFunctions, RefusalsOfNamesAttributesAndHandles) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  tWriting writer(store.session);
  const tSSGUID device = createDevice(writer, u"Bench1", status);
  ASSERT_EQ(status.code, 0);

  tStatus2 taken;
  EXPECT_TRUE(createDevice(writer, u"bench1", taken).isNull());
  EXPECT_EQ(taken.code, -201028);
  tStatus2 renamed;
  api::setObjectStringProperty(writer, createDevice(writer, u"Bench2", status), 9553, u"BENCH1", renamed);
  EXPECT_EQ(renamed.code, -201028);

  tStatus2 absent;
  EXPECT_EQ(api::getObjectU32Property(writer, device, 9002, absent), 0u);
  EXPECT_EQ(absent.code, -201266);
  tStatus2 absentText;
  tTexts texts;
  api::getObjectProperty(writer, device, 9002, 0, 0, u".", u",", texts, absentText);
  EXPECT_EQ(absentText.code, -201266);
  EXPECT_TRUE(texts.items.empty());
  api::getObjectProperty(writer, device, 9553, 0, 0, u".", u",", texts, status);
  EXPECT_EQ(texts.items, std::vector<std::u16string>{u"Bench1"});

  tStatus2 twice;
  const char16_t* names[] = {u"DeviceName", u"DeviceName"};
  const char16_t* values[] = {u"Bench3", u"Bench4"};
  tSSGUID made{};
  api::createObject(writer, tStorageClass::Device, 2, names, values, made, twice);
  EXPECT_EQ(twice.code, -201055);
  EXPECT_TRUE(made.isNull());

  tStatus2 nullReader, nullWriter, nullArray;
  tGUIDs none;
  EXPECT_EQ(api::getStorageClassForObject(nullptr, device, nullReader), tStorageClass::None);
  api::getAllObjectIDsForClass(nullptr, tStorageClass::Device, none, nullReader);
  api::getObjectName(nullptr, device, texts, nullReader);
  EXPECT_EQ(nullReader.code, -50004);
  api::setObjectU32Property(nullptr, device, 9001, 1, nullWriter);
  EXPECT_EQ(nullWriter.code, -50004);
  api::setObjectU32VtrProperty(writer, device, 1700, 0, nullptr, nullArray);
  EXPECT_EQ(nullArray.code, -50004);
  tStatus2 nullNames, nullValues;
  api::createObject(writer, tStorageClass::Device, 1, nullptr, values, made, nullNames);
  EXPECT_EQ(nullNames.code, -50004);
  api::createObject(writer, tStorageClass::Device, 1, names, nullptr, made, nullValues);
  EXPECT_EQ(nullValues.code, -50004);
  EXPECT_TRUE(made.isNull());
  EXPECT_TRUE(none.items.empty());
  const std::uint32_t nothing[1] = {};
  api::setObjectU32VtrProperty(writer, device, 1700, 0, nothing, status);
  tKept<std::uint32_t> empty;
  api::getObjectU32VtrProperty(writer, device, 1700, empty, status);
  EXPECT_TRUE(empty.items.empty());
  EXPECT_EQ(status.code, 0);
}

TEST(FlatFunctions, AHandleEndedTwiceOrASessionReleasedForGoodIsRefusedNotFollowed) {
  tStatus2 status;
  const std::u16string url = inMemoryStore();
  nQWMS100::iStorageSession* session = api::getSession(url.c_str(), status);
  ASSERT_EQ(status.code, 0);
  {
    // A reader or writer ended a second time is left alone; the store goes on serving.
    api::tWriter* writer = api::beginWriteOperation(session, status);
    createDevice(writer, u"Bench1", status);
    api::save(writer, status);
    api::tReader* reader = api::beginReadOperation(session, status);
    ASSERT_EQ(status.code, 0);
    const struct {
      const char* what;
      std::function<void(tStatus2&)> end;
    } cases[] = {
        {"reader", [&](tStatus2& ending) { api::endReadOperation(reader, ending); }},
        {"writer", [&](tStatus2& ending) { api::endWriteOperation(writer, ending); }},
    };
    for (const auto& [what, end] : cases) {
      tStatus2 first, second;
      end(first);
      EXPECT_EQ(first.code, 0) << what;
      end(second);
      EXPECT_EQ(second.code, -50004) << what;
    }
    tReading again(session);
    tTexts names;
    api::getAllObjectNamesForClass(again, tStorageClass::Device, names, status);
    EXPECT_EQ(names.items, std::vector<std::u16string>{u"Bench1"});
    EXPECT_EQ(status.code, 0);
  }
  // The last release destroys the session of a store that nothing else holds; its handle is then refused.
  api::releaseSession(session, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 reading, writing, asking;
  EXPECT_EQ(api::beginReadOperation(session, reading), nullptr);
  EXPECT_EQ(reading.code, -201234);
  EXPECT_EQ(api::beginWriteOperation(session, writing), nullptr);
  EXPECT_EQ(writing.code, -201234);
  tTexts host;
  api::getTargetHostnameForAssistantInSession(session, host, asking);
  EXPECT_EQ(asking.code, -201234);
}

TEST(FlatFunctions, ARefusedTextNamesTheObjectTheAttributeAndTheTextAndChangesNothing) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  tWriting writer(store.session);
  fillStore(writer, status);
  tSSGUID device{}, task{};
  api::getObjectIDForName(writer, tStorageClass::Device, u"Bench1", device, status);
  api::getObjectIDForName(writer, tStorageClass::Task, u"Run", task, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const tSSGUID& object;
    api::tAttributeID attribute;
    const char16_t* text;
    std::int32_t code;
    std::string_view lines;
    std::u16string_view kept;
  } refused[] = {
      {device, 1586, u"-1", -201056, "Object: Bench1\nAttribute: SerialNumber\nValue: -1\n", u"0x1234"},
      {device, 1586, u"0x1FFFFFFFF", -201056, "Attribute: SerialNumber\nValue: 0x1FFFFFFFF\n", u"0x1234"},
      {device, 8906, u"maybe", -201054, "Object: Bench1\nAttribute: IsSimulated\nValue: maybe\n", u"1"},
      {task, 4932, u"2.5 kHz", -201056, "Object: Run\nAttribute: SampleClockRate\nValue: 2.5 kHz\n", u"2.5"},
      // A setting of another kind of object.
      {device, 4932, u"2.5", -229777, "Object: Bench1\nAttribute: SampleClockRate\nValue: 2.5\n", u""},
  };
  for (const auto& [object, attribute, text, code, lines, kept] : refused) {
    tStatus2 setting;
    api::setObjectProperty(writer, object, attribute, text, setting);
    EXPECT_EQ(setting.code, code) << attribute;
    EXPECT_NE(nTest::englishReport(setting).find(lines), std::string::npos) << lines;
    tTexts value;
    tStatus2 reading;
    api::getObjectProperty(writer, object, attribute, 0, 0, u".", u",", value, reading);
    EXPECT_EQ(first(value), kept);
  }
  // A new object's texts are named the same way, and nothing is made.
  const char16_t* names[] = {u"DeviceName", u"ProductType", u"IsSimulated"};
  const char16_t* values[] = {u"Bench2", u"PCI-7732", u"perhaps"};
  tSSGUID made{};
  tStatus2 creating;
  api::createObject(writer, tStorageClass::Device, 3, names, values, made, creating);
  EXPECT_EQ(creating.code, -201054);
  EXPECT_NE(nTest::englishReport(creating).find("Attribute: IsSimulated\nValue: perhaps\n"),
            std::string::npos);
  EXPECT_TRUE(made.isNull());
  tStatus2 twice;
  const char16_t* repeated[] = {u"DeviceName", u"IsSimulated", u"IsSimulated"};
  const char16_t* texts[] = {u"Bench2", u"1", u"0"};
  api::createObject(writer, tStorageClass::Device, 3, repeated, texts, made, twice);
  EXPECT_EQ(twice.code, -201055);
  EXPECT_NE(nTest::englishReport(twice).find("Attribute: IsSimulated\n"), std::string::npos);
  tTexts devices;
  api::getAllObjectNamesForClass(writer, tStorageClass::Device, devices, status);
  EXPECT_EQ(devices.items, std::vector<std::u16string>{u"Bench1"});
  EXPECT_EQ(status.code, 0);
}

TEST(FlatFunctions, AValueOfAnotherTypeThanTheStoredOneIsRefusedNamingTheObjectAndTheAttribute) {
  tClientSession store(inMemoryStore());
  ASSERT_EQ(fillAndSave(store.session).code, 0);
  tWriting writer(store.session);
  tSSGUID device{};
  tStatus2 status;
  api::getObjectIDForName(writer, tStorageClass::Device, u"Bench1", device, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
    std::string lines;
  } cases[] = {
      {"a number for the name", [&](tStatus2& s) { api::setObjectU32Property(writer, device, 9553, 5, s); },
       "Object: Bench1\nAttribute: DeviceName\n"},
      {"a text for the serial number",
       [&](tStatus2& s) { api::setObjectStringProperty(writer, device, 1586, u"5", s); },
       "Object: Bench1\nAttribute: SerialNumber\n"},
      {"a double for a flag", [&](tStatus2& s) { api::setObjectF64Property(writer, device, 8906, 1.0, s); },
       "Object: Bench1\nAttribute: IsSimulated\n"},
      {"the name read as a number", [&](tStatus2& s) { api::getObjectU32Property(writer, device, 9553, s); },
       "Attribute: DeviceName\nObject: Bench1\n"},
  };
  for (const auto& [what, call, lines] : cases) {
    tStatus2 refused;
    call(refused);
    EXPECT_EQ(refused.code, -89000) << what;
    EXPECT_NE(englishReport(refused).find(lines), std::string::npos) << what << "\n"
                                                                     << englishReport(refused);
  }
  // An error held before the call is left as it was.
  tStatus2 held;
  held.code = -1;
  api::setObjectU32Property(writer, device, 9553, 5, held);
  EXPECT_EQ(held.code, -1);
  EXPECT_EQ(held.getDescription(), nullptr);
  tTexts name;
  api::getObjectName(writer, device, name, status);
  EXPECT_EQ(first(name), u"Bench1");
  EXPECT_EQ(api::getObjectU32Property(writer, device, 1586, status), 0x1234u);
  EXPECT_EQ(status.code, 0);
}

/// A session of an empty store in front of a filled background store.
struct FlatFunctionsPair : testing::Test {
  void SetUp() override {
    status = fillAndSave(held.session);
    pair = api::getSession(front.c_str(), background.c_str(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 releasing;
    if (pair) api::releaseSession(pair, releasing);
  }

  const std::u16string front = inMemoryStore(), background = inMemoryStore();
  tClientSession held{background};
  tStatus2 status;
  nQWMS100::iStorageSession* pair = nullptr;
};

TEST_F(FlatFunctionsPair, AnObjectOfTheBackgroundStoreIsNotDeletedThroughTheStoreInFront) {
  {
    tWriting writer(pair);
    createDevice(writer, u"Front1", status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0);
  }
  {
    tWriting writer(pair);
    // A save writes only the store in front: the background's scale would stay, and the save succeed.
    tSSGUID scale{}, device{};
    api::getObjectIDForName(writer, tStorageClass::Scale, u"Gain", scale, status);
    tStatus2 refused;
    api::deleteObject(writer, scale, 0, refused);
    EXPECT_EQ(refused.code, -229750);
    EXPECT_EQ(reportedText(refused, 409), u"Gain");
    api::getObjectIDForName(writer, tStorageClass::Device, u"Front1", device, status);
    api::deleteObject(writer, device, 0, status);
    api::save(writer, status);
    EXPECT_EQ(status.code, 0);
  }
  {
    tReading reader(pair);
    tTexts scales, devices;
    api::getAllObjectNamesForClass(reader, tStorageClass::Scale, scales, status);
    api::getAllObjectNamesForClass(reader, tStorageClass::Device, devices, status);
    EXPECT_EQ(scales.items, std::vector<std::u16string>{u"Gain"});
    EXPECT_EQ(devices.items, std::vector<std::u16string>{u"Bench1"});
    EXPECT_EQ(status.code, 0);
  }
}

TEST_F(FlatFunctionsPair, AChangeToAnObjectOfTheBackgroundStoreIsRefusedNamingTheObject) {
  {
    tWriting writer(pair);
    tSSGUID device{};
    api::getObjectIDForName(writer, tStorageClass::Device, u"Bench1", device, status);
    ASSERT_EQ(status.code, 0);
    tStatus2 refused;
    api::setObjectU32Property(writer, device, 1586, 0x5678, refused);
    api::save(writer, refused);
    EXPECT_EQ(refused.code, -50150);
    EXPECT_EQ(reportedText(refused, 409), u"Bench1");
  }
  {
    tClientSession reading(background);
    tReading reader(reading.session);
    tSSGUID device{};
    api::getObjectIDForName(reader, tStorageClass::Device, u"Bench1", device, status);
    EXPECT_EQ(api::getObjectU32Property(reader, device, 1586, status), 0x1234u);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(FlatFunctions, ListsStopAtAFailingAdderButVectorsGoWhole) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  tWriting writer(store.session);
  for (const char16_t* name : {u"A", u"B", u"C"}) createDevice(writer, name, status);
  tGUIDs devices;
  devices.failAt = 0;
  devices.failWith = -1;
  tStatus2 stopped;
  api::getAllObjectIDsForClass(writer, tStorageClass::Device, devices, stopped);
  EXPECT_EQ(devices.items.size(), 1u);
  EXPECT_EQ(stopped.code, -1);

  tGUIDs all;
  api::getAllObjectIDsForClass(writer, tStorageClass::Device, all, status);
  const std::uint64_t values[] = {1, 2, 3};
  api::setObjectU64VtrProperty(writer, all.items.front(), 1700, 3, values, status);
  tKept<std::uint64_t> elements;
  elements.failAt = 0;
  elements.failWith = -1;
  tStatus2 whole;
  api::getObjectU64VtrProperty(writer, all.items.front(), 1700, elements, whole);
  EXPECT_EQ(elements.items, (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(whole.code, -1);
  EXPECT_EQ(status.code, 0);
}

TEST(FlatFunctions, NameSpacesAndUniqueNames) {
  tClientSession store(inMemoryStore());
  tStatus2 status;
  tWriting writer(store.session);
  const char16_t* names[] = {u"TaskName"};
  const char16_t* values[] = {u"Task0"};
  tSSGUID task{};
  api::createObject(writer, tStorageClass::Task, 1, names, values, task, status);
  ASSERT_EQ(status.code, 0);
  // Channels and tasks share one name space.
  tSSGUID found{};
  api::getObjectGUIDFromNameAndNamespace(writer, tStorageClass::Channel, u"task0", found, status);
  EXPECT_EQ(found, task);
  tSSGUID untouched{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  const tSSGUID before = untouched;
  api::getObjectGUIDFromNameAndNamespace(writer, tStorageClass::Channel, u"nothing", untouched, status);
  EXPECT_EQ(untouched, before);
  EXPECT_EQ(status.code, 0);
  tStatus2 missing;
  api::getObjectIDForName(writer, tStorageClass::Channel, u"task0", found, missing);
  EXPECT_EQ(missing.code, -201233);
  EXPECT_TRUE(found.isNull());

  tTexts unique;
  api::getUniqueName(writer, tStorageClass::Channel, u"Task0", unique, status);
  EXPECT_EQ(first(unique), u"Task1");
  // An empty proposal names nothing: refused, naming the argument, and no name is handed out.
  for (const char16_t* empty : {u"", static_cast<const char16_t*>(nullptr)}) {
    tTexts none;
    tStatus2 refused;
    api::getUniqueName(writer, tStorageClass::Channel, empty, none, refused);
    EXPECT_EQ(refused.code, -200467);
    EXPECT_NE(nTest::englishReport(refused).find("Argument: proposed\n"), std::string::npos)
        << nTest::englishReport(refused);
    EXPECT_TRUE(none.items.empty());
  }
  tSSGUID holder{};
  EXPECT_EQ(api::isNameInUse(writer, tStorageClass::Channel, u"TASK0", holder, status), 1u);
  EXPECT_EQ(holder, task);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace nTest {

TEST(FlatFunctions, ACallOnAnObjectThatTheStoreLacksNamesTheObjectAndTheAttributeAskedFor) {
  tClientSession store(inMemoryStore());
  const tSSGUID unknown{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  const char* const objectLine = "Object: {12345678-9ABC-DEF0-0102-030405060708}\n";
  tTexts texts;
  tGUIDs guids;
  tSSGUID found{};
  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
    /// The attribute asked for, or null for a call that asks for none.
    const char* attributeLine;
  } cases[] = {
      {"an I32",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getObjectI32Property(r, unknown, 6391, s);
       },
       "Attribute: ScalePreScaledUnits\n"},
      {"a text",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getObjectStringProperty(r, unknown, 6389, texts, s);
       },
       "Attribute: PhysicalChannelName\n"},
      {"a GUID",
       [&](tStatus2& s) {
         tReading r(store.session);
         nQWDPAI100::tSSRawGUID value{};
         api::getObjectGUIDProperty(r, unknown, 4660, value, s);
       },
       "Attribute: ScalePolynomialForwardCoefficients\n"},
      {"texts",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getObjectStringVtrProperty(r, unknown, 4723, texts, s);
       },
       "Attribute: TaskChannels\n"},
      {"setting an I32",
       [&](tStatus2& s) {
         tWriting w(store.session);
         api::setObjectI32Property(w, unknown, 6391, 3, s);
       },
       "Attribute: ScalePreScaledUnits\n"},
      {"setting numbers",
       [&](tStatus2& s) {
         tWriting w(store.session);
         const double values[] = {1.0};
         api::setObjectF64VtrProperty(w, unknown, 4660, 1, values, s);
       },
       "Attribute: ScalePolynomialForwardCoefficients\n"},
      {"a value as text",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getObjectProperty(r, unknown, 6391, 0, 0, u".", u",", texts, s);
       },
       "Attribute: ScalePreScaledUnits\n"},
      {"the class",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getClassIDForObject(r, unknown, found, s);
       },
       nullptr},
      {"the name",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getObjectName(r, unknown, texts, s);
       },
       nullptr},
      {"the children",
       [&](tStatus2& s) {
         tReading r(store.session);
         api::getObjectChildren(r, unknown, guids, s);
       },
       nullptr},
      {"a rename",
       [&](tStatus2& s) {
         tWriting w(store.session);
         api::setObjectName(w, unknown, u"Other", 0, s);
       },
       nullptr},
      {"a deletion",
       [&](tStatus2& s) {
         tWriting w(store.session);
         api::deleteObject(w, unknown, 0, s);
       },
       nullptr},
  };
  for (const auto& [what, call, attributeLine] : cases) {
    SCOPED_TRACE(what);
    tStatus2 status;
    call(status);
    EXPECT_EQ(status.code, -201233);
    const std::string report = englishReport(status);
    EXPECT_NE(report.find(objectLine), std::string::npos) << report;
    EXPECT_EQ(report.find("Attribute: ") != std::string::npos, attributeLine != nullptr) << report;
    if (attributeLine) {
      EXPECT_NE(report.find(attributeLine), std::string::npos) << report;
    }
  }
}

}  // namespace nTest
