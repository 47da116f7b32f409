/*
 * Gives a test an in-memory session of its own and a converter between specifications and property
 * bags. SetUp installs the converter, then asks the broker for a session on a URL that carries a
 * new GUID; TearDown returns the session, checks that nothing is left open, and withdraws the
 * converter last. The converter joins a task's name and a channel's name with a slash on the way
 * into a bag and cuts them apart on the way out, so both directions must keep to the same form.
 */
#pragma once

// A store of specifications for the tests: an in-memory session and the least conversion between
// specifications and property bags, standing for the configuration-store class accessors.

#include <gtest/gtest.h>

#include "qwkvra/storageAttributes.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/specificationServices.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace nTest {

using namespace nQWMS100;
using nQWAVL100::tValue;
using tBroker = tStorageSessionBuilderAndBroker;
using tNames = std::vector<tCaseInsensitiveWString>;

// The two scale conversions below meet under this ID, so it has to be the same for writing and
// reading.
constexpr tAttributeID kScaleType = 6441;

/// Keeps names, a task's channel list, a channel's parent and global flag and a
/// scale's type, standing for the configuration-store class accessors.
class tNameConverter final : public iSpecificationConverter {
 public:
  void taskFromBag(const tPropertyBag& bag, tChannelTaskSpecification& task, tStatus2& status) override {
    tCaseInsensitiveWString name;
    bag.findTypedAttribute(kAttrTaskName, name, status);
    task.setName(name, status);
  }
  void bagFromTask(const tChannelTaskSpecification& task, tPropertyBag& bag, tStatus2& status) override {
    bag.setValue(kAttrTaskName, tValue<tCaseInsensitiveWString>(task.getNameRef(status)), status);
  }
  void appendSeparatelyStoredTaskAttributes(const tChannelTaskSpecification& task, const tNameList& locals,
                                            tPropertyBag& bag, tStatus2& status) override {
    // The list holds full names, in the same form that bagFromChannel writes: task "T" with locals
    // "a" and "b" gives "T/a" and "T/b".
    tNames channels;
    for (const tCaseInsensitiveWString& local : locals)
      channels.push_back(task.getNameRef(status) + u"/" + local.view());
    bag.setValue(kAttrTaskChannels, tValue<tNames>(channels), status);
  }
  void channelFromBag(const tPropertyBag& bag, tChannelSpecification& channel,
                      tChannelTaskSpecification& owner, tStatus2& status) override {
    tCaseInsensitiveWString name;
    bag.findTypedAttribute(kAttrChannelName, name, status);
    const tCaseInsensitiveWString& task = owner.getNameRef(status);
    // The prefix is cut by length and its text is not compared, so the stored name must begin with
    // this owner's name and a slash. For "T/a" under task "T", substr(1 + 1) leaves "a".
    if (!task.empty()) name = name.substr(task.size() + 1);
    channel.setName(name, status);
    channel.setParentTaskName(task, status);
    // An owner without a name marks a global channel, whose stored name has no prefix to cut.
    channel.setGlobal(task.empty() ? 1 : 0, status);
  }
  void bagFromChannel(const tChannelSpecification& channel, const tChannelTaskSpecification& owner,
                      const tNameList&, tPropertyBag& bag, tStatus2& status) override {
    const tCaseInsensitiveWString& task = owner.getNameRef(status);
    tCaseInsensitiveWString name =
        task.empty() ? channel.getNameRef(status) : task + u"/" + channel.getNameRef(status).view();
    bag.setValue(kAttrChannelName, tValue<tCaseInsensitiveWString>(name), status);
  }
  void scaleFromBag(const tPropertyBag& bag, tScaleSpecification& scale, tStatus2& status) override {
    tCaseInsensitiveWString name;
    // Starts at a known value, because setScaleType below runs whether or not the bag held a type.
    std::int32_t type = 0;
    bag.findTypedAttribute(kAttrScaleName, name, status);
    bag.findTypedAttribute(kScaleType, type, status);
    scale.setName(name, status);
    scale.setScaleType(type, status);
  }
  void bagFromScale(const tScaleSpecification& scale, tPropertyBag& bag, tStatus2& status) override {
    bag.setValue(kAttrScaleName, tValue<tCaseInsensitiveWString>(scale.getNameRef(status)), status);
    bag.setValue(kScaleType, tValue<std::int32_t>(scale.getScaleType(status)), status);
  }
};

class tSpecificationStoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    // Passes the address of a fixture member, so TearDown has to withdraw it before the fixture is
    // destroyed.
    setSpecificationConverter(&converter);
    tStatus2 status;
    url = tURL(u"127.0.0.1:INMEMORYSTORAGE={" + guidText() + u"}", status);
    session = tBroker::getSession(url, status);
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    // The session goes back first; otherwise the count checked below would still include it.
    tBroker::releaseSession(session, status);
    // The broker keeps the latest in-memory store open; nothing of this test outlives it.
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
    setSpecificationConverter(nullptr);
  }
  static std::u16string guidText() {
    static int next = 0;
    // The counter is shared by the whole process, so tests do not meet in one store. Starting at
    // 10 fills the last group to twelve digits, the first one ending in "10"; two digits last for
    // 90 calls.
    std::string text = "00000000-0000-0000-0000-0000000000" + std::to_string(10 + next++);
    return {text.begin(), text.end()};
  }
  static tChannelTaskSpecification task(std::u16string_view name) {
    tStatus2 status;
    tChannelTaskSpecification task;
    task.setName(tCaseInsensitiveWString(name), status);
    return task;
  }
  static tChannelSpecification channel(std::u16string_view task, std::u16string_view name) {
    tStatus2 status;
    tChannelSpecification channel;
    channel.setName(tCaseInsensitiveWString(name), status);
    channel.setParentTaskName(tCaseInsensitiveWString(task), status);
    channel.setGlobal(task.empty() ? 1 : 0, status);
    return channel;
  }
  static tScaleSpecification scale(std::u16string_view name, tScaleType type) {
    tStatus2 status;
    tScaleSpecification scale;
    scale.setName(tCaseInsensitiveWString(name), status);
    scale.setScaleType(type, status);
    return scale;
  }
  /// Saves a task with two channels of its own, a global channel and a scale.
  void saveExample(tStatus2& status) {
    // Errors gather in the status without a check between the steps, so the caller has to look at
    // it after the call.
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Gain", kScaleTypeTable), status);
    writer.addTask(task(u"T"), status);
    writer.addChannel(channel(u"T", u"a"), status);
    writer.addChannel(channel(u"T", u"b"), status);
    writer.addChannel(channel(u"", u"Global"), status);
    writer.save(status);
  }

  tNameConverter converter;
  tURL url;
  iStorageSession* session = nullptr;
};

}  // namespace nTest
