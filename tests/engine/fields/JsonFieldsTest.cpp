/*
 * Sends a TestGadget's fields through JSON and back, and checks the message for each kind of bad
 * value. The gadget's own Fields method drives both directions: given a writer it fills a JSON
 * object, given a reader it takes values from one. References go through a RefCodec, here one that
 * uses names in a small world, so the tests need no asset files. The reader collects errors in a
 * list, each led by the path of the field, and a field missing from the JSON leaves the gadget's
 * value alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/JsonFields.h"
#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using nlohmann::json;

// References by object name, "Name:Type" for a component, among the top objects of a world.
class NameCodec final : public RefCodec {
 public:
  explicit NameCodec(World& world) : world_(world) {}

  // A component becomes "Shelf:TestGadget" and an object just "Shelf". A null target fails both
  // casts and is written as JSON null, which Decode turns back into an empty reference.
  json Encode(const RefBase& ref) override {
    Object* target = ref.GetObject();
    if (auto* component = dynamic_cast<Component*>(target))
      return component->Owner()->name + ":" + std::string(component->TypeName());
    if (auto* object = dynamic_cast<GameObject*>(target)) return object->name;
    return nullptr;
  }

  // JSON null is a valid value and clears the reference. On failure the reference keeps what it
  // had and the error says only what was not found; the reader puts the field's path in front.
  bool Decode(const json& value, RefBase& ref, const RefKind& kind, std::string& error) override {
    if (value.is_null()) {
      ref.Reset();
      return true;
    }
    // The kind is asked first because get would throw on a value that is not text, and a bad value
    // has to end as an error message.
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    const std::size_t colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text. For "Shelf:TestGadget" the
    // colon is at 5, so the object is "Shelf" and the component type starts at 6.
    GameObject* object = world_.Find(text.substr(0, colon));
    Object* target = nullptr;
    // A named component is looked up by its type; with a bare name the field's kind decides what
    // to take from the object. That is why "Rig" in a TestGadget field fails although the object
    // exists.
    if (object && colon != std::string::npos) target = object->FindComponent(text.substr(colon + 1));
    else if (object) target = kind.fromObject(object);
    // Finding something is not enough: "Shelf:TestGadget" resolves, yet a field for a GameObject
    // has to refuse it.
    if (!target || !kind.accepts(target)) {
      error = "no " + std::string(kind.typeName) + " at " + value.dump();
      return false;
    }
    ref.Reset(target);
    return true;
  }

 private:
  World& world_;
};

class JsonFields : public ::testing::Test {
 protected:
  // Reads the JSON into the gadget and returns the errors. CheckUnknown comes after Fields, since
  // only then has the reader been asked for every field the gadget has; "type" is let through as a
  // key that is not a field.
  std::vector<std::string> Read(const json& in, TestGadget& gadget) {
    std::vector<std::string> errors;
    JsonFieldReader reader(in, codec, "Rig.TestGadget", errors);
    gadget.Fields(reader);
    reader.CheckUnknown({"type"});
    return errors;
  }

  World world;
  // Members are built in the order they are declared, so the world has to stay above the codec and
  // the objects that use it.
  NameCodec codec{world};
  // Rig has no TestGadget on purpose: the error cases "Peer" and "ActionComponent" rely on its
  // absence.
  GameObject* rig = world.CreateObject("Rig");
  GameObject* shelf = world.CreateObject("Shelf");
  TestGadget* shelfGadget = shelf->AddComponent<TestGadget>();
};

TEST_F(JsonFields, WritingThenReadingGivesTheSameFields) {
  TestGadget original;
  original.flag = true;
  original.count = -12;
  original.speed = 0.25f;
  original.text = "fan \"quiet\"";
  original.size = {1.5f, 2};
  original.offset = {-1, 0, 3};
  original.turn = Quaternion::Euler(15, 250, 5);
  original.tint = {0.5f, 0.25f, 1, 0.75f};
  original.mode = GadgetMode::Blink;
  original.numbers = {3, 1, 2};
  original.part = {"psu", 750};
  original.target = shelf;
  original.peer = shelfGadget;
  // The null entry must keep its place in the list, so the copy is expected to have two elements
  // and not one.
  original.targets = {Ref<GameObject>(rig), nullptr};
  original.onFire.Bind({RefBase(shelfGadget), "Add", 4});
  original.onFire.Bind({RefBase(shelfGadget), "SetText", "on"});
  original.onFire.Bind({RefBase(shelf), "SetActive", false});
  original.onFire.Bind({RefBase(shelfGadget), "Grab", Argument(rig)});
  original.onFire.Bind({RefBase(shelfGadget), "Ping", {}});

  json out = json::object();
  JsonFieldWriter writer(out, codec);
  original.Fields(writer);
  EXPECT_EQ(out["mode"], "Blink");  // enumerations are written by name
  EXPECT_EQ(out["target"], "Shelf");
  EXPECT_EQ(out["peer"], "Shelf:TestGadget");

  TestGadget copy;
  EXPECT_THAT(Read(out, copy), ::testing::IsEmpty());
  EXPECT_EQ(copy.flag, original.flag);
  EXPECT_EQ(copy.count, original.count);
  EXPECT_EQ(copy.speed, original.speed);
  EXPECT_EQ(copy.text, original.text);
  EXPECT_EQ(copy.size, original.size);
  EXPECT_EQ(copy.offset, original.offset);
  // The rotation is stored as Euler angles, and the conversion there and back rounds, so the two
  // are compared by the angle between them and not for equality.
  EXPECT_LT(Angle(copy.turn, original.turn), 0.05f);
  EXPECT_EQ(copy.tint, original.tint);
  EXPECT_EQ(copy.mode, original.mode);
  EXPECT_EQ(copy.numbers, original.numbers);
  EXPECT_EQ(copy.part.label, "psu");
  EXPECT_EQ(copy.part.weight, 750);
  EXPECT_EQ(copy.target, shelf);
  EXPECT_EQ(copy.peer, shelfGadget);
  ASSERT_EQ(copy.targets.size(), 2u);
  EXPECT_EQ(copy.targets[0], rig);
  EXPECT_FALSE(copy.targets[1]);

  ASSERT_EQ(copy.onFire.Bound().size(), 5u);
  // Invoking shows that the targets, methods and arguments came back, not just the number of
  // actions. Add 4 and Ping make 5, and Ping comes after SetActive has switched the shelf off, so
  // an inactive object's component is still called.
  copy.onFire.Invoke();
  EXPECT_EQ(shelfGadget->count, 5);
  EXPECT_EQ(shelfGadget->text, "on");
  EXPECT_EQ(shelfGadget->target, rig);
  EXPECT_FALSE(shelf->ActiveSelf());
}

TEST_F(JsonFields, AbsentFieldsKeepTheirValues) {
  TestGadget gadget;
  gadget.count = 9;
  gadget.numbers = {1};
  EXPECT_THAT(Read({{"text", "x"}}, gadget), ::testing::IsEmpty());
  EXPECT_EQ(gadget.count, 9);
  EXPECT_EQ(gadget.numbers, std::vector<int>{1});
  EXPECT_EQ(gadget.text, "x");
}

// One broken input with the single message it must give; `what` becomes the test's name.
struct BadValue {
  const char* what;
  json in;
  std::string error;
  friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.in.dump(); }
};

class JsonFieldErrors : public JsonFields, public ::testing::WithParamInterface<BadValue> {};

TEST_P(JsonFieldErrors, NameThePlaceAndWhy) {
  TestGadget gadget;
  // ElementsAre with one element demands exactly one error, so a bad value must not also be
  // reported a second time, say as an unknown field.
  EXPECT_THAT(Read(GetParam().in, gadget), ::testing::ElementsAre(GetParam().error));
}

// In these braces a list made only of pairs that start with text becomes a JSON object, and any
// other list an array, so {1, "two"} is an array whose bad element is numbers[1]. The range cases
// would slip through a plain 32-bit cast: 4294967446 is 2^32 + 150 and would turn into 150,
// 4294967298 into 2 and 8589934593 into 1. 3.5e38 lies just above the largest float, about 3.4e38.
// The names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, JsonFieldErrors,
    ::testing::Values(
        BadValue{"Flag", {{"flag", 1}}, "Rig.TestGadget.flag: expected true or false"},
        BadValue{"Count", {{"count", 2.5}}, "Rig.TestGadget.count: expected a whole number"},
        BadValue{"Speed", {{"speed", "fast"}}, "Rig.TestGadget.speed: expected a number"},
        BadValue{"Text", {{"text", 3}}, "Rig.TestGadget.text: expected text"},
        BadValue{"Size", {{"size", {1, 2, 3}}}, "Rig.TestGadget.size: expected [x, y]"},
        BadValue{"Offset", {{"offset", {1, "2", 3}}}, "Rig.TestGadget.offset: expected [x, y, z]"},
        BadValue{"Turn", {{"turn", 90}}, "Rig.TestGadget.turn: expected Euler angles [x, y, z] in degrees"},
        BadValue{"Tint", {{"tint", "#12345"}}, "Rig.TestGadget.tint: expected a colour [r, g, b, a] or \"#RRGGBB\""},
        BadValue{"TintDigits", {{"tint", "#GG0000"}}, "Rig.TestGadget.tint: expected a colour [r, g, b, a] or \"#RRGGBB\""},
        BadValue{"Mode", {{"mode", "Sideways"}}, "Rig.TestGadget.mode: unknown value \"Sideways\""},
        BadValue{"ModeNumber", {{"mode", 7}}, "Rig.TestGadget.mode: unknown value 7"},
        BadValue{"Numbers", {{"numbers", 4}}, "Rig.TestGadget.numbers: expected a list"},
        BadValue{"NumberElement", {{"numbers", {1, "two"}}}, "Rig.TestGadget.numbers[1]: expected a whole number"},
        BadValue{"Part", {{"part", {{"weight", "heavy"}}}}, "Rig.TestGadget.part.weight: expected a whole number"},
        BadValue{"PartKey", {{"part", {{"colour", 1}}}}, "Rig.TestGadget.part: unknown field \"colour\""},
        BadValue{"Target", {{"target", "Nowhere"}}, "Rig.TestGadget.target: no GameObject at \"Nowhere\""},
        BadValue{"Peer", {{"peer", "Rig"}}, "Rig.TestGadget.peer: no TestGadget at \"Rig\""},
        BadValue{"Unknown", {{"colour", 1}}, "Rig.TestGadget: unknown field \"colour\""},
        BadValue{"Actions", {{"onFire", "Ping"}}, "Rig.TestGadget.onFire: expected a list of actions"},
        BadValue{"ActionShape", {{"onFire", {{{"target", "Shelf"}}}}},
                 "Rig.TestGadget.onFire[0]: an action is {\"target\", \"component\", \"method\", \"arg\"}"},
        BadValue{"ActionMethod", {{"onFire", {{{"target", "Shelf"}, {"method", "Ping"}}}}},
                 "Rig.TestGadget.onFire[0]: the target has no method \"Ping\""},
        BadValue{"ActionComponent",
                 {{"onFire", {{{"target", "Rig"}, {"component", "TestGadget"}, {"method", "Ping"}}}}},
                 "Rig.TestGadget.onFire[0]: no component \"TestGadget\" on the target"},
        BadValue{"ActionTarget", {{"onFire", {{{"method", "Ping"}}}}},
                 "Rig.TestGadget.onFire[0]: the action has no target"},
        BadValue{"ActionKey",
                 {{"onFire", {{{"target", "Shelf"}, {"method", "SetActive"}, {"argument", true}}}}},
                 "Rig.TestGadget.onFire[0]: unknown key \"argument\""},
        BadValue{"ActionArgument",
                 {{"onFire", {{{"target", "Shelf"}, {"method", "SetActive"}, {"arg", {{"size", 1}}}}}}},
                 "Rig.TestGadget.onFire[0]: unsupported argument {\"size\":1}"},
        // Numbers beyond the field's range would wrap or turn infinite.
        BadValue{"CountWraps", {{"count", 4294967446u}}, "Rig.TestGadget.count: the whole number 4294967446 is out of range"},
        BadValue{"CountBelow", {{"count", -2147483649ll}}, "Rig.TestGadget.count: the whole number -2147483649 is out of range"},
        BadValue{"SpeedHuge", {{"speed", 1e300}}, "Rig.TestGadget.speed: the number 1e+300 is out of range"},
        BadValue{"SpeedJustOver", {{"speed", 3.5e38}}, "Rig.TestGadget.speed: the number 3.5e+38 is out of range"},
        BadValue{"OffsetHuge", {{"offset", {1, -1e39, 3}}}, "Rig.TestGadget.offset: the number -1e+39 is out of range"},
        BadValue{"TintHuge", {{"tint", {1, 0, 0, 1e300}}}, "Rig.TestGadget.tint: the number 1e+300 is out of range"},
        BadValue{"ModeWraps", {{"mode", 4294967298u}}, "Rig.TestGadget.mode: unknown value 4294967298"},
        BadValue{"ElementWraps", {{"numbers", {1, 8589934593ll}}}, "Rig.TestGadget.numbers[1]: the whole number 8589934593 is out of range"},
        BadValue{"ArgumentHuge",
                 {{"onFire", {{{"target", "Shelf"}, {"method", "SetActive"}, {"arg", 1e300}}}}},
                 "Rig.TestGadget.onFire[0]: the number 1e+300 is out of range"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Arguments, ConvertOnlyBetweenFittingKinds) {
  EXPECT_EQ(Argument(3).AsFloat(), 3.0f);
  EXPECT_EQ(Argument(3.0f).AsInt(), 3);
  EXPECT_FALSE(Argument(3.5f).AsInt());
  EXPECT_EQ(Argument(true).AsInt(), 1);
  // Compared with false because EXPECT_FALSE would also pass for an empty result, which means that
  // the argument does not convert at all.
  EXPECT_EQ(Argument(0).AsBool(), false);
  EXPECT_FALSE(Argument("3").AsInt());
  EXPECT_FALSE(Argument(3).AsString());
  EXPECT_FALSE(Argument(Vector2{1, 2}).AsVector3());
  EXPECT_FALSE(Argument().AsBool());
  EXPECT_EQ(Argument(Color{1, 0, 0, 1}).Describe(), "RGBA(1, 0, 0, 1)");

  World world;
  GameObject* object = world.CreateObject("A");
  Argument argument(object);
  EXPECT_EQ(argument.AsObject(), object);
  // The argument does not keep its object alive: once destroyed, it reads as null, and Describe
  // must not touch the dead object to get its name.
  world.DestroyImmediate(object);
  EXPECT_EQ(argument.AsObject(), nullptr);
  EXPECT_EQ(argument.Describe(), "null");
}

}  // namespace
}  // namespace kb::test
