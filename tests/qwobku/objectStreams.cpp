/*
 * Tests object streams: an object is written as its class name followed by its contents, and
 * reading creates it again from that name. tNode carries an optional child, so one write or read
 * runs recursively through a chain. Two counters keep watch: liveNodes must be 0 after each
 * fixture test, and madeObjects tells whether an object was made at all. The fixture enrolls the
 * test classes first, as writing and reading depend on their names. The last tests cover GUIDs,
 * their sixteen-byte form and their creation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qwobku/objectStreams.h"
#include "qwobku/tGUID.h"
#include "qwzysl/byteStreams.h"

namespace {

using namespace nQWOBK100;

int liveNodes = 0;
/// Objects made, whatever became of them.
int madeObjects = 0;

/// A value with an optional child, so that objects nest.
class tNode : public virtual iExternalizable {
  QW_CLASS(tNode, iExternalizable)
 public:
  tNode() {
    ++liveNodes;
    ++madeObjects;
  }
  ~tNode() override {
    // A node owns its child, so deletion recurses down the chain. A destructor has no status
    // parameter, so the result goes into a member.
    if (child) deleteThroughClass(child, ignored);
    --liveNodes;
  }
  void writeExternal(iObjectWriter& writer, tLongStatus& status) const override {
    writer.writeI32(value, status);
    writer.writeObject(child, status);
  }
  void readExternal(iObjectReader& reader, tLongStatus& status) override {
    // Must read in the order of writeExternal: value first, then child. A null child is four zero
    // bytes and ends the recursion.
    value = reader.readI32(status);
    child = classCast<tNode>(reader.readObject(status));
  }

  std::int32_t value = 0;
  tNode* child = nullptr;
  mutable tLongStatus ignored = 0;
};

/// Registered, but not externalizable.
class tPlain : public virtual tObject {
  QW_CLASS(tPlain, tObject)
 public:
  tPlain() { ++madeObjects; }
};

QW_DEFINE_CLASS(tNode);
QW_DEFINE_CLASS(tPlain);

const tRegistration kClasses[] = {registration<tNode>("nTest::tNode"), registration<tPlain>("nTest::tPlain")};

using Bytes = std::vector<unsigned char>;

class ObjectStreams : public testing::Test {
 protected:
  void SetUp() override { enroll(kClasses); }
  void TearDown() override {
    withdraw(kClasses);
    // Runs after the test body, when its own nodes are gone, so a node left over by a failed read
    // shows up here.
    EXPECT_EQ(liveNodes, 0);
  }

  /// A chain of `depth` nodes valued 1, 2, ...
  static std::unique_ptr<tNode> chain(int depth) {
    auto head = std::make_unique<tNode>();
    tNode* last = head.get();
    last->value = 1;
    for (int i = 2; i <= depth; ++i) {
      last->child = new tNode;
      last = last->child;
      last->value = i;
    }
    return head;
  }

  Bytes write(const iExternalizable* object, tLongStatus expected = 0) {
    tLongStatus status = 0;
    nQWZYSL100::tByteArray array;
    nQWZYSL100::tByteArrayDataWriter data(array);
    tSafeObjectWriter writer(data, status);
    writer.writeObject(object, status);
    EXPECT_EQ(status, expected);
    return Bytes(array.bytes().begin(), array.bytes().end());
  }

  /// Reads one object from `bytes`; `status` says how it went.
  tObject* read(const Bytes& bytes, tLongStatus& status) {
    nQWZYSL100::tArrayReader<unsigned char> view(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    nQWZYSL100::tByteArrayDataReader data(view);
    tSafeObjectReader reader(data, status);
    return classCast<tObject>(reader.readObject(status));
  }
};

TEST_F(ObjectStreams, WriteTheClassNameThenTheObjectAndNothingElse) {
  tNode node;
  node.value = 0x0102;
  // Length 12 and the class name, the value 0x0102 as four bytes high byte first, then a null
  // child as four zero bytes, the same form a null object gives on its own.
  EXPECT_EQ(write(&node), (Bytes{0, 0, 0, 12, 'n', 'T', 'e', 's', 't', ':', ':', 't', 'N', 'o', 'd', 'e',  //
                                 0, 0, 1, 2,  0,   0,   0,   0}));
  EXPECT_EQ(write(nullptr), (Bytes{0, 0, 0, 0}));
}

TEST_F(ObjectStreams, ReCreateNestedObjectsByClass) {
  Bytes bytes = write(chain(3).get());
  tLongStatus status = 0;
  auto* node = classCast<tNode>(read(bytes, status));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(node->value, 1);
  ASSERT_NE(node->child, nullptr);
  EXPECT_EQ(node->child->value, 2);
  ASSERT_NE(node->child->child, nullptr);
  EXPECT_EQ(node->child->child->value, 3);
  EXPECT_EQ(node->child->child->child, nullptr);
  deleteThroughClass(node, status);
  EXPECT_EQ(status, 0);
}

TEST_F(ObjectStreams, FailWithoutLeavingAnObject) {
  auto named = [](const char* name) {
    Bytes bytes = {0, 0, 0, static_cast<unsigned char>(std::strlen(name))};
    bytes.insert(bytes.end(), name, name + std::strlen(name));
    return bytes;
  };
  // The outer node takes 20 bytes up to its child: 4 for the length, 12 for the name, 4 for the
  // value. Cutting after 18 therefore leaves half of the value, and cutting after 6 leaves two
  // letters of the name.
  Bytes whole = write(chain(2).get());
  const struct {
    const char* what;
    Bytes bytes;
    tLongStatus expected;
  } cases[] = {
      {"unknown class", named("nTest::tCircle"), -88302},
      {"not externalizable", named("nTest::tPlain"), -89000},
      {"cut inside the outer object", Bytes(whole.begin(), whole.begin() + 18), 88800},
      {"cut inside the inner object", Bytes(whole.end() - 6, whole.end()), 88800},
      {"cut inside the class name", Bytes(whole.begin(), whole.begin() + 6), 88800},
      {"nothing", Bytes{}, 88800},
  };
  for (const auto& [what, bytes, expected] : cases) {
    tLongStatus status = 0;
    EXPECT_EQ(read(bytes, status), nullptr) << what;
    EXPECT_EQ(status, expected) << what;
    EXPECT_EQ(liveNodes, 0) << what;
  }
  // A class that cannot read itself back is refused before it is made.
  madeObjects = 0;
  tLongStatus status = 0;
  EXPECT_EQ(read(named("nTest::tPlain"), status), nullptr);
  EXPECT_EQ(madeObjects, 0);
}

TEST_F(ObjectStreams, BoundNesting) {
  const struct {
    int depth;
    tLongStatus expected;
  } cases[] = {{64, 0}, {65, -88310}};
  for (const auto& [depth, expected] : cases) {
    // The chain is a temporary that is gone after this statement, so later counts concern the
    // nodes read. Writing gives no error even for 65 nodes; the limit of 64 is kept by the reader.
    Bytes bytes = write(chain(depth).get());
    tLongStatus status = 0;
    tObject* object = read(bytes, status);
    EXPECT_EQ(status, expected) << depth;
    EXPECT_EQ(object != nullptr, expected == 0) << depth;
    // For depth 65 object is null here, and the count below shows that the nodes made on the way
    // were freed by the failed read.
    deleteThroughClass(object, status);
    EXPECT_EQ(liveNodes, 0) << depth;
  }
}

TEST_F(ObjectStreams, ReadOnlyTheWantedInterface) {
  Bytes bytes = write(chain(1).get());
  tLongStatus status = 0;
  nQWZYSL100::tArrayReader<unsigned char> view(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  nQWZYSL100::tByteArrayDataReader data(view);
  tSafeObjectReader reader(data, status);
  // Reset here because building the chain above already counted a node.
  madeObjects = 0;
  EXPECT_EQ(reader.readObjectOf<tGUID>(status), nullptr);
  EXPECT_EQ(status, -89000);
  EXPECT_EQ(madeObjects, 0) << "an object of another kind is not made";
}

TEST_F(ObjectStreams, RefuseObjectsOfUnregisteredClasses) {
  // TearDown withdraws the same list again, so a second withdrawal has to be accepted.
  withdraw(kClasses);
  tNode node;
  EXPECT_EQ(write(&node, -88302), Bytes{});
}

TEST(GUID, TravelsAsSixteenBytes) {
  tGUID guid(tSSGUID{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}});
  tLongStatus status = 0;
  nQWZYSL100::tByteArray array;
  nQWZYSL100::tByteArrayDataWriter data(array);
  tObjectWriter writer(data, status);
  guid.writeExternal(writer, status);
  ASSERT_EQ(array.size(), 16u);
  // The fields are chosen so that byte i holds i + 1 when data1, data2 and data3 go high byte
  // first.
  for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(array.data()[i], i + 1);

  nQWZYSL100::tArrayReader<unsigned char> view(array.data(), array.size());
  nQWZYSL100::tByteArrayDataReader input(view);
  tObjectReader reader(input, status);
  tGUID back;
  back.readExternal(reader, status);
  EXPECT_EQ(back, guid);
  EXPECT_EQ(status, 0);
}

TEST(GUID, IsCreatedByNameAndNewOnEveryCall) {
  tLongStatus status = 0;
  tObject* object = tClass::forName("nQWOBK100::tGUID", status).newInstance(status);
  ASSERT_NE(classCast<tGUID>(object), nullptr);
  EXPECT_TRUE(classCast<tGUID>(object)->value.isNull());
  deleteThroughClass(object, status);
  EXPECT_EQ(status, 0);

  std::set<tSSGUID> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(tGUID::createNew().value);
  // A set drops duplicates, so 1000 entries mean 1000 different values.
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(seen.count(tSSGUID{}), 0u);
}

}  // namespace
