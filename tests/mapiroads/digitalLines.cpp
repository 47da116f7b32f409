// Digital lines of the simulated device: a line is driven by one output channel of a task, and a channel
// that the device cannot make names the physical channels that it refuses.

#include <functional>

#include "fixture.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;
using tCreate = std::function<void(tTask*, tNameList&, tStatus2&)>;

TEST_F(MeasurementRoad, ALineThatTwoOutputChannelsOfATaskDriveIsRefusedAtVerificationNamingBoth) {
  const struct {
    const char* what;
    tCreate create;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"one line twice",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateDOLineChan(t, u"Dev1/port0/line0", u"first", c, s);
         MAPICreateDOLineChan(t, u"Dev1/port0/line0", u"second", c, s);
       },
       {"Requested value: Dev1/port0/line0", "Channel: second", "Channel in the task: first"}},
      {"a line of a port that a channel holds",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateDOPortChan(t, u"Dev1/port1", u"port", c, s);
         MAPICreateDOLineChan(t, u"Dev1/port1/line3", u"line", c, s);
       },
       {"Requested value: Dev1/port1/line3", "Channel: line", "Channel in the task: port"}},
      {"a line named twice in one channel",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateDOPortChan(t, u"Dev1/port2/line1, Dev1/port2/line5, Dev1/port2/line1", u"lines", c, s);
       },
       {"Requested value: Dev1/port2/line1", "Channel: lines"}},
  };
  for (const auto& [what, create, lines] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask();
    tNameList created;
    create(task, created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), -200077, lines);
    destroy(task);
  }
  // Lines of one port in different channels, and one line read by two inputs, verify.
  const tCreate kFine[] = {
      [](tTask* t, tNameList& c, tStatus2& s) {
        MAPICreateDOLineChan(t, u"Dev1/port1/line0:7", u"", c, s);
        MAPICreateDOPortChan(t, u"Dev1/port2", u"", c, s);
      },
      [](tTask* t, tNameList& c, tStatus2& s) {
        MAPICreateDIPortChan(t, u"Dev1/port1", u"", c, s);
        MAPICreateDILineChan(t, u"Dev1/port1/line3", u"", c, s);
      },
  };
  for (const tCreate& create : kFine) {
    tTask* task = createTask();
    tNameList created;
    create(task, created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(verify(task).code, 0) << where(verify(task));
    destroy(task);
  }
}

TEST_F(MeasurementRoad, AChannelOverLinesOfTwoPortsIsRefusedNamingTheLineOfTheSecondPort) {
  // One channel is one port word of the device: its lines lie on one port.
  const struct {
    const char16_t* physical;
    const char* named;
  } cases[] = {
      {u"Dev1/port1, Dev1/port2", "Physical channel: Dev1/port2"},
      {u"Dev1/port1/line0:1, Dev1/port2/line0", "Physical channel: Dev1/port2/line0"},
  };
  for (const auto& [physical, named] : cases) {
    SCOPED_TRACE(named);
    tTask* task = createTask();
    tNameList created;
    tStatus2 refused;
    MAPICreateDIPortChan(task, physical, u"", created, refused);
    expectRefused(refused, -50256, {named});
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(channelsOf(task).empty());
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
