// The two experts that the library holds itself, the assistant task expert and the simulated expert,
// created by class name as a task's device-expert tree creates them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "package/startUp.h"
#include "qwmas/assistant/tAssistantTaskExpert.h"
#include "qwmas/assistant/tDummyExpert.h"
#include "qwmel/attributes/tAttributeObservable.h"
#include "qwmuck/newInstanceOf.h"
#include "support/byteStreams.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWMEL200::tAttributeObservable;
using nQWSDX100::tStatus2;
using tText = tCaseInsensitiveWString;

// Exercises the attribute-store experts through their timing, channel and device interfaces: the
// class and default of the attributes they create, lookups that find nothing, saving, channel
// experts and refusals. The environment starts the components once before the tests, because tMade
// asks the broker for an expert by class name. The tests then pick an interface with timing,
// channel or device and look at the attribute objects and status codes that come back. hasDefault
// judges an attribute, and recordIDs reads the order of saved records out of raw bytes. The last
// queried attribute is shared by the simulated experts, so the test that reads it clears it first.
class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
// Initialising this variable registers the environment before main runs the tests. Googletest
// takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

/// An expert made by the broker from its class name, deleted through its class.
template <class T>
struct tMade {
  // The status is local and is dropped, so a class that can't be found or made shows up as a null
  // expert and not as an error code. Tests that need a clear failure assert on expert first.
  explicit tMade(const char* name) {
    tStatus2 status;
    expert = nQWKVRF100::newInstanceOf<T>(nQWOBK100::tClass::forName(name, status.code), status);
  }
  // The struct owns its expert, so keep one holder for each: a copy would delete the same object
  // again. The deletion goes through the object's class and not through delete on T.
  ~tMade() {
    tStatus2 status;
    nQWMAS100::deleteObjectThroughClass(expert ? &expert->___OBKGetTObject() : nullptr, status);
  }
  T* operator->() const { return expert; }
  T* expert = nullptr;
};

// The string decides what the broker makes and the template argument how the pointer is typed, so
// the two have to be changed together.
struct tAssistant : tMade<nQWMAS100::tAssistantTaskExpert> {
  tAssistant() : tMade("nQWMAS100::tAssistantTaskExpert") {}
};
struct tDummy : tMade<nQWMSAI100::tDummyExpert> {
  tDummy() : tMade("nQWMSAI100::tDummyExpert") {}
};

// The upcast on return picks the interface whose getAttribute is called. It matters because each
// of the three interfaces hands out its own object for the same ID.
nQWMEL200::iTimingExpert& timing(nQWMAS100::tAttributeStoreExpert* expert) { return *expert; }
nQWMEL200::iChannelExpert& channel(nQWMAS100::tAttributeStoreExpert* expert) { return *expert; }
nQWMEL200::iDeviceExpert& device(nQWMAS100::tAttributeStoreExpert* expert) { return *expert; }

/// The default of an attribute of the class A, or nothing when it is of another class.
template <class A>
bool hasDefault(iAttribute* attribute, const typename A::tValueType& expected) {
  // The cast gives null for another class, and the test for it comes first, so no value is read
  // through a wrong type.
  auto* typed = nQWOBK100::classCast<A>(attribute);
  // Equal values are not enough: the state has to be the default one too, so an attribute that was
  // set to a value equal to its default does not pass.
  return typed && typed->getDefaultValue() == expected && typed->getCoercedValue() == expected &&
         typed->getValueState() == nQWMEL200::kValueStateDefault;
}

/// The attribute IDs of the records in a saved block, in order.
std::vector<std::int32_t> recordIDs(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int32_t> ids;
  // Reads big-endian: the bytes 00 00 18 7F give 0x187F. It checks no bounds itself and relies on
  // the loop below, which makes sure that ten bytes remain.
  auto number = [&](std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | bytes[at + i];
    return value;
  };
  // A record has two bytes that are not read here, a four-byte length, and then the content, whose
  // first four bytes are the ID. Ten bytes are thus the least that can be decoded, and a shorter
  // rest at the end is ignored.
  for (std::size_t at = 0; at + 10 <= bytes.size();) {
    const std::uint32_t length = number(at + 2, 4);
    ids.push_back(static_cast<std::int32_t>(number(at + 6, 4)));
    // The length counts from after the six leading bytes. A record at 0 with length 12 is followed
    // by one at 18.
    at += 6 + length;
  }
  return ids;
}

TEST(AssistantTaskExpert, CreatesEachAttributeOfItsTableWithTheTablesClassAndDefault) {
  tAssistant expert;
  ASSERT_TRUE(expert.expert);
  tStatus2 status;
  // All lookups write to one status, so the single check at the end of the test covers every ID
  // asked for here.
  auto get = [&](std::int32_t id) { return timing(expert.expert).getAttribute(id, status); };
  // 2147483647 is the largest 32-bit signed value, 2^31 - 1.
  EXPECT_TRUE(hasDefault<tAttribute<std::int32_t>>(get(0x187F), 2147483647));
  // The cast to tAttribute does not by itself show that the object is not an observable one, so
  // that is ruled out separately.
  EXPECT_FALSE(nQWOBK100::classCast<tAttributeObservable<std::int32_t>>(get(0x187F)));
  EXPECT_TRUE(hasDefault<tAttributeObservable<std::int32_t>>(get(0x1419), 2147483647));
  EXPECT_TRUE(hasDefault<tAttributeObservable<std::int32_t>>(get(0x2268), 2147483647));
  // 2^32 - 1, the largest 32-bit unsigned value, even though this attribute holds 64 bits. The
  // double row below has the same number as its default.
  EXPECT_TRUE(hasDefault<tAttribute<std::uint64_t>>(get(0x1310), 4294967295u));
  EXPECT_TRUE(hasDefault<tAttribute<std::uint32_t>>(get(0x2180), 0));
  EXPECT_TRUE(hasDefault<tAttribute<std::uint32_t>>(get(0x147), 4294967295u));
  EXPECT_TRUE(hasDefault<tAttribute<double>>(get(0x1344), 4294967295.0));
  EXPECT_TRUE(hasDefault<tAttribute<tText>>(get(0x1852), tText()));
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_TRUE((hasDefault<tAttribute<tText, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(get(0x17E0),
                                                                                                  tText())));
  EXPECT_TRUE(hasDefault<tAttribute<std::vector<double>>>(get(0x229D), {}));
  EXPECT_TRUE(hasDefault<tAttribute<tSSTimeAbsolute>>(get(0x229A), tSSTimeAbsolute{}));
  // The reader's and writer's own attributes are not the assistant's, and asking for them is no error.
  EXPECT_EQ(get(0x1826), nullptr);
  EXPECT_EQ(get(0x1925), nullptr);
  EXPECT_EQ(status.code, 0);
}

TEST(AttributeStoreExperts, HandOutOneObjectPerIDAndInterface) {
  tAssistant assistant;
  tDummy dummy;
  // The common base lets one loop check both experts; 0x1344 is an ID that both of them know.
  nQWMAS100::tAttributeStoreExpert* experts[] = {assistant.expert, dummy.expert};
  for (nQWMAS100::tAttributeStoreExpert* expert : experts) {
    tStatus2 status;
    iAttribute* first = timing(expert).getAttribute(0x1344, status);
    ASSERT_TRUE(first);
    // Asking again has to give the same pointer, as a value set on the attribute would be lost if
    // each lookup made a new object.
    EXPECT_EQ(timing(expert).getAttribute(0x1344, status), first);
    iAttribute* ofChannel = channel(expert).getAttribute(0x1344, status);
    iAttribute* ofDevice = device(expert).getAttribute(0x1344, status);
    // The three interfaces are compared pairwise, so no two of them may share an object for this
    // ID.
    EXPECT_NE(ofChannel, first);
    EXPECT_NE(ofDevice, first);
    EXPECT_NE(ofDevice, ofChannel);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(AssistantTaskExpert, AnswersNothingWithinNamedObjects) {
  tAssistant expert;
  tStatus2 status;
  // A name in the list makes the lookup answer null without an error. With an empty list, two
  // lines below, the same ID is found.
  EXPECT_EQ(timing(expert.expert).getNamedAttribute(0x1344, {tText(u"Dev1")}, status), nullptr);
  // Looked at before the next lookup, which hands out an attribute and could hide whether the one
  // with a name had left something in the map.
  EXPECT_TRUE(expert->getAttributeMap(nQWMAS100::tAttributeSide::kTiming).empty());
  EXPECT_TRUE(timing(expert.expert).getNamedAttribute(0x1344, {}, status));
  EXPECT_EQ(status.code, 0);
}

TEST(AssistantTaskExpert, MultiDeviceLookupAppendsNullForAnIDOutsideItsTable) {
  tAssistant expert;
  tStatus2 status;
  nQWMEL200::tAttributeList attributes;
  // All three calls fill the same list. Its final size of 3 shows that each call appends one entry
  // and keeps the earlier ones, and that an unknown ID still takes up a place, as null.
  expert->getAttributes(0x1826, attributes, status);
  expert->getNamedAttributes(0x1826, tText(u"anything"), attributes, status);
  expert->getAttributes(0x1344, attributes, status);
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_EQ(attributes[0], nullptr);
  EXPECT_EQ(attributes[1], nullptr);
  EXPECT_TRUE(attributes[2]);
  EXPECT_EQ(status.code, 0);
}

TEST(AttributeStoreExperts, InitialisingAgainReplacesTheListedFlag) {
  tAssistant expert;
  tStatus2 status;
  // The first initialize puts the expert in its normal state; the second one, further down, is the
  // one under test. Null is passed for both the task facade and the other object.
  device(expert.expert).initialize(nullptr, nullptr, status);
  auto* listed =
      nQWOBK100::classCast<tAttribute<std::uint32_t>>(channel(expert.expert).getAttribute(0x218A, status));
  ASSERT_TRUE(listed);
  // Moves the value from 0 to 1 and the state away from the default, so that the checks at the end
  // can tell whether the second initialize undid both.
  listed->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 1, status);
  device(expert.expert).initialize(nullptr, nullptr, status);
  // The attribute is looked up afresh and not read through listed, since initialising may have put
  // another object in its place.
  auto* again =
      nQWOBK100::classCast<tAttribute<std::uint32_t>>(channel(expert.expert).getAttribute(0x218A, status));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getCoercedValue(), 0u);
  EXPECT_EQ(again->getValueState(), nQWMEL200::kValueStateDefault);
  EXPECT_EQ(status.code, 0);
}

TEST(AssistantTaskExpert, RemovesTheFirstChannelExpertOfANameIgnoringCase) {
  tAssistant expert;
  tStatus2 status;
  // "a" and "A" count as the same name, yet both are accepted: creating does not refuse
  // duplicates, and three experts exist after the loop.
  for (const char16_t* name : {u"a", u"b", u"A"})
    EXPECT_TRUE(device(expert.expert).createChannelExpert(tText(name), {}, status));
  // Two experts match, but a call removes one, so the count goes from 3 to 2 and not to 1.
  device(expert.expert).destroyChannelExpert(tText(u"A"), status);
  EXPECT_EQ(expert->getNumberOfChannelExperts(), 2u);
  // A name that matches nothing changes nothing and is no error.
  device(expert.expert).destroyChannelExpert(tText(u"c"), status);
  EXPECT_EQ(expert->getNumberOfChannelExperts(), 2u);
  EXPECT_EQ(status.code, 0);
}

TEST(AssistantTaskExpert, SavesTheChannelTypeAndItsMeasurementTypeFirst) {
  tAssistant expert;
  tStatus2 status;
  nQWMEL200::iChannelExpert& side = channel(expert.expert);
  // The attributes are fetched in the reverse of the order expected in the saved block, so saving
  // them in the order of creation would fail the test. 0x187F gets 10100 and the others 1. The
  // cast result is used unchecked, so each ID listed here has to be a 32-bit signed attribute of
  // the channel side.
  for (std::int32_t id : {0x1094, 0x2268, 0x695, 0x187F})
    nQWOBK100::classCast<tAttribute<std::int32_t>>(side.getAttribute(id, status))
        ->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, id == 0x187F ? 10100 : 1, status);
  nTest::tBytesOut out;
  side.exportUserDesiredValues(out.stream(), status);
  // Stops here on an error, because recordIDs would otherwise decode a block that may be
  // incomplete.
  ASSERT_EQ(status.code, 0);
  const std::vector<std::int32_t> ids = recordIDs(out.bytes());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0x187F, 0x695, 0x2268, 0x1094}));

  // Without a channel type the measurement type is unknown.
  tAssistant untyped;
  // A status of its own keeps the expected error apart from the one checked above.
  tStatus2 failing;
  nTest::tBytesOut ignored;
  // The lookup gives this expert an attribute while 0x187F has no value set. Saving then ends with
  // -200077.
  channel(untyped.expert).getAttribute(0x1094, failing);
  channel(untyped.expert).exportUserDesiredValues(ignored.stream(), failing);
  EXPECT_EQ(failing.code, -200077);
}

TEST(DummyExpert, CreatesItsDummyValues) {
  tDummy expert;
  ASSERT_TRUE(expert.expert);
  tStatus2 status;
  auto get = [&](std::int32_t id) { return device(expert.expert).getAttribute(id, status); };
  // The pattern does not fit a signed 32-bit number as it stands, so the cast turns it into the
  // negative -2085432157.
  EXPECT_TRUE(hasDefault<tAttribute<std::int32_t>>(get(0x50), static_cast<std::int32_t>(0x83B2D4A3u)));
  EXPECT_TRUE(hasDefault<tAttribute<std::uint32_t>>(get(0x147), 0xF612DFA0u));
  EXPECT_TRUE(hasDefault<tAttribute<std::uint32_t>>(get(0x218A), 0));
  EXPECT_TRUE(hasDefault<tAttribute<std::uint64_t>>(get(0x1310), 0xF612DFC0u));
  EXPECT_TRUE(hasDefault<tAttribute<std::uint64_t>>(get(0x1223), 42));
  EXPECT_TRUE(hasDefault<tAttribute<std::int64_t>>(get(0x190B), -42));
  EXPECT_TRUE(hasDefault<tAttribute<double>>(get(0x1344), 763516.74321654));
  EXPECT_TRUE(hasDefault<tAttribute<tText>>(get(0x1852), tText(u"Hi, Earth!")));
  EXPECT_TRUE((hasDefault<tAttributeObservable<tText, nQWMEL200::tChannelNameAttributeSerializationStrategy>>(
      get(0x1034), tText(u"Hi, Earth!"))));
  EXPECT_TRUE(hasDefault<tAttributeObservable<double>>(get(0x1368), 763516.74321654));
  // A vector with one element of value 0, which is not the same as the empty vector expected of
  // the assistant's vector attribute. The text vector below also has exactly one element.
  EXPECT_TRUE(hasDefault<tAttribute<std::vector<std::uint32_t>>>(get(0x2A61), {0}));
  EXPECT_TRUE(hasDefault<tAttribute<std::vector<tText>>>(get(0x3145), {tText(u"Hi, Earth!")}));
  EXPECT_EQ(status.code, 0);
}

TEST(DummyExpert, RefusesIDsOutsideItsTable) {
  tDummy expert;
  // Every row has to give a null attribute; the rows differ in the code. An unknown ID is refused
  // with -200452 through either interface, while 0x18F5 is an error through timing and none
  // through channel.
  const struct {
    std::int32_t id;
    bool throughChannel;
    std::int32_t code;
  } cases[] = {
      {0x1, false, -200452},
      {0x1, true, -200452},
      // The one row without a class: wrong class, except for a channel.
      {0x18F5, false, -89000},
      {0x18F5, true, 0},
  };
  for (const auto& [id, throughChannel, code] : cases) {
    // A fresh status for each row, so that the error of one lookup can't be mistaken for the
    // result of the next.
    tStatus2 status;
    iAttribute* attribute = throughChannel ? channel(expert.expert).getAttribute(id, status)
                                           : timing(expert.expert).getAttribute(id, status);
    EXPECT_EQ(attribute, nullptr) << id;
    EXPECT_EQ(status.code, code) << id;
  }
}

TEST(DummyExpert, MultiAttributeAccessorHasTwoItems) {
  tDummy expert;
  // Names are compared without regard to case. "FOO" stands for both items and gives two
  // attributes, "foo1" and "Foo2" give one each, and the unknown "foo3" adds nothing and raises no
  // error.
  const struct {
    const char16_t* item;
    std::size_t attributes;
  } cases[] = {{u"FOO", 2}, {u"foo1", 1}, {u"Foo2", 1}, {u"foo3", 0}};
  for (const auto& [item, count] : cases) {
    tStatus2 status;
    nQWMEL200::tAttributeList attributes;
    expert->getNamedAttributes(0x1344, tText(item), attributes, status);
    EXPECT_EQ(attributes.size(), count);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 status;
  nQWMEL200::tAttributeList both;
  // Without a name the accessor answers for both items, as it does for "FOO", and the two
  // attributes are separate objects.
  expert->getAttributes(0x1344, both, status);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(both[0], both[1]);
  nQWMEL200::tNameList names;
  expert->getAttributeOwnerNames(0x1344, names, status);
  EXPECT_EQ(names, (nQWMEL200::tNameList{tText(u"foo1"), tText(u"foo2")}));
}

TEST(DummyExpert, NotesTheLastQueriedAttributeForEveryExpert) {
  tDummy first;
  tDummy second;
  tStatus2 status;
  // The note is static, so it outlives the experts, and tests that ran earlier in the process may
  // have left an ID in it.
  nQWMSAI100::tDummyExpert::clearLastQueriedAttribute();
  device(first.expert).initialize(nullptr, nullptr, status);
  // Initialising must not count as a query: the note is still 0, as after clearing.
  EXPECT_EQ(nQWMSAI100::tDummyExpert::getLastQueriedAttribute(), 0u);
  timing(first.expert).getAttribute(0x1344, status);
  channel(second.expert).getAttribute(0x1310, status);
  // The query came from the second expert and replaced the ID noted by the first, which shows that
  // the note is not kept per object.
  EXPECT_EQ(nQWMSAI100::tDummyExpert::getLastQueriedAttribute(), 0x1310u);
  // Even a lookup that is refused is noted. Its error goes into a status that is not checked, as
  // the refusal itself has its own test.
  tStatus2 failing;
  timing(second.expert).getAttribute(0x1, failing);
  EXPECT_EQ(nQWMSAI100::tDummyExpert::getLastQueriedAttribute(), 0x1u);
}

TEST(AttributeStoreExperts, RefuseWhatOnlyADeviceDoes) {
  tDummy expert;
  tStatus2 status;
  timing(expert.expert).configureTiming(nullptr, nullptr, status);
  EXPECT_EQ(status.code, -50256);
  // The second refusal gets its own status, so its code can't be one left over from the first.
  tStatus2 other;
  channel(expert.expert).releaseChannel(nullptr, other);
  EXPECT_EQ(other.code, -50256);
}

TEST(DummyExpert, KeepsItsChannelExpertsUntilItGoes) {
  tDummy expert;
  tStatus2 status;
  nQWMEL200::iChannelExpert* made = device(expert.expert).createChannelExpert(tText(u"dummych1"), {}, status);
  ASSERT_TRUE(made);
  // A channel expert made by the simulated expert is again of the same class.
  EXPECT_TRUE(nQWOBK100::classCast<nQWMSAI100::tDummyExpert>(&made->___OBKGetTObject()));
  // Unlike the assistant's expert, this one reports no error but keeps the channel expert, so the
  // count stays at 1.
  device(expert.expert).destroyChannelExpert(tText(u"dummych1"), status);
  EXPECT_EQ(expert->getNumberOfChannelExperts(), 1u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
