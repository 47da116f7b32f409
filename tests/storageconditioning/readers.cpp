#include <functional>

#include "fixture.h"
#include "qwms/classes/accessoryKinds.h"

namespace {

using namespace nTest;
using enum tStorageClass;

constexpr tSSGUID kTEDSInterface{
    0x5F2A9D36, 0xC81E, 0x5B07, {0x9E, 0x44, 0x0D, 0x7B, 0x3A, 0x61, 0xE8, 0x25}};

class Readers : public tConditioningFixture {
 protected:
  struct tFindings {
    tStatusCode illegal = 0, invalid = 0;
  };
  /// The findings of the object's checks in the writer's own session.
  static tFindings findings(tStorageSessionWriterWithLock& writer, const tSSGUID& object) {
    tStatus2 status, illegal, invalid;
    writer.isInIllegalState(object, illegal, status);
    writer.isInInvalidState(object, invalid, status);
    EXPECT_EQ(status.code, 0);
    return {illegal.code, invalid.code};
  }
};

TEST_F(Readers, AChassisThatCommunicatesThroughItsOwnModuleAnswersFromItsOwnFlag) {
  const std::string common =
      "[Movra]\nMajorVersion = 18\nMinorVersion = 6\n\n"
      "[MovraDevice Dev1]\nProductType = PCI-7732\nIsSimulated = 1\nProductNumber = 0x755B\n\n"
      "[MovraLMBRModule LM1Mod1]\nProductType = LMC-770\nProductNumber = 0x302\nModuleChassisName = LM1\n"
      "ChassisSlot = 1\nCabledDevice = Dev1\n\n"
      "[MovraLMBRModule LM2Mod1]\nProductType = LMC-770\nProductNumber = 0x302\nModuleChassisName = LM2\n"
      "ChassisSlot = 1\n\n";
  const auto chassis = [](const char* name, const char* communicator, const char* simulated) {
    return std::string("[MovraLMBRChassis ") + name +
           "]\nChassisProductType = LMX-4\nChassisProductNumber = "
           "0x759E\nChassisAddress = 0\nCommunicatingDevice = " +
           communicator + "\nCommunicationMode = ThroughModule\nChassisIsSimulated = " + simulated + "\n\n";
  };
  // One chassis naming its own module, and a ring of two chassis that name each other's modules.
  const struct {
    const char* file;
    std::string text;
    std::uint32_t simulated;
  } cases[] = {
      {"own1.ini", common + chassis("LM1", "LM1Mod1", "1"), 1},
      {"own0.ini", common + chassis("LM1", "LM1Mod1", "0"), 0},
      {"ring.ini", common + chassis("LM1", "LM2Mod1", "1") + chassis("LM2", "LM1Mod1", "0"), 1},
  };
  for (const auto& [name, content, simulated] : cases) {
    write(file(name), content);
    tStatus2 status;
    tStorageSessionReaderWithLock reader(open(file(name)), status);
    ASSERT_EQ(status.code, 0) << name;
    const tSSGUID lm1 = find(reader, LMBRChassis, u"LM1");
    EXPECT_EQ(reader.isSimulated(lm1, status), simulated) << name;
    tStatus2 reason;
    EXPECT_TRUE(reader.isInInvalidState(lm1, reason, status)) << name;
    EXPECT_EQ(reason.code, -201242) << name;
    EXPECT_EQ(status.code, 0) << name;
  }
}

TEST_F(Readers, ChassisFindings) {
  const struct {
    const char* what;
    std::function<void(tStorageSessionWriterWithLock&, const tConfiguration&, tStatus2&)> change;
    tFindings expected;
  } cases[] = {
      {"as built", [](auto&, auto&, auto&) {}, {}},
      {"address 31", [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.chassis, 9528, 31, s); }, {}},
      {"address 32",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.chassis, 9528, 32, s); },
       {-201193, 0}},
      {"last slot", [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.chassis, 9530, 4, s); }, {}},
      {"beyond the slots",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.chassis, 9530, 5, s); },
       {0, -201032}},
      {"no cabled module",
       [](auto& w, auto& c, auto& s) { w.setAttributeString(c.module, 9510, tCaseInsensitiveWString(), s); },
       {0, -201505}},
      {"no module", [](auto& w, auto& c, auto& s) { w.deleteObject(c.module, 0, s); }, {0, -201505}},
      {"unknown mode",
       [](auto& w, auto& c, auto& s) { w.setAttributeI32(c.chassis, 9531, 13605, s); },
       {-201236, -201236}},
      {"slot in another mode",
       [](auto& w, auto& c, auto& s) { w.setAttributeI32(c.chassis, 9531, 13608, s); },
       {-201040, 0}},
      {"direct on a PCI device",
       [](auto& w, auto& c, auto& s) {
         nStorageSessionLMBR::configureLMBRChassisCommunication(w, c.chassis, 0, c.device, 13606, 1, s);
       },
       {0, -201184}},
      {"communicator missing",
       [](auto& w, auto& c, auto& s) {
         w.setAttributeString(c.chassis, 9529, tCaseInsensitiveWString(u"Dev9"), s);
       },
       {0, -201235}},
      {"communicator not present",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.device, 10685, 1, s); },
       {0, -223827}},
      {"simulated apart from its device",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.device, 8906, 0, s); },
       {-201230, 0}},
      {"another chassis at the address",
       [](auto& w, auto& c, auto& s) {
         const tSSGUID other = nStorageSessionMultiClass::createProduct(w, kChassis4, 1, s);
         nStorageSessionLMBR::configureLMBRChassisCommunication(w, other, 0, c.device, 13608, 1, s);
       },
       {0, -201031}},
      {"a TEDS interface at the address",
       [](auto& w, auto& c, auto& s) {
         const tSSGUID interface = nStorageSessionTEDSInterface::createTEDSInterface(w, kTEDSInterface, 1, s);
         nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(w, interface, 0, c.device, 0, s);
       },
       {0, -201031}},
  };
  for (const auto& [what, change, expected] : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(file((std::string(what) + ".ini").c_str())), status);
    const tConfiguration built = buildCabledChassis(writer, status);
    change(writer, built, status);
    ASSERT_EQ(status.code, 0) << what;
    const tFindings found = findings(writer, built.chassis);
    EXPECT_EQ(found.illegal, expected.illegal) << what;
    EXPECT_EQ(found.invalid, expected.invalid) << what;
  }
}

TEST_F(Readers, ModuleFindings) {
  const struct {
    const char* what;
    std::function<void(tStorageSessionWriterWithLock&, const tConfiguration&, tStatus2&)> change;
    tFindings expected;
  } cases[] = {
      {"slot 0", [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.module, 9509, 0, s); }, {-201032, 0}},
      {"slot 5 of 4",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.module, 9509, 5, s); },
       {-201032, 0}},
      {"slot taken",
       [](auto& w, auto& c, auto& s) {
         nStorageSessionMultiClass::createModuleProduct(w, kModule772, c.chassis, 1, s);
       },
       {-201033, 0}},
      {"chassis missing",
       [](auto& w, auto& c, auto& s) {
         w.setAttributeString(c.module, 9508, tCaseInsensitiveWString(u"LM9"), s);
       },
       {-201235, 0}},
      {"digitizer missing",
       [](auto& w, auto& c, auto& s) {
         w.setAttributeString(c.module, 9511, tCaseInsensitiveWString(u"Dev9"), s);
       },
       {0, -201235}},
      {"cabled device missing",
       [](auto& w, auto& c, auto& s) {
         w.setAttributeString(c.module, 9510, tCaseInsensitiveWString(u"Dev9"), s);
       },
       {0, -201235}},
      {"daisy chain 7", [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.module, 10939, 7, s); }, {}},
      {"daisy chain 8",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.module, 10939, 8, s); },
       {-200077, 0}},
      {"offset without parallel mode",
       [](auto& w, auto& c, auto& s) { w.setAttributeI32(c.module, 9512, 13600, s); },
       {-201035, 0}},
      {"communication slot off the first offset",
       [](auto& w, auto& c, auto& s) { w.setAttributeI32(c.module, 9513, 13604, s); },
       {-201241, 0}},
      {"permitted jumper value",
       [](auto& w, auto& c, auto& s) {
         w.setAttributeF64Vtr(c.module, 9516, {2, 250}, s);
       },
       {}},
      {"jumper value outside the table",
       [](auto& w, auto& c, auto& s) {
         w.setAttributeF64Vtr(c.module, 9516, {2, 3}, s);
       },
       {-201054, 0}},
      {"jumper of another model",
       [](auto& w, auto& c, auto& s) { w.setAttributeF64(c.module, 9514, 4, s); },
       {-201040, 0}},
      {"simulated apart from its cabled device",
       [](auto& w, auto& c, auto& s) { w.setAttributeU32(c.device, 8906, 0, s); },
       {-201230, 0}},
  };
  for (const auto& [what, change, expected] : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(file((std::string(what) + ".ini").c_str())), status);
    const tConfiguration built = buildCabledChassis(writer, status);
    change(writer, built, status);
    ASSERT_EQ(status.code, 0) << what;
    const tFindings found = findings(writer, built.module);
    EXPECT_EQ(found.illegal, expected.illegal) << what;
    EXPECT_EQ(found.invalid, expected.invalid) << what;
  }
}

TEST_F(Readers, RelativesAndMatches) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(file("tree.ini")), status);
  const tConfiguration built = buildCabledChassis(writer, status);
  ASSERT_EQ(status.code, 0);
  tGUIDList objects;
  writer.getDependencies(built.chassis, objects, status);
  EXPECT_EQ(objects, tGUIDList{built.device});
  writer.getChildren(built.chassis, objects, status);
  EXPECT_EQ(objects, tGUIDList{built.module});
  // Cabled to and digitized by the same device: listed once.
  writer.getDependencies(built.module, objects, status);
  EXPECT_EQ(objects, tGUIDList{built.device});
  tSSGUID digitizer;
  nStorageSessionMultiClass::getDigitizer(writer, built.module, digitizer, status);
  EXPECT_EQ(digitizer, built.device);
  EXPECT_EQ(status.code, 0);

  // Another session matches the chassis by name, else by mode, communicating device and address; the module
  // by chassis name and slot.
  tStorageSessionWriterWithLock other(open(file("other.ini")), status);
  const tConfiguration copy = buildCabledChassis(other, status);
  other.setName(copy.chassis, tCaseInsensitiveWString(u"Elsewhere"), 0, status);
  ASSERT_EQ(status.code, 0);
  tSSGUID match;
  writer.getMatchingObjectsInDestination(built.chassis, tDefaultMatchSelectionContext{}, other, objects,
                                         match, status);
  EXPECT_EQ(match, copy.chassis);
  other.setAttributeU32(copy.chassis, 9528, 3, status);
  writer.getMatchingObjectsInDestination(built.chassis, tDefaultMatchSelectionContext{}, other, objects,
                                         match, status);
  EXPECT_EQ(match, tSSGUID{});
  writer.getMatchingObjectsInDestination(built.module, tDefaultMatchSelectionContext{}, other, objects, match,
                                         status);
  EXPECT_EQ(match, tSSGUID{}) << "the module's chassis has another name there";
  EXPECT_EQ(status.code, 0);
}

}  // namespace
