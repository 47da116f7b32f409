// Stored synchronisation connections: added, read in normal form and removed through the text functions.

#include "fixture.h"
#include "support/englishReport.h"

namespace {

using namespace nTest;

class tConnections : public tChassisSyncFixture {
 protected:
  void SetUp() override {
    tChassisSyncFixture::SetUp();
    names = saveChassis(1, {kPortedModule, kPortedModule, kPlainModule});
    m1 = names[1], m2 = names[2];
  }
  tString port(const tString& module, int number) {
    return tString(module.str() + u"/port" + static_cast<char16_t>(u'0' + number));
  }
  /// The same name with its letters in upper case.
  static tString shouted(const tString& name) {
    std::u16string text = name.str();
    for (char16_t& c : text)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return tString(text);
  }
  tNames names;
  tString m1, m2;
};

TEST_F(tConnections, AConnectionIsStoredOnBothEndsAndReadsBackInNormalFormWhicheverWayItWasGiven) {
  for (const bool swapped : {false, true}) {
    tStatus2 status;
    const tString list = swapped ? tString(port(m2, 0).str() + u", " + port(m1, 1).str())
                                 : tString(port(m1, 1).str() + u"," + port(m2, 0).str());
    addZMODSyncConnections(list, status);
    ASSERT_EQ(status.code, 0) << narrowed(list.str());
    EXPECT_EQ(linksOf(m1), (tNames{u"None", port(m2, 0)}));
    EXPECT_EQ(linksOf(m2), (tNames{port(m1, 1), u"None"}));
    EXPECT_EQ(stored(), tString(port(m1, 1).str() + u", " + port(m2, 0).str()));
    removeZMODSyncConnections(list, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(stored(), u"");
  }
}

TEST_F(tConnections, CablingAConnectedPortClearsItsOldPartnerAndTwoPortsOfOneModuleCanBeJoined) {
  tStatus2 status;
  addZMODSyncConnections(port(m1, 1).str() + u"," + port(m2, 0).str(), status);
  // Letter case does not matter when names are compared; the text given is what is stored.
  const tString loud = shouted(port(m1, 0));
  addZMODSyncConnections(loud.str() + u", " + port(m1, 1).str(), status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(linksOf(m1), (tNames{port(m1, 1), loud}));
  EXPECT_EQ(linksOf(m1)[1].str(), loud.str());
  EXPECT_EQ(linksOf(m2), (tNames{u"None", u"None"}));
  EXPECT_EQ(stored(), tString(port(m1, 1).str() + u", " + loud.str()));
}

TEST_F(tConnections, RemovingLeavesPairsThatAreNotCabledToEachOtherAndSavesNothingThen) {
  tStatus2 status;
  addZMODSyncConnections(port(m1, 1).str() + u"," + port(m2, 0).str(), status);
  ASSERT_EQ(status.code, 0);
  const tString before = stored();
  // Two ports that are not cabled at all: nothing to do and nothing to say.
  removeZMODSyncConnections(port(m1, 0).str() + u"," + port(m2, 1).str(), status);
  EXPECT_EQ(status.code, 0);
  // Cabled, but not to each other: the warning, and the store as it was.
  removeZMODSyncConnections(port(m1, 1).str() + u"," + port(m2, 1).str(), status);
  EXPECT_EQ(status.code, 200059);
  EXPECT_EQ(stored(), before);
}

TEST_F(tConnections, MalformedListsFailAndChangeNothing) {
  const struct {
    std::u16string list;
    std::int32_t code;
  } cases[] = {
      {port(m1, 1).str() + u"," + port(m2, 0).str() + u"," + port(m2, 1).str(), -201451},
      {port(m1, 1).str() + u"," + port(m2, 7).str(), -200077},
      {port(m1, 1).str() + u",Nowhere/port0", -201233},
      // Both modules are found before either port is checked against its module's ports.
      {port(m1, 9).str() + u",Nowhere/port0", -201233},
      {port(m1, 1).str() + u"," + names[3].str() + u"/port0", -201450},
      {port(m1, 1).str() + u"," + m2.str(), -201449},
  };
  for (const auto& [list, code] : cases) {
    for (const bool adding : {true, false}) {
      tStatus2 status;
      adding ? addZMODSyncConnections(list, status) : removeZMODSyncConnections(list, status);
      EXPECT_EQ(status.code, code) << narrowed(list);
      EXPECT_EQ(linksOf(m1), (tNames{u"None", u"None"})) << narrowed(list);
    }
  }
  tStatus2 status;
  addZMODSyncConnections(u"", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(stored(), u"");
}

TEST_F(tConnections, ARefusedListNamesTheEntryAtFaultAndTheRuleItBreaks) {
  const std::string rule = "A port link must join port 0 of one module to a port other than 0 of another.\n";
  const struct {
    std::u16string list;
    std::int32_t code;
    std::vector<std::string> lines;
  } cases[] = {
      {port(m1, 1).str() + u"," + m2.str(), -201449, {"Port link: " + narrowed(m2.str())}},
      {u"port1," + port(m1, 0).str(), -201449, {"Port link: port1"}},
      // Port 0 to port 0, and a port to itself.
      {port(m1, 0).str() + u"," + port(m2, 0).str(),
       -201462,
       {rule, "Port link: " + narrowed(port(m2, 0).str())}},
      {port(m1, 1).str() + u"," + port(m1, 1).str(),
       -201462,
       {rule, "Port link: " + narrowed(port(m1, 1).str())}},
  };
  for (const auto& [list, code, lines] : cases) {
    tStatus2 status;
    addZMODSyncConnections(list, status);
    EXPECT_EQ(status.code, code) << narrowed(list);
    const std::string report = englishReport(status);
    for (const std::string& line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(stored(), u"") << narrowed(list);
  }
}

TEST_F(tConnections, AnEmptyEntryCountsAsNotCabled) {
  // The store refuses to save an empty entry, so it is met in a writer's changes.
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  tSSGUID guid{};
  writer.getObjectGUIDFromName(tStorageClass::ZMODModule, m1, guid, status);
  writer.setAttributeStringVtr(guid, 12296, tNames{u"", u"None"}, status);
  ASSERT_EQ(status.code, 0);
  tNames found;
  getStoredZMODSyncConnections(writer, {port(m1, 0), port(m1, 1)}, found, status);
  EXPECT_TRUE(found.empty());
  // Removing a pair whose ends are empty or "None" is no change, and adding to them clears nothing first.
  EXPECT_FALSE(removeZMODSyncConnectionPairs(writer, {port(m1, 0), port(m2, 1)}, status));
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(addZMODSyncConnectionPairs(writer, {port(m2, 1), port(m1, 0)}, status));
  EXPECT_EQ(status.code, 0);
  tNames links;
  writer.getAttributeStringVtr(guid, 12296, links, status);
  EXPECT_EQ(links, (tNames{port(m2, 1), u"None"}));
}

}  // namespace
