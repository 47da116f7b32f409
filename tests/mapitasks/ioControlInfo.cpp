// The information objects of user-interface I/O controls, over this machine's store, a configuration file
// copied from it, and the simulated device "Dev1".

#include <cstdlib>
#include <filesystem>

#include "device.h"
#include "qwavl/tValue.h"
#include "qwmsai/importExport/exportImport.h"
#include "qwmsai/names/ioControlInfo.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

// Fixture that saves tasks to the store and reads back the item lists of a control class in a form
// that can be compared as a whole.
struct IOControlInfo : nTest::tDeviceTasks {
  // Destroys the live task after saving, so that only the stored copy remains for the lists to
  // find.
  void saveTask(const char16_t* name) {
    tTask* task = create();
    addChannel(task, u"voltage", u"ai0", status);
    MAPISaveTask(task, name, u"tester", 0, 1, 1, 1, status);
    MAPIDestroyTask(task, nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  tIOControlInfoManager& manager() { return *tIOControlInfoManager::instance(); }

  struct tShown {
    std::u16string name;
    std::int32_t kind;
    std::uint32_t state;
    bool operator==(const tShown&) const = default;
  };
  // Asks for the items of one class and reduces each to name, kind and state. The names and infos
  // must run in parallel, one info per name.
  std::vector<tShown> shown(const std::u16string& storage, const char16_t* className,
                            const tIOControlProperties& properties = {}) {
    tIONames names;
    std::vector<tIONameInfo> infos;
    manager().getIONames(tCaseInsensitiveWString(storage), className, properties, names, infos, status);
    EXPECT_EQ(names.size(), infos.size());
    std::vector<tShown> result;
    for (const tIONameInfo& info : infos) result.push_back({info.name.str(), info.kind, info.state});
    codes.clear();
    for (const tIONameInfo& info : infos) codes.push_back(info.value);
    return result;
  }
  // The value of each item from the latest call of shown; the next call overwrites it.
  std::vector<std::uint32_t> codes;
};

TEST_F(IOControlInfo, AFileStoreShowsItsOwnTasksThenTheSystemsWithSharedNamesMarked) {
  // The order decides what each store holds: Shared is saved before the export and so is in both,
  // while SystemOnly comes after it and is missing from the file.
  saveTask(u"Shared");
  const std::u16string path = (std::filesystem::path(std::getenv("QWKVRF_HOME")) / "project.ini").u16string();
  exportTasksChannelsScalesToFile(u"", path, nQWMS100::tURL::kIni, kCopyReplaces, status);
  saveTask(u"SystemOnly");
  ASSERT_EQ(status.code, 0) << where(status);
  const std::u16string file = u"127.0.0.1:INIFILESTORAGE=" + path;

  // An empty entry comes first, then a separator before each store's tasks. Shared appears twice,
  // and the system's copy carries state 1 instead of 2 because the file has that name too.
  const std::vector<tShown> expected{{u"", 2, 2},   {u"-", -1, 2},     {u"Shared", 0, 2},
                                     {u"-", -1, 2}, {u"Shared", 0, 1}, {u"SystemOnly", 0, 2}};
  EXPECT_EQ(shown(file, u"MovraTask"), expected);
  ASSERT_EQ(status.code, 0) << where(status);
  // Stops the test here on a wrong count, since the indexes below would run past the end.
  ASSERT_EQ(codes.size(), 6u);
  EXPECT_EQ(codes[2], 0x465u);
  for (std::size_t item : {4u, 5u}) EXPECT_TRUE(codes[item] == 0x464u || codes[item] == 0x43Au) << item;

  // Only the configuration store's items; and the configuration store itself has no store behind it.
  nQWAVL100::tValue<std::uint32_t> systemOnly(2), projectOnly(1);
  const tIOControlProperties second{{tCaseInsensitiveWString(u"projectFilter"), &systemOnly}};
  // The file's section is gone, yet Shared still has state 1: the names are compared with the
  // file's even when those are not listed.
  EXPECT_EQ(shown(file, u"MovraTask", second),
            (std::vector<tShown>{{u"", 2, 2}, {u"-", -1, 2}, {u"Shared", 0, 1}, {u"SystemOnly", 0, 2}}));
  const tIOControlProperties first{{tCaseInsensitiveWString(u"projectFilter"), &projectOnly}};
  EXPECT_EQ(shown(u"", u"MovraTask", first), (std::vector<tShown>{{u"", 2, 2}}));

  // A setting of another type is refused.
  nQWAVL100::tValue<double> wrongType(1.0);
  const tIOControlProperties refused{{tCaseInsensitiveWString(u"displayFilter"), &wrongType}};
  // Its own status, so that the expected refusal does not reach the calls that follow.
  tStatus2 wrong;
  tIONames names;
  std::vector<tIONameInfo> infos;
  manager().getIONames(tCaseInsensitiveWString(file), u"MovraTask", refused, names, infos, wrong);
  EXPECT_EQ(wrong.code, -89000);

  // The GUID of an item of the configuration store names that store.
  tCaseInsensitiveWString storage(file);
  std::string guid;
  manager().getControlGUID(storage, u"MovraTask", u"SystemOnly", guid, status);
  // 32 hexadecimal digits and four hyphens make 36 characters.
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_TRUE(storage.empty()) << std::string(storage.str().begin(), storage.str().end());
}

TEST_F(IOControlInfo, HardwareClassesChangeTestsAndClassNames) {
  // The entry put in beforehand must be gone afterwards: the call replaces the list and does not
  // append to it.
  tIONames classes{u"old"};
  manager().getClassNames(classes, status);
  EXPECT_EQ(classes, (tIONames{u"MovraChannel", u"MovraDevice", u"MovraPhysChan", u"MovraScale",
                               u"MovraSwitch", u"MovraTask", u"MovraTerminal"}));

  nQWAVL100::tValue<std::uint32_t> noKinds(0);
  // With the filter at 0 the onboard clock is the only terminal left in the list.
  const tIOControlProperties clockOnly{{tCaseInsensitiveWString(u"displayFilter"), &noKinds}};
  EXPECT_EQ(shown(u"", u"MovraTerminal", clockOnly),
            (std::vector<tShown>{{u"", 2, 2}, {u"-", -1, 2}, {u"OnboardClock", 0, 2}}));
  EXPECT_EQ(shown(u"", u"MovraDevice"), (std::vector<tShown>{{u"", 2, 2}, {u"-", -1, 2}, {u"Dev1", 0, 2}}));
  tCaseInsensitiveWString storage;
  std::string guid;
  manager().getControlGUID(storage, u"MovraTerminal", u"OnboardClock", guid, status);
  EXPECT_EQ(guid, "00000000-0000-0000-0000-000000000000");
  // For an unknown item the output string keeps its earlier content, and no error is reported.
  std::string untouched = "kept";
  manager().getControlGUID(storage, u"MovraTerminal", u"Nothing", untouched, status);
  EXPECT_EQ(untouched, "kept");

  // Equal settings: changed once, storing the store's change number, then not; other settings: changed.
  const tIOControlProperties defaults;
  // The first question answers 1 and the same one again 0, so asking changes the answer. Naming a
  // device makes the settings differ and gives 1 again.
  EXPECT_EQ(manager().hasIOControlInfoChanged(u"", u"MovraDevice", defaults, status), 1u);
  EXPECT_EQ(manager().hasIOControlInfoChanged(u"", u"MovraDevice", defaults, status), 0u);
  nQWAVL100::tValue<tCaseInsensitiveWString> device(tCaseInsensitiveWString(u"Dev1"));
  const tIOControlProperties oneDevice{{tCaseInsensitiveWString(u"device"), &device}};
  EXPECT_EQ(manager().hasIOControlInfoChanged(u"", u"MovraDevice", oneDevice, status), 1u);
  std::uint32_t counter = 0;
  EXPECT_EQ(manager().hasPRXIOControlInfoChanged(u"", u"MovraDevice", counter, status), 0u);
  // An unknown class is not an error: it counts as unchanged and has no items, and status is still
  // 0 at the end.
  EXPECT_EQ(manager().hasIOControlInfoChanged(u"", u"NoSuchClass", defaults, status), 0u);
  tIONames none;
  std::vector<tIONameInfo> noInfos;
  manager().getIONames(u"", u"NoSuchClass", defaults, none, noInfos, status);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(status.code, 0) << where(status);
}

}  // namespace
