// Saves of configuration files killed between writing and renaming, and saves that run while another
// process's save of the same file is still in progress.

#include "support/stoppedSaves.h"
#include "fileStores.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "support/childProcess.h"

namespace {

using namespace nTest;

const struct {
  tURL::tFileFormat format;
  const char* fileName;
} kFormats[] = {{tURL::kIni, "kept.ini"}, {tURL::kTabDelimited, "kept.txt"}, {tURL::kJson, "kept.json"}};

tURL::tFileFormat formatOf(const std::string& fileName) {
  for (const auto& [format, name] : kFormats)
    if (fileName.ends_with(name)) return format;
  return tURL::kIni;
}

/// The names in the folder other than the file itself and its lock.
std::vector<std::string> othersBeside(const std::filesystem::path& file) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path() != file && !name.ends_with(".lock")) names.push_back(name);
  }
  return names;
}

/// Saves the sample objects to the file of the first argument through a session, stopped at the step of
/// the second.
QW_CHILD_ROLE(saveFileStopped) {
  const std::string path = channel.arguments().at(0);
  tStatus2 status;
  tFileStorageURL url(std::filesystem::path(path).u16string(), formatOf(path), status);
  stopNextSaveAt(saveStepNamed(channel.arguments().at(1)), channel);
  saveThroughSession(url, sampleObjects(), status);
  channel.send(std::to_string(status.code));
  return 0;
}

/// Writes "child" as the text of the file of the first argument, stopped before its rename.
QW_CHILD_ROLE(writeTextStopped) {
  tStatus2 status;
  stopNextSaveAt(tSaveStep::renaming, channel);
  tHumanReadableFileStrategyJSON::writeTextFile(std::filesystem::path(channel.arguments().at(0)).u16string(),
                                                u"child", 0, status);
  channel.send(std::to_string(status.code));
  return 0;
}

TEST(StoppedSaves, AFileSaveKilledBeforeItsRenameLeavesNoTemporaryFile) {
  for (const auto& [format, fileName] : kFormats) {
    for (const char* step : {"naming", "renaming"}) {
      const std::filesystem::path folder = home() / (std::string(step) + "-" + fileName);
      std::filesystem::create_directory(folder);
      const std::filesystem::path file = folder / fileName;
      tChild child("saveFileStopped", {file.string(), step});
      ASSERT_EQ(child.receive(), "stopped") << fileName << " " << step;
      child.kill();
      child.wait();
      EXPECT_FALSE(std::filesystem::exists(file)) << fileName << " " << step;
      if (std::string_view(step) == "naming") {
        EXPECT_EQ(othersBeside(file), std::vector<std::string>{}) << fileName;
      }
      // What a save killed after naming its file left, the next save of the folder removes.
      tStatus2 status;
      saveThroughSession(tFileStorageURL(file.u16string(), format, status), sampleObjects(), status);
      EXPECT_EQ(status.code, 0) << fileName << " " << step;
      EXPECT_EQ(othersBeside(file), std::vector<std::string>{}) << fileName << " " << step;
      tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    }
  }
}

TEST(StoppedSaves, ALiveSavesTemporaryFileSurvivesAnotherSave) {
  const std::filesystem::path file = home() / "live.json";
  tChild child("writeTextStopped", {file.string()});
  ASSERT_EQ(child.receive(), "stopped");
  const std::vector<std::string> live = othersBeside(file);
  ASSERT_EQ(live.size(), 1u);
  tStatus2 status;
  tHumanReadableFileStrategyJSON::writeTextFile(file.u16string(), u"parent", 0, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(bytesOfFile(file), "parent");
  EXPECT_EQ(othersBeside(file), live);
  child.send("go");
  EXPECT_EQ(child.receive(), "0");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(bytesOfFile(file), "child");
  EXPECT_EQ(othersBeside(file), std::vector<std::string>{});
}

}  // namespace
