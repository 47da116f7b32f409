/*
 * Saves the timing of a two-device task as a block of bytes, then restores it once cut short and
 * once with a foreign record in front, checking the warning each time. The fixture builds the task
 * directly in the task model, so the task pointer of the base class stays null and the model has
 * its own setup and teardown. Timing values are written and read through the multi-device timing
 * expert, which gives one attribute per device.
 */
#include <gtest/gtest.h>

#include "qwkvra/attributes/all.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

constexpr std::int32_t kSampleClockTiming = 10388;

/// A task of the task model over two synchronised devices, whose coordinator writes and reads the timing
/// block of a saved task.
class SavedTiming : public tSyncTask {
 protected:
  // Gives each device one channel, Dev1/ai0 and Dev2/ai0, then sets timing type and rate on both
  // and verifies. The tests therefore start from a verified task that samples at 2000.
  void SetUp() override {
    addDevices({kPCI7760, kPCI7760});
    model = nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_TRUE(model) << where(status);
    for (const char16_t* device : {u"Dev1", u"Dev2"}) {
      tStatus2 own;
      nQWMEL200::tLocalChannelSpecification specification(own);
      const std::u16string physical = std::u16string(device) + u"/ai0";
      specification.setName(tCaseInsensitiveWString(physical), own);
      specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(device), own);
      specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
      modelPart<nQWMAS100::iChannelManager>()->createLocalChannel(specification, status);
    }
    setOnEveryDevice<std::int32_t>(kAttrTimingType, kSampleClockTiming);
    setOnEveryDevice<double>(kAttrSampleRate, 2000.0);
    model->verify(status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  // The model goes first, since the base class unloads the device library.
  void TearDown() override {
    tStatus2 ending;
    nQWMAS100::tTaskFactory::destroyTask(model, ending);
    tSyncTask::TearDown();
  }
  // Asks the model for the interface that T names and casts the answer to it. The model keeps
  // ownership, so callers use the pointer without deleting it.
  template <class T>
  T* modelPart() {
    nQWOBK100::tLongStatus ignored = 0;
    tStatus2 own;
    return nQWOBK100::classCast<T>(model->queryInterface(T::staticGetClass(ignored), own));
  }
  // Writes the value to the attribute of each device and reports through the member status. The
  // size check ends only this helper when it fails, not the calling test.
  template <class T>
  void setOnEveryDevice(nQWKVRA100::tAttributeID id, const T& value) {
    nQWMAS100::tAttributeVector attributes;
    modelPart<nQWMAS100::iMultiDeviceTimingExpert>()->getTimingAttributes(id, attributes, status);
    ASSERT_EQ(attributes.size(), 2u) << where(status);
    for (nQWMEL200::iAttribute* attribute : attributes)
      nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute)->setUserDesiredValue(1, value, status);
  }
  // Gives one rate per device, in the order in which the timing expert lists the attributes.
  std::vector<double> rates() {
    nQWMAS100::tAttributeVector attributes;
    tStatus2 own;
    modelPart<nQWMAS100::iMultiDeviceTimingExpert>()->getTimingAttributes(kAttrSampleRate, attributes, own);
    std::vector<double> values;
    for (nQWMEL200::iAttribute* attribute : attributes)
      values.push_back(nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(attribute)->getUserDesiredValue());
    return values;
  }
  // The cast to a reference throws std::bad_cast if the model is not a channel task, so no null
  // check is needed.
  nQWMAS100::tRootDeviceExpertCoordinator& coordinator() {
    return dynamic_cast<nQWMAS100::tChannelTask&>(*model).getExpertData().getCoordinator();
  }

  tStatus2 status;
  nQWMAS100::iTask* model = nullptr;
};

TEST_F(SavedTiming, ACutBlockOrAnUnknownRecordIsReadAsFarAsItGoesWithAWarning) {
  nQWMSEL200::tByteVector saved;
  coordinator().saveSyncStrategyState(saved, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_GT(saved.size(), 4u);
  // Moves both devices away from the saved 2000, so that finding 2000 at the end shows that a
  // restore wrote it.
  setOnEveryDevice<double>(kAttrSampleRate, 500.0);

  // The size check above keeps this range valid: at least five bytes were saved, so at least two
  // remain.
  nQWMSEL200::tByteVector cut(saved.begin(), saved.end() - 3);
  tStatus2 cutShort;
  coordinator().restoreSyncStrategyState(cut, cutShort);
  EXPECT_EQ(cutShort.code, 88800) << where(cutShort);

  // A record of an unknown type before the others: 20, eight bytes of ID and value.
  nQWMSEL200::tByteVector unknown = {0, 20, 0, 0, 0, 8, 0, 0, 0x12, 0x34, 0, 0, 0, 1};
  // The saved records follow unchanged, so the reader has to step over the unknown one to reach
  // them.
  unknown.insert(unknown.end(), saved.begin(), saved.end());
  tStatus2 skipped;
  coordinator().restoreSyncStrategyState(unknown, skipped);
  EXPECT_EQ(skipped.code, 200024) << where(skipped);
  // Read after both restores: the 500 set above must be gone from both devices.
  EXPECT_EQ(rates(), (std::vector<double>{2000.0, 2000.0}));
}

}  // namespace

}  // namespace tasksync
