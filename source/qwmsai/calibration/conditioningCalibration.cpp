// Signal-conditioning chassis modules: values recorded one by one on the session device's calibration
// adjuster, then its set-up step, its adjustment step or both.

#include <initializer_list>
#include <variant>

#include "qwavl/tValue.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

namespace {

using tAdjusterValue = std::variant<const tCaseInsensitiveWString*, double, std::int32_t, std::uint32_t>;

struct tAdjusterEntry {
  tAttributeID attribute;
  tAdjusterValue value;
};

enum tAdjusterSteps : unsigned { kSetupStep = 1, kAdjustStep = 2, kBothSteps = kSetupStep | kAdjustStep };

void recordAndRun(std::uint32_t handle, std::initializer_list<tAdjusterEntry> entries, unsigned steps,
                  tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalHandleGuard guard(handle, status);
    nQWCAL100::iCalibrationAdjuster* adjuster = getCalibrationAdjuster(guard.wrapper(), status);
    if (!adjuster) return;
    for (const tAdjusterEntry& entry : entries)
      if (const auto* channel = std::get_if<const tCaseInsensitiveWString*>(&entry.value);
          channel && entry.attribute == kAttrPhysicalChannels &&
          !namesOnlySessionChannels(guard, **channel, status))
        return;
    for (const tAdjusterEntry& entry : entries) {
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_pointer_v<T>)
              adjuster->setAttribute(handle, entry.attribute,
                                     nQWAVL100::tValue<tCaseInsensitiveWString>(*value), status);
            else
              adjuster->setAttribute(handle, entry.attribute, nQWAVL100::tValue<T>(value), status);
          },
          entry.value);
    }
    if (steps & kSetupStep) adjuster->setup(handle, status);
    if (steps & kAdjustStep) adjuster->adjust(handle, status);
  });
}

}  // namespace

void lmbrAIChanGainCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                            tCalFunction function, tStatus2& status) {
  recordAndRun(handle,
               {{kAttrPhysicalChannels, &channel}, {kCalKeyFirstValue, value}, {kCalKeyProcedure, function}},
               kSetupStep, status);
}

void lmbrAIChanGainCalAdjust(std::uint32_t handle, double first, double second, tCalFunction function,
                             tStatus2& status) {
  recordAndRun(
      handle,
      {{kCalKeyAdjustmentValue, first}, {kCalKeySecondAdjustmentValue, second}, {kCalKeyProcedure, function}},
      kAdjustStep, status);
}

void lmbrAIChanCurrentExcitCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                                     double value, tCalFunction function, tStatus2& status) {
  recordAndRun(
      handle,
      {{kAttrPhysicalChannels, &channel}, {kAttrExcitationValue, value}, {kCalKeyProcedure, function}},
      kBothSteps, status);
}

void lmbrAOChanRangeCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                             tLMBRModelTRange range, std::uint32_t value, tCalFunction function,
                             tStatus2& status) {
  recordAndRun(handle,
               {{kAttrPhysicalChannels, &channel},
                {kCalKeyOutputRange, range},
                {kCalKeyAdjustmentValue, static_cast<double>(value)},
                {kCalKeyProcedure, function}},
               kSetupStep, status);
}

void lmbrAOChanRangeCalAdjust(std::uint32_t handle, double value, tCalFunction function, tStatus2& status) {
  recordAndRun(handle, {{kCalKeySecondAdjustmentValue, value}, {kCalKeyProcedure, function}}, kAdjustStep,
               status);
}

void lmbrAIChanExcitVoltageFreqCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                                        double first, double second, tCalFunction function,
                                        tStatus2& status) {
  recordAndRun(handle,
               {{kAttrPhysicalChannels, &channel},
                {kAttrExcitationValue, first},
                {kAttrExcitationFrequency, second},
                {kCalKeyProcedure, function}},
               kSetupStep, status);
}

void lmbrAIChanExcitVoltageFreqCalAdjust(std::uint32_t handle, double first, double second,
                                         const tCaseInsensitiveWString& text, tCalFunction function,
                                         tStatus2& status) {
  recordAndRun(handle,
               {{kCalKeyAdjustmentValue, first},
                {kCalKeySecondAdjustmentValue, second},
                {kCalKeyText8600, &text},
                {kCalKeyProcedure, function}},
               kAdjustStep, status);
}

void lmbrAIChanFreqCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                            tCalFunction function, tStatus2& status) {
  recordAndRun(handle,
               {{kAttrPhysicalChannels, &channel},
                {kAttrRangeMaximum, value},
                {kCalKeyProcedure, function},
                {kAttrMeasurementType1685, kMeasurementFrequencyToVoltage}},
               kSetupStep, status);
}

void lmbrAIChanFreqCalAdjust(std::uint32_t handle, double first, double second, tCalFunction function,
                             tStatus2& status) {
  recordAndRun(
      handle,
      {{kCalKeyAdjustmentValue, first}, {kCalKeySecondAdjustmentValue, second}, {kCalKeyProcedure, function}},
      kAdjustStep, status);
}

void moduleModelACalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                           std::uint32_t value, double second, tStatus2& status) {
  recordAndRun(handle,
               {{kAttrPhysicalChannels, &channel},
                {kCalKeyValue6147, first},
                {kCalKeyValue6170, value},
                {kCalKeyAdjustmentValue, second},
                {kCalKeyProcedure, kCalProcedureModuleModelA}},
               kBothSteps, status);
}

}  // namespace nQWMSAI100
