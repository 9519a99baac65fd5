#pragma once
// Reads and writes a component's field list as JSON, as asset files, copies and state dumps
// use it. How references are written is up to the caller's codec: paths in asset files,
// indexes into the copy while cloning.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/fields/FieldVisitor.h"

namespace kb {

class RefCodec {
 public:
  virtual ~RefCodec() = default;
  // A reference as JSON; null for an empty one.
  virtual nlohmann::json Encode(const RefBase& ref) = 0;
  // Sets `ref` from JSON of the right kind of target; on failure returns why.
  virtual bool Decode(const nlohmann::json& value, RefBase& ref, const RefKind& kind,
                      std::string& error) = 0;
};

// What a bound action's target may be: any object or component.
RefKind AnyTargetKind();

nlohmann::json ArgumentToJson(const Argument& argument, RefCodec& codec);
// Plain JSON values map by kind (bool, whole number, number, text, [x,y], [x,y,z]);
// {"color": [r,g,b,a]} and {"object": reference} name the other kinds.
bool ArgumentFromJson(const nlohmann::json& value, Argument& argument, RefCodec& codec,
                      std::string& error);

class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter(nlohmann::json& out, RefCodec& codec) : out_(out), codec_(codec) {}

  void Field(std::string_view name, bool& value) override { Slot(name) = value; }
  void Field(std::string_view name, int& value) override { Slot(name) = value; }
  void Field(std::string_view name, float& value) override { Slot(name) = value; }
  void Field(std::string_view name, std::string& value) override { Slot(name) = value; }
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Quaternion& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, ActionList& value) override;
  void Reference(std::string_view name, RefBase& ref, const RefKind& kind) override;
  void Enum(std::string_view name, int& value, std::span<const std::string_view> names) override;
  void List(std::string_view name, ListAccess& list) override;
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;
  using FieldVisitor::Field;

 private:
  nlohmann::json& Slot(std::string_view name);

  nlohmann::json& out_;
  RefCodec& codec_;
};

// Sets the fields present in a JSON object; absent ones keep their values. A key that
// names no field, or a value of the wrong kind, is an error naming the place.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& in, RefCodec& codec, std::string place,
                  std::vector<std::string>& errors);
  // Reports the keys no field took; `ignored` lists keys that belong to the caller.
  void CheckUnknown(std::initializer_list<std::string_view> ignored = {});

  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Quaternion& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, ActionList& value) override;
  void Reference(std::string_view name, RefBase& ref, const RefKind& kind) override;
  void Enum(std::string_view name, int& value, std::span<const std::string_view> names) override;
  void List(std::string_view name, ListAccess& list) override;
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;
  using FieldVisitor::Field;

 private:
  const nlohmann::json* Take(std::string_view name);
  void Fail(std::string_view name, const std::string& why);
  std::string PlaceOf(std::string_view name) const;

  const nlohmann::json& in_;
  RefCodec& codec_;
  std::string place_;
  std::vector<std::string>& errors_;
  std::vector<std::string> seen_;
};

// Reading the small value kinds, shared with the object headers of asset files. A number out
// of the kind's range is refused rather than wrapped or made infinite.
bool ReadInt(const nlohmann::json& value, int& out);
bool ReadFloat(const nlohmann::json& value, float& out);
bool ReadVector(const nlohmann::json& value, Vector2& out);
bool ReadVector(const nlohmann::json& value, Vector3& out);
bool ReadColor(const nlohmann::json& value, Color& out);
nlohmann::json VectorJson(Vector3 v);

}  // namespace kb
