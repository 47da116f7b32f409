#pragma once

/// The temporary calibration task: a copy of a caller's task reduced to the channels to be measured, with
/// initial bridge voltage 0.0 and finite sample-clock timing, whose samples are read once and scaled with
/// each channel's device scaling coefficients only. The calibrations that measure without disturbing the
/// caller's task make it, switch on what they need, read it and destroy it with MAPIDestroyTask. The task
/// is registered like any task while it exists and is private to its maker. Everything runs on the caller's
/// thread; every function does nothing when the status already holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSEL200 {
class iReaderExpert;
}

namespace nQWMSAI100 {

class tTask;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tCalibrationChannels = std::vector<tCaseInsensitiveWString>;
using tCalibrationSamples = std::vector<std::vector<double>>;

/// The temporary task, on the same storage as `task`, holding copies of the listed channels (matched
/// without regard to case; an empty list keeps them all), or null. The rate and the samples per channel
/// may be lowered to the devices' rate limit (getCalibrationSampleRate). A task that a later step could
/// not set up is destroyed again.
void createCalibrationTask(tTask* task, const tCalibrationChannels& channels, double rate,
                           std::uint64_t& samplesPerChannel, tTask** calibrationTask, tStatus2& status);

/// Below a devices' rate limit of 1000 per second, the limit becomes the rate and its whole part the
/// samples per channel (10 when that is 0). A limit that cannot be read changes nothing and is no error.
void getCalibrationSampleRate(tTask& task, double& rate, std::uint64_t& samplesPerChannel, tStatus2& status);

/// The sample rate that the temporary task runs at (4932 over its devices). A device that tells its rate
/// only once the task holds its resources is taken at the rate that the task was given, `requested` as
/// getCalibrationSampleRate adapts it.
double readCalibrationTaskRate(tTask& task, double requested, tStatus2& status);

/// One finite read of the listed channels, one vector per channel in list order: each raw sample x turned
/// into c0 + c1·x + c2·x² + … with the channel's device scaling coefficients, weighted by its excitation
/// where its settings ask for it. -200697 for a read of another count or a channel without coefficients.
void readCalibrationSamples(tTask& task, const tCalibrationChannels& channels,
                            std::uint64_t samplesPerChannel, double timeout, tCalibrationSamples& samples,
                            tStatus2& status);

/// Brings the reader's time-out to `timeout` unless the handle's cached value is already that.
void setReadTimeout(double timeout, tTask& task, nQWMSEL200::iReaderExpert& reader, double& cachedTimeout,
                    tStatus2& status);

/// Sets the reader's channels to read to the names; an unchanged selection is left alone.
void setChannelsToRead(tTask& task, const tCalibrationChannels& channels, tStatus2& status);

}  // namespace nQWMSAI100
