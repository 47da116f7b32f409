// Every product of the catalogue stored alone, as a client stores one, and read back in another process: its
// product, bus, category, channel, terminal and type queries answer what its product file says, or every
// one of them refuses it alike, naming it (a product that the store keeps but does not read as a device,
// such as a module without its chassis), or its save is refused naming the device, its product type and
// its class, and nothing of it is then stored.

#include <map>
#include <set>
#include <sstream>

#include "qwmsai/attributes/deviceAttributes.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "refusals.h"
#include "support/childProcess.h"
#include "support/reportItems.h"
#include "zyscatalogue/tCatalogue.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }
std::u16string widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

constexpr tSSGUID kDeviceBase{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};

/// The products that exist only with what holds them: the banks of the distributed devices, and the
/// distributed devices, whose banks their own creation makes.
const std::set<std::string> kRefusedAlone = {"QW TVX-4300 analog input bank",
                                             "QW TVX-4300 analog output bank", "QW TVX-4300",
                                             "QW TVX-4200 digital input bank", "QW TVX-4200"};

/// Products with channels that list no terminals.
const std::set<std::string> kWithoutTerminals = {"QW USB-7740", "QW BM-3021", "QW ENET-7741"};

/// A query's answer as one line: the query, the status code, then the values.
using tAnswers = std::map<std::string, std::pair<std::int32_t, std::vector<std::string>>>;

using tNameLister = void (*)(const tCaseInsensitiveWString&, tNameVector&, tStatus2&);
using tTypeLister = void (*)(const tCaseInsensitiveWString&, std::vector<std::int32_t>&, tStatus2&);

/// The channel queries with the terminal kind of what they list.
const struct {
  const char* query;
  tNameLister list;
  std::uint32_t terminalKind;
} kChannelQueries[] = {
    {"231E", get231E, 0}, {"2337", get2337, 1}, {"231F", get231F, 0}, {"2320", get2320, 0},
    {"2321", get2321, 0}, {"2322", get2322, 0}, {"2323", get2323, 0}, {"2324", get2324, 0},
    {"2325", get2325, 0}, {"3022", get3022, 0},
};
/// The type queries with the offset of their usage types.
const struct {
  const char* query;
  tTypeLister list;
  std::int64_t offset;
} kTypeQueries[] = {
    {"2FD2", get2FD2, 1000000000}, {"2FD3", get2FD3, 1100000000}, {"2FD4", get2FD4, 1400000000},
    {"2FD5", get2FD5, 1500000000}, {"3023", get3023, 1600000000},
};

/// Asks every query of the device; a refusal's values are the name that its report looked up.
tAnswers ask(const tCaseInsensitiveWString& device) {
  tAnswers answers;
  auto keep = [&](const char* query, const tStatus2& status, std::vector<std::string> values) {
    // A refusal's value is the device that it names, as the name looked up or as the device.
    if (status.isFatal()) {
      const std::u16string lookedUp = nTest::reportedText(status, 53);
      values = {narrow(lookedUp.empty() ? nTest::reportedText(status, 1) : lookedUp)};
    }
    answers[query] = {status.code, std::move(values)};
  };
  auto names = [](const tNameVector& list) {
    std::vector<std::string> values;
    for (const tCaseInsensitiveWString& each : list) values.push_back(narrow(each.view()));
    return values;
  };
  {
    tStatus2 status;
    std::uint32_t number = 0;
    get231D(device, number, status);
    keep("231D", status, {std::to_string(number)});
  }
  using tNumberGetter = void (*)(const tCaseInsensitiveWString&, std::int32_t&, tStatus2&);
  for (auto [query, get] : {std::pair<const char*, tNumberGetter>{"2326", get2326}, {"29A9", get29A9}}) {
    tStatus2 status;
    std::int32_t value = 0;
    get(device, value, status);
    keep(query, status, {std::to_string(value)});
  }
  {
    tStatus2 status;
    tCaseInsensitiveWString type;
    get631(device, type, status);
    keep("631", status, {narrow(type.view())});
  }
  for (const auto& each : kChannelQueries) {
    tStatus2 status;
    tNameVector list;
    each.list(device, list, status);
    keep(each.query, status, names(list));
  }
  {
    tStatus2 status;
    tNameVector terminals;
    get2A40(device, terminals, status);
    keep("2A40", status, names(terminals));
  }
  for (const auto& each : kTypeQueries) {
    tStatus2 status;
    std::vector<std::int32_t> types;
    each.list(device, types, status);
    std::vector<std::string> values;
    for (std::int32_t type : types) values.push_back(std::to_string(type));
    keep(each.query, status, values);
  }
  return answers;
}

/// What a product file gives for a product.
struct tProduct {
  std::string className;
  tSSGUID classID;
  std::uint32_t productNumber = 0;
  std::int32_t busType = 12588;
  std::int32_t category = 12588;
  std::string productType;
  /// Per terminal kind, the channels' names and usage types.
  std::map<std::uint32_t, std::map<std::string, std::vector<std::uint32_t>>> channels;

  const std::map<std::string, std::vector<std::uint32_t>>& channelsOf(std::uint32_t terminalKind) const {
    static const std::map<std::string, std::vector<std::uint32_t>> none;
    return channels.contains(terminalKind) ? channels.at(terminalKind) : none;
  }
};

template <class T>
const T* valueOf(const nZYSCatalogue::tCatalogue& catalogue, const tSSGUID& id, std::int32_t attribute) {
  const nZYSCatalogue::tValue* value = catalogue.capability(id, attribute);
  return value ? std::get_if<T>(&value->data) : nullptr;
}

/// The categories that the file's codes stand for; any other code, and none, reads as other.
std::int32_t categoryOf(std::int32_t code) {
  const std::map<std::int32_t, std::int32_t> known = {{9, 14650}, {10, 14645}, {19, 14658}};
  return known.contains(code) ? known.at(code) : 12588;
}

std::vector<tProduct> catalogueProducts() {
  nZYSCatalogue::tCatalogue catalogue;
  std::string entry, error;
  EXPECT_TRUE(catalogue.load(nZYSCatalogue::installedCatalogue(), entry, error)) << entry << ": " << error;
  std::vector<tProduct> products;
  for (const nZYSCatalogue::tClass& each : catalogue.classes()) {
    const auto* number = valueOf<std::uint32_t>(catalogue, each.id, 8989);
    if (each.id == kDeviceBase || !catalogue.isType(each.id, kDeviceBase) || !number) continue;
    tProduct& product = products.emplace_back();
    product.className = each.name;
    product.classID = each.id;
    product.productNumber = *number;
    if (const auto* bus = valueOf<std::int32_t>(catalogue, each.id, 8998)) product.busType = *bus;
    if (const auto* code = valueOf<std::int32_t>(catalogue, each.id, 10696))
      product.category = categoryOf(*code);
    if (const auto* type = valueOf<std::u16string>(catalogue, each.id, 10690))
      product.productType = narrow(*type);
    for (const nZYSCatalogue::tClass* entry = &each; entry;
         entry = entry->base ? catalogue.find(*entry->base) : nullptr) {
      for (const nZYSCatalogue::tChannel& channel : entry->channels)
        product.channels[channel.terminalKind].try_emplace(narrow(channel.name), channel.usageTypes);
      if (!entry->channels.empty()) break;
    }
  }
  return products;
}

/// Compares the answers of a stored product with its product file.
void expectAnswersOfFile(const tProduct& product, const std::string& device, const tAnswers& answers) {
  SCOPED_TRACE(product.className + " as " + device);
  for (const auto& [query, answer] : answers)
    EXPECT_EQ(answer.first, 0) << query << " refused, looking up " << answer.second.front();
  EXPECT_EQ(answers.at("231D").second.front(), std::to_string(product.productNumber));
  EXPECT_EQ(answers.at("2326").second.front(), std::to_string(product.busType));
  EXPECT_EQ(answers.at("29A9").second.front(), std::to_string(product.category));
  EXPECT_EQ(answers.at("631").second.front(), product.productType);
  // Every channel listed is one of the file's, of the terminal kind of its list, and every one of the file's
  // kinds 0 and 1 is listed.
  std::map<std::uint32_t, std::set<std::string>> listed;
  for (const auto& each : kChannelQueries)
    for (const std::string& name : answers.at(each.query).second) {
      const std::string prefix = device + "/";
      ASSERT_TRUE(name.starts_with(prefix)) << each.query << ": " << name;
      const std::string own = name.substr(prefix.size());
      EXPECT_TRUE(product.channelsOf(each.terminalKind).contains(own)) << each.query << ": " << name;
      listed[each.terminalKind].insert(own);
    }
  for (std::uint32_t kind : {0u, 1u})
    for (const auto& [name, usages] : product.channelsOf(kind))
      EXPECT_TRUE(listed[kind].contains(name)) << name << " of terminal kind " << kind << " is in no list";
  // Every type listed is a usage type of one of the file's channels of terminal kind 0, and every usage
  // type of such a channel in a type query's range is listed (a strain gage also as a rosette gage).
  for (const auto& each : kTypeQueries) {
    std::set<std::string> expected;
    for (const auto& [name, usages] : product.channelsOf(0))
      for (std::uint32_t usage : usages)
        if (usage >= each.offset && usage < each.offset + 100000000)
          expected.insert(std::to_string(usage - each.offset));
    if (each.offset == 1000000000 && expected.contains("10300")) expected.insert("15980");
    const std::vector<std::string>& types = answers.at(each.query).second;
    EXPECT_EQ(std::set<std::string>(types.begin(), types.end()), expected) << each.query;
  }
  // A product with channels of its own has terminals, but those known to list none.
  const std::vector<std::string>& terminals = answers.at("2A40").second;
  if (!product.channelsOf(0).empty() && !kWithoutTerminals.contains(product.className)) {
    EXPECT_FALSE(terminals.empty()) << "no terminals";
  }
  for (const std::string& terminal : terminals)
    EXPECT_TRUE(terminal.starts_with("/" + device + "/")) << terminal;
}

/// Every query refuses the device with the same code, naming it.
void expectRefusedEverywhere(const std::string& device, const tAnswers& answers, std::int32_t code) {
  for (const auto& [query, answer] : answers) {
    EXPECT_EQ(answer.first, code) << device << " " << query;
    EXPECT_EQ(answer.second, std::vector<std::string>{device}) << device << " " << query;
  }
}

std::string lineOf(const std::string& query,
                   const std::pair<std::int32_t, std::vector<std::string>>& answer) {
  std::string line = query + "\t" + std::to_string(answer.first);
  for (const std::string& value : answer.second) line += "\t" + value;
  return line;
}

tAnswers answersOfLines(const std::vector<std::string>& lines) {
  tAnswers answers;
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string query, code, value;
    std::getline(fields, query, '\t');
    std::getline(fields, code, '\t');
    auto& answer = answers[query];
    answer.first = std::stoi(code);
    while (std::getline(fields, value, '\t')) answer.second.push_back(value);
  }
  return answers;
}

using StoredProducts = tMeasurementRoad;

TEST_F(StoredProducts, EachProductStoredAloneAnswersItsProductFileOrItsSaveIsRefusedNamingIt) {
  const std::vector<tProduct> products = catalogueProducts();
  ASSERT_GT(products.size(), kRefusedAlone.size());
  std::vector<std::string> saved, refused;
  std::map<std::string, const tProduct*> productOf;
  for (const tProduct& product : products) {
    SCOPED_TRACE(product.className);
    tStatus2 making;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, making);
    ASSERT_TRUE(configuration) << where(making);
    nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
    const tSSGUID made = devices.createInstanceOfProduct(product.classID, 1, making);
    tCaseInsensitiveWString name;
    devices.getDeviceIdentifier(made, name, making);
    ASSERT_EQ(making.code, 0) << where(making);
    tStatus2 saving;
    configuration->saveConfiguration(saving);
    if (kRefusedAlone.contains(product.className)) {
      EXPECT_EQ(saving.code, -201235) << reportOf(saving);
    }
    if (saving.isFatal()) {
      EXPECT_EQ(saving.code, -201235) << reportOf(saving);
      const std::string report = reportOf(saving);
      for (const std::string& line : {"Device: " + narrow(name.view()),
                                      "Product type: " + product.productType, "Class: " + product.className})
        EXPECT_NE(report.find(line), std::string::npos) << line << " is not in\n" << report;
      tStatus2 reverting;
      configuration->revertConfiguration(reverting);
      refused.push_back(narrow(name.view()));
    } else {
      saved.push_back(narrow(name.view()));
      productOf[saved.back()] = &product;
    }
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  }
  // A refused product is not stored, in this process nor in another.
  for (const std::string& device : refused)
    expectRefusedEverywhere(device, ask(tCaseInsensitiveWString(widen(device))), -200220);
  std::vector<std::string> arguments = saved;
  arguments.insert(arguments.end(), refused.begin(), refused.end());
  nTest::tChild child("askStoredProducts", arguments);
  std::size_t unread = 0;
  for (const std::string& device : arguments) {
    std::vector<std::string> lines;
    for (std::string line = child.receive(); !line.empty() && line != "end"; line = child.receive())
      lines.push_back(line);
    const tAnswers answers = answersOfLines(lines);
    ASSERT_FALSE(answers.empty()) << device;
    const std::int32_t productQuery = answers.at("231D").first;
    if (productOf.contains(device) && productQuery == 0)
      expectAnswersOfFile(*productOf.at(device), device, answers);
    else
      expectRefusedEverywhere(device, answers, productOf.contains(device) ? productQuery : -200220);
    if (productQuery != 0) ++unread;
  }
  EXPECT_EQ(child.wait(), 0);
  // Most products are read as devices.
  EXPECT_LT(unread * 2, arguments.size());
}

}  // namespace
}  // namespace mapiroads

QW_CHILD_ROLE(askStoredProducts) {
  for (const std::string& device : channel.arguments()) {
    for (const auto& [query, answer] :
         mapiroads::ask(nQWKVRS100::tCaseInsensitiveWString(mapiroads::widen(device))))
      channel.send(mapiroads::lineOf(query, answer));
    channel.send("end");
  }
  return 0;
}
