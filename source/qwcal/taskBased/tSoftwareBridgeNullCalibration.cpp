#include "qwcal/taskBased/tSoftwareBridgeNullCalibration.h"

#include <cmath>
#include <new>
#include <numeric>

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/taskControl.h"

namespace nQWCAL100 {

QW_DEFINE_CLASS(tSoftwareBridgeNullCalibration);

}  // namespace nQWCAL100

namespace {

/// What the nulling measures: a second of samples at 1000 per second, unless the devices' rate limit
/// lowers both.
constexpr double kNullingRate = 1000.0;
constexpr std::uint64_t kNullingSamples = 1000;

}  // namespace

namespace nQWMSAI100 {
namespace {

using nQWKVRF100::raise;

/// Added to the time that the samples take, for the read's time-out.
constexpr double kTimeoutMargin = 0.5;

double readTimeout(std::uint64_t samples, double rate) {
  return static_cast<double>(samples) / rate + kTimeoutMargin;
}

/// One temporary task over `channels`, read once and destroyed. `timeout` is used when it is a finite
/// number of seconds, else the one that the task's own rate gives: when the first task's rate could not be
/// read back, its time-out is no number of seconds that a read could wait for.
void measureOnce(tTask* task, const tCalibrationChannels& channels, double rate, std::uint64_t& samples,
                 double timeout, tCalibrationSamples& result, tStatus2& status) {
  tTask* calibrationTask = nullptr;
  createCalibrationTask(task, channels, rate, samples, &calibrationTask, status);
  if (!calibrationTask) return;
  if (!std::isfinite(timeout)) {
    // The rate that the task was given, adapted to its devices' rate limit as its creation adapted it.
    double ownRate = rate;
    std::uint64_t ownSamples = samples;
    getCalibrationSampleRate(*calibrationTask, ownRate, ownSamples, status);
    timeout = readTimeout(samples, ownRate);
  }
  readCalibrationSamples(*calibrationTask, channels, samples, timeout, result, status);
  tStatus2 dropped;
  MAPIDestroyTask(calibrationTask, nullptr, dropped);
}

}  // namespace

void acquireCalibrationData(tTask* task, const tCalibrationChannels& channels, double rate, std::uint64_t,
                            tCalibrationSamples& samples, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint64_t count = kNullingSamples;
  tTask* calibrationTask = nullptr;
  createCalibrationTask(task, channels, rate, count, &calibrationTask, status);
  if (!calibrationTask) return;
  const double taskRate = readCalibrationTaskRate(*calibrationTask, rate, status);
  const double timeout = readTimeout(count, taskRate);
  readCalibrationSamples(*calibrationTask, channels, count, timeout, samples, status);
  tStatus2 dropped;
  MAPIDestroyTask(calibrationTask, nullptr, dropped);
  if (status.isNotFatal() && status.code != kWarningBridgeNull200011) return;

  // Measured one channel at a time, each reporting its own failure.
  status.clear();
  samples.clear();
  try {
    for (const tCaseInsensitiveWString& channel : channels) {
      if (status.isFatal()) break;
      const tCalibrationChannels one{channel};
      tCalibrationSamples alone;
      measureOnce(task, one, rate, count, timeout, alone, status);
      if (status.isNotFatal() && !alone.empty()) samples.push_back(std::move(alone.front()));
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100

namespace nQWCAL100 {

void tSoftwareBridgeNullCalibration::performBridgeNullCalibration(nQWMSAI100::tTask* task,
                                                                  const tChannelNameVector& channels,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSAI100::tCalibrationSamples samples;
  nQWMSAI100::acquireCalibrationData(task, channels, kNullingRate, kNullingSamples, samples, status);
  if (status.isFatal() || channels.empty() || samples.empty()) return;
  try {
    for (std::size_t i = 0; i < samples.size() && i < channels.size() && status.isNotFatal(); ++i) {
      const std::vector<double>& values = samples[i];
      const double mean =
          values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
      nQWMSAI100::setChannelAttributeF64(*task, {channels[i]}, kAttrInitialBridgeVoltage, mean, status);
    }
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWCAL100
