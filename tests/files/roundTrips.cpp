/*
 * Sends the sample objects through each file format and through strings, and checks that they come
 * back equal, byte for byte. Between a save and the next load the tests release the session and
 * clear the broker's cache, so that the load reads the stored text and not objects left in memory.
 * Further tests cover missing, damaged and unreadable files, bad string addresses, and a saver
 * process that is killed in the middle of its work. Forked or child processes stand in for other
 * programs that use the same file.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "fileStores.h"
#include "support/childProcess.h"

namespace {

using namespace nTest;

struct tFileFormat {
  tURL::tFileFormat format;
  const char* fileName;
};
// The format is handed to the URL explicitly; the file name serves as a path and as a label in
// messages.
const tFileFormat kFileFormats[] = {
    {tURL::kIni, "store.ini"}, {tURL::kTabDelimited, "store.txt"}, {tURL::kJson, "store.json"}};

/// The contents as text of hexadecimal bytes, one object a line, for another process to compare.
std::string dump(const tContents& contents) {
  // The map iterates in key order, so equal contents give equal text in whatever order the objects
  // were added.
  std::string text;
  for (const auto& [key, bytes] : contents) {
    text += std::to_string(key.first) + " " + narrow(key.second) + " ";
    // The high half of the byte comes first: 0x4B gives "4" from the shift and "b" from the mask.
    for (std::uint8_t byte : bytes)
      text += "0123456789abcdef"[byte >> 4], text += "0123456789abcdef"[byte & 15];
    text += "\n";
  }
  return text;
}

TEST(FileStores, SaveAndLoadEqualBagsInEveryFileFormatAlsoInANewProcess) {
  const std::vector<tObject> objects = sampleObjects();
  for (const auto& [format, fileName] : kFileFormats) {
    const std::filesystem::path path = home() / fileName;
    tStatus2 status;
    tFileStorageURL url(path.u16string(), format, status);
    saveThroughSession(url, objects, status);
    ASSERT_EQ(status.code, 0) << fileName;
    // Without this the session below could show the objects still in memory, which would prove
    // nothing about the file.
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    const std::string first = bytesOfFile(path);
    // Enumerated values are written as their texts where attributes are named.
    EXPECT_NE(first.find(format == tURL::kJson ? "\"6410\":\"10425\"" : "CurrentReadPosition"),
              std::string::npos)
        << first;

    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
    ASSERT_NE(session, nullptr) << fileName << " " << status.code;
    EXPECT_EQ(contentsOf(session), contentsOf(objects)) << fileName << "\n" << first;
    {
      // A second save of the same store writes the same bytes.
      tStorageSessionWriterWithLock writer(session, status);
      // Nothing was changed since loading, so the output depends only on what was read back.
      writer.save(status);
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    EXPECT_EQ(bytesOfFile(path), first) << fileName;
    EXPECT_EQ(status.code, 0);

    // The expectation comes from the original objects, not from the loaded session, so the child
    // checks against the source.
    writeFile(home() / "expected.txt", dump(contentsOf(objects)));
    // The URL travels as narrow text and is widened again in the child, which works as long as the
    // path is ASCII.
    nTest::tChild child("loadFileStore",
                        {narrow(url.getAsString(status)), (home() / "expected.txt").string()});
    // The child sends its answer before it exits, so the message is read first and the exit code
    // after it.
    EXPECT_EQ(child.receive(), "equal") << fileName;
    EXPECT_EQ(child.wait(), 0) << fileName;
  }
}

/// The far side of the test above, in a process of its own: loads the store that the first argument names
/// and compares its contents with the file that the second names.
QW_CHILD_ROLE(loadFileStore) {
  // Exit code 2 means wrong arguments and 1 a failed load or release. Differing contents are told
  // by the message alone and do not change the code.
  if (channel.arguments().size() != 2) return 2;
  const std::string& urlText = channel.arguments()[0];
  tStatus2 status;
  tURL url(std::u16string(urlText.begin(), urlText.end()), status);
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
  if (!session) return 1;
  const bool equal = dump(contentsOf(session)) == bytesOfFile(channel.arguments()[1]);
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  // Kept apart so that the exit code reflects the load and the release but not the clearing.
  tStatus2 clearing;
  tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);
  channel.send(equal ? "equal" : "different");
  return status.code == 0 ? 0 : 1;
}

TEST(FileStores, StringStoresLoadEqualBagsInANewSession) {
  const std::vector<tObject> objects = sampleObjects();
  for (tURL::tFileFormat format : {tURL::kIni, tURL::kJson}) {
    // The URL refers to this very string and a save writes into it, so it must outlive the URL and
    // its sessions.
    std::u16string text;
    tStatus2 status;
    tStringStorageURL url(text, format, status);
    saveThroughSession(url, objects, status);
    ASSERT_EQ(status.code, 0) << format;
    ASSERT_FALSE(text.empty());
    // A copy, because the second save writes into text itself.
    const std::u16string first = text;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(contentsOf(session), contentsOf(objects)) << narrow(text);
    {
      tStorageSessionWriterWithLock writer(session, status);
      writer.save(status);
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    EXPECT_EQ(text, first);
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
}

TEST(FileStores, AMissingFileOpensEmptyAndADamagedOneIsRefusedAndKept) {
  for (const auto& [format, fileName] : kFileFormats) {
    const std::filesystem::path path = home() / fileName;
    tStatus2 status;
    tFileStorageURL url(path.u16string(), format, status);
    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
    ASSERT_NE(session, nullptr) << fileName;
    // A missing file counts as an empty store and is no error.
    EXPECT_TRUE(contentsOf(session).empty());
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    // Opening and reading alone must not create the file.
    EXPECT_FALSE(std::filesystem::exists(path)) << fileName;

    // The bracket is never closed, and the second line holds an open brace and a control
    // character.
    const std::string damaged = "[Movra\nnot a line of any format {\x01\n";
    writeFile(path, damaged);
    tStatus2 refused;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::getSession(url, refused), nullptr) << fileName;
    // Any negative code is accepted as a refusal except -229753.
    EXPECT_LT(refused.code, 0) << fileName;
    EXPECT_NE(refused.code, -229753) << fileName;
    // The refusal must leave the user's bytes in place, even though they cannot be parsed.
    EXPECT_EQ(bytesOfFile(path), damaged) << fileName;

    // A path that cannot be read as a file is refused as well, and left as it is.
    const std::filesystem::path folder = home() / (std::string("folder-") + fileName);
    // A folder exists at the path but has no content to read, so it must not pass for a missing
    // file and open as an empty store.
    std::filesystem::create_directory(folder);
    tFileStorageURL unreadable(folder.u16string(), format, status);
    tStatus2 unread;
    EXPECT_EQ(tStorageSessionBuilderAndBroker::getSession(unreadable, unread), nullptr) << fileName;
    EXPECT_LT(unread.code, 0) << fileName;
    EXPECT_NE(unread.code, -229753) << fileName;
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << fileName;
  }
}

TEST(FileStores, AStringStoreTextWithAnAddressOfNoStoreGivesNoSession) {
  // The part after the equals sign is a string's address in hexadecimal. These two belong to no
  // string store, so the broker must return null and not follow them.
  for (const char16_t* text :
       {u"127.0.0.1:INISTRINGSTORAGE=00007F1234567890", u"127.0.0.1:JSONSTRINGSTORAGE=0000000000001000"}) {
    tStatus2 status;
    tURL url(text, status);
    EXPECT_EQ(tStorageSessionBuilderAndBroker::getSession(url, status), nullptr);
    EXPECT_EQ(status.code, -229750);
  }
}

TEST(FileStores, AnInterruptedSaveLeavesTheEarlierFileWhole) {
  std::vector<tObject> many;
  // 3000 objects make each save long enough to be caught halfway, and set its result clearly apart
  // from the small earlier store.
  for (int i = 0; i < 3000; ++i) {
    tPropertyBag& bag = many.emplace_back(tObject{tStorageClass::Channel, {}}).properties;
    const std::string name = "Channel" + std::to_string(i);
    put(bag, 8977, tCaseInsensitiveWString(std::u16string(name.begin(), name.end())));
    put(bag, 6271, std::int32_t{10100});
    put(bag, 1685, std::int32_t{10322});
    put(bag, 6389, tCaseInsensitiveWString(u"Dev1/ai0:7"));
  }
  const std::vector<tObject> earlier = sampleObjects();
  for (const auto& [format, fileName] : kFileFormats) {
    const std::filesystem::path folder = home() / (std::string("interrupted-") + fileName);
    // A folder for each format, so that a file found open in it can only belong to this store.
    std::filesystem::create_directory(folder);
    const std::filesystem::path path = folder / fileName;
    tStatus2 status;
    tFileStorageURL url(path.u16string(), format, status);
    saveThroughSession(url, earlier, status);
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    const std::string before = bytesOfFile(path);

    // The child starts with a copy of url and many, so nothing has to be passed to it.
    const pid_t child = fork();
    if (child == 0) {
      // Saves until it is stopped; each save replaces the whole store and rewrites the whole file.
      for (int round = 0; round < 20; ++round) {
        tStatus2 saving;
        iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, saving);
        {
          tStorageSessionWriterWithLock writer(session, saving);
          writer.clear(saving);
          for (const tObject& object : many) writer.addObject(object.storageClass, object.properties, saving);
          writer.save(saving);
        }
        tStorageSessionBuilderAndBroker::releaseSession(session, saving);
        // Makes the next round open the file anew instead of reusing the cached session.
        tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(saving);
        if (saving.isFatal()) _exit(1);
      }
      // _exit skips the exit handlers and buffered output that the child inherited from the test
      // program.
      _exit(0);
    }
    // Stop the saver while it writes a new file beside the old one: a file that it holds open in the
    // folder, unnamed or under a temporary name, that is neither the store nor its lock.
    const auto isWriting = [&] {
      // The child may end or close a file during the scan. With an error code, a folder that
      // cannot be opened gives an empty range and a vanished link is skipped, where the other
      // overloads would throw.
      std::error_code error;
      const std::filesystem::path descriptors = "/proc/" + std::to_string(child) + "/fd";
      for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        // On Linux each entry links to the open file. An unnamed one reads like "folder/#123
        // (deleted)", so its parent is still the folder.
        const std::filesystem::path open = std::filesystem::read_symlink(entry.path(), error);
        if (error || open.parent_path() != folder) continue;
        const std::string name = open.filename().string();
        if (open != path && !name.ends_with(".lock")) return true;
      }
      return false;
    };
    bool running = true;
    // waitpid returns 0 while the child runs. Once it returns the child's id, the child has ended
    // and the loop stops.
    while (running && !isWriting()) {
      running = waitpid(child, nullptr, WNOHANG) == 0;
      std::this_thread::yield();
    }
    // Must come before the kill: a child that was already waited for has given up its id, which
    // could by then belong to another process.
    ASSERT_TRUE(running) << fileName << ": the saves wrote no file beside the store";
    // SIGKILL cannot be caught, so the child gets no chance to finish the file or tidy up.
    kill(child, SIGKILL);
    // Waits until the child is really gone, and with it its open files, before the store is opened
    // again.
    waitpid(child, nullptr, 0);

    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
    ASSERT_NE(session, nullptr) << fileName << " " << status.code;
    // The earlier store has 7 objects and a complete later one 3000, so a count in between would
    // show a file cut short.
    const tContents contents = contentsOf(session);
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    // The file is the earlier one or a whole later one, never a part.
    EXPECT_TRUE(contents == contentsOf(earlier) || contents.size() >= many.size()) << fileName;
    // If no save got through, the file must be untouched down to its bytes, not merely equal in
    // content.
    if (contents == contentsOf(earlier)) {
      EXPECT_EQ(bytesOfFile(path), before);
    }
  }
}

}  // namespace
