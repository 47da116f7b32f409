/*
 * Maps scale names to sensor expert class names in one process-wide hash table that is built on
 * demand. startUp only opens the gate; the first lookup or addition after it builds the table
 * under the lock and then publishes it through an atomic flag. Later lookups see the flag and skip
 * the lock. shutDown closes the gate and destroys the table, after which lookups fail until
 * startUp is called again.
 */
#include "qwmas/experts/tSensorMap.h"

#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMAS100 {

namespace {

// Both pointers refer to string literals, so a row owns nothing; enter makes the copies that the
// table keeps.
struct tSensorRow {
  const char16_t* sensorName;
  const char* expertClassName;
};

/// In registration order.
constexpr tSensorRow kSensors[] = {
    {u"_AICustomScale", "nQWSNSE100::tAIcustomScaleExpert"},
    {u"_AOCustomScale", "nQWSNSE100::tAOcustomScaleExpert"},
    {u"_CICustomScale", "nQWSNSE100::tCIcustomScaleExpert"},
    {u"_NavCustomScale", "nQWSNSE100::tNavCustomScaleExpert"},
    {u"_TimestampCustomScale", "nQWSNSE100::tTimestampCustomScaleExpert"},
    {u"_Thermistor", "nQWSNSE100::tThermistorExpert"},
    {u"_RTD", "nQWSNSE100::tRTDExpert"},
    {u"_Current", "nQWSNSE100::tCurrentExpert"},
    {u"_Strain Gage", "nQWSNSE100::tStrainGaugeExpert"},
    {u"_Rosette Strain Gage", "nQWSNSE100::tRosetteStrainGageExpert"},
    {u"_Thermocouple", "nQWSNSE100::tThermocoupleExpert"},
    {u"_BuiltInTemperature", "nQWSNSE100::tCJCExpert"},
    {u"_CustomVoltage", "nQWSNSE100::tCustomVoltageExpert"},
    {u"_Bridge", "nQWSNSE100::tBridgeExpert"},
    {u"_Resistance", "nQWSNSE100::tResistanceExpert"},
    {u"_Microphone", "nQWSNSE100::tMicrophoneExpert"},
    {u"_Accelerometer", "nQWSNSE100::tAccelerometerExpert"},
    {u"_VelocityIEPESensor", "nQWSNSE100::tVelocityIEPESensorExpert"},
    {u"_LVDT", "nQWSNSE100::tLVDTExpert"},
    {u"_RVDT", "nQWSNSE100::tRVDTExpert"},
    {u"_TEDS", "nQWSNSE100::tTEDSExpert"},
    {u"_EddyCurrentProxProbe", "nQWSNSE100::tEddyCurrentProxExpert"},
    {u"_SystemCalScale", "nQWSNSE100::tSystemCalExpert"},
    {u"_IEPEForceSensor", "nQWSNSE100::tIEPEForceSensorExpert"},
    {u"_Charge", "nQWSNSE100::tChargeExpert"},
    {u"_DummyData", "nQWSNSE100::tDummyDataExpert"},
};

// The fixed list has 26 rows, so the rest is room for additions before the table has to rehash.
constexpr std::size_t kInitialEntries = 100;

using tSensorTable = std::unordered_map<tCaseInsensitiveWString, std::string>;

// Constant initialisation makes the lock and the flags usable from code that runs during static
// initialisation.
constinit std::mutex gBuildLock;
constinit bool gStarted = false;
constinit std::atomic<bool> gBuilt{false};
/// Built with the fixed list at its first use after start-up, gone after shut-down.
std::optional<tSensorTable> gTable;

/// With the build lock held.
void enter(const char16_t* sensorName, const char* expertClassName) {
  // try_emplace leaves an existing entry untouched, which is what lets the first registration win.
  try {
    gTable->try_emplace(tCaseInsensitiveWString(sensorName), expertClassName);
  } catch (const std::bad_alloc&) {
  }
}

/// The table, the fixed list entered first; null before start-up and after shut-down.
tSensorTable* table() {
  // The acquire load pairs with the release store below: a thread that sees the flag set also sees
  // every entry made before it.
  if (gBuilt.load(std::memory_order_acquire)) return &*gTable;
  std::lock_guard hold(gBuildLock);
  if (!gStarted) return nullptr;
  // Checked again under the lock, because another thread may have built the table while this one
  // waited.
  if (!gBuilt.load(std::memory_order_relaxed)) {
    gTable.emplace();
    try {
      // A failed reservation costs only later rehashing, so the build goes on.
      gTable->reserve(kInitialEntries);
    } catch (const std::bad_alloc&) {
    }
    for (const tSensorRow& row : kSensors) enter(row.sensorName, row.expertClassName);
    gBuilt.store(true, std::memory_order_release);
  }
  return &*gTable;
}

}  // namespace

[[gnu::section(".text.startup")]] void tSensorMap::startUp() {
  // A process that never makes a channel never needs the table, so it waits for its first use.
  std::lock_guard hold(gBuildLock);
  gStarted = true;
}

void tSensorMap::shutDown() {
  std::lock_guard hold(gBuildLock);
  gStarted = false;
  // The flag falls before the table goes, so that it never announces a destroyed table.
  gBuilt.store(false, std::memory_order_release);
  gTable.reset();
}

void tSensorMap::addSensorExpert(const char16_t* sensorName, const char* expertClassName) {
  // This call comes before the lock because table() takes the same non-recursive mutex. It also
  // enters the fixed list first, so an addition cannot displace a fixed name.
  if (!table()) return;
  std::lock_guard hold(gBuildLock);
  // The table is looked at again, since a shutDown may have come between the two lockings.
  if (gTable) enter(sensorName, expertClassName);
}

const std::string& tSensorMap::getSensorExpertClassName(const tCaseInsensitiveWString& sensorName,
                                                        tStatus2& status) {
  // Failures return a reference too, so the empty name needs static lifetime. A found name refers
  // into the table and is valid until shutDown.
  static const std::string kNone;
  if (status.isFatal()) return kNone;
  if (tSensorTable* sensors = table())
    if (auto found = sensors->find(sensorName); found != sensors->end()) return found->second;
  nQWKVRF100::raise(status, kErrorUnsupported);
  return kNone;
}

}  // namespace nQWMAS100
