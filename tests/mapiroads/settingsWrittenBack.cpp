// Every setting of the simulated device takes back the value that it reads: a client that reads a setting
// and writes the same value, or a saved task that holds what it read, is never refused, the write changes
// nothing and the task still verifies. The settings are walked from the device's own rows of attributes, so
// a setting added later is swept too.

#include <set>

#include "channelCreations.h"
#include "fixture.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "refusals.h"
#include "simdevice/experts/simulatedAttributes.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "simdevice/sensors/sensorExperts.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;
using nQWSIMDEV100::tAttributeRow;
using nQWSIMDEV100::tValueKind;

/// The channel types whose rows the device keeps: analog input and output, counter input and output,
/// digital input and output, and navigation (pulse input).
constexpr std::int32_t kChannelTypes[] = {10100, 10102, 10131, 10132, 10151, 10153, 15985};

/// One row of each ID that a channel of any type or any sensor may hold.
std::vector<const tAttributeRow*> channelRows() {
  std::vector<const tAttributeRow*> rows;
  std::set<tAttributeID> seen;
  auto add = [&](std::span<const tAttributeRow> some) {
    for (const tAttributeRow& row : some)
      if (seen.insert(row.id).second) rows.push_back(&row);
  };
  for (std::int32_t type : kChannelTypes) add(nQWSIMDEV100::channelAttributeRows(type));
  for (const nQWSNSE100::tSensorKind& kind : nQWSNSE100::getSensorKinds()) add(kind.rows);
  return rows;
}

/// Reads the setting, writes what it read and reads it again. Nothing when the setting cannot be read
/// there (the channel or task does not hold it); otherwise the outcome of the write and whether the value
/// read afterwards is the same. Kinds that the measurement interface neither reads nor writes whole are
/// left out.
struct tWrittenBack {
  bool held = false;
  tStatus2 writing;
  bool same = true;
  std::string value;
};

template <class T, class Get, class Set>
tWrittenBack writeBack(Get&& get, Set&& set) {
  tWrittenBack outcome;
  T before{}, after{};
  tStatus2 reading;
  get(before, reading);
  if (reading.code < 0) return outcome;
  outcome.held = true;
  set(before, outcome.writing);
  tStatus2 again;
  get(after, again);
  outcome.same = again.code >= 0 && after == before;
  if constexpr (std::is_arithmetic_v<T>) outcome.value = std::to_string(before);
  return outcome;
}

tWrittenBack writeBackChannel(tTask& task, const tNameList& channel, const tAttributeRow& row) {
  const tAttributeID id = row.id;
  switch (row.kind) {
    case tValueKind::kI32:
      return writeBack<std::int32_t>(
          [&](std::int32_t& v, tStatus2& s) { getChannelAttributeI32(task, channel, id, v, s); },
          [&](std::int32_t v, tStatus2& s) { setChannelAttributeI32(task, channel, id, v, s); });
    case tValueKind::kU32:
      return writeBack<std::uint32_t>(
          [&](std::uint32_t& v, tStatus2& s) { getChannelAttributeU32(task, channel, id, v, s); },
          [&](std::uint32_t v, tStatus2& s) { setChannelAttributeU32(task, channel, id, v, s); });
    case tValueKind::kF64:
      return writeBack<double>(
          [&](double& v, tStatus2& s) { getChannelAttributeF64(task, channel, id, v, s); },
          [&](double v, tStatus2& s) { setChannelAttributeF64(task, channel, id, v, s); });
    case tValueKind::kText:
    case tValueKind::kClockSource:
      return writeBack<tCaseInsensitiveWString>(
          [&](tCaseInsensitiveWString& v, tStatus2& s) {
            getChannelAttributeString(task, channel, id, v, s);
          },
          [&](const tCaseInsensitiveWString& v, tStatus2& s) {
            setChannelAttributeString(task, channel, id, v, s);
          });
    case tValueKind::kChannelName:
      return writeBack<tCaseInsensitiveWString>(
          [&](tCaseInsensitiveWString& v, tStatus2& s) {
            getChannelAttributeString(task, channel, id, v, s);
          },
          [&](const tCaseInsensitiveWString& v, tStatus2& s) {
            setChannelAttributeChannelName(task, channel, id, v, s);
          });
    case tValueKind::kF64Vector:
      return writeBack<std::vector<double>>(
          [&](std::vector<double>& v, tStatus2& s) { getChannelAttributeF64Vector(task, channel, id, v, s); },
          [&](const std::vector<double>& v, tStatus2& s) {
            setChannelAttributeF64Vector(task, channel, id, v, s);
          });
    default:
      return {};
  }
}

tWrittenBack writeBackTiming(tTask& task, const tAttributeRow& row) {
  const tAttributeID id = row.id;
  switch (row.kind) {
    case tValueKind::kI32:
      return writeBack<std::int32_t>(
          [&](std::int32_t& v, tStatus2& s) { getMasterTimingAttributeI32(task, {}, id, v, s); },
          [&](std::int32_t v, tStatus2& s) { setTimingAttributeI32(task, id, v, s); });
    case tValueKind::kU32:
      return writeBack<std::uint32_t>(
          [&](std::uint32_t& v, tStatus2& s) { getMasterTimingAttributeU32(task, {}, id, v, s); },
          [&](std::uint32_t v, tStatus2& s) { setTimingAttributeU32(task, id, v, s); });
    case tValueKind::kU64:
      return writeBack<std::uint64_t>(
          [&](std::uint64_t& v, tStatus2& s) { getMasterTimingAttributeU64(task, {}, id, v, s); },
          [&](std::uint64_t v, tStatus2& s) { setTimingAttributeU64(task, id, v, s); });
    case tValueKind::kF64:
      return writeBack<double>(
          [&](double& v, tStatus2& s) { getMasterTimingAttributeF64(task, {}, id, v, s); },
          [&](double v, tStatus2& s) { setTimingAttributeF64(task, id, v, s); });
    case tValueKind::kText:
    case tValueKind::kClockSource:
      return writeBack<tCaseInsensitiveWString>(
          [&](tCaseInsensitiveWString& v, tStatus2& s) {
            getMasterTimingAttributeString(task, {}, id, v, s);
          },
          [&](const tCaseInsensitiveWString& v, tStatus2& s) { setTimingAttributeString(task, id, v, s); });
    case tValueKind::kChannelName:
      return writeBack<tCaseInsensitiveWString>(
          [&](tCaseInsensitiveWString& v, tStatus2& s) {
            getMasterTimingAttributeString(task, {}, id, v, s);
          },
          [&](const tCaseInsensitiveWString& v, tStatus2& s) {
            setTimingAttributeChannelName(task, id, v, s);
          });
    case tValueKind::kTextVector:
      return writeBack<tNameVector>(
          [&](tNameVector& v, tStatus2& s) { getMasterTimingAttributeStringVector(task, {}, id, v, s); },
          [&](const tNameVector& v, tStatus2& s) { setTimingAttributeStringVector(task, id, v, s); });
    default:
      return {};
  }
}

/// A failure message for a setting that did not take back what it read.
std::string refusal(tAttributeID id, const tWrittenBack& outcome) {
  return "setting " + std::to_string(id) + " holding " + outcome.value + ": " + where(outcome.writing) +
         "\n" + reportOf(outcome.writing);
}

TEST_F(MeasurementRoad, EverySettingOfEveryChannelKindTakesBackTheValueItReads) {
  configureDataSheets(status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::vector<const tAttributeRow*> rows = channelRows();
  std::size_t swept = 0;
  for (const tCreation& creation : creations()) {
    SCOPED_TRACE(creation.function);
    tTask* task = createTask();
    tNameList created;
    const auto [lo, hi] = creation.range.value_or(std::pair{0.0, 0.0});
    creation.create(task, creation.physical, lo, hi, created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    for (const tCaseInsensitiveWString& name : created) {
      const tNameList channel{name};
      for (const tAttributeRow* row : rows) {
        const tWrittenBack outcome = writeBackChannel(*task, channel, *row);
        if (!outcome.held) continue;
        ++swept;
        EXPECT_EQ(outcome.writing.code, 0) << refusal(row->id, outcome);
        EXPECT_TRUE(outcome.same) << "setting " << row->id << " changed when written back";
      }
    }
    const tStatus2 verified = verify(task);
    EXPECT_EQ(verified.code, 0) << where(verified) << "\n" << reportOf(verified);
    destroy(task);
  }
  // Each creation function holds a few dozen settings: a sweep that reaches none of them tests nothing.
  EXPECT_GT(swept, 1000u);
}

TEST_F(MeasurementRoad, EveryTimingAndTriggerSettingTakesBackTheValueItReads) {
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  clock(task, 1000.0, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::size_t swept = 0;
  std::vector<tAttributeRow> rows(nQWSIMDEV100::deviceAttributeRows().begin(),
                                  nQWSIMDEV100::deviceAttributeRows().end());
  rows.insert(rows.end(), nQWSIMDEV100::timingAndTriggerRows().begin(),
              nQWSIMDEV100::timingAndTriggerRows().end());
  for (const tAttributeRow& row : rows) {
    const tWrittenBack outcome = writeBackTiming(*task, row);
    if (!outcome.held) continue;
    ++swept;
    EXPECT_EQ(outcome.writing.code, 0) << refusal(row.id, outcome);
    EXPECT_TRUE(outcome.same) << "setting " << row.id << " changed when written back";
  }
  EXPECT_GT(swept, 30u);
  const tStatus2 verified = verify(task);
  EXPECT_EQ(verified.code, 0) << where(verified) << "\n" << reportOf(verified);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
