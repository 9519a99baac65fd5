#pragma once
// Authored content under one folder: templates (assets/templates/NAME.json, one object tree
// each), scenes (assets/scenes/NAME.json, {"objects": [...]}) and other JSON files.
//
// An object is {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": T, "enabled": bool, fields...}], "children": [...]};
// {"template": NAME, ...} makes the object a copy of that template, with the given name,
// placement and activity, and its components and children added. References are paths
// from the file's top objects ("Case/Slots/Board"), or "template:NAME" for a template's root.
// Bound actions are {"target": path, "component": T, "method": M, "arg": value}.
//
// A copy's "overrides" list changes the copy, in order, before its additions; each entry
// names a descendant by its path below the copy's root ("" or no path: the copy itself):
//   {"path": P, "component": T, "field": F, "value": V}  one field of the first T on it;
//        F may reach into records and lists ("clips[2].length"); "enabled" switches T
//        on or off
//   {"path": P, "name"/"tag"/"layer"/"active"/"position"/"rotation"/"scale": ...,
//    "components": [...]}                                its header, components added
//   {"path": P, "remove": true}                          the child taken out of the copy
// Values read as in the file itself, references and bound actions included. A template
// that contains itself, directly or through others, is refused with the chain named.
//
// A file with any error does not load: every error is logged with the file and the place.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace kb {

class AssetLibrary {
 public:
  explicit AssetLibrary(std::filesystem::path root);
  ~AssetLibrary();

  const std::filesystem::path& Root() const { return root_; }

  // The template's root, loaded on first use and kept for the library's life, so the same
  // name always gives the same object. Null (logged) when missing or broken.
  const GameObject* Template(std::string_view name);
  // Whether a template of that name is loaded or has a file; asks quietly.
  bool HasTemplate(std::string_view name) const;
  // Whether pictures/NAME.png is there (the window loads pictures itself).
  bool HasPicture(std::string_view name) const;
  // The name a template was loaded under; empty for anything else.
  std::string TemplateName(const Object* object) const;
  // The names of the files under templates/ and scenes/, sorted.
  std::vector<std::string> TemplateNames() const;
  std::vector<std::string> SceneNames() const;

  // A scene's top objects, built outside any world.
  std::optional<std::vector<std::unique_ptr<GameObject>>> BuildScene(std::string_view name);
  // A scene file's top objects as written. An entry {"sharedFrom": SCENE, "name": N, ...}
  // stands for the top object N of that scene (one level: shared objects are not followed
  // again), with the entry's other keys (placement, activity) written over it; references
  // inside it then resolve among this scene's objects. Rooms share their screens so.
  std::optional<nlohmann::json> SceneObjects(std::string_view name, bool shared = false) const;

  // Any JSON file under the root, by relative path such as "catalogue.json".
  std::optional<nlohmann::json> ReadJson(std::string_view relativePath) const;

 private:
  std::optional<std::vector<std::unique_ptr<GameObject>>> BuildFile(
      const std::filesystem::path& file, const nlohmann::json& objects);

  bool HasFile(std::string_view folder, std::string_view name, std::string_view extension) const;
  std::vector<std::string> FileNames(std::string_view folder) const;

  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
  std::set<std::string, std::less<>> failed_;
  std::vector<std::string> loading_;  // the templates being built, outermost first
};

// Asset names are plain: letters, digits, '_', '-', '.', spaces; no folders.
bool IsValidAssetName(std::string_view name);

}  // namespace kb
