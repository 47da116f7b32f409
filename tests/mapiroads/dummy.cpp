// Tasks over the simulated expert, whose channels the library registers as global channels of the
// local store and whose every attribute starts at a dummy value.

#include "fixture.h"
#include "qwmas/assistant/dummyRegistration.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// Builds a task on the channel of a registered simulated expert and checks that reads return fixed
// dummy values until a setter replaces them. The same task then asks for an attribute that is
// refused, and once the expert is unregistered a new task can no longer add the channel. Calls
// expected to fail get a status of their own, so their codes stay out of the fixture's shared one.
constexpr nQWKVRA100::tAttributeID kSampleRate = 0x1344;
constexpr nQWKVRA100::tAttributeID kSampleClockEdge = 0x1301;
constexpr nQWKVRA100::tAttributeID kChannelDouble = 0x1178;
constexpr double kDummyDouble = 763516.74321654;
constexpr std::int32_t kDummyI32 = -2085432157;

// A failed creation is recorded without ending the caller, which then gets null if the call never
// wrote the pointer. The caller destroys the task.
tTask* createDummyTask() {
  tCaseInsensitiveWString name(u"Simulated");
  tTask* task = nullptr;
  tStatus2 creating;
  MAPICreateDummyTask(&task, name, u"", u"", nullptr, u"", creating);
  EXPECT_EQ(creating.code, 0) << where(creating);
  return task;
}

TEST_F(MeasurementRoad, TheSimulatedExpertAnswersWithDummyValuesUntilValuesAreSet) {
  ASSERT_EQ(registerDummyExpertWithMAS(2), 0);
  tTask* task = createDummyTask();
  MAPIAddChannelsToTask(task, u"dummych1", status);
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);

  double rate = 0, level = 0;
  std::int32_t edge = 0;
  getMasterTimingAttributeF64(*task, {}, kSampleRate, rate, status);
  getMasterTimingAttributeI32(*task, {}, kSampleClockEdge, edge, status);
  getChannelAttributeF64(*task, {u"dummych1"}, kChannelDouble, level, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(rate, kDummyDouble);
  EXPECT_EQ(edge, kDummyI32);
  EXPECT_EQ(level, kDummyDouble);

  setTimingAttributeF64(*task, kSampleRate, 2500.0, status);
  // The channel list is empty from here on; the task holds just dummych1, which the first read
  // named.
  setChannelAttributeF64(*task, {}, kChannelDouble, 0.25, status);
  getMasterTimingAttributeF64(*task, {}, kSampleRate, rate, status);
  getChannelAttributeF64(*task, {}, kChannelDouble, level, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(rate, 2500.0);
  EXPECT_EQ(level, 0.25);

  tStatus2 outside;
  getMasterTimingAttributeF64(*task, {}, 0x3200, rate, outside);
  EXPECT_EQ(outside.code, -200452);
  // A refused read leaves the caller's variable alone: rate still holds 2500.0 from the read
  // before.
  EXPECT_EQ(rate, 2500.0);
  destroy(task);

  ASSERT_EQ(unregisterDummyExpertWithMAS(), 0);
  // Creating the task still succeeds without the expert; the refusal comes when the channel is
  // added.
  tTask* after = createDummyTask();
  tStatus2 gone;
  MAPIAddChannelsToTask(after, u"dummych1", gone);
  EXPECT_EQ(gone.code, -200488);
  destroy(after);
}

}  // namespace
}  // namespace mapiroads
