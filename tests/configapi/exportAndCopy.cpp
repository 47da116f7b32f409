// Writing a reader's objects into an INI file, and copying a task between stores.

#include "adders.h"
#include "qwosku/types.h"
#include "support/englishReport.h"
#include "support/home.h"

namespace {

using namespace nTest;
using tStorageClass = nQWKVRA100::tStorageClass;

/// Keeps each attribute name with its value text.
class tPairs final : public api::iItemAdder<api::tAttributeStringValueStringPair> {
 public:
  void add(const api::tAttributeStringValueStringPair& item, tStatus2&) override {
    items.emplace_back(item.attribute, item.value);
  }
  std::vector<std::pair<std::u16string, std::u16string>> items;
};

/// Per class, each object's name with its attributes as texts, in name order.
using tContents =
    std::vector<std::pair<std::u16string, std::vector<std::pair<std::u16string, std::u16string>>>>;

tContents contentsOf(api::tReader* reader, tStorageClass storageClass) {
  tContents contents;
  tStatus2 status;
  tGUIDs objects;
  api::getAllObjectIDsForClass(reader, storageClass, objects, status);
  for (const tSSGUID& object : objects.items) {
    tTexts name;
    tPairs pairs;
    api::getObjectName(reader, object, name, status);
    api::getObjectProperties(reader, object, 0, 0, u".", u",", u"", pairs, status);
    contents.emplace_back(first(name), pairs.items);
  }
  EXPECT_EQ(status.code, 0);
  return contents;
}

TEST(ExportAndCopy, AnINIFileHoldsTheReadersObjectsWithTheirValues) {
  tClientSession store(inMemoryStore());
  tStatus2 status = fillAndSave(store.session);
  ASSERT_EQ(status.code, 0);
  const std::u16string path = (home() / "exported.ini").u16string();
  tReading reader(store.session);
  api::saveCfgToIniFile(reader, path.c_str(), status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();

  tTexts url;
  api::constructINIFileStorageURL(path.c_str(), url, status);
  tClientSession file(first(url));
  tReading fileReader(file.session);
  for (tStorageClass storageClass :
       {tStorageClass::Device, tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel}) {
    const tContents exported = contentsOf(fileReader, storageClass);
    EXPECT_FALSE(exported.empty()) << static_cast<int>(storageClass);
    EXPECT_EQ(exported, contentsOf(reader, storageClass)) << static_cast<int>(storageClass);
  }
}

TEST(ExportAndCopy, AnExportOfNoClassesEmptiesTheFile) {
  tClientSession store(inMemoryStore());
  tStatus2 status = fillAndSave(store.session);
  const std::u16string path = (home() / "emptied.ini").u16string();
  tReading reader(store.session);
  api::saveCfgToIniFile(reader, path.c_str(), status);
  tTexts url;
  api::constructINIFileStorageURL(path.c_str(), url, status);
  // Classes counted but not given are refused, and the file keeps what it held.
  tStatus2 missing;
  api::saveCfgToIniFile(reader, 2, nullptr, path.c_str(), missing);
  EXPECT_EQ(missing.code, -50004);
  {
    tClientSession file(first(url));
    tReading fileReader(file.session);
    EXPECT_FALSE(contentsOf(fileReader, tStorageClass::Device).empty());
  }
  api::saveCfgToIniFile(reader, 0, nullptr, path.c_str(), status);
  ASSERT_EQ(status.code, 0);
  tClientSession file(first(url));
  tReading fileReader(file.session);
  EXPECT_TRUE(contentsOf(fileReader, tStorageClass::Device).empty());
  EXPECT_TRUE(contentsOf(fileReader, tStorageClass::Task).empty());
}

TEST(ExportAndCopy, AnExportThatCannotWriteItsFileNamesTheFile) {
  tClientSession store(inMemoryStore());
  tStatus2 status = fillAndSave(store.session);
  ASSERT_EQ(status.code, 0);
  const std::string folder = home().string();
  const struct {
    std::string path;
    std::int32_t code;
  } cases[] = {
      {folder + "/no such folder/exported.ini", -50204},
      // A folder cannot be read as the file that the export replaces.
      {folder, -50207},
  };
  tReading reader(store.session);
  for (const auto& [path, code] : cases) {
    tStatus2 refused;
    api::saveCfgToIniFile(reader, std::u16string(path.begin(), path.end()).c_str(), refused);
    EXPECT_EQ(refused.code, code) << path;
    EXPECT_NE(englishReport(refused).find("Configuration file: " + path + "\n"), std::string::npos)
        << englishReport(refused);
  }
}

// The handle holds the lock that writing the file would wait for: the export is refused instead of
// waiting for ever, and the file keeps what it held.
TEST(ExportAndCopy, AnExportOntoTheFileThatTheHandleReadsIsRefusedNamingTheFile) {
  const std::u16string path = (home() / "itself.ini").u16string();
  tTexts url;
  tStatus2 status;
  api::constructINIFileStorageURL(path.c_str(), url, status);
  tClientSession store(first(url));
  status = fillAndSave(store.session);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char* what;
    bool writer;
  } cases[] = {{"reader", false}, {"writer", true}};
  for (const auto& [what, writer] : cases) {
    api::tReader* handle = writer ? api::beginWriteOperation(store.session, status)
                                  : api::beginReadOperation(store.session, status);
    tStatus2 refused;
    api::saveCfgToIniFile(handle, path.c_str(), refused);
    EXPECT_EQ(refused.code, -50150) << what;
    const std::string narrow(path.begin(), path.end());
    EXPECT_NE(englishReport(refused).find("Configuration file: " + narrow + "\n"), std::string::npos)
        << englishReport(refused);
    api::endReadOperation(handle, status);
  }
  tReading reader(store.session);
  EXPECT_EQ(contentsOf(reader, tStorageClass::Device).size(), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST(ExportAndCopy, ACopiedTaskTakesTheNextFreeNameAndBringsItsChannels) {
  tClientSession source(inMemoryStore()), destination(inMemoryStore());
  tStatus2 status;
  {
    tWriting writer(source.session);
    fillStore(writer, status);
    api::save(writer, status);
    tWriting other(destination.session);
    fillStore(other, status);
    api::save(other, status);
    ASSERT_EQ(status.code, 0);
  }
  tWriting from(source.session), to(destination.session);
  tSSGUID task{}, copy{};
  api::getObjectIDForName(from, tStorageClass::Task, u"Run", task, status);
  api::copyObject(from, task, to, copy, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tTexts name, sourceName;
  api::getObjectName(to, copy, name, status);
  EXPECT_EQ(first(name), u"Run1");
  api::save(to, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The save gave the copy the store's own GUID.
  api::getObjectIDForName(to, tStorageClass::Task, u"Run1", copy, status);
  api::getObjectName(from, task, sourceName, status);
  EXPECT_EQ(first(sourceName), u"Run");
  tTexts channels;
  api::getObjectStringVtrProperty(to, copy, 4723, channels, status);
  EXPECT_EQ(channels.items, (std::vector<std::u16string>{u"Run1/ai0", u"Run1/ai1"}));
  tGUIDs children;
  api::getObjectChildren(to, copy, children, status);
  EXPECT_EQ(children.items.size(), 2u);
  tTexts allChannels;
  api::getAllObjectNamesForClass(to, tStorageClass::Channel, allChannels, status);
  EXPECT_EQ(allChannels.items,
            (std::vector<std::u16string>{u"Run/ai0", u"Run/ai1", u"Run1/ai0", u"Run1/ai1"}));
  EXPECT_EQ(status.code, 0);
}

// A task without a channel list, which no save would take (-201070), has no children to be read: its copy
// is refused (-201266 naming the channel list and the task) and changes nothing: the source task keeps its
// name, the destination gains nothing.
TEST(ExportAndCopy, ACopyOfATaskWithoutAChannelListIsRefusedAndChangesNothing) {
  tClientSession source(inMemoryStore()), destination(inMemoryStore());
  tStatus2 status;
  const char16_t* taskNames[] = {u"TaskName"};
  const char16_t* taskValues[] = {u"Bare"};
  tWriting from(source.session), to(destination.session);
  tSSGUID task{}, held{}, copy{};
  api::createObject(from, tStorageClass::Task, 1, taskNames, taskValues, task, status);
  api::createObject(to, tStorageClass::Task, 1, taskNames, taskValues, held, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tStatus2 refused;
  api::copyObject(from, task, to, copy, refused);
  EXPECT_EQ(refused.code, -201266);
  for (const char* line : {"Attribute: TaskChannels\n", "Object: Bare\n"})
    EXPECT_NE(englishReport(refused).find(line), std::string::npos) << englishReport(refused);
  EXPECT_TRUE(copy.isNull());
  tTexts name, sourceTasks, destinationTasks;
  api::getObjectName(from, task, name, status);
  EXPECT_EQ(first(name), u"Bare");
  api::getAllObjectNamesForClass(from, tStorageClass::Task, sourceTasks, status);
  api::getAllObjectNamesForClass(to, tStorageClass::Task, destinationTasks, status);
  EXPECT_EQ(sourceTasks.items, std::vector<std::u16string>{u"Bare"});
  EXPECT_EQ(destinationTasks.items, std::vector<std::u16string>{u"Bare"});
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

}  // namespace

TEST(ExportAndCopy, AClassThatCannotBeExportedIsNamedAndTheFileKept) {
  tClientSession store(inMemoryStore());
  tStatus2 status = fillAndSave(store.session);
  const std::u16string path = (home() / "kept.ini").u16string();
  tReading reader(store.session);
  api::saveCfgToIniFile(reader, path.c_str(), status);
  ASSERT_EQ(status.code, 0);
  const struct {
    std::vector<tStorageClass> classes;
    std::string line;
  } cases[] = {
      // The store holds no objects of the file header class.
      {{tStorageClass::Device, tStorageClass::FileHeader}, "Storage class: 14808\n"},
      // Its objects would be written twice, and the second of each would clash on its name.
      {{tStorageClass::Scale, tStorageClass::Device, tStorageClass::Device},
       "Storage class listed twice: 14798\n"},
  };
  for (const auto& [classes, line] : cases) {
    tStatus2 refused;
    api::saveCfgToIniFile(reader, static_cast<std::uint32_t>(classes.size()), classes.data(), path.c_str(),
                          refused);
    EXPECT_EQ(refused.code, -50150) << line;
    EXPECT_NE(englishReport(refused).find(line), std::string::npos) << englishReport(refused);
  }
  tTexts url;
  api::constructINIFileStorageURL(path.c_str(), url, status);
  tClientSession file(first(url));
  tReading fileReader(file.session);
  EXPECT_EQ(contentsOf(fileReader, tStorageClass::Task), contentsOf(reader, tStorageClass::Task));
  EXPECT_EQ(contentsOf(fileReader, tStorageClass::Device), contentsOf(reader, tStorageClass::Device));
}
