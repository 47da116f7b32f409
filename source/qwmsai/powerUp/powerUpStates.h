#pragma once

/// The settings that a device keeps for its power-up: the state and the pull-up or pull-down of each
/// digital line, the logic family of its digital lines, and the output type and value of each static
/// analog output. The values belong to the device's power-up expert, which a device library names; every
/// call builds a temporary device task with that expert, sets or reads the settings through it, commits it
/// and destroys it. A host is named by text (empty: this machine). Line and channel entries of a write may
/// be lists in the list syntax ("Dev1/port0/line0:3"); entries of a read name one line each. Every function
/// takes the status last, does nothing when it already holds an error and runs on the caller's thread.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tLineNames = std::vector<tCaseInsensitiveWString>;

// Digital power-up states. -50150 when lines and states differ in number; -200663 for a device that has
// no power-up expert.
void MAPISetPowerUpStatesDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                 const tLineNames& lines, const std::vector<std::int32_t>& states,
                                 tStatus2& status);
void MAPISetPowerUpStatesDigital(const tCaseInsensitiveWString& device, const tLineNames& lines,
                                 const std::vector<std::int32_t>& states, tStatus2& status);
/// Every line of the device, in the order that its expert lists them, with its state.
void MAPIGetPowerUpStatesDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                 tLineNames& lines, std::vector<std::int32_t>& states, tStatus2& status);
void MAPIGetPowerUpStatesDigital(const tCaseInsensitiveWString& device, tLineNames& lines,
                                 std::vector<std::int32_t>& states, tStatus2& status);
/// Appends the states of the lines to `states`.
void MAPIGetSubsetPowerUpStatesDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                       const tLineNames& lines, std::vector<std::int32_t>& states,
                                       tStatus2& status);

// The logic family of the device's digital lines.
void MAPISetPowerUpStatesDigitalLogicFamily(const std::u16string& host, const tCaseInsensitiveWString& device,
                                            std::int32_t logicFamily, tStatus2& status);
void MAPIGetPowerUpStatesDigitalLogicFamily(const std::u16string& host, const tCaseInsensitiveWString& device,
                                            std::int32_t& logicFamily, tStatus2& status);

// Pull-up and pull-down settings of digital lines, as the digital states.
void MAPISetPullUpPullDownDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                  const tLineNames& lines, const std::vector<std::int32_t>& values,
                                  tStatus2& status);
void MAPIGetPullUpPullDownDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                  tLineNames& lines, std::vector<std::int32_t>& values, tStatus2& status);
void MAPIGetSubsetPullUpPullDownDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                        const tLineNames& lines, std::vector<std::int32_t>& values,
                                        tStatus2& status);

// Static analog outputs: each channel's output type (10322 voltage, 10134 current, 12527 without a value)
// and value. The channels lie on one device. -201054 for another output type, -50150 for counts that
// differ.
void MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(const tCaseInsensitiveWString& host,
                                                      const tLineNames& channels,
                                                      const std::vector<double>& values,
                                                      const std::vector<std::int32_t>& outputTypes,
                                                      tStatus2& status);
void MAPISetAnalogPowerUpStatesWithOutputType(const tCaseInsensitiveWString& host, const tLineNames& channels,
                                              const std::vector<std::int32_t>& outputTypes,
                                              const std::vector<double>& values, tStatus2& status);
/// The voltage channels with their values, then the current channels with theirs; each group's channels
/// and values must agree in number.
void MAPISetPowerUpStatesStaticAO(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& device,
                                  const tLineNames& voltageChannels, const std::vector<double>& voltages,
                                  const tLineNames& currentChannels, const std::vector<double>& currents,
                                  tStatus2& status);
/// Every channel of the device that holds a voltage, and every one that holds a current, with its value.
void MAPIGetPowerUpStatesStaticAO(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& device,
                                  tLineNames& voltageChannels, std::vector<double>& voltages,
                                  tLineNames& currentChannels, std::vector<double>& currents,
                                  tStatus2& status);
/// -50150 for a channel whose output type is not its group's; the outputs stay as they were on failure.
void MAPIGetSubsetPowerUpStatesStaticAO(const tCaseInsensitiveWString& host,
                                        const tCaseInsensitiveWString& device,
                                        const tLineNames& voltageChannels, std::vector<double>& voltages,
                                        const tLineNames& currentChannels, std::vector<double>& currents,
                                        tStatus2& status);
void MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(const tCaseInsensitiveWString& host,
                                                      const tCaseInsensitiveWString& channels,
                                                      tLineNames& expanded, std::vector<double>& values,
                                                      std::vector<std::int32_t>& outputTypes,
                                                      tStatus2& status);
void MAPIGetAnalogPowerUpStatesWithOutputType(const tCaseInsensitiveWString& host,
                                              const tCaseInsensitiveWString& channels, tLineNames& expanded,
                                              std::vector<std::int32_t>& outputTypes,
                                              std::vector<double>& values, tStatus2& status);

}  // namespace nQWMSAI100
