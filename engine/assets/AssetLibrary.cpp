/*
 * Builds GameObject trees from JSON files and keeps the templates it has loaded. Each file passes
 * through BuildFile in two passes: BuildObject makes the objects, applies overrides and queues
 * component fields, then ReadFields fills the fields in once the file's top objects are registered
 * for path lookup. A template named inside a file leads back into AssetLibrary::Template, which
 * runs BuildFile again with a builder of its own, so loads nest, and loading_ holds the names
 * under way to catch loops. Faults collect in one list per file instead of stopping the build, and
 * a single one discards the result.
 */
#include "engine/assets/AssetLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/FieldPath.h"
#include "engine/assets/ModelLibrary.h"
#include "engine/fields/JsonDepth.h"
#include "engine/fields/JsonFields.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

using nlohmann::json;

namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// Builds the objects of one file, then reads their component fields once every object of
// the file exists, so references may point forwards.
class FileBuilder final : public RefCodec {
 public:
  FileBuilder(AssetLibrary& library, std::vector<std::string>& errors)
      : library_(library), errors_(errors) {}

  std::unique_ptr<GameObject> BuildObject(const json& j, const std::string& parentPlace);
  void AddTop(GameObject* top) { tops_.push_back(top); }
  void ReadFields();
  void TakeModelMaterials();

  json Encode(const RefBase& ref) override;
  bool Decode(const json& value, RefBase& ref, const RefKind& kind, std::string& error) override;

 private:
  // Fields read once every object of the file exists: a component's whole list, or for an
  // override the one field at `fieldPath`, with `fields` then its value.
  struct Pending {
    Component* component;
    // Points into the parsed document, so the json handed to BuildObject must stay alive and
    // unmoved until TakeModelMaterials has run.
    const json* fields;
    std::string place;
    std::string fieldPath;
  };
  void ReadHeader(const json& j, GameObject& object, const std::string& place,
                  std::initializer_list<std::string_view> callerKeys);
  void AddComponents(const json& list, GameObject& object, const std::string& place);
  void ApplyOverrides(const json& list, GameObject& copy, const std::string& place);
  void ApplyOverride(const json& entry, GameObject& copy, const std::string& place);
  void OverrideField(const json& entry, GameObject& target, const std::string& place);
  void RemoveChild(const json& entry, GameObject& target, const std::string& place);
  GameObject* Resolve(std::string_view path) const;
  void Fail(const std::string& place, const std::string& why) {
    errors_.push_back(place + ": " + why);
  }

  AssetLibrary& library_;
  std::vector<std::string>& errors_;
  std::vector<GameObject*> tops_;
  std::vector<Pending> pending_;
};

// Makes one object and, by recursion, its children; a null return means the fault is already in
// errors_. The order is fixed: header, overrides, added components, added children. Override paths
// therefore see what the template brought, not the components and children this same entry adds.
std::unique_ptr<GameObject> FileBuilder::BuildObject(const json& j, const std::string& parentPlace) {
  if (!j.is_object()) {
    Fail(parentPlace.empty() ? "top" : parentPlace, "an object must be a JSON object");
    return nullptr;
  }
  std::unique_ptr<GameObject> object;
  std::string name = "GameObject";
  if (auto t = j.find("template"); t != j.end()) {
    const GameObject* original = t->is_string() ? library_.Template(t->get<std::string>()) : nullptr;
    if (!original) {
      // The object has no place of its own yet, so the message borrows its name or, failing that,
      // the template's.
      auto n = j.find("name");
      const std::string shown = n != j.end() && n->is_string() ? n->get<std::string>()
                                : t->is_string()                ? t->get<std::string>()
                                                                : t->dump();
      Fail(parentPlace.empty() ? shown : parentPlace + "/" + shown, "template " + t->dump() + " does not load");
      return nullptr;
    }
    object = CloneTree(*original);
    name = object->name;
  } else {
    object = std::make_unique<GameObject>();
  }
  // The name is settled ahead of ReadHeader because `place` is made from it: "Lamp" under "Desk"
  // reports as "Desk/Lamp". A name that is not text is passed over here and reported by
  // ReadHeader.
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  object->name = name;
  const std::string place = parentPlace.empty() ? name : parentPlace + "/" + name;
  ReadHeader(j, *object, place, {"template", "components", "children", "overrides"});
  if (auto o = j.find("overrides"); o != j.end()) {
    if (j.contains("template")) ApplyOverrides(*o, *object, place);
    else Fail(place, "overrides belong to a template copy");
  }
  if (auto c = j.find("components"); c != j.end()) AddComponents(*c, *object, place);
  if (auto c = j.find("children"); c != j.end()) {
    if (!c->is_array()) {
      Fail(place, "children must be a list");
    } else {
      // A child that fails is left out while its siblings are still built, so one load can report
      // the faults of several children.
      for (const json& child : *c)
        if (auto built = BuildObject(child, place)) object->AddDetachedChild(std::move(built));
    }
  }
  return object;
}

// Sets the plain properties of new objects, copies and override targets alike; a property the JSON
// leaves out keeps its present value. `callerKeys` are those the caller deals with itself. A key
// that is neither there nor known here is a fault, which catches misspellings.
void FileBuilder::ReadHeader(const json& j, GameObject& object, const std::string& place,
                             std::initializer_list<std::string_view> callerKeys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    bool ok = true;
    if (std::find(callerKeys.begin(), callerKeys.end(), key) != callerKeys.end()) {
    } else if (key == "name") {
      if ((ok = v.is_string())) object.name = v.get<std::string>();
    } else if (key == "tag") {
      if ((ok = v.is_string())) object.tag = v.get<std::string>();
    } else if (key == "layer") {
      int layer = 0;
      // Layers run from 0 to 31. A value of 32 or -1 is reported and the object keeps the layer it
      // had.
      ok = ReadInt(v, layer) && layer >= 0 && layer < 32;
      if (ok) object.layer = layer;
    } else if (key == "active") {
      if ((ok = v.is_boolean())) object.SetActive(v.get<bool>());
    } else if (key == "position" || key == "rotation" || key == "scale") {
      Vector3 value;
      if ((ok = ReadVector(v, value))) {
        if (key == "position") object.SetLocalPosition(value);
        else if (key == "rotation") object.SetLocalEulerAngles(value);
        else object.SetLocalScale(value);
      }
    } else {
      Fail(place, "unknown key \"" + key + "\"");
      continue;
    }
    if (!ok) Fail(place, "bad value for \"" + key + "\": " + v.dump());
  }
}

// Components are attached at once, so a later override in the same list can already find them, but
// their fields wait in pending_.
void FileBuilder::AddComponents(const json& list, GameObject& object, const std::string& place) {
  if (!list.is_array()) {
    Fail(place, "components must be a list");
    return;
  }
  for (const json& entry : list) {
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Fail(place, "a component needs a \"type\"");
      continue;
    }
    const std::string typeName = type->get<std::string>();
    std::unique_ptr<Component> component = ComponentRegistry::Instance().Create(typeName);
    if (!component) {
      Fail(place, "unknown component type \"" + typeName + "\"");
      continue;
    }
    // Settled here and not in ReadFields, which passes "enabled" to CheckUnknown as a key already
    // dealt with.
    if (auto e = entry.find("enabled"); e != entry.end()) {
      if (e->is_boolean()) component->SetEnabled(e->get<bool>());
      else Fail(place + "." + typeName, "enabled must be true or false");
    }
    // The object owns the component and the queue holds a bare pointer, which RemoveChild has to
    // purge. The empty last member marks a whole component entry as opposed to a single field.
    pending_.push_back({object.Attach(std::move(component)), &entry, place + "." + typeName, {}});
  }
}

// Overrides change a template copy after it is made, in list order: a field of a component
// anywhere in it, the header of a descendant and components added to it, or a child removed.
// Paths are below the copy's root ("" is the copy itself).
void FileBuilder::ApplyOverrides(const json& list, GameObject& copy, const std::string& place) {
  if (!list.is_array()) {
    Fail(place, "overrides must be a list");
    return;
  }
  // The index becomes part of the place, so the third entry on a copy named Desk reports as "Desk
  // overrides[2]".
  for (std::size_t i = 0; i < list.size(); ++i)
    ApplyOverride(list[i], copy, place + " overrides[" + std::to_string(i) + "]");
}

void FileBuilder::ApplyOverride(const json& entry, GameObject& copy, const std::string& place) {
  if (!entry.is_object()) {
    Fail(place, "an override is a JSON object");
    return;
  }
  // A missing path reads as "", which means the copy itself.
  const json path = entry.value("path", json(""));
  if (!path.is_string()) {
    Fail(place, "the path is text, not " + path.dump());
    return;
  }
  const std::string& below = path.get_ref<const std::string&>();
  GameObject* target = below.empty() ? &copy : copy.FindPath(below);
  if (!target) {
    Fail(place, "the path \"" + below + "\" finds nothing in the copy");
    return;
  }
  const std::string where = below.empty() ? place : place + " " + below;
  // The keys present decide the kind of entry, tested in this order. An entry with "component" but
  // no "field" still goes to OverrideField and is told the right shape there, instead of failing
  // as an unknown header key.
  if (entry.contains("remove")) {
    if (below.empty()) Fail(place, "a copy cannot remove itself; name the child to remove");
    else RemoveChild(entry, *target, where);
  } else if (entry.contains("component") || entry.contains("field")) {
    OverrideField(entry, *target, where);
  } else {
    ReadHeader(entry, *target, where, {"path", "components"});
    if (auto c = entry.find("components"); c != entry.end()) AddComponents(*c, *target, where);
  }
}

// Checks one field override and queues it. An unknown key is reported without returning, so one
// entry can yield several messages.
void FileBuilder::OverrideField(const json& entry, GameObject& target, const std::string& place) {
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "path" && it.key() != "component" && it.key() != "field" && it.key() != "value")
      Fail(place, "unknown key \"" + it.key() + "\" in a field override");
  const json type = entry.value("component", json());
  const json field = entry.value("field", json());
  if (!type.is_string() || !field.is_string() || !entry.contains("value")) {
    Fail(place, "a field override is {\"path\", \"component\", \"field\", \"value\"}");
    return;
  }
  const std::string& typeName = type.get_ref<const std::string&>();
  Component* component = target.FindComponent(typeName);
  if (!component) {
    // Tells a type the registry does not know from a known one that this object lacks.
    Fail(place, ComponentRegistry::Instance().Has(typeName)
                    ? "the object has no " + typeName
                    : "unknown component type \"" + typeName + "\"");
    return;
  }
  const std::string componentPlace = place + "." + typeName;
  // This must stay a reference into the document, because pending_ keeps its address. `type` and
  // `field` are local copies, so the field's text is copied into the queue.
  const json& value = entry["value"];
  // Takes effect at once, because "enabled" is a switch on the component and is not read through
  // its Fields.
  if (field == "enabled") {
    if (value.is_boolean()) component->SetEnabled(value.get<bool>());
    else Fail(componentPlace + ".enabled", "expected true or false");
    return;
  }
  pending_.push_back({component, &value, componentPlace, field.get<std::string>()});
}

void FileBuilder::RemoveChild(const json& entry, GameObject& target, const std::string& place) {
  // Exactly two keys are accepted, so a removal cannot carry other changes that would be lost with
  // the child. "remove": false is refused too.
  if (entry.size() != 2 || !entry.contains("path") || entry["remove"] != true) {
    Fail(place, "a removal is {\"path\": CHILD, \"remove\": true}");
    return;
  }
  // Reads queued for components under the target are dropped while the tree is still whole, since
  // the test asks each owner where it sits. Left in the queue, they would later reach for
  // components no longer part of the copy.
  std::erase_if(pending_, [&](const Pending& p) { return p.component->Owner()->IsChildOf(&target); });
  target.DetachFromTree();
}

void FileBuilder::ReadFields() {
  // The queue runs in the order it was filled, so when two overrides set the same field the later
  // one wins.
  for (const Pending& p : pending_) {
    if (!p.fieldPath.empty()) {
      ReadFieldAt(*p.component, p.fieldPath, *p.fields, *this, p.place, errors_);
      continue;
    }
    JsonFieldReader reader(*p.fields, *this, p.place, errors_);
    p.component->Fields(reader);
    // Has to follow Fields, which is where the component asks the reader for its keys. "type" and
    // "enabled" were used up by AddComponents.
    reader.CheckUnknown({"type", "enabled"});
  }
}

// A renderer beside a model's mesh starts from the model's material; what the file gives
// (a colour, a glow) is written over it, read a second time as it was the first.
void FileBuilder::TakeModelMaterials() {
  // Needs ReadFields to have run, since the filter's model and mesh names may come from this same
  // file.
  for (const Pending& p : pending_) {
    auto* renderer = dynamic_cast<MeshRenderer*>(p.component);
    const auto* filter = renderer ? renderer->Owner()->GetComponent<MeshFilter>() : nullptr;
    // For a field override `fields` is one bare value and not a component's set of keys, so it
    // cannot be read again as a whole.
    if (!p.fieldPath.empty() || !filter || filter->model.empty()) continue;
    const ModelMesh* mesh = ModelLibrary::Shared().Find(filter->model, filter->mesh);
    if (!mesh) continue;
    // This replaces whatever the first read put in the list, which is why the fields must be read
    // again afterwards.
    renderer->materials.assign(1, mesh->material);
    std::vector<std::string> again;  // told the first time
    JsonFieldReader reader(*p.fields, *this, p.place, again);
    renderer->Fields(reader);
  }
}

GameObject* FileBuilder::Resolve(std::string_view path) const {
  // "Case/Slots/Board" splits into the top "Case" and the rest "Slots/Board", which FindPath
  // follows. If several tops share the name, the search moves on when the rest is not found under
  // one of them; a bare name takes the first match.
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* top : tops_) {
    if (top->name != first) continue;
    if (slash == std::string_view::npos) return top;
    if (GameObject* found = top->FindPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

json FileBuilder::Encode(const RefBase& ref) {
  Object* target = ref.GetObject();
  if (!target) return nullptr;
  // Tested first, because a template's root is a GameObject too and would otherwise be written as
  // a plain path.
  if (std::string name = library_.TemplateName(target); !name.empty())
    return std::string(kTemplatePrefix) + name;
  if (auto* object = dynamic_cast<GameObject*>(target)) return object->Path();
  // The path names the owner and not the component type; Decode gets from the object to the wanted
  // target through kind.fromObject.
  if (auto* component = dynamic_cast<Component*>(target)) return component->Owner()->Path();
  return nullptr;
}

// Reads back what Encode writes. On failure `ref` is left untouched and `error` says why, without
// a place.
bool FileBuilder::Decode(const json& value, RefBase& ref, const RefKind& kind, std::string& error) {
  if (value.is_null()) {
    ref.Reset();
    return true;
  }
  if (!value.is_string()) {
    error = "a reference is a path or \"template:NAME\", not " + value.dump();
    return false;
  }
  std::string_view text = value.get_ref<const std::string&>();
  GameObject* object = nullptr;
  if (text.starts_with(kTemplatePrefix)) {
    // This may load another template in the middle of the current file. loading_ still names the
    // template being built, so one that refers to itself this way is refused as a loop. The cast
    // gives the reference a mutable pointer, but the object remains the library's shared original.
    object = const_cast<GameObject*>(library_.Template(text.substr(kTemplatePrefix.size())));
    if (!object) {
      error = "template " + std::string(text.substr(kTemplatePrefix.size())) + " does not load";
      return false;
    }
  } else if (!(object = Resolve(text))) {
    error = "no object at \"" + std::string(text) + "\"";
    return false;
  }
  Object* target = kind.fromObject(object);
  if (!target || !kind.accepts(target)) {
    error = "\"" + std::string(text) + "\" has no " + kind.typeName;
    return false;
  }
  ref.Reset(target);
  return true;
}

std::optional<json> ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail state on `text` and not on `in`, so it passes the check below and
  // reaches ParseJson as empty text.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    Log::Error("Asset " + file.string() + " cannot be read");
    return std::nullopt;
  }
  std::string error;
  std::optional<json> document = ParseJson(text.str(), error);
  if (!document) Log::Error("Asset " + file.string() + ": " + error);
  return document;
}

}  // namespace

// Names are joined to a folder to make a path, so separators are refused, and so is ".." anywhere:
// "lamp.v2" passes, "lamp..v2" does not. The ranges are plain ASCII, independent of locale, which
// also turns away accented letters.
bool IsValidAssetName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '_' || c == '-' || c == '.' || c == ' ';
    if (!plain) return false;
  }
  return name.find("..") == std::string_view::npos;
}

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {
  // The model library is shared, not owned, so each AssetLibrary constructed calls SetRoot on it
  // again. It reads root_ because `root` has been moved from.
  ModelLibrary::Shared().SetRoot(root_);
}
AssetLibrary::~AssetLibrary() = default;

// Builds the tops of one file, or logs the faults and returns nothing, with the partial trees
// destroyed on the way out. `objects` must outlive the call's builder, which points into it.
std::optional<std::vector<std::unique_ptr<GameObject>>> AssetLibrary::BuildFile(
    const std::filesystem::path& file, const json& objects) {
  std::vector<std::string> errors;
  FileBuilder builder(*this, errors);
  std::vector<std::unique_ptr<GameObject>> tops;
  for (const json& j : objects)
    if (auto built = builder.BuildObject(j, "")) tops.push_back(std::move(built));
  // Tops are registered between the two passes: ReadFields resolves paths through them, and a top
  // missing here could not be referred to.
  for (const auto& top : tops) builder.AddTop(top.get());
  builder.ReadFields();
  // Skipped after a fault, as the result is thrown away and the second read discards its own
  // messages.
  if (errors.empty()) builder.TakeModelMaterials();
  if (errors.empty()) return tops;
  const std::string shown = std::filesystem::relative(file, root_).string();
  for (const std::string& error : errors) Log::Error("Asset " + shown + ": " + error);
  return std::nullopt;
}

bool AssetLibrary::HasFile(std::string_view folder, std::string_view name, std::string_view extension) const {
  std::error_code error;
  // The name is checked before it becomes part of a path. With the error_code overload, a missing
  // folder answers false instead of throwing.
  return IsValidAssetName(name) &&
         std::filesystem::is_regular_file(root_ / folder / (std::string(name) + std::string(extension)), error);
}

bool AssetLibrary::HasTemplate(std::string_view name) const {
  // A template whose file is there but failed to load still answers true, as failed_ is not
  // consulted.
  return templates_.contains(name) || HasFile("templates", name, ".json");
}

bool AssetLibrary::HasPicture(std::string_view name) const { return HasFile("pictures", name, ".png"); }

// Looks in the cache, then among past failures, then checks the name and the loop before touching
// the disk. Loading is recursive, since the file may name further templates.
const GameObject* AssetLibrary::Template(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  // A failure is remembered for the library's life: the file is not tried again and its errors are
  // not logged again.
  if (failed_.contains(name)) return nullptr;
  const std::string key(name);
  if (!IsValidAssetName(name)) {
    Log::Error("Template name \"" + key + "\" is not a plain asset name");
    return nullptr;
  }
  // With Room, Desk and Lamp loading and Desk asked for again, the message reads "Desk -> Lamp ->
  // Desk". The name is not added to failed_ here; the outer load of it fails in turn and does
  // that.
  if (auto loop = std::find(loading_.begin(), loading_.end(), key); loop != loading_.end()) {
    std::string chain;
    for (auto it = loop; it != loading_.end(); ++it) chain += *it + " -> ";
    Log::Error("Template " + key + " contains itself: " + chain + key);
    return nullptr;
  }
  const std::filesystem::path file = root_ / "templates" / (key + ".json");
  std::optional<json> document = ParseFile(file);
  std::optional<std::vector<std::unique_ptr<GameObject>>> built;
  if (document) {
    loading_.push_back(key);
    // BuildFile takes a list, so the one object is wrapped in an array. That temporary lives until
    // the call returns, which covers the builder's pointers into it.
    built = BuildFile(file, json::array({*document}));
    loading_.pop_back();
  }
  if (!built || built->size() != 1) {
    failed_.insert(key);
    return nullptr;
  }
  // The map owns the root through a unique_ptr, so the returned pointer stays good while more
  // templates are added.
  return (templates_[key] = std::move(built->front())).get();
}

// Compares addresses, so only the original root matches; a copy of a template, or an object inside
// one, gives an empty name.
std::string AssetLibrary::TemplateName(const Object* object) const {
  for (const auto& [name, root] : templates_)
    if (root.get() == object) return name;
  return {};
}

std::vector<std::string> AssetLibrary::TemplateNames() const { return FileNames("templates"); }
std::vector<std::string> AssetLibrary::SceneNames() const { return FileNames("scenes"); }

std::vector<std::string> AssetLibrary::FileNames(std::string_view folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder gives an error code and an empty range, hence an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(root_ / folder, ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified, so sorting keeps the result stable.
  std::sort(names.begin(), names.end());
  return names;
}

// Unlike templates, scenes are not cached: each call reads the file and makes new objects.
std::optional<std::vector<std::unique_ptr<GameObject>>> AssetLibrary::BuildScene(
    std::string_view name) {
  std::optional<json> objects = SceneObjects(name);
  if (!objects) return std::nullopt;
  return BuildFile(root_ / "scenes" / (std::string(name) + ".json"), *objects);
}

std::optional<json> AssetLibrary::SceneObjects(std::string_view name, bool shared) const {
  if (!IsValidAssetName(name)) {
    Log::Error("Scene name \"" + std::string(name) + "\" is not a plain asset name");
    return std::nullopt;
  }
  const std::filesystem::path file = root_ / "scenes" / (std::string(name) + ".json");
  std::optional<json> document = ParseFile(file);
  if (!document) return std::nullopt;
  if (!document->is_object() || !document->contains("objects") || !(*document)["objects"].is_array()) {
    Log::Error("Asset scenes/" + std::string(name) + ".json: a scene is {\"objects\": [...]}");
    return std::nullopt;
  }
  json objects = std::move((*document)["objects"]);
  // The inner call for a shared scene stops here with its entries unresolved, so two scenes that
  // share from each other do not recurse without end.
  if (shared) return objects;
  for (json& entry : objects) {
    if (!entry.is_object() || !entry.contains("sharedFrom")) continue;
    const json& from = entry["sharedFrom"];
    const std::string other = from.is_string() ? from.get<std::string>() : std::string();
    const std::string objectName = entry.value("name", std::string());
    std::optional<json> otherObjects = other.empty() ? std::nullopt : SceneObjects(other, true);
    const json* found = nullptr;
    // The loop runs on after a match, so among objects of the same name the last one counts.
    // `found` points into otherObjects and is copied before that goes out of scope.
    if (otherObjects)
      for (const json& candidate : *otherObjects)
        if (candidate.is_object() && candidate.value("name", std::string()) == objectName) found = &candidate;
    if (!found) {
      Log::Error("Asset scenes/" + std::string(name) + ".json: no top object \"" + objectName +
                 "\" to share from scene \"" + other + "\"");
      return std::nullopt;
    }
    json merged = *found;
    // Keys are replaced whole: a "position" here takes the place of the shared one, and a
    // "children" list replaces the shared list instead of adding to it.
    for (auto& [key, value] : entry.items())
      if (key != "sharedFrom") merged[key] = value;
    entry = std::move(merged);
  }
  return objects;
}

std::optional<json> AssetLibrary::ReadJson(std::string_view relativePath) const {
  std::filesystem::path relative(relativePath);
  // Refuses ".." as a path part even where the result would stay inside, as in "a/../b.json".
  for (const auto& part : relative)
    if (part == "..") {
      Log::Error("Asset path " + std::string(relativePath) + " leaves the asset folder");
      return std::nullopt;
    }
  // Joining an absolute path to root_ would drop root_ altogether.
  if (relative.is_absolute() || relative.empty()) {
    Log::Error("Asset path \"" + std::string(relativePath) + "\" is not a relative path");
    return std::nullopt;
  }
  return ParseFile(root_ / relative);
}

}  // namespace kb
