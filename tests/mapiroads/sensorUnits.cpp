// Sensor channels log the units of their values: each channel's `unit_string`, as an HDF5
// reader of the log file sees it.

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "fixture.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "support/home.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr std::int32_t kLogOnly = 15844, kCreateOrReplace = 15847;

/// Each channel of the group and its `unit_string`, as h5py reads them: a line per channel.
std::map<std::string, std::string> loggedUnits(const std::string& log, const std::string& group) {
  // The script prints a name, a tab and the unit for each channel. h5py may return a string
  // attribute as bytes or as str, so both are handled, and members without the attribute are
  // passed over.
  const std::string script =
      "import h5py,sys\n"
      "with h5py.File(sys.argv[1],'r') as f:\n"
      "  for n,c in f[sys.argv[2]].items():\n"
      "    u=c.attrs.get('unit_string')\n"
      "    if u is not None: print(n+'\\t'+(u.decode() if isinstance(u,bytes) else str(u)))\n";
  // The script stands in double quotes for the shell, so its own strings must use single quotes.
  const std::string command = std::string(QW_PYTHON) + " -c \"" + script + "\" '" + log + "' '" + group + "'";
  std::map<std::string, std::string> units;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return units;
  std::string printed;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, got);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  std::istringstream lines(printed);
  // Splits at the first tab: "Heat\tdegC" has it at 4, giving the key Heat and the value degC. A
  // line without a tab is skipped.
  for (std::string line; std::getline(lines, line);)
    if (const auto tab = line.find('\t'); tab != std::string::npos)
      units[line.substr(0, tab)] = line.substr(tab + 1);
  return units;
}

TEST_F(MeasurementRoad, EachChannelsLogNamesTheUnitsOfItsSensor) {
  tTask* task = createTask(u"Sensors");
  const tCaseInsensitiveWString noScale;
  tNameList created;
  MAPICreateAIThrmcplChan(task, u"Dev1/ai0", u"Heat", 0.0, 400.0, 10143, 10073, 10116, 25.0, noScale, created,
                          status);
  MAPICreateAIStrainGageChan(task, u"Dev1/ai1", u"Gage", -0.001, 0.001, 10299, 10271, 2.0, 0.0, 10200, 2.5,
                             0.3, 350.0, 0.0, noScale, created, status);
  MAPICreateAIAccelChan(task, u"Dev1/ai2", u"Shake", -1, -5.0, 5.0, 10186, 1000.0, 12509, 10200, 0.004,
                        noScale, created, status);
  MAPICreateAIVoltageChan(task, u"Dev1/ai3", u"Plain", -1, -10.0, 10.0, 10348, noScale, created, status);
  clock(task, 10000.0, 100, status);
  const auto file = nTest::home() / "sensors.h5";
  MAPIConfigureLogging(task, tCaseInsensitiveWString(file.u16string()), kLogOnly, u"Sensors",
                       kCreateOrReplace, status);
  MAPIControl(task, kControlStart, status);
  // Nothing reads samples in this test, so it waits for the acquisition to end before stopping.
  // 100 samples at 10000 per second take 10 ms, far below the limit of 10 s.
  MAPIWaitUntilDone(task, 10.0, status);
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The task is destroyed before Python opens its log file.
  destroy(task);

  // The maps are compared whole, so a missing channel, an additional one or a wrong unit each fail
  // the test.
  const std::map<std::string, std::string> expected{
      {"Heat", "degC"}, {"Gage", "strain"}, {"Shake", "g"}, {"Plain", "Volts"}};
  EXPECT_EQ(loggedUnits(file.string(), "Sensors"), expected);
}

}  // namespace
}  // namespace mapiroads
