// The configuration-file readers, as a client opens an INI, tab-delimited or JSON file (the first byte
// chooses). A file that opens is saved; the saved file opens again and saves the same bytes.

#include <cstdio>

#include "bags.h"
#include "harness.h"
#include "qwdpai/configurationSessions.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tURL.h"

using namespace nQWMS100;

using nFuzz::put;

namespace {

// The order of the rows is part of the input format. The target picks a row by the first byte
// modulo 3, and writeSeeds casts the row's index to tURL::tFileFormat, so both the rows and that
// enum have to stay in step.
const struct {
  const char* file;
  const char16_t* kind;
} kFormats[] = {{"store.ini", u"INIFILESTORAGE"},
                {"store.txt", u"TABDELIMITEDFILESTORAGE"},
                {"store.json", u"JSONFILESTORAGE"}};

/// Opens the file as a client does and saves it; the status of the open or the save.
std::int32_t openAndSave(const std::filesystem::path& path, const char16_t* kind) {
  const std::u16string url = u"127.0.0.1:" + std::u16string(kind) + u"=" + path.u16string();
  tStatus2 status;
  iStorageSession* session = nQWDPAI100::getSession(url.c_str(), status);
  // The -1 lets a missing session fail the callers' test for a negative result even when the
  // status is not fatal.
  if (!session) return status.isFatal() ? status.code : -1;
  {
    // The inner block destroys the writer before the session that it was built on is released.
    tStorageSessionWriterWithLock writer(session, status);
    writer.save(status);
  }
  // Releasing reports into a status of its own, so it cannot replace the result of the open or the
  // save that is returned.
  tStatus2 releasing;
  nQWDPAI100::releaseSession(session, releasing);
  tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(releasing);
  return status.code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // A first byte of 4 gives 4 % 3 = 1, the tab-delimited row. The remaining bytes are the file,
  // which may be empty.
  const auto& format = kFormats[data[0] % 3];
  const std::filesystem::path path = nFuzz::home() / format.file;
  nFuzz::writeFile(path, std::span(data + 1, size - 1));
  // A refusal is a normal outcome for arbitrary bytes. Zero and positive codes both go on to the
  // second round.
  if (openAndSave(path, format.kind) < 0) return 0;
  // The save has replaced the input on disk, so these bytes are the library's own output. That is
  // why a failure from here on is a broken property and not just a bad input.
  const nFuzz::tBytes first = nFuzz::readFile(path);
  if (const std::int32_t again = openAndSave(path, format.kind); again < 0) {
    std::fprintf(stderr, "the saved file gives %d\n", again);
    nFuzz::fail("a saved file does not open and save again", __FILE__, __LINE__);
  }
  QW_FUZZ_EXPECT(nFuzz::readFile(path) == first);
  return 0;
}

void writeSeeds() {
  // The vector gets its full size at once because the bindings below are references into it;
  // growing it later would leave them dangling.
  std::vector<std::pair<tStorageClass, tPropertyBag>> objects(4);
  auto& [deviceClass, device] = objects[0];
  deviceClass = tStorageClass::Device;
  put(device, 9553, tCaseInsensitiveWString(u"Dev1"));
  put(device, 1586, std::uint32_t{0x12345678});
  put(device, 1585, tCaseInsensitiveWString(u"PCI-7732"));
  put(device, 8906, std::uint32_t{1});
  auto& [scaleClass, scale] = objects[1];
  scaleClass = tStorageClass::Scale;
  put(scale, 8978, tCaseInsensitiveWString(u"Scale Ω"));
  // The backslashes and the tab make the writers deal with characters that can matter to the
  // formats themselves, the tab above all in the tab-delimited one.
  put(scale, 4646, tCaseInsensitiveWString(u"C:\\Scales\\a.txt\ttab"));
  put(scale, 4660, std::vector<double>{0.1, -2.25, 3e10});
  put(scale, 4661, std::vector<double>{1.5});
  put(scale, 6391, std::int32_t{10302});
  put(scale, 6441, std::int32_t{10449});
  auto& [channelClass, channel] = objects[2];
  channelClass = tStorageClass::Channel;
  put(channel, 8977, tCaseInsensitiveWString(u"T1/ai0"));
  put(channel, 6271, std::int32_t{10100});
  put(channel, 1685, std::int32_t{10322});
  put(channel, 6389, tCaseInsensitiveWString(u"Dev1/ai0"));
  auto& [taskClass, task] = objects[3];
  taskClass = tStorageClass::Task;
  put(task, 4726, tCaseInsensitiveWString(u"T1"));
  // The list names the channel object above by the same text, `T1/ai0`, so the reference resolves
  // within the seed.
  put(task, 4723, std::vector<tCaseInsensitiveWString>{u"T1/ai0"});
  put(task, 4932, 1000.0);
  // This value needs more than 32 bits, so a reader that narrows it would lose it.
  put(task, 4880, std::uint64_t{1} << 40);
  for (std::uint8_t kind = 0; kind < 3; ++kind) {
    const std::filesystem::path path = nFuzz::home() / kFormats[kind].file;
    tStatus2 status;
    tFileStorageURL url(path.u16string(), static_cast<tURL::tFileFormat>(kind), status);
    iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
    if (!session) nFuzz::fail("no session for the seed", __FILE__, __LINE__);
    {
      tStorageSessionWriterWithLock writer(session, status);
      for (const auto& [storageClass, properties] : objects)
        writer.addObject(storageClass, properties, status);
      writer.save(status);
    }
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    if (status.isFatal()) {
      std::fprintf(stderr, "status %d\n", status.code);
      nFuzz::fail("the seed was not saved", __FILE__, __LINE__);
    }
    nFuzz::tBytes bytes = nFuzz::readFile(path);
    // The row's index becomes the first byte, so the target's modulo leads the seed back to the
    // format it was written in.
    bytes.insert(bytes.begin(), kind);
    nFuzz::seed(kFormats[kind].file, bytes);
  }
  // A list that names a channel with the saved list separator in its name: refused.
  nFuzz::seed("separator-in-name.ini",
              std::string(1, '\0') +
                  "[Movra]\nMajorVersion = 25\nMinorVersion = 0\nListSeparator = ;\n[MovraTask T1]\n"
                  "TaskChannels = T1/a,b\n[MovraChannel T1/a,b]\nChannelType = 10100\n");
  // Two tasks that list one channel: it is saved once.
  nFuzz::seed("shared-channel.txt",
              "\x01[Movra]\tMajorVersion\tMinorVersion\t\n\t25\t0\t\n\n[MovraChannel]\tChannelType\t\n"
              "T1/ai0\t10100\t\n\n[MovraTask]\tTaskChannels\t\nT2\tT1/ai0\t\nS\tT1/ai0\t\n");
}
