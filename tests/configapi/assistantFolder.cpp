// The folder of the installed assistants, as the registry names it.

#include <fstream>

#include "adders.h"
#include "qwdpai/devices/projectURLs.h"
#include "support/home.h"

namespace {

using namespace nTest;

void writeRegistry(const std::string& content) { std::ofstream(home() / "registry") << content; }

/// Keeps the narrow texts it is given.
class tNarrowTexts final : public api::iItemAdder<const char*> {
 public:
  void add(const char* const& item, tStatus2&) override { items.emplace_back(item); }
  std::vector<std::string> items;
};

TEST(AssistantFolder, IsReadWholeAndEndedInBothForms) {
  const std::string longFolder = "/opt/" + std::string(300, 'a');
  const struct {
    std::string registry;
    std::string folder;
    std::int32_t code;
  } cases[] = {
      {"[SOFTWARE\\Quorwell\\Assistants]\nPath = string: " + longFolder + "\n", longFolder, 0},
      // Stored without its terminator: the text ends with the value's bytes.
      {"[SOFTWARE\\Quorwell\\Assistants]\nPath = bytes: 2f 00 61 00\n", "/a", 0},
      {"[SOFTWARE\\Quorwell\\Assistants]\nOther = string: x\n", "", -50204},
      {"[SOFTWARE\\Quorwell\\Other]\nPath = string: x\n", "", -50204},
  };
  for (const auto& [registry, folder, code] : cases) {
    writeRegistry(registry);
    tStatus2 wideStatus, narrowStatus;
    tTexts wide;
    tNarrowTexts narrow;
    api::getQWAssistantDirectoryName(wide, wideStatus);
    api::getQWAssistantDirectoryName(narrow, narrowStatus);
    EXPECT_EQ(wide.items, std::vector<std::u16string>{std::u16string(folder.begin(), folder.end())})
        << registry;
    EXPECT_EQ(narrow.items, std::vector<std::string>{folder}) << registry;
    EXPECT_EQ(wideStatus.code, code) << registry;
    EXPECT_EQ(narrowStatus.code, code) << registry;
  }
}

}  // namespace
