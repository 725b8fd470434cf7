#pragma once
// The parsed form of scene and template files (docs/templates.md): a tree of
// object nodes, each with its components and their field values. Parsing
// checks the shape of the file; the field values stay as read (JSON numbers,
// strings, lists, dictionaries, and {"$ref"} / {"$res"} dictionaries) until
// instantiation reads them by each field's registered type.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace engine {

struct ComponentData {
  std::string type;
  bool enabled = true;
  std::vector<std::pair<std::string, Value>> fields;  // file order
};

// Values left unset keep the object's defaults, or the template's values
// when the node is a template instance.
struct ObjectData {
  std::optional<std::string> name;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;
  std::optional<Vec3> scale;
  std::string templatePath;  // empty unless the node is a template instance
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
};

// A scene file: its root objects in order.
struct SceneData {
  std::vector<ObjectData> roots;
};

// The deepest arrays and objects may nest in a scene or template file (an
// object node and its "children" list take two levels): reading a tree
// recurses once per level, so a deeper file is refused before it is read.
inline constexpr int kMaxFileDepth = 256;

// Parse a template file (one node) or a scene file ({"roots": [...]}).
// `source` names the file in error messages. Broken JSON, a top level of the
// wrong shape, or nesting deeper than kMaxFileDepth is logged and gives
// nullopt; smaller problems are logged and the item concerned keeps its default.
std::optional<ObjectData> ParseTemplateData(std::string_view json, std::string_view source);
std::optional<SceneData> ParseSceneData(std::string_view json, std::string_view source);

// The dictionary forms of references inside field values.
std::optional<std::string> ReferencePath(const Value& v, std::string_view key);  // key "$ref" or "$res"

}  // namespace engine
