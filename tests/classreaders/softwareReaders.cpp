/*
 * Checks the rules for tasks, channels and scales at two points: when a writer saves, and when it
 * is asked about a single unsaved object. Own objects are tied together by name, as in T, T/a and
 * T/a/s, so renames and deletions must reach every name built on the changed one. An illegal
 * object stops a save, while an invalid one, which merely refers to something missing, can be
 * stored. The tables give each case's code and the usages of its report items, and every case
 * starts without the objects of the one before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classWriters/iStorageSessionClassWriter.h"

namespace {

using namespace nTest;
using enum tStorageClass;

class SaveChecks : public tReaderFixture {};

TEST_F(SaveChecks, RefusesAnIllegalObjectAndWritesNothing) {
  // Built ahead of the table because it takes several statements. It has the settings of a finite
  // sample-clock task but no sample count, which is the lack the save must report.
  tPropertyBag finite = task(u"T", {u"g"});
  set(finite, 4935, std::int32_t{10388});
  set(finite, 4932, 1000.0);
  set(finite, 4864, std::int32_t{10178});
  const struct {
    const char* what;
    tStorageClass storageClass;
    tPropertyBag bag;
    std::int32_t code;
    std::vector<tUsage> usages;
  } cases[] = {
      {"a task listing another task's channel", Task, task(u"T", {u"U/x"}), -201071, {267, 43, 0}},
      {"a finite sample-clock task without its sample count", Task, finite, -201039, {267, 43}},
      {"a table scale with unequal lists",
       Scale,
       tableScale(u"s", {1, 2, 3, 4, 5}, {1, 2, 3, 4}),
       -200350,
       {409}},
      {"a channel with an attribute that channels do not have",
       Channel,
       [] {
         tPropertyBag bag = channel(u"g");
         set(bag, 4647, 1.0);
         return bag;
       }(),
       -201040,
       {43, 409}},
      {"a scale of an unknown type",
       Scale,
       [] {
         // Replaces the type that linearScale() set, leaving the rest of a linear scale in place.
         tPropertyBag bag = linearScale(u"s");
         set(bag, 6441, std::int32_t{10451});
         return bag;
       }(),
       -50150,
       {43, 83, 19, 409}},
  };
  // A refusal that does not name the object yet names it as the object (409); the others name it already.
  iStorageSession* shared = session();
  // Taken once for all cases: since no case may write, the number must be the same after each of
  // them.
  const std::uint64_t before = changeNumber(shared);
  for (const auto& [what, storageClass, bag, code, usages] : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(shared, status);
    // The illegal object is accepted here and refused by the save.
    writer.addObject(storageClass, bag, status);
    ASSERT_EQ(status.code, 0) << what;
    writer.save(status);
    EXPECT_EQ(status.code, code) << what;
    EXPECT_EQ(usagesOf(status), usages) << what;
    // Of the cases above, the scale of unknown type alone has this code, and its report text is
    // checked too.
    if (code == -50150) {
      // The type is named with the types that scales may have.
      std::u16string report;
      nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack")
          .createErrorReport(status, nullptr, report);
      // The line break is part of the search, so a longer number starting with 10451 would not
      // pass; in the same way nothing may follow Table in the list of allowed values.
      EXPECT_NE(report.find(u"Value of the attribute: 10451\n"), std::u16string::npos)
          << std::string(report.begin(), report.end());
      EXPECT_NE(report.find(u"Allowed values: Linear, MapRanges, Polynomial, Table\n"), std::u16string::npos)
          << std::string(report.begin(), report.end());
    }
    EXPECT_EQ(changeNumber(shared), before) << what;
    // A fresh status, because the one above now holds the refusal. The writer is still open with
    // its unsaved object, and the reader must not find that object.
    tStatus2 reading;
    tStorageSessionReaderWithLock reader(shared, reading);
    tGUIDList stored;
    reader.appendObjectsForStorageClass(storageClass, stored, reading);
    EXPECT_TRUE(stored.empty()) << what;
  }
}

TEST_F(SaveChecks, DeletingOneOfTwoOwnChannelsDropsItFromTheList) {
  iStorageSession* shared = session();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    // T/a and T/b belong to T through their prefix. One of them has to remain, because a task with
    // an empty channel list is illegal.
    writer.addObject(Task, task(u"T", {u"T/a", u"T/b"}), status);
    writer.addObject(Channel, channel(u"T/a"), status);
    writer.addObject(Channel, channel(u"T/b"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  {
    tStorageSessionWriterWithLock writer(shared, status);
    // Found despite the lower-case t. The task itself is not touched here; the deletion must take
    // T/a out of its list.
    writer.deleteObject(find(writer, Channel, u"t/a"), 0, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(shared, status);
  EXPECT_EQ(list(reader, find(reader, Task, u"T"), 4723), std::vector<std::u16string>{u"T/b"});
  EXPECT_EQ(find(reader, Channel, u"T/a"), tSSGUID{});
}

class Renames : public tReaderFixture {
 protected:
  /// Task T with channel T/a, T/a's local scale T/a/s, a setting naming T/a and a global channel g.
  iStorageSession* stored() {
    // The writer ends with this function, so the caller gets a saved store and opens its own
    // reader or writer.
    iStorageSession* shared = session();
    tStatus2 status;
    tStorageSessionWriterWithLock writer(shared, status);
    tPropertyBag t = task(u"T", {u"T/a", u"g"});
    setText(t, 5016, u"T/a");
    writer.addObject(Task, t, status);
    tPropertyBag a = channel(u"T/a");
    setText(a, 6112, u"T/a/s");
    writer.addObject(Channel, a, status);
    writer.addObject(Channel, channel(u"g"), status);
    writer.addObject(Scale, linearScale(u"T/a/s"), status);
    writer.save(status);
    EXPECT_EQ(status.code, 0);
    return shared;
  }
};

TEST_F(Renames, ATaskTakesItsChannelsLocalScalesAndSettingsAlong) {
  iStorageSession* shared = stored();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    // The leading T is exchanged wherever a name is built on it: T/a becomes U/a and T/a/s becomes
    // U/a/s, while the global channel g keeps its name and its place in the list.
    writer.setName(find(writer, Task, u"T"), u"U", 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(shared, status);
  const tSSGUID renamed = find(reader, Task, u"U");
  // From here on this variable hides the fixture's channel() helper.
  const tSSGUID channel = find(reader, Channel, u"U/a");
  ASSERT_NE(channel, tSSGUID{});
  EXPECT_NE(find(reader, Scale, u"U/a/s"), tSSGUID{});
  EXPECT_EQ(list(reader, renamed, 4723), (std::vector<std::u16string>{u"U/a", u"g"}));
  EXPECT_EQ(text(reader, renamed, 5016).str(), u"U/a");
  EXPECT_EQ(text(reader, channel, 6112).str(), u"U/a/s");
  // The channel was moved, not copied.
  EXPECT_EQ(find(reader, Channel, u"T/a"), tSSGUID{});
}

TEST_F(Renames, ATakenNameChangesNothing) {
  iStorageSession* shared = stored();
  const std::uint64_t before = changeNumber(shared);
  tStatus2 status;
  tStorageSessionWriterWithLock writer(shared, status);
  tStatus2 refused;
  // The name is held by a channel, not by a task, and in lower case; tasks and channels thus share
  // their names, and case does not tell them apart.
  writer.setName(find(writer, Task, u"T"), u"G", 1, refused);
  EXPECT_EQ(refused.code, -201028);
  // The refusal must come before any dependent object is renamed, or the writer would be left with
  // half a rename.
  EXPECT_NE(find(writer, Channel, u"T/a"), tSSGUID{});
  EXPECT_NE(find(writer, Scale, u"T/a/s"), tSSGUID{});
  EXPECT_EQ(list(writer, find(writer, Task, u"T"), 4723), (std::vector<std::u16string>{u"T/a", u"g"}));
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(changeNumber(shared), before);
}

TEST_F(Renames, AnEmptyOldNameMatchesNothing) {
  iStorageSession* shared = stored();
  tStatus2 status;
  tStorageSessionWriterWithLock writer(shared, status);
  const tSSGUID t = find(writer, Task, u"T"), g = find(writer, Channel, u"g");
  // Calls the class writers directly to hand them an empty old name. Taken as a prefix, an empty
  // text would fit every name, so g and T/a/s must still be found afterwards.
  getClassWriterForStorageClass(Channel, status).updateForRenamedObject(writer, t, u"", u"X", 1, status);
  getClassWriterForStorageClass(Scale, status).updateForRenamedObject(writer, g, u"", u"X", 1, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_NE(find(writer, Channel, u"g"), tSSGUID{});
  EXPECT_NE(find(writer, Scale, u"T/a/s"), tSSGUID{});
}

class Validity : public tReaderFixture {};

TEST_F(Validity, AGlobalChannelNamesWhatIsMissingInOneFinding) {
  iStorageSession* shared = session();
  tStatus2 status;
  tStorageSessionWriterWithLock writer(shared, status);
  // Refers to a device and a scale that are not in the store yet.
  tPropertyBag g = channel(u"g", u"Dev1/ai0:1");
  setText(g, 6112, u"sc");
  writer.addObject(Channel, g, status);
  // Succeeds although both are missing: the save refuses illegal objects, not ones whose
  // references lead nowhere.
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  // The save gives the channel the store's GUID.
  const tSSGUID object = find(writer, Channel, u"g");

  tStatus2 reason;
  EXPECT_EQ(writer.isInInvalidState(object, reason, status), 1u);
  EXPECT_EQ(reason.code, -201235);
  EXPECT_EQ(usagesOf(reason), (std::vector<tUsage>{151, 1}));

  // The name is enough for the channel to find its device; neither this device nor the scale is
  // saved, and the same writer sees them at once.
  tPropertyBag device;
  setText(device, 9553, u"Dev1");
  const tSSGUID dev = writer.addObject(Device, device, status);
  const tSSGUID scale = writer.addObject(Scale, linearScale(u"sc"), status);
  // A new status, since reason still holds the earlier finding.
  tStatus2 none;
  EXPECT_EQ(writer.isInInvalidState(object, none, status), 0u);
  EXPECT_EQ(none.code, 0);
  tGUIDList dependencies;
  writer.getDependencies(object, dependencies, status);
  // Compared in order: the scale comes before the device.
  EXPECT_EQ(dependencies, (tGUIDList{scale, dev}));
  EXPECT_EQ(status.code, 0);
}

/// One check of one reader over the writer's unsaved objects.
struct tCheckCase {
  const char* what;
  // Adds what the case needs to the writer; the object to judge is then found by class and name,
  // so no GUID has to be passed back.
  std::function<void(tStorageSessionWriterWithLock&, tStatus2&)> fill;
  tStorageClass storageClass;
  std::u16string_view name;
  // 0 for a legal object, otherwise the code of the reason.
  std::int32_t code;
  std::vector<tUsage> usages;
};

class IllegalState : public tReaderFixture {
 protected:
  void run(const std::vector<tCheckCase>& cases) {
    for (const auto& [what, fill, storageClass, name, code, usages] : cases) {
      tStatus2 status;
      // Each case has a writer of its own on the same store and reverts it at the end, so nothing
      // is saved and names such as g or T can be used again.
      tStorageSessionWriterWithLock writer(session(), status);
      fill(writer, status);
      // A failure here leaves run() and skips the remaining cases, whereas the EXPECT lines below
      // let them go on.
      ASSERT_EQ(status.code, 0) << what;
      tStatus2 reason;
      const std::uint32_t illegal = writer.isInIllegalState(find(writer, storageClass, name), reason, status);
      EXPECT_EQ(illegal, code < 0 ? 1u : 0u) << what;
      EXPECT_EQ(reason.code, code) << what;
      EXPECT_EQ(usagesOf(reason), usages) << what;
      writer.revert(status);
    }
  }
  // Static, so the lambdas in the tables can call it without capturing the test object.
  static void add(tStorageSessionWriterWithLock& writer, tStorageClass storageClass, const tPropertyBag& bag,
                  tStatus2& status) {
    writer.addObject(storageClass, bag, status);
  }
};

TEST_F(IllegalState, OfChannels) {
  run({
      {"a global channel", [](auto& w, auto& s) { add(w, Channel, channel(u"g"), s); }, Channel, u"g", 0, {}},
      {"a task channel whose task is missing",
       [](auto& w, auto& s) { add(w, Channel, channel(u"T/v"), s); },
       Channel,
       u"T/v",
       -201073,
       {0, 178}},
      {"a task channel that its task does not list",
       [](auto& w, auto& s) {
         // The task exists but lists g alone, which gives -201231; without any task T the case
         // above gives -201073.
         add(w, Task, task(u"T", {u"g"}), s);
         add(w, Channel, channel(u"T/v"), s);
       },
       Channel,
       u"T/v",
       -201231,
       {0}},
      {"a channel listed only in the second list",
       [](auto& w, auto& s) {
         tPropertyBag t = task(u"T", {u"g", u"h"});
         // Being named in either list is enough for the channel. The task is not judged in this
         // case.
         setNames(t, 8984, {u"T/v"});
         add(w, Task, t, s);
         add(w, Channel, channel(u"T/v"), s);
       },
       Channel,
       u"T/v",
       0,
       {}},
      {"a local scale of another channel",
       [](auto& w, auto& s) {
         tPropertyBag g = channel(u"g");
         // The prefix ties the scale to channel h, but g uses it.
         setText(g, 6112, u"h/s");
         add(w, Channel, g, s);
       },
       Channel,
       u"g",
       -50256,
       {}},
      {"no physical channels",
       [](auto& w, auto& s) {
         tPropertyBag g = channel(u"g");
         g.removeAttribute(6389);
         g.removeAttribute(6271);
         add(w, Channel, g, s);
       },
       Channel,
       u"g",
       -201039,
       {43}},
      {"an attribute that channels do not have",
       [](auto& w, auto& s) {
         // The same bag is refused with 43 and 409 in SaveChecks; here no save adds the item for
         // the object.
         tPropertyBag g = channel(u"g");
         set(g, 4647, 1.0);
         add(w, Channel, g, s);
       },
       Channel,
       u"g",
       -201040,
       {43}},
  });
}

TEST_F(IllegalState, OfScales) {
  run({
      {"a linear scale", [](auto& w, auto& s) { add(w, Scale, linearScale(u"s"), s); }, Scale, u"s", 0, {}},
      {"a scale of a missing channel",
       [](auto& w, auto& s) { add(w, Scale, linearScale(u"v/s"), s); },
       Scale,
       u"v/s",
       -50256,
       {145, 133}},
      {"a linear scale with coefficients",
       [](auto& w, auto& s) {
         // Coefficients belong to another type of scale, so the attribute is refused for its
         // presence, not for its value.
         tPropertyBag b = linearScale(u"s");
         set(b, 4660, std::vector<double>{1.0});
         add(w, Scale, b, s);
       },
       Scale,
       u"s",
       -201040,
       {43}},
      {"a linear scale without its intercept",
       [](auto& w, auto& s) {
         tPropertyBag b = linearScale(u"s");
         b.removeAttribute(4648);
         add(w, Scale, b, s);
       },
       Scale,
       u"s",
       -201039,
       {43}},
      {"a polynomial scale without coefficients",
       [](auto& w, auto& s) {
         // Both coefficient lists are there but empty, which has its own code, -200405; an
         // attribute that is absent, like the intercept above, gives -201039.
         tPropertyBag b;
         setText(b, 8978, u"s");
         set(b, 6441, std::int32_t{10449});
         set(b, 6391, std::int32_t{10302});
         set(b, 4660, std::vector<double>{});
         set(b, 4661, std::vector<double>{});
         add(w, Scale, b, s);
       },
       Scale,
       u"s",
       -200405,
       {43, 43}},
  });
}

TEST_F(IllegalState, OfTasks) {
  // In the first case g is not in the store and the task is still legal, whereas the missing own
  // channel T/x further down is refused with -201072.
  run({
      {"a task listing a global channel",
       [](auto& w, auto& s) { add(w, Task, task(u"T", {u"g"}), s); },
       Task,
       u"T",
       0,
       {}},
      {"a channel listed twice",
       [](auto& w, auto& s) {
         // The third entry repeats the first, since a and A are the same name.
         add(w, Task, task(u"T", {u"a", u"b", u"A"}), s);
       },
       Task,
       u"T",
       -201081,
       {267}},
      {"a second list as long as the first",
       [](auto& w, auto& s) {
         tPropertyBag t = task(u"T", {u"a", u"b"});
         // Two names against two: a second list as long as the first is refused, even though each
         // name in it is also in the first.
         setNames(t, 8984, {u"a", u"b"});
         add(w, Task, t, s);
       },
       Task,
       u"T",
       -201084,
       {267}},
      {"an empty channel list",
       [](auto& w, auto& s) { add(w, Task, task(u"T", {}), s); },
       Task,
       u"T",
       -200467,
       {267, 43}},
      {"a missing own channel",
       [](auto& w, auto& s) { add(w, Task, task(u"T", {u"T/x"}), s); },
       Task,
       u"T",
       -201072,
       {267, 43, 0}},
      {"a rate without sample-clock timing",
       [](auto& w, auto& s) {
         // The rate is refused because the timing type beside it is not the sample clock.
         tPropertyBag t = task(u"T", {u"g"});
         set(t, 4935, std::int32_t{10451});
         set(t, 4932, 10.0);
         add(w, Task, t, s);
       },
       Task,
       u"T",
       -201040,
       {267, 43}},
  });
}

TEST_F(IllegalState, AnUnsignedChannelTypeStillNamesTheLocalScale) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // Only the signedness of the type value is changed below. The link between channel and scale
  // rests on the names g and g/s and must hold all the same.
  tPropertyBag g = channel(u"g");
  set(g, 6271, std::uint32_t{10100});
  setText(g, 6112, u"g/s");
  // No save comes between, so the GUIDs from addObject() can be used directly.
  const tSSGUID object = writer.addObject(Channel, g, status);
  const tSSGUID scale = writer.addObject(Scale, linearScale(u"g/s"), status);
  tGUIDList children;
  writer.getChildren(object, children, status);
  EXPECT_EQ(children, tGUIDList{scale});
  tSSGUID parent;
  // The same link from the other end: the scale must lead back to its channel.
  writer.getParent(scale, parent, status);
  EXPECT_EQ(parent, object);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
