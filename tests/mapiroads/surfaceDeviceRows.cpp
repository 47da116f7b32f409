// The rows of the functions that reach devices without a task: calibration, data sheets, power-up
// states, switches, routes, network devices, name queries and status texts.

#include "exportedSurface.h"

#include <sstream>
#include <tuple>

#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/calibrationSteps.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/devices/networkDevices.h"
#include "qwmsai/hardware/conditioningHardware.h"
#include "qwmsai/names/queryLists.h"
#include "qwmsai/powerUp/powerUpStates.h"
#include "qwmsai/routing/immediateRouting.h"
#include "qwmsai/routing/routeInfoTables.h"
#include "qwmsai/switches/switchOperations.h"
#include "qwmsai/tStatusStringTable.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/teds/tedsConfiguration.h"

namespace mapiroads::surface {
namespace {

using namespace nQWMSAI100;
using tText = tCaseInsensitiveWString;
using tHandleCall = std::function<void(std::uint32_t, tStatus2&)>;

constexpr std::uint32_t kNoSession = 0;

/// No session and a session that was closed: refused, and nothing reaches a device.
std::vector<tProbe> sessions(const tHandleCall& call) {
  return {{"no calibration session", [call](tScene&, tStatus2& s) { call(kNoSession, s); }},
          {"a calibration session already closed", [call](tScene& scene, tStatus2& s) {
             openCalibration(scene);
             tStatus2 closing;
             MAPICloseExtCal(scene.calibration, 1, closing);
             const std::uint32_t closed = scene.calibration;
             scene.calibration = 0;
             call(closed, s);
           }}};
}

/// The hostile numbers on an open session of Dev1.
std::vector<tProbe> inSession(const std::string& argument, unsigned kinds,
                              std::function<void(std::uint32_t, double, tStatus2&)> call) {
  return preparing(openCalibration, numbers(argument, kinds, [call](tScene& scene, double v, tStatus2& s) {
                     call(scene.calibration, v, s);
                   }));
}

std::vector<tProbe> deviceNames(const std::string& argument, unsigned kinds,
                                std::function<void(const tText&, tStatus2&)> call) {
  return texts(argument, kinds, [call](tScene&, const tText& v, tStatus2& s) { call(v, s); });
}

/// The power-up states of Dev1 as a client reads them back: its digital lines' states and its analog
/// outputs' types and values.
std::string powerUpStates(tScene&) {
  std::ostringstream read;
  tLineNames lines;
  std::vector<std::int32_t> states;
  tStatus2 reading;
  MAPIGetPowerUpStatesDigital(u"Dev1", lines, states, reading);
  for (std::size_t i = 0; i < lines.size() && i < states.size(); ++i)
    read << std::string(lines[i].view().begin(), lines[i].view().end()) << "=" << states[i] << " ";
  tLineNames outputs;
  std::vector<std::int32_t> types;
  std::vector<double> values;
  MAPIGetAnalogPowerUpStatesWithOutputType(u"", u"Dev1/ao0:1", outputs, types, values, reading);
  for (std::size_t i = 0; i < types.size() && i < values.size(); ++i)
    read << types[i] << ":" << values[i] << " ";
  read << reading.code;
  return read.str();
}

}  // namespace

std::vector<tRow> deviceRows() {
  std::vector<tRow> rows;
  const unsigned devices = kEmptyText | kAbsentDevice;
  const unsigned channels = kEmptyText | kAbsentDevice | kAbsentChannel;
  std::vector<double> points;
  // Calibration sessions.
  rows.push_back(row(
      "MAPIInitExtCal",
      {deviceNames("device", devices,
                   [](const tText& v, tStatus2& s) {
                     std::uint32_t handle = 0;
                     MAPIInitExtCal(v, u"simcal", &handle, s);
                     tStatus2 closing;
                     if (handle) MAPICloseExtCal(handle, 1, closing);
                   }),
       preparing(openCalibration, {fixed("a second session of the device", tAnswer::kRefused, std::nullopt,
                                         [](tScene&, tStatus2& s) {
                                           std::uint32_t handle = 0;
                                           MAPIInitExtCal(u"Dev1", u"simcal", &handle, s);
                                         },
                                         {"Device: Dev1"})})}));
  rows.back().probes.back().mentions = {"session"};
  rows.push_back(
      row("MAPICloseExtCal", {sessions([](std::uint32_t h, tStatus2& s) { MAPICloseExtCal(h, 0, s); }),
                              preparing(openCalibration, {fixed("end action 7", tAnswer::kRefused, -50150,
                                                                [](tScene& scene, tStatus2& s) {
                                                                  MAPICloseExtCal(scene.calibration, 7, s);
                                                                  scene.calibration = 0;
                                                                },
                                                                {"Requested value: 7"})})}));
  rows.back().probes.back().mentions = {"Allowed values: "};
  rows.push_back(row("MAPICloseExtCal1620",
                     {sessions([](std::uint32_t h, tStatus2& s) { MAPICloseExtCal1620(h, 0, 0, s); })}));
  rows.push_back(row("MAPISelfCalibrate", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
                       MAPISelfCalibrate(v, s);
                     })}));
  rows.push_back(
      row("MAPIRestoreLastExternCalConst", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
            MAPIRestoreLastExternCalConst(v, s);
          })}));
  rows.push_back(
      row("MAPIChangeExtCalPassword", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
            MAPIChangeExtCalPassword(v, u"simcal", u"simcal", s);
          })}));
  rows.push_back(row("MAPIGetCalSupported", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
                       std::uint32_t supported = 0;
                       MAPIGetCalSupported(v, supported, s);
                     })}));
  rows.push_back(row("MAPIDuvaneGetPossibleCalAccConnections",
                     {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
                       std::vector<tText> found;
                       MAPIDuvaneGetPossibleCalAccConnections(v, u"ai0", found, s);
                     })}));
  // Calibration steps of an open session.
  const auto onSession = [&rows](const char* function, tHandleCall call) {
    rows.push_back(row(function, {sessions(call)}));
  };
  // A step with a number gets the hostile numbers of its kind on an open session as well.
  const auto withNumbers = [&rows](const char* function, tHandleCall call, const std::string& argument,
                                   unsigned kinds,
                                   std::function<void(std::uint32_t, double, tStatus2&)> set) {
    rows.push_back(row(function, {sessions(call), inSession(argument, kinds, std::move(set))}));
  };
  rows.push_back(row("MAPIKSeriesGetAdjustmentPointsF64",
                     {sessions([](std::uint32_t h, tStatus2& s) {
                        std::vector<double> p;
                        MAPIKSeriesGetAdjustmentPointsF64(h, 16201, p, s);
                      }),
                      preparing(openCalibration, {fixed("an unknown procedure 9999", tAnswer::kRefused,
                                                        std::nullopt, [](tScene& scene, tStatus2& s) {
                                                          std::vector<double> p;
                                                          MAPIKSeriesGetAdjustmentPointsF64(scene.calibration,
                                                                                            9999, p, s);
                                                        })})}));
  rows.push_back(
      row("MAPIKSeriesSetCalTemp",
          {sessions([](std::uint32_t h, tStatus2& s) { MAPIKSeriesSetCalTemp(h, 25.0, s); }),
           inSession("temperature", kNonFinite | kBeyond,
                     [](std::uint32_t h, double v, tStatus2& s) { MAPIKSeriesSetCalTemp(h, v, s); })}));
  rows.push_back(row(
      "MAPIKSeriesCalSetupF64",
      {sessions([](std::uint32_t h, tStatus2& s) { MAPIKSeriesCalSetupF64(h, 16200, u"Dev1/ai0", 2.5, s); }),
       inSession("value", kNonFinite, [](std::uint32_t h, double v, tStatus2& s) {
         MAPIKSeriesCalSetupF64(h, 16200, u"Dev1/ai0", v, s);
       })}));
  rows.push_back(row("MAPIKSeriesAdjustPhysicalChannels",
                     {sessions([](std::uint32_t h, tStatus2& s) {
                        MAPIKSeriesAdjustPhysicalChannels(h, 16202, u"Dev1/ai0", 1.0, s);
                      }),
                      inSession("value", kNonFinite, [](std::uint32_t h, double v, tStatus2& s) {
                        MAPIKSeriesAdjustPhysicalChannels(h, 16202, u"Dev1/ai0", v, s);
                      })}));
  onSession("MAPIKSeriesGetAdjustmentPointsF64WithRange", [](std::uint32_t h, tStatus2& s) {
    std::vector<double> p;
    MAPIKSeriesGetAdjustmentPointsF64WithRange(h, 16201, -10.0, 10.0, p, s);
  });
  onSession("MAPIKSeriesGetAdjustmentPointsF64WithCoupling", [](std::uint32_t h, tStatus2& s) {
    std::vector<double> p;
    MAPIKSeriesGetAdjustmentPointsF64WithCoupling(h, 16201, 10045, p, s);
  });
  onSession("MAPIKSeriesGetAdjustmentPointsF64WithPhysicalChannels", [](std::uint32_t h, tStatus2& s) {
    std::vector<double> p;
    MAPIKSeriesGetAdjustmentPointsF64WithPhysicalChannels(h, 16201, u"Dev1/ai0", p, s);
  });
  onSession("MAPIKSeriesGetAdjustmentPointsI32", [](std::uint32_t h, tStatus2& s) {
    std::vector<std::int32_t> p;
    MAPIKSeriesGetAdjustmentPointsI32(h, 16201, p, s);
  });
  onSession("MAPIKSeriesAdjustPhysicalChannelsWithTerminalConfig", [](std::uint32_t h, tStatus2& s) {
    MAPIKSeriesAdjustPhysicalChannelsWithTerminalConfig(h, 16202, u"Dev1/ai0", -1, 1.0, s);
  });
  onSession("MAPIKSeriesAdjustPhysicalChannelsF64WithCoupling", [](std::uint32_t h, tStatus2& s) {
    MAPIKSeriesAdjustPhysicalChannelsF64WithCoupling(h, 16202, u"Dev1/ai0", 10045, 1.0, s);
  });
  withNumbers(
      "MAPIKSeriesAdjustPhysicalChannelsWithRange",
      [](std::uint32_t h, tStatus2& s) {
        MAPIKSeriesAdjustPhysicalChannelsWithRange(h, 16202, u"Dev1/ai0", -10.0, 10.0, 1.0, s);
      },
      "value", kNonFinite,
      [](std::uint32_t h, double v, tStatus2& s) {
        MAPIKSeriesAdjustPhysicalChannelsWithRange(h, 16202, u"Dev1/ai0", -10.0, 10.0, v, s);
      });
  onSession("MAPIKSeriesOffsetAdjustPhysicalChannelsWithRange", [](std::uint32_t h, tStatus2& s) {
    MAPIKSeriesOffsetAdjustPhysicalChannelsWithRange(h, 16202, u"Dev1/ai0", -10.0, 10.0, s);
  });
  onSession("MAPIKSeriesOffsetAdjustPhysicalChannels", [](std::uint32_t h, tStatus2& s) {
    MAPIKSeriesOffsetAdjustPhysicalChannels(h, 16202, u"Dev1/ai0", s);
  });
  onSession("MAPIKSeriesAdjustPhysicalChannelsWithWaveform", [](std::uint32_t h, tStatus2& s) {
    MAPIKSeriesAdjustPhysicalChannelsWithWaveform(h, 16202, u"Dev1/ai0", 1.0, 100.0, s);
  });
  onSession("MAPIKSeriesWriteSetupCodeToPhysicalChannels", [](std::uint32_t h, tStatus2& s) {
    MAPIKSeriesWriteSetupCodeToPhysicalChannels(h, 16200, u"Dev1/ai0", 1, s);
  });
  onSession("MAPIModelRSetup",
            [](std::uint32_t h, tStatus2& s) { MAPIModelRSetup(h, u"Dev1/ai0", 1.0, 2.0, 1, s); });
  onSession("MAPIModelSSetup",
            [](std::uint32_t h, tStatus2& s) { MAPIModelSSetup(h, u"Dev1/ai0", 1.0, 2.0, 1, 1, s); });
  withNumbers(
      "MAPIGVKSetCalTemp", [](std::uint32_t h, tStatus2& s) { MAPIGVKSetCalTemp(h, 24.0, s); }, "temperature",
      kNonFinite | kBeyond, [](std::uint32_t h, double v, tStatus2& s) { MAPIGVKSetCalTemp(h, v, s); });
  withNumbers(
      "MAPITerravoxSetCalTemp", [](std::uint32_t h, tStatus2& s) { MAPITerravoxSetCalTemp(h, 24.0, s); },
      "temperature", kNonFinite | kBeyond,
      [](std::uint32_t h, double v, tStatus2& s) { MAPITerravoxSetCalTemp(h, v, s); });
  onSession("MAPITerravoxGetAdjustmentPointsF64", [](std::uint32_t h, tStatus2& s) {
    std::vector<double> p;
    MAPITerravoxGetAdjustmentPointsF64(h, 16201, p, s);
  });
  withNumbers(
      "MAPITerravoxAdjustPhysicalChannels",
      [](std::uint32_t h, tStatus2& s) { MAPITerravoxAdjustPhysicalChannels(h, 16202, u"Dev1/ai0", 1.0, s); },
      "value", kNonFinite,
      [](std::uint32_t h, double v, tStatus2& s) {
        MAPITerravoxAdjustPhysicalChannels(h, 16202, u"Dev1/ai0", v, s);
      });
  onSession("MAPITerravoxAdjustWithErrorReporting", [](std::uint32_t h, tStatus2& s) {
    double a = 0, b = 0, c = 0;
    MAPITerravoxAdjustWithErrorReporting(h, 16202, 1.0, &a, &b, &c, s);
  });
  onSession("MAPITerravoxCalRangeSetup",
            [](std::uint32_t h, tStatus2& s) { MAPITerravoxCalRangeSetup(h, 16200, -1.0, 1.0, s); });
  onSession("MAPITerravoxCalBridgeSetup", [](std::uint32_t h, tStatus2& s) {
    MAPITerravoxCalBridgeSetup(h, 16200, u"Dev1/ai0", 1, 1.0, s);
  });
  onSession("MAPIDuvaneModelGrpACalSetup",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelGrpACalSetup(h, u"Dev1/ai0", 1.0, s); });
  onSession("MAPIDuvaneModelGrpACalAdjust",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelGrpACalAdjust(h, 1.0, 2.0, 1, s); });
  for (const auto& [setup, adjust, get] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"MAPIDuvaneModelCCalSetup", "MAPIDuvaneModelCCalAdjust",
            "MAPIDuvaneModelCGetAdjustmentPointsF64"},
           {"MAPIDuvaneModelDCalSetup", "MAPIDuvaneModelDCalAdjust",
            "MAPIDuvaneModelDGetAdjustmentPointsF64"},
           {"MAPIDuvaneModelECalSetup", "MAPIDuvaneModelECalAdjust",
            "MAPIDuvaneModelEGetAdjustmentPointsF64"},
           {"MAPIDuvaneModelFCalSetup", "MAPIDuvaneModelFCalAdjust",
            "MAPIDuvaneModelFGetAdjustmentPointsF64"}}) {
    using tSetup = void (*)(std::uint32_t, const tText&, double, double, tStatus2&);
    using tAdjust = void (*)(std::uint32_t, double, tStatus2&);
    using tGet = void (*)(std::uint32_t, std::vector<double>&, tStatus2&);
    static const std::map<std::string, std::tuple<tSetup, tAdjust, tGet>> functions = {
        {"C", {MAPIDuvaneModelCCalSetup, MAPIDuvaneModelCCalAdjust, MAPIDuvaneModelCGetAdjustmentPointsF64}},
        {"D", {MAPIDuvaneModelDCalSetup, MAPIDuvaneModelDCalAdjust, MAPIDuvaneModelDGetAdjustmentPointsF64}},
        {"E", {MAPIDuvaneModelECalSetup, MAPIDuvaneModelECalAdjust, MAPIDuvaneModelEGetAdjustmentPointsF64}},
        {"F", {MAPIDuvaneModelFCalSetup, MAPIDuvaneModelFCalAdjust, MAPIDuvaneModelFGetAdjustmentPointsF64}}};
    const auto [setupCall, adjustCall, getCall] =
        functions.at(std::string(1, setup[std::strlen("MAPIDuvaneModel")]));
    onSession(setup, [setupCall](std::uint32_t h, tStatus2& s) { setupCall(h, u"Dev1/ai0", 1.0, 2.0, s); });
    onSession(adjust, [adjustCall](std::uint32_t h, tStatus2& s) { adjustCall(h, 1.0, s); });
    onSession(get, [getCall](std::uint32_t h, tStatus2& s) {
      std::vector<double> p;
      getCall(h, p, s);
    });
  }
  onSession("MAPIDuvaneModelJCalSetup",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelJCalSetup(h, u"Dev1/ao0", 10322, 1.0, s); });
  onSession("MAPIDuvaneModelJCalAdjust",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelJCalAdjust(h, u"Dev1/ao0", 1.0, s); });
  onSession("MAPIDuvaneModelJGetAdjustmentPointsF64", [](std::uint32_t h, tStatus2& s) {
    std::vector<double> p;
    MAPIDuvaneModelJGetAdjustmentPointsF64(h, 10322, p, s);
  });
  onSession("MAPIDuvaneModelKCalSetup", [](std::uint32_t h, tStatus2& s) {
    MAPIDuvaneModelKCalSetup(h, u"Dev1/ai0", 1, 1.0, 2.0, 3.0, s);
  });
  onSession("MAPIDuvaneModelKCalAdjust",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelKCalAdjust(h, 1.0, s); });
  onSession("MAPIDuvaneModelKGetAdjustmentPointsF64", [](std::uint32_t h, tStatus2& s) {
    std::vector<double> p;
    MAPIDuvaneModelKGetAdjustmentPointsF64(h, p, s);
  });
  onSession("MAPIDuvaneModelLCalAdjust",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelLCalAdjust(h, u"Dev1/ai0", 1.0, s); });
  onSession("MAPIDuvaneModelMCalAdjust",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelMCalAdjust(h, u"Dev1/ai0", {1.0}, s); });
  onSession("MAPIDuvaneConnectCalAccChannels", [](std::uint32_t h, tStatus2& s) {
    MAPIDuvaneConnectCalAccChannels(h, u"Dev1/ai0", u"Dev1/ai1", s);
  });
  onSession("MAPIDuvaneDisconnectCalAccChannels",
            [](std::uint32_t h, tStatus2& s) { MAPIDuvaneDisconnectCalAccChannels(h, s); });
  withNumbers(
      "MAPIDuvaneSetCalAccBridgeOutput",
      [](std::uint32_t h, tStatus2& s) { MAPIDuvaneSetCalAccBridgeOutput(h, 1.0, s); }, "value", kNonFinite,
      [](std::uint32_t h, double v, tStatus2& s) { MAPIDuvaneSetCalAccBridgeOutput(h, v, s); });
  withNumbers(
      "MAPIJXNCalTimebaseAdjust",
      [](std::uint32_t h, tStatus2& s) { MAPIJXNCalTimebaseAdjust(h, 10.0e6, s); }, "value", kNonFinite,
      [](std::uint32_t h, double v, tStatus2& s) { MAPIJXNCalTimebaseAdjust(h, v, s); });
  using tAdjust = void (*)(std::uint32_t, double, tStatus2&);
  for (auto [function, adjust] :
       std::vector<std::pair<const char*, tAdjust>>{{"MAPIRSeriesCalAdjust", MAPIRSeriesCalAdjust},
                                                    {"MAPITSeriesCalAdjust", MAPITSeriesCalAdjust},
                                                    {"MAPIUSeriesCalAdjust", MAPIUSeriesCalAdjust},
                                                    {"MAPIVSeriesCalAdjust", MAPIVSeriesCalAdjust},
                                                    {"MAPIWSeriesCalAdjust", MAPIWSeriesCalAdjust},
                                                    {"MAPIDuvaneModelBCalAdjust", MAPIDuvaneModelBCalAdjust},
                                                    {"MAPIDuvaneModelGCalAdjust", MAPIDuvaneModelGCalAdjust},
                                                    {"MAPIDuvaneModelHCalAdjust", MAPIDuvaneModelHCalAdjust}})
    withNumbers(
        function, [adjust](std::uint32_t h, tStatus2& s) { adjust(h, 1.0, s); }, "value", kNonFinite,
        [adjust](std::uint32_t h, double v, tStatus2& s) { adjust(h, v, s); });

  // Data sheets.
  rows.push_back(row("MAPIConfigureTeds", {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       MAPIConfigureTeds(v, "", s);
                     })}));
  rows.push_back(row("MAPIScanForHardwareTeds",
                     {deviceNames("channel", channels,
                                  [](const tText& v, tStatus2& s) { MAPIScanForHardwareTeds(u"", v, s); })}));
  rows.push_back(row("MAPIWriteToTeds", {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       MAPIWriteToTeds(v, "", {}, 12538, s);
                     })}));
  rows.push_back(row("MAPIClearTeds", {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       MAPIClearTeds(v, s);
                     })}));
  rows.push_back(row("MAPISaveTeds", {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       MAPISaveTeds(u"", v, s);
                     })}));
  rows.push_back(row("MAPIPersistTeds", {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       MAPIPersistTeds(nullptr, v, s);
                     })}));
  rows.push_back(
      row("MAPIIsTedsConfigured", {deviceNames("channel", channels, [](const tText& v, tStatus2& s) {
            std::uint32_t id = 0;
            if (MAPIIsTedsConfigured(u"", v, id, s) && s.code >= 0)
              s.setCodeByRule(-1, "sweep", "configured", 0, nullptr);
          })}));
  rows.push_back(row("MAPIRevertTedsChanges",
                     {deviceNames("host", kNoLeadingSlash,
                                  [](const tText& v, tStatus2& s) { MAPIRevertTedsChanges(v, s); })}));

  // Power-up states.
  rows.push_back(row(
      "MAPISetPowerUpStatesDigital",
      {deviceNames("lines", channels,
                   [](const tText& v, tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", {v}, {1}, s); }),
       {fixed("lists of unequal lengths", tAnswer::kRefused, -50150, [](tScene&, tStatus2& s) {
         MAPISetPowerUpStatesDigital(u"Dev1", {u"Dev1/port0/line0", u"Dev1/port0/line1"}, {1}, s);
       })}}));
  // The refusal names both lists with their numbers of entries.
  rows.back().probes.back().items = {"Argument: lines", "Number of values: 2", "Argument: values",
                                     "Number of values: 1"};
  rows.back().probes.push_back(unnamed("state", [](tScene&, std::int32_t v, tStatus2& s) {
    MAPISetPowerUpStatesDigital(u"Dev1", {u"Dev1/port0/line0"}, {v}, s);
  }));
  rows.push_back(
      row("MAPIGetPowerUpStatesDigital", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
            tLineNames lines;
            std::vector<std::int32_t> states;
            MAPIGetPowerUpStatesDigital(v, lines, states, s);
          })}));
  rows.push_back(row("MAPIGetSubsetPowerUpStatesDigital",
                     {deviceNames("lines", channels, [](const tText& v, tStatus2& s) {
                       std::vector<std::int32_t> states;
                       MAPIGetSubsetPowerUpStatesDigital(u"", u"Dev1", {v}, states, s);
                     })}));
  rows.push_back(row("MAPISetPowerUpStatesDigitalLogicFamily",
                     {deviceNames("device", devices,
                                  [](const tText& v, tStatus2& s) {
                                    MAPISetPowerUpStatesDigitalLogicFamily(u"", v, 14641, s);
                                  }),
                      {unnamed("logic family", [](tScene&, std::int32_t v, tStatus2& s) {
                        MAPISetPowerUpStatesDigitalLogicFamily(u"", u"Dev1", v, s);
                      })}}));
  rows.push_back(row("MAPIGetPowerUpStatesDigitalLogicFamily",
                     {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
                       std::int32_t family = 0;
                       MAPIGetPowerUpStatesDigitalLogicFamily(u"", v, family, s);
                     })}));
  rows.push_back(row("MAPISetPullUpPullDownDigital",
                     {deviceNames("lines", channels,
                                  [](const tText& v, tStatus2& s) {
                                    MAPISetPullUpPullDownDigital(u"", u"Dev1", {v}, {1}, s);
                                  }),
                      {unnamed("value", [](tScene&, std::int32_t v, tStatus2& s) {
                        MAPISetPullUpPullDownDigital(u"", u"Dev1", {u"Dev1/port0/line0"}, {v}, s);
                      })}}));
  rows.push_back(
      row("MAPIGetPullUpPullDownDigital", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
            tLineNames lines;
            std::vector<std::int32_t> values;
            MAPIGetPullUpPullDownDigital(u"", v, lines, values, s);
          })}));
  rows.push_back(row("MAPIGetSubsetPullUpPullDownDigital",
                     {deviceNames("lines", channels, [](const tText& v, tStatus2& s) {
                       std::vector<std::int32_t> values;
                       MAPIGetSubsetPullUpPullDownDigital(u"", u"Dev1", {v}, values, s);
                     })}));
  rows.push_back(row(
      "MAPISetAnalogPowerUpStatesWithOutputType",
      {deviceNames("channels", channels,
                   [](const tText& v, tStatus2& s) {
                     MAPISetAnalogPowerUpStatesWithOutputType(u"", {v}, {10322}, {1.0}, s);
                   }),
       {[] {
         tProbe probe =
             fixed("lists of unequal lengths", tAnswer::kRefused, -50150, [](tScene&, tStatus2& s) {
               MAPISetAnalogPowerUpStatesWithOutputType(u"", {u"Dev1/ao0", u"Dev1/ao1"}, {10322}, {1.0}, s);
             });
         probe.items = {"Argument: channels", "Number of values: 2", "Argument: values",
                        "Number of values: 1"};
         return probe;
       }()},
       numbers("value", kNonFinite | kBeyond,
               [](tScene&, double v, tStatus2& s) {
                 MAPISetAnalogPowerUpStatesWithOutputType(u"", {u"Dev1/ao0"}, {10322}, {v}, s);
               }),
       {unnamed("output type", [](tScene&, std::int32_t v, tStatus2& s) {
         MAPISetAnalogPowerUpStatesWithOutputType(u"", {u"Dev1/ao0"}, {v}, {1.0}, s);
       })}}));
  rows.push_back(row("MAPISetPowerUpStatesStaticAO",
                     {deviceNames("device", devices,
                                  [](const tText& v, tStatus2& s) {
                                    MAPISetPowerUpStatesStaticAO(u"", v, {u"Dev1/ao0"}, {1.0}, {}, {}, s);
                                  }),
                      numbers("voltage", kNonFinite | kBeyond, [](tScene&, double v, tStatus2& s) {
                        MAPISetPowerUpStatesStaticAO(u"", u"Dev1", {u"Dev1/ao0"}, {v}, {}, {}, s);
                      })}));
  rows.push_back(
      row("MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO",
          {deviceNames("channels", channels,
                       [](const tText& v, tStatus2& s) {
                         MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", {v}, {1.0}, {10322}, s);
                       }),
           numbers("value", kNonFinite | kBeyond,
                   [](tScene&, double v, tStatus2& s) {
                     MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", {u"Dev1/ao0"}, {v}, {10322}, s);
                   }),
           {unnamed("output type", [](tScene&, std::int32_t v, tStatus2& s) {
             MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", {u"Dev1/ao0"}, {1.0}, {v}, s);
           })}}));
  rows.push_back(
      row("MAPIGetPowerUpStatesStaticAO", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
            tLineNames a, b;
            std::vector<double> x, y;
            MAPIGetPowerUpStatesStaticAO(u"", v, a, x, b, y, s);
          })}));
  rows.push_back(row("MAPIGetSubsetPowerUpStatesStaticAO",
                     {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       std::vector<double> x, y;
                       MAPIGetSubsetPowerUpStatesStaticAO(u"", u"Dev1", {v}, x, {}, y, s);
                     })}));
  rows.push_back(row("MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO",
                     {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       tLineNames expanded;
                       std::vector<double> values;
                       std::vector<std::int32_t> types;
                       MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", v, expanded, values, types, s);
                     })}));
  rows.push_back(row("MAPIGetAnalogPowerUpStatesWithOutputType",
                     {deviceNames("channels", channels, [](const tText& v, tStatus2& s) {
                       tLineNames expanded;
                       std::vector<double> values;
                       std::vector<std::int32_t> types;
                       MAPIGetAnalogPowerUpStatesWithOutputType(u"", v, expanded, types, values, s);
                     })}));

  // What a refusal of a power-up setting leaves is read back.
  for (tRow& made : rows)
    if (made.function.find("PowerUp") != std::string::npos ||
        made.function.find("PullUp") != std::string::npos)
      for (tProbe& probe : made.probes) probe.observe = powerUpStates;
  // A state, a pull or a logic family that no table names is the device's to keep: it reads back as set.
  const auto keptNumber = [](void (*read)(std::vector<std::int32_t>&, tStatus2&)) {
    return [read](tScene&) {
      std::vector<std::int32_t> kept;
      tStatus2 reading;
      read(kept, reading);
      std::string shown = std::to_string(reading.code);
      for (const std::int32_t value : kept) shown += " " + std::to_string(value);
      return shown;
    };
  };
  const std::vector<std::tuple<std::string, std::string, void (*)(std::vector<std::int32_t>&, tStatus2&)>>
      keptNumbers = {
          {"MAPISetPowerUpStatesDigital", "state 123456",
           [](std::vector<std::int32_t>& kept, tStatus2& s) {
             MAPIGetSubsetPowerUpStatesDigital(u"", u"Dev1", {u"Dev1/port0/line0"}, kept, s);
           }},
          {"MAPISetPowerUpStatesDigitalLogicFamily", "logic family 123456",
           [](std::vector<std::int32_t>& kept, tStatus2& s) {
             kept.assign(1, 0);
             MAPIGetPowerUpStatesDigitalLogicFamily(u"", u"Dev1", kept[0], s);
           }},
          {"MAPISetPullUpPullDownDigital", "value 123456",
           [](std::vector<std::int32_t>& kept, tStatus2& s) {
             MAPIGetSubsetPullUpPullDownDigital(u"", u"Dev1", {u"Dev1/port0/line0"}, kept, s);
           }},
      };
  for (const auto& [function, what, read] : keptNumbers)
    for (tRow& made : rows)
      if (made.function == function) made = showing(std::move(made), what, keptNumber(read), "0 123456");

  // Switches, which Dev1 is none of.
  const unsigned relays = kEmptyText | kAbsentDevice | kEmptyEntry;
  rows.push_back(
      row("MAPISwitchSetTopologyAndReset", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
            MAPISwitchSetTopologyAndReset(v, u"1-Wire 8x1 Mux", s);
          })}));
  rows.push_back(row("MAPISwitchConnect", {deviceNames("first", relays, [](const tText& v, tStatus2& s) {
                       MAPISwitchConnect(v, u"Dev9/com0", 1, s);
                     })}));
  rows.push_back(row("MAPISwitchDisconnect", {deviceNames("first", relays, [](const tText& v, tStatus2& s) {
                       MAPISwitchDisconnect(v, u"Dev9/com0", 1, s);
                     })}));
  rows.push_back(row("MAPISwitchFindPath", {deviceNames("first", relays, [](const tText& v, tStatus2& s) {
                       tText path;
                       std::int32_t found = 0;
                       MAPISwitchFindPath(v, u"Dev9/com0", path, found, s);
                     })}));
  rows.push_back(row("MAPISwitchConnectMultiple",
                     {deviceNames("connections", relays,
                                  [](const tText& v, tStatus2& s) { MAPISwitchConnectMultiple(v, 1, s); })}));
  rows.push_back(row("MAPISwitchDisconnectMultiple",
                     {deviceNames("connections", relays, [](const tText& v, tStatus2& s) {
                       MAPISwitchDisconnectMultiple(v, 1, s);
                     })}));
  rows.push_back(row("MAPISwitchWaitForSettling",
                     {deviceNames("device", devices,
                                  [](const tText& v, tStatus2& s) { MAPISwitchWaitForSettling(v, s); })}));
  rows.push_back(row("MAPISwitchOpenRelays", {deviceNames("relays", relays, [](const tText& v, tStatus2& s) {
                       MAPISwitchOpenRelays(v, 1, s);
                     })}));
  rows.push_back(row("MAPISwitchCloseRelays",
                     {deviceNames("relays", relays | kLongList,
                                  [](const tText& v, tStatus2& s) { MAPISwitchCloseRelays(v, 1, s); })}));
  // A refusal names a long list by its beginning only.
  rows.back().probes.push_back(
      fixed("a list of 100000 commas", tAnswer::kRefused, std::nullopt,
            [](tScene&, tStatus2& s) { MAPISwitchCloseRelays(tText(std::u16string(100000, u',')), 1, s); }));
  rows.push_back(
      row("MAPISwitchGetSingleRelayPosition", {deviceNames("relay", relays, [](const tText& v, tStatus2& s) {
            std::int32_t position = 0;
            MAPISwitchGetSingleRelayPosition(v, position, s);
          })}));
  rows.push_back(
      row("MAPISwitchGetSingleRelayCount", {deviceNames("relay", relays, [](const tText& v, tStatus2& s) {
            std::uint32_t count = 0;
            MAPISwitchGetSingleRelayCount(v, count, s);
          })}));
  rows.push_back(row("MAPISwitchGetMultipleRelayPositions",
                     {deviceNames("relays", relays, [](const tText& v, tStatus2& s) {
                       std::vector<std::int32_t> positions;
                       MAPISwitchGetMultipleRelayPositions(v, positions, s);
                     })}));
  rows.push_back(
      row("MAPISwitchGetMultipleRelayCounts", {deviceNames("relays", relays, [](const tText& v, tStatus2& s) {
            std::vector<std::uint32_t> counts;
            MAPISwitchGetMultipleRelayCounts(v, counts, s);
          })}));
  rows.push_back(row("MAPISwitchDisconnectAll",
                     {deviceNames("device", devices,
                                  [](const tText& v, tStatus2& s) { MAPISwitchDisconnectAll(v, 1, s); })}));

  // Routes.
  const unsigned terminals = kEmptyText | kAbsentTerminal | kNoLeadingSlash;
  // What drives /Dev1/PFI3 is read back by a route from another source into it, which it refuses naming
  // the source of the route that the probes connect or disconnect.
  const auto intoPFI3 = [](tScene&) { return drivenBy(u"/Dev1/PFI3", u"/Dev1/PFI7"); };
  const std::pair<std::u16string, std::u16string> fromDev2{u"/Dev2/PFI0", u"/Dev1/PFI3"};
  tRow connecting = showing(
      row("MAPIDAQConnectTerminals",
          {deviceNames("source", terminals | kOtherTerminal,
                       [](const tText& v, tStatus2& s) { MAPIDAQConnectTerminals(v, u"/Dev1/PFI3", 0, s); }),
           {unnamed("signal modifiers",
                    [](tScene&, std::int32_t v, tStatus2& s) {
                      MAPIDAQConnectTerminals(u"/Dev1/PFI7", u"/Dev1/PFI3", static_cast<std::uint32_t>(v), s);
                    })}}),
      "source \"/Dev2/PFI0\"", intoPFI3, "driven by /Dev2/PFI0");
  tRow disconnecting = showing(
      row("MAPIDAQDisconnectTerminals", {deviceNames("source", terminals | kOtherTerminal,
                                                     [](const tText& v, tStatus2& s) {
                                                       MAPIDAQDisconnectTerminals(v, u"/Dev1/PFI3", s);
                                                     })}),
      "source \"/Dev2/PFI0\"", intoPFI3, "free");
  for (tProbe& probe : connecting.probes) {
    probe.observe = intoPFI3;
    probe.prepare = [fromDev2](tScene& scene) { scene.routes.push_back(fromDev2); };
  }
  for (tProbe& probe : disconnecting.probes) {
    probe.observe = intoPFI3;
    probe.prepare = [fromDev2](tScene& scene) {
      tStatus2 routing;
      MAPIDAQConnectTerminals(fromDev2.first, fromDev2.second, 0, routing);
      EXPECT_EQ(routing.code, 0) << where(routing);
      scene.routes.push_back(fromDev2);
    };
  }
  rows.push_back(std::move(connecting));
  rows.push_back(std::move(disconnecting));
  rows.push_back(row("MAPIDAQTristateOutputTerminal",
                     {deviceNames("terminal", terminals, [](const tText& v, tStatus2& s) {
                       MAPIDAQTristateOutputTerminal(v, s);
                     })}));
  const auto routeHandles = [](const char* function, tHandleCall call) {
    return row(function,
               {{{"a table never opened", [call](tScene&, tStatus2& s) { call(0x7FFFFFF0u, s); }}}});
  };
  rows.push_back(routeHandles("MAPIDAQmetaRoutingClose",
                              [](std::uint32_t h, tStatus2& s) { MAPIDAQmetaRoutingClose(h, s); }));
  rows.push_back(routeHandles("MAPIDAQmetaRoutingGetU32Attribute", [](std::uint32_t h, tStatus2& s) {
    std::uint32_t v = 0;
    MAPIDAQmetaRoutingGetU32Attribute(h, 1, v, s);
  }));
  rows.push_back(routeHandles("MAPIDAQmetaRoutingSetU32Attribute", [](std::uint32_t h, tStatus2& s) {
    MAPIDAQmetaRoutingSetU32Attribute(h, 1, 1, s);
  }));
  rows.push_back(routeHandles("MAPIDAQmetaRoutingGetStringAttribute", [](std::uint32_t h, tStatus2& s) {
    tText v;
    MAPIDAQmetaRoutingGetStringAttribute(h, 1, v, s);
  }));
  rows.push_back(routeHandles("MAPIDAQmetaRoutingSetStringAttribute", [](std::uint32_t h, tStatus2& s) {
    MAPIDAQmetaRoutingSetStringAttribute(h, 1, u"x", s);
  }));
  rows.push_back(row("MAPIDAQmetaRoutingOpen",
                     {{fixed("a fresh table", tAnswer::kAccepted, std::nullopt, [](tScene&, tStatus2& s) {
                       std::uint32_t handle = 0;
                       MAPIDAQmetaRoutingOpen(handle, s);
                       tStatus2 closing;
                       MAPIDAQmetaRoutingClose(handle, closing);
                     })}}));

  // Devices by name.
  rows.push_back(row("MAPIDeviceReset", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
                       MAPIDeviceReset(v, s);
                     })}));
  rows.push_back(row("MAPIDeviceSelfTest", {deviceNames("device", devices, [](const tText& v, tStatus2& s) {
                       MAPIDeviceSelfTest(v, s);
                     })}));
  rows.push_back(
      row("MAPIAddNetworkDevice", {deviceNames("address", kEmptyText, [](const tText& v, tStatus2& s) {
            tText name;
            MAPIAddNetworkDevice(v, 0, u"", 0.1, name, s);
          })}));
  rows.push_back(row(
      "MAPIDeleteNetworkDevice",
      {deviceNames("device", devices, [](const tText& v, tStatus2& s) { MAPIDeleteNetworkDevice(v, s); })}));
  rows.push_back(row("MAPIReserveNetworkDevice",
                     {deviceNames("device", devices,
                                  [](const tText& v, tStatus2& s) { MAPIReserveNetworkDevice(v, 0, s); })}));
  rows.push_back(row("MAPIUnreserveNetworkDevice",
                     {deviceNames("device", devices,
                                  [](const tText& v, tStatus2& s) { MAPIUnreserveNetworkDevice(v, s); })}));
  rows.push_back(row("MAPIHardwareInvokeAddLMBRChassis",
                     {deviceNames("chassis type", kAbsentDevice, [](const tText& v, tStatus2& s) {
                       MAPIHardwareInvokeAddLMBRChassis(v, u"Chassis9", 1, u"Dev1", 0, s);
                     })}));
  rows.push_back(row("MAPIHardwareInvokeDeleteLMBRChassis",
                     {deviceNames("chassis", devices, [](const tText& v, tStatus2& s) {
                       MAPIHardwareInvokeDeleteLMBRChassis(v, s);
                     })}));
  rows.push_back(row("MAPIHardwareInvokeAddLMBRModule",
                     {deviceNames("chassis", devices, [](const tText& v, tStatus2& s) {
                       MAPIHardwareInvokeAddLMBRModule(u"LMBR-1520", v, 1, u"Module9", u"", 0, u"", s);
                     })}));
  rows.push_back(row("MAPIHardwareInvokeDeleteLMBRModule",
                     {deviceNames("chassis", devices, [](const tText& v, tStatus2& s) {
                       MAPIHardwareInvokeDeleteLMBRModule(v, 1, s);
                     })}));

  // Name queries.
  rows.push_back(row("MAPIGetChannelGUID",
                     {deviceNames("channel", kEmptyText | kNoLeadingSlash, [](const tText& v, tStatus2& s) {
                       tSSGUID guid{};
                       MAPIGetChannelGUID(v, guid, s);
                     })}));
  rows.push_back(row("MAPIGetTaskGUID",
                     {deviceNames("task", kEmptyText | kNoLeadingSlash, [](const tText& v, tStatus2& s) {
                       tSSGUID guid{};
                       MAPIGetTaskGUID(v, guid, s);
                     })}));
  rows.push_back(row("MAPIGetChannelType",
                     {deviceNames("channel", kEmptyText | kNoLeadingSlash, [](const tText& v, tStatus2& s) {
                       std::int32_t index = 0;
                       MAPIGetChannelType(v, index, s);
                     })}));
  const auto noList = [](const char* function, std::function<void(tStatus2&)> call) {
    return row(function, {{{"no list", [call](tScene&, tStatus2& s) { call(s); }}}});
  };
  rows.push_back(noList("MAPIIsCurrentQuery", [](tStatus2& s) { MAPIIsCurrentQuery(0, 0, nullptr, s); }));
  rows.push_back(
      noList("MAPIIsCurrentTaskQuery", [](tStatus2& s) { MAPIIsCurrentTaskQuery(0, nullptr, s); }));
  rows.push_back(
      noList("MAPIIsCurrentChannelQuery", [](tStatus2& s) { MAPIIsCurrentChannelQuery(0, nullptr, s); }));
  rows.push_back(
      noList("MAPIIsCurrentScaleQuery", [](tStatus2& s) { MAPIIsCurrentScaleQuery(0, nullptr, s); }));
  rows.push_back(
      noList("MAPIIsCurrentDeviceQuery", [](tStatus2& s) { MAPIIsCurrentDeviceQuery(0, nullptr, s); }));
  rows.push_back(
      noList("MAPIIsCurrentTerminalQuery", [](tStatus2& s) { MAPIIsCurrentTerminalQuery(0, nullptr, s); }));
  rows.push_back(
      noList("MAPIIsCurrentPhysChanQuery", [](tStatus2& s) { MAPIIsCurrentPhysChanQuery(0, nullptr, s); }));
  rows.push_back(noList("MAPIIsCurrentAnalogTriggerQuery",
                        [](tStatus2& s) { MAPIIsCurrentAnalogTriggerQuery(0, nullptr, s); }));
  rows.push_back(noList("MAPIPhysChanUsageTypeQuery", [](tStatus2& s) {
    MAPIPhysChanUsageTypeQuery(0, nullptr, u"", u"", nQWTVC100::tPhysicalChannelInfo{}, 0, s);
  }));
  rows.push_back(noList("MAPIGetInfoObjectI32", [](tStatus2& s) {
    std::int32_t v = 0;
    MAPIGetInfoObjectI32(nullptr, 0, 0, v, s);
  }));
  rows.push_back(noList("MAPIGetInfoObjectStr", [](tStatus2& s) {
    tText v;
    MAPIGetInfoObjectStr(nullptr, 0, 0, v, s);
  }));
  rows.push_back(noList("MAPIGetInfoObjectGUID", [](tStatus2& s) {
    tSSGUID v{};
    MAPIGetInfoObjectGUID(nullptr, 0, 0, v, s);
  }));
  rows.push_back(row("MAPIDestroyQuery", {{fixed("no list", tAnswer::kAccepted, 0, [](tScene&, tStatus2& s) {
                       MAPIDestroyQuery(nullptr, s);
                     })}}));

  // Status texts: a code that no table names is refused with -200235.
  for (const char* function : {"MAPIGetStatusString", "MAPIGetStatusStringUTF16"}) {
    const bool wide = std::string(function).ends_with("UTF16");
    rows.push_back(row(
        function,
        {{fixed("an unnamed code", tAnswer::kRefused, -200235,
                [wide](tScene&, tStatus2& s) {
                  const char16_t* text = wide ? MAPIGetStatusStringUTF16(-123456, kStatusStringEnglish, s)
                                              : MAPIGetStatusString(-123456, kStatusStringEnglish, s);
                  if (s.code >= 0 && (!text || !*text)) s.setCodeByRule(-1, "sweep", "no text", 0, nullptr);
                }),
          // A language without a table gets the default text.
          fixed("an unnamed language", tAnswer::kAccepted, std::nullopt, [wide](tScene&, tStatus2& s) {
            const auto language = static_cast<tStatusStringLanguage>(99);
            wide ? MAPIGetStatusStringUTF16(-200077, language, s) : MAPIGetStatusString(-200077, language, s);
          })}}));
  }
  (void)points;
  return rows;
}

}  // namespace mapiroads::surface
