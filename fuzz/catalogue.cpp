// The product catalogue: any file read as the catalogue, and every question that the store and the
// hardware configuration ask of what it loaded.

#include "harness.h"
#include "zyscatalogue/tCatalogue.h"

using namespace nZYSCatalogue;

namespace {

// The main loop asks about this type id for each class and discards the answer, because a class
// need not derive from it.
constexpr tSSGUID kHardwareObject{
    0xBF9BBC09, 0xE8B0, 0x52D7, {0xB0, 0x3F, 0x5C, 0xFA, 0x38, 0xF1, 0xF9, 0x61}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = nFuzz::home() / "products.json";
  nFuzz::writeFile(file, std::span(data, size));
  tCatalogue catalogue;
  std::string entry, error;
  if (!catalogue.load(file, entry, error)) {
    // A refused file has to come with a message; a refusal that leaves the text empty counts as a
    // broken property.
    QW_FUZZ_EXPECT(!error.empty());
    return 0;
  }
  for (const tClass& each : catalogue.classes()) {
    QW_FUZZ_EXPECT(catalogue.find(each.id) != nullptr);
    QW_FUZZ_EXPECT(catalogue.isType(each.id, each.id));
    // The base is optional, so a root class skips this check. Where one is named, the class has to
    // count as its base's type too.
    if (each.base) QW_FUZZ_EXPECT(catalogue.isType(each.id, *each.base));
    catalogue.isType(each.id, kHardwareObject);
    for (const auto& [attribute, value] : each.capabilities)
      QW_FUZZ_EXPECT(catalogue.capability(each.id, attribute) != nullptr);
    for (const tRelation& relation : each.relations)
      QW_FUZZ_EXPECT(catalogue.relation(each.id, relation.tag));
    catalogue.hardwareClass(each.id);
    catalogue.expertClass(each.id);
    catalogue.deviceLibrary(each.id);
    // The id has to survive being printed and parsed; `&&` keeps `back` from being compared when
    // parsing fails.
    tSSGUID back;
    QW_FUZZ_EXPECT(guidFromText(guidToText(each.id), back) && back == each.id);
    for (const tChannel& channel : each.channels) QW_FUZZ_EXPECT(widen(narrow(channel.name)) == channel.name);
  }
  return 0;
}

void writeSeeds() { nFuzz::seed("products.json", nFuzz::readFile(installedCatalogue())); }
