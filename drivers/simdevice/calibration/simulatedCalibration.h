#pragma once

/// The calibration of a simulated device: the second-generation calibration manager with every interface
/// it hands out, all faces of one object that a driver client owns. What a device keeps about its
/// calibration (password, open sessions, pending and committed constants, the times and temperatures of
/// its external and self calibrations, the calibration-information values, and every step it was sent)
/// lives per device for as long as the device library is started, so each new client sees what the last
/// one left; what a device keeps when the process ends (keptCalibration.h) is read back the first time
/// that a process asks for the device. Thread-safe: the records have one lock.
///
/// A session's adjustments are pending until it is closed: end action 1 drops them, action 0
/// commits them and makes the close the external calibration, at the temperature that the session
/// recorded (else the device's); any other action drops them and is refused. A self calibration takes the
/// device's temperature and the present time; while a task of this process holds one of the device's
/// physical channels or its watchdog timer, it is refused and changes nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "os/files.h"
#include "qwcal/tCalibrationContext.h"
#include "qwdcl/calibrationInterfaces.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

/// One step that a device was sent: the operation's name, the session and the map as it arrived.
struct tCalibrationCall {
  std::string operation;
  std::uint32_t handle = 0;
  nQWCAL100::tCalibrationContext map;
};

/// Where a device keeps a constant: the procedure that adjusted it and the channel that it belongs to (the
/// channel's name without its device, in lower case; empty for one of the whole device, such as the
/// calibration temperature).
using tConstantKey = std::pair<std::int32_t, std::u16string>;
using tConstants = std::map<tConstantKey, double>;

/// What a simulated device keeps about its calibration.
struct tCalibrationRecord {
  std::u16string password;
  bool hasOwnPassword = false;
  std::vector<std::uint32_t> sessions;
  tConstants pending;
  tConstants committed;
  tConstants previous;
  tSSTimeAbsolute externalTime{};
  double externalTemperature = 0.0;
  /// The date and temperature of the constants in `previous`, which a restore brings back with them.
  tSSTimeAbsolute previousExternalTime{};
  double previousExternalTemperature = 0.0;
  tSSTimeAbsolute selfTime{};
  double selfTemperature = 0.0;
  std::uint32_t selfCalibrations = 0;
  std::u16string text6241;
  std::uint32_t number6248 = 0;
  std::uint32_t number6428 = 0;
  std::uint32_t accessory12267 = 0;
  std::uint32_t accessory12268 = 0;
  std::uint32_t stored12373 = 0;
  tSSTimeAbsolute stored12374{};
  std::vector<std::u16string> connectedChannels;
  double bridgeOutput = 0.0;
  std::vector<tCalibrationCall> calls;
};

/// A copy of the device's record; an empty record for a device that has none yet.
tCalibrationRecord getCalibrationRecord(const tSSGUID& device);
/// The device's present temperature, in degrees Celsius.
inline constexpr double kSimulatedDeviceTemperature = 31.5;
/// The adjustment points that every step of a simulated device asks for.
std::vector<double> simulatedAdjustmentPoints();
/// Ends the session open on the device, as its reset does: its pending adjustments and the accessory's
/// routing are dropped, its later steps are refused and its close keeps nothing.
void endCalibrationSession(const tSSGUID& device);
/// Forgets every record; the device library does so when it stops.
void forgetCalibrationRecords();

class tSimulatedCalibration : public nQWCAL100::iCalibrationAdjuster,
                              public nQWCAL100::iCalibrationTemperature,
                              public nQWCAL110::iCalibrationManager,
                              public nQWCAL110::iCalibrationDataCollector,
                              public nQWCAL110::iCalibrationDataPointStrategy,
                              public nQWCAL110::iCalibrationAsFoundErrorProvider,
                              public nQWCAL110::iCalibrationInfoProvider,
                              public nQWCAL110::iCalibrationStorage,
                              public nQWCAL110::iCalibrationAccessoryManager {
  QW_CLASS(tSimulatedCalibration, nQWCAL100::iCalibrationAdjuster, nQWCAL100::iCalibrationTemperature,
           nQWCAL110::iCalibrationManager, nQWCAL110::iCalibrationDataCollector,
           nQWCAL110::iCalibrationDataPointStrategy, nQWCAL110::iCalibrationAsFoundErrorProvider,
           nQWCAL110::iCalibrationInfoProvider, nQWCAL110::iCalibrationStorage,
           nQWCAL110::iCalibrationAccessoryManager)
 public:
  using tCalibrationContext = nQWCAL100::tCalibrationContext;

  ~tSimulatedCalibration() override;

  void setDevice(const tSSGUID& device) { _device = device; }
  const tSSGUID& getDevice() const { return _device; }
  /// This object's face of the class; null when it has none.
  nQWOBK100::tObject* faceOf(const nQWOBK100::tClass& type);

  // The manager.
  void initExternalCalibration(const std::u16string& password, std::uint32_t& handle,
                               tStatus2& status) override;
  void closeExternalCalibration(nQWCAL100::tEndCalAction action, const std::uint32_t& handle,
                                tStatus2& status) override;
  tSSTimeAbsolute getCalibrationTime(std::int32_t kind, tStatus2& status) override;
  double getCalibrationF64(std::int32_t kind, tStatus2& status) override;
  void changeExternalCalibrationPassword(const std::u16string& password, const std::u16string& newPassword,
                                         tStatus2& status) override;
  std::u16string get1861(tStatus2& status) override;
  void set1861(const std::u16string& value, tStatus2& status) override;
  std::uint32_t get191C(tStatus2& status) override;
  std::uint32_t isCalibrationSupported(tStatus2& status) override;
  void selfCalibrate(tStatus2& status) override;
  std::uint32_t get1868(tStatus2& status) override;
  void restoreLastExternalCalibrationConstants(tStatus2& status) override;
  /// Also the data collector's: the objects of this one.
  nQWOBK100::tObject* getCalibrationInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  // The adjuster: values recorded per session, sent as one map by each step.
  void setAttribute(std::uint32_t handle, tAttributeID attribute, const nQWAVL100::iValue& value,
                    tStatus2& status) override;
  void setup(std::uint32_t handle, tStatus2& status) override;
  void adjust(std::uint32_t handle, tStatus2& status) override;
  double getTemperature(tStatus2& status) override;

  // The data collector, within the session that this object opened.
  void setup(const tCalibrationContext& step, tStatus2& status) override;
  /// The last set-up's map, with the number of adjustments since (12412, u32) and the device's temperature
  /// (6507, f64).
  void getResults(tCalibrationContext& results, tStatus2& status) override;
  void adjust(const tCalibrationContext& step, tStatus2& status) override;
  void getAdjustmentPoints(const tCalibrationContext& step, nQWAVL100::iValue** points,
                           tStatus2& status) override;
  /// The differences of the adjusted value from the committed one of the step's channel (else the last
  /// set-up's), from zero and from the temperature.
  void getAsFoundErrors(const tCalibrationContext& step, double* first, double* second, double* third,
                        tStatus2& status) override;
  /// Kind 14747: the adjustment points under 10759.
  void getCalibrationInfo(const tCalibrationContext& step, std::int32_t kind, tCalibrationContext& answer,
                          tStatus2& status) override;

  // The storage: open, select area 14694, begin, one value, end, close; anything else out of order is
  // refused.
  void openStorage(tStatus2& status) override;
  void closeStorage(tStatus2& status) override;
  void selectArea(std::int32_t area, tStatus2& status) override;
  void beginRead(tStatus2& status) override;
  void beginWrite(tStatus2& status) override;
  void endTransaction(tStatus2& status) override;
  void writeValue(const tCalibrationContext& what, const nQWAVL100::iValue& value, tStatus2& status) override;
  void readValue(const tCalibrationContext& what, nQWAVL100::iValue& value, tStatus2& status) override;

  // The accessory.
  void connectChannels(const nQWKVRS100::tCaseInsensitiveWString& first,
                       const nQWKVRS100::tCaseInsensitiveWString& second, tStatus2& status) override;
  void disconnectChannels(tStatus2& status) override;
  /// Every accessory channel, whatever the channel.
  void getPossibleConnections(const nQWKVRS100::tCaseInsensitiveWString& channel,
                              std::vector<nQWKVRS100::tCaseInsensitiveWString>& connections,
                              tStatus2& status) override;
  void setBridgeOutput(double value, tStatus2& status) override;
  std::uint32_t get2FEB(tStatus2& status) override;
  void set2FEB(std::uint32_t value, tStatus2& status) override;
  std::uint32_t get2FEC(tStatus2& status) override;

 protected:
  /// Records the step under the device's lock; a step outside this object's session is refused.
  void _record(const char* operation, std::uint32_t handle, const tCalibrationContext& map, bool needsSession,
               tStatus2& status);

 private:
  /// Raises the code naming this device.
  void _refuse(tStatus2& status, std::int32_t code,
               std::source_location where = std::source_location::current());
  enum class tStorageState { closed, open, areaSelected, reading, writing, ended };
  bool _storageStep(tStorageState from, tStorageState to, tStatus2& status);
  /// Refuses a step that the device cannot take: one of a device no longer configured (-200220), a value
  /// that is not finite or a procedure that it does not know (-50150), or a channel that it does not have
  /// (-200170). A step without a mode is checked as one of `impliedMode` (0: none).
  void _checkStep(const tCalibrationContext& step, tStatus2& status, std::int32_t impliedMode = 0);
  /// Refuses a set-up (mode 16037) or adjustment (mode 14830) of channels by the device's own calibration
  /// functions at a reference value (12400, 8960), or over a range (6165, 6166), beyond the adjustment
  /// points that the device offers (-200077, naming the channels, the key, the value and the span).
  void _checkReferenceValue(const tCalibrationContext& step, tStatus2& status, std::int32_t impliedMode);
  /// The span of values that the step's key takes: the temperature's, the adjustment points' for a set-up,
  /// adjustment or range of channels under the calibration functions 16200 or 16202, else every finite one.
  std::pair<double, double> _allowedSpan(const tCalibrationContext& step, tAttributeID key,
                                         std::int32_t impliedMode) const;
  /// Whether this object's session is open and no reset of the device ended it.
  bool _sessionOpen() const;
  /// Refuses a step of the session of a device that is no longer configured (-200220, naming the device
  /// by the name it had when the session opened); false when the device is there or no session is open.
  bool _refuseRemovedDevice(tStatus2& status);
  void _adjustConstant(const tCalibrationContext& step);
  /// The keys of the channels that the step names, else those of the last set-up, else the device's own.
  std::vector<tConstantKey> _constantKeys(std::int32_t procedure, const tCalibrationContext& step) const;

  tSSGUID _device{};
  std::uint32_t _session = 0;
  bool _inSession = false;
  nQWKVRS100::tCaseInsensitiveWString _sessionDeviceName;
  tCalibrationContext _recorded;
  tCalibrationContext _lastSetup;
  std::uint32_t _adjustmentsSinceSetup = 0;
  tStorageState _storage = tStorageState::closed;
  /// Held while this object's session is open.
  std::unique_ptr<nOS::tFileLock> _sessionLock;
};

}  // namespace nQWSIMDEV100
