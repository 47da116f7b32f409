#include <gtest/gtest.h>

#include "bags.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/specificationServices.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace {

using namespace nTest;
using tBroker = tStorageSessionBuilderAndBroker;

/// Specifications made as the measurement interface makes them: from property bags, through the
/// conversion that start-up plugs in.
struct tExample {
  tChannelTaskSpecification task;
  std::vector<tChannelSpecification> channels;
  std::vector<tScaleSpecification> scales;
};

tExample makeExample(bool withGlobalAndAllScaleTypes, tStatus2& status) {
  iSpecificationConverter* converter = getSpecificationConverter(status);
  tExample example;
  if (!converter) return example;
  tPropertyBag task;
  put(task, 4726, u"T");
  put(task, 4723, tStrings{u"T/a", u"T/b"});
  put(task, 4932, 1000.0);
  put(task, 5016, u"T/a");
  put(task, 4629, std::int32_t{10424});
  converter->taskFromBag(task, example.task, status);
  for (const char16_t* name : {u"T/a", u"T/b"}) {
    tPropertyBag bag = analogInput(name, name[2] == u'a' ? u"Dev1/ai0" : u"Dev1/ai1:2");
    put(bag, 6112, u"Gain");
    example.channels.emplace_back();
    converter->channelFromBag(bag, example.channels.back(), example.task, status);
  }
  const struct {
    const char16_t* name;
    std::int32_t type;
  } scales[] = {{u"Gain", 10447}, {u"Ranges", 10448}, {u"Poly", 10449}, {u"Table", 10450}};
  for (const auto& [name, type] : scales) {
    tPropertyBag bag;
    put(bag, 8978, name);
    put(bag, 6441, type);
    put(bag, 6427, u"°C");
    // Each type with the attributes that it reads back.
    if (type == 10447) {
      put(bag, 4647, 2.0);
      put(bag, 4648, 1.0);
    } else if (type == 10448) {
      put(bag, 4649, 10.0);
      put(bag, 4656, -10.0);
      put(bag, 4657, 5.0);
      put(bag, 4658, -5.0);
    } else if (type == 10449) {
      put(bag, 4660, tNumbers{0, 1, 0.5});
      put(bag, 4661, tNumbers{0, 1});
    } else {
      put(bag, 4662, tNumbers{0, 100});
      put(bag, 4663, tNumbers{0, 10});
    }
    example.scales.emplace_back();
    converter->scaleFromBag(bag, example.scales.back(), status);
    if (!withGlobalAndAllScaleTypes) break;
  }
  if (withGlobalAndAllScaleTypes) {
    tPropertyBag global = analogInput(u"Oven", u"Dev2/ai3");
    put(global, 8912, u"Someone");
    put(global, 8913, std::uint32_t{0});
    tChannelTaskSpecification none;
    example.channels.emplace_back();
    converter->channelFromBag(global, example.channels.back(), none, status);
  }
  return example;
}

void add(tStorageSessionSpecWriterWithLock& writer, const tExample& example, tStatus2& status) {
  for (const tScaleSpecification& scale : example.scales) writer.addScale(scale, status);
  writer.addTask(example.task, status);
  for (const tChannelSpecification& channel : example.channels) writer.addChannel(channel, status);
}

class SpecificationWriter : public testing::TestWithParam<const char16_t*> {
 protected:
  void SetUp() override {
    tStatus2 status;
    url = tURL(GetParam(), status);
    session = tBroker::getSession(url, status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tBroker::releaseSession(session, status);
    tBroker::releaseSession(first, status);
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
    EXPECT_EQ(status.code, 0);
  }
  /// Reads through a new session. An in-memory store lives as long as a session uses it, so the first
  /// session stays while a pair with another, empty store reads; the configuration store is opened again.
  void reopen() {
    tStatus2 status;
    if (url.getBackingStoreType(status) == tURL::kInMemory) {
      first = session;
      session = tBroker::getSession(
          url, tURL(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000099}", status), status);
    } else {
      tBroker::releaseSession(session, status);
      session = tBroker::getSession(url, status);
    }
    ASSERT_EQ(status.code, 0);
    ASSERT_NE(session, first);
  }
  void expectStored(const tExample& example) {
    tStatus2 status;
    tStorageSessionSpecReaderWithLock reader(session, status);
    tChannelTaskSpecification task;
    ASSERT_EQ(reader.getTaskSpecification(u"t", task, status), 1u);
    EXPECT_TRUE(task == example.task);
    for (const tChannelSpecification& expected : example.channels) {
      tChannelSpecification channel;
      const tString& parent = expected.getParentTaskName(status);
      const std::uint32_t found =
          parent.empty()
              ? reader.getChannelSpecification(expected.getNameRef(status), channel, status)
              : reader.getChannelSpecification(parent, expected.getNameRef(status), channel, status);
      EXPECT_EQ(found, 1u) << expected.getNameRef(status).str().size();
      EXPECT_TRUE(channel == expected);
    }
    for (const tScaleSpecification& expected : example.scales) {
      tScaleSpecification scale;
      EXPECT_EQ(reader.getScaleSpecification(expected.getNameRef(status), scale, status), 1u);
      EXPECT_TRUE(scale == expected);
    }
    tNameList locals;
    reader.appendLocalChannelNames(u"T", locals, status);
    std::ranges::sort(locals);
    EXPECT_EQ(locals, (tNameList{u"T/a", u"T/b"}));
    EXPECT_EQ(status.code, 0);
  }

  tURL url;
  iStorageSession* session = nullptr;
  iStorageSession* first = nullptr;
};

TEST_P(SpecificationWriter, ATaskWithTwoChannelsAndAScaleReadsBackEqualAndOnce) {
  tStatus2 status;
  const tExample example = makeExample(false, status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    add(writer, example, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  expectStored(example);

  tStatus2 again;
  {
    tStorageSessionSpecWriterWithLock writer(session, again);
    tChannelTaskSpecification twin = example.task;
    twin.setName(u"t", again);
    writer.addTask(twin, again);
    writer.save(again);
  }
  EXPECT_EQ(again.code, -201028);

  tStorageSessionSpecReaderWithLock reader(session, status);
  tChannelTaskSpecification none;
  EXPECT_EQ(reader.getTaskSpecification(u"Missing", none, status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_P(SpecificationWriter, AGlobalChannelAndEveryScaleTypeReadBackEqual) {
  tStatus2 status;
  const tExample example = makeExample(true, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(example.scales.size(), 4u);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    add(writer, example, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  expectStored(example);
}

TEST_P(SpecificationWriter, AWriterDestroyedWithoutSaveChangesNothing) {
  tStatus2 status;
  const tExample example = makeExample(true, status);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    add(writer, example, status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  tStorageSessionSpecReaderWithLock reader(session, status);
  tChannelTaskSpecification task;
  tChannelSpecification channel;
  tScaleSpecification scale;
  EXPECT_EQ(reader.getTaskSpecification(u"T", task, status), 0u);
  EXPECT_EQ(reader.getChannelSpecification(u"Oven", channel, status), 0u);
  EXPECT_EQ(reader.getScaleSpecification(u"Gain", scale, status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_P(SpecificationWriter, TheStoredObjectsReadAsPropertyBagsWithQualifiedChannels) {
  tStatus2 status;
  const tExample example = makeExample(true, status);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    add(writer, example, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tString> channels;
  reader.appendObjectNamesForStorageClass(tStorageClass::Channel, channels, status);
  EXPECT_EQ(channels, (std::vector<tString>{u"Oven", u"T/a", u"T/b"}));
  tSSGUID object;
  tPropertyBag bag;
  reader.getObjectGUIDFromName(tStorageClass::Task, u"T", object, status);
  reader.getProperties(object, bag, status);
  EXPECT_EQ(reader.getStorageClassForObject(object, status), tStorageClass::Task);
  EXPECT_EQ(get<tStrings>(bag, 4723), (tStrings{u"T/a", u"T/b"}));
  EXPECT_EQ(text(bag, 5016), u"T/a");
  EXPECT_EQ(get<double>(bag, 4932), 1000.0);
  reader.getObjectGUIDFromName(tStorageClass::Channel, u"T/b", object, status);
  reader.getProperties(object, bag, status);
  EXPECT_EQ(text(bag, 8977), u"T/b");
  EXPECT_EQ(text(bag, 6389), u"Dev1/ai1, Dev1/ai2");
  EXPECT_EQ(text(bag, 6112), u"Gain");
  reader.getObjectGUIDFromName(tStorageClass::Channel, u"Oven", object, status);
  reader.getProperties(object, bag, status);
  EXPECT_EQ(text(bag, 8912), u"Someone");
  EXPECT_EQ(get<std::uint32_t>(bag, 8913, 99), 0u);
  reader.getObjectGUIDFromName(tStorageClass::Scale, u"Poly", object, status);
  reader.getProperties(object, bag, status);
  EXPECT_EQ(get<tNumbers>(bag, 4660), (tNumbers{0, 1, 0.5}));
  EXPECT_EQ(status.code, 0);
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndConfigurationStore, SpecificationWriter,
                         testing::Values(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000042}",
                                         u""),
                         [](const auto& info) {
                           return info.index == 0 ? "InMemory" : "ConfigurationStore";
                         });

}  // namespace
