/*
 * Turns scene and template text into plain data in two steps: ParseJson makes a Json tree and
 * refuses deep nesting, then ReadObject and ReadChildren call each other down that tree to fill
 * ObjectData. A Where travels along so that messages name the source and the object path. The
 * small readers log a misfit and return nullopt, and their caller leaves the value unset or drops
 * the entry, so one bad key does not lose the rest. No scene object is made here, but reading a
 * layer name can register it.
 */
#include "engine/scene/object_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/layers.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Where a parse problem is: the file, and the object path inside it.
struct Where {
  // Only a view: the caller's source name must outlive every Where made from it.
  std::string_view source;
  std::string path;
};

void Report(const Where& at, std::string_view what) {
  std::string text(at.source);
  if (!at.path.empty()) text += ": object '" + at.path + "'";
  text += ": ";
  text += what;
  Log::Error(text);
}

// The JSON text of a value for a message, at most 60 bytes long: 57 of its own plus the three
// dots, so a large subtree does not flood the log.
std::string Shown(const Json& j) {
  std::string s = j.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

void ReportWrongType(const Where& at, std::string_view key, std::string_view expected, const Json& found) {
  std::string text = std::string("'").append(key).append("' expects ").append(expected);
  Report(at, text.append(", found ").append(Shown(found)));
}

// Recurses into lists and objects without a depth check of its own; the limit ParseJson enforces
// is what bounds it. JSON null ends in the default case.
Value JsonToValue(const Json& j) {
  switch (j.type()) {
    case Json::value_t::boolean: return Value(j.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      auto n = j.get<int64_t>();
      // Whole numbers beyond 32 bits turn into doubles: 2147483647 stays an int, 2147483648
      // becomes a double.
      if (n >= INT32_MIN && n <= INT32_MAX) return Value(int32_t(n));
      return Value(double(n));
    }
    case Json::value_t::number_float: return Value(j.get<double>());
    case Json::value_t::string: return Value(j.get<std::string>());
    case Json::value_t::array: {
      List items;
      for (const Json& item : j) items.push_back(JsonToValue(item));
      return Value::NewList(std::move(items));
    }
    case Json::value_t::object: {
      Dict items;
      for (const auto& [key, item] : j.items()) items.emplace(key, JsonToValue(item));
      return Value::NewDict(std::move(items));
    }
    default: return Value();
  }
}

// Both bounds are inclusive. Callers index the elements right after this check, so `min` has to
// cover every index they read without looking at the size.
bool IsNumberList(const Json& j, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (const Json& item : j)
    if (!item.is_number()) return false;
  return true;
}

std::optional<Vec3> ReadPosition(const Json& j, const Where& at) {
  if (!IsNumberList(j, 2, 3)) {
    ReportWrongType(at, "position", "[x, y] or [x, y, z]", j);
    return std::nullopt;
  }
  // Two numbers leave z at 0: [1, 2] gives (1, 2, 0).
  return Vec3(j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f);
}

std::optional<Vec3> ReadRotation(const Json& j, const Where& at) {
  // A single number turns about z only: 90 gives (0, 0, 90).
  if (j.is_number()) return Vec3(0, 0, j.get<float>());
  if (IsNumberList(j, 3, 3)) return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  ReportWrongType(at, "rotation", "a z angle or [x, y, z]", j);
  return std::nullopt;
}

std::optional<Vec3> ReadScale(const Json& j, const Where& at) {
  if (j.is_number()) {
    float s = j.get<float>();
    return Vec3(s, s, s);
  }
  // A missing z is 1 here, not 0 as in a position, so that [2, 3] gives (2, 3, 1) and does not
  // flatten the object.
  if (IsNumberList(j, 2, 3)) return Vec3(j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 1.f);
  ReportWrongType(at, "scale", "a number, [x, y] or [x, y, z]", j);
  return std::nullopt;
}

// Takes an index from 0 to 31 or a name. A name is registered while the file is being parsed, so
// it can use up a layer even if the data is never built into objects.
std::optional<int> ReadLayer(const Json& j, const Where& at) {
  if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < 32) return int(j.get<int64_t>());
  if (j.is_string()) {
    int layer = Layers::NameToLayer(j.get<std::string>());
    // With the layer table full, NameToLayer has logged already, and the message below adds which
    // object asked.
    if (layer >= 0) return layer;
  }
  ReportWrongType(at, "layer", "a layer name or an index 0-31", j);
  return std::nullopt;
}

std::optional<ComponentData> ReadComponent(const Json& j, const Where& at) {
  // The contains test has to come before j["type"]: on a const Json, operator[] requires the key
  // to exist. Without a type the whole entry is dropped, while a bad "enabled" or "fields" below
  // costs only that part.
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    ReportWrongType(at, "components", "entries {\"type\": \"Name\", ...}", j);
    return std::nullopt;
  }
  ComponentData c;
  c.type = j["type"].get<std::string>();
  if (auto e = j.find("enabled"); e != j.end()) {
    if (e->is_boolean())
      c.enabled = e->get<bool>();
    else
      ReportWrongType(at, "enabled", "true or false", *e);
  }
  if (auto f = j.find("fields"); f != j.end()) {
    // Json is the ordered kind, so the fields keep their file order, which is also the order they
    // are assigned in later.
    if (f->is_object())
      for (const auto& [name, value] : f->items()) c.fields.emplace_back(name, JsonToValue(value));
    else
      ReportWrongType(at, "fields", "an object of field values", *f);
  }
  return c;
}

// "Root" and "Arm" give "Root/Arm"; a root object has no parent path and gets no leading slash.
std::string ChildPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

ObjectData ReadObject(const Json& j, std::string_view source, const std::string& parentPath);

void ReadChildren(const Json& list, ObjectData& into, const Where& at) {
  if (!list.is_array()) {
    ReportWrongType(at, "children", "a list of objects", list);
    return;
  }
  for (const Json& child : list) {
    if (!child.is_object()) {
      ReportWrongType(at, "children", "objects", child);
      continue;
    }
    // Passes this object's own path down as the parent path of the child.
    into.children.push_back(ReadObject(child, at.source, at.path));
  }
}

// Reads one node and, through ReadChildren, everything below it. Keys that are absent or do not
// fit stay unset, so the builder can tell "not given" from a given value.
ObjectData ReadObject(const Json& j, std::string_view source, const std::string& parentPath) {
  ObjectData o;
  Where at{source, parentPath};
  // The name is read ahead of the loop, wherever it stands in the file, because the path in all
  // later messages is made from it.
  if (auto n = j.find("name"); n != j.end()) {
    if (n->is_string())
      o.name = n->get<std::string>();
    else
      ReportWrongType(at, "name", "a string", *n);
  }
  at.path = ChildPath(parentPath, o.name.value_or("GameObject"));
  for (const auto& [key, value] : j.items()) {
    if (key == "name") continue;
    if (key == "active") {
      if (value.is_boolean())
        o.active = value.get<bool>();
      else
        ReportWrongType(at, key, "true or false", value);
    } else if (key == "layer") {
      o.layer = ReadLayer(value, at);
    } else if (key == "position") {
      o.position = ReadPosition(value, at);
    } else if (key == "rotation") {
      o.rotation = ReadRotation(value, at);
    } else if (key == "scale") {
      o.scale = ReadScale(value, at);
    } else if (key == "template") {
      if (value.is_string())
        o.templatePath = value.get<std::string>();
      else
        ReportWrongType(at, key, "a resource path", value);
    } else if (key == "components") {
      if (!value.is_array()) {
        ReportWrongType(at, key, "a list of components", value);
        continue;
      }
      for (const Json& c : value)
        if (auto component = ReadComponent(c, at)) o.components.push_back(std::move(*component));
    } else if (key == "children") {
      ReadChildren(value, o, at);
    } else {
      // A misspelt key, such as "positon", ends up here; it is logged and the rest of the node is
      // still read.
      Report(at, "unknown key '" + key + "' ignored");
    }
  }
  return o;
}

std::optional<Json> ParseJson(std::string_view json, std::string_view source) {
  // Set once and never cleared, so from the first value that is too deep the callback rejects
  // everything that follows.
  bool tooDeep = false;
  Json j = Json::parse(
      json,
      [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxFileDepth) tooDeep = true;
        return !tooDeep;
      },
      false);
  // Tested before is_discarded, because a file that is too deep can be valid JSON; what the
  // callback left of its tree must not be used.
  if (tooDeep) {
    Report({source, {}}, "arrays and objects nest deeper than " + std::to_string(kMaxFileDepth) + " levels");
    return std::nullopt;
  }
  if (j.is_discarded()) {
    // Parse once more with exceptions on, only to learn where it broke.
    try {
      Json unused = Json::parse(json);
    } catch (const Json::exception& e) {
      Report({source, {}}, std::string("not valid JSON: ") + e.what());
    }
    return std::nullopt;
  }
  return j;
}

}  // namespace

std::optional<ObjectData> ParseTemplateData(std::string_view json, std::string_view source) {
  auto j = ParseJson(json, source);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    Report({source, {}}, "a template must be one object node, found " + Shown(*j));
    return std::nullopt;
  }
  // The empty parent path marks the node as the root, so paths in messages start with its own
  // name.
  return ReadObject(*j, source, {});
}

std::optional<SceneData> ParseSceneData(std::string_view json, std::string_view source) {
  auto j = ParseJson(json, source);
  if (!j) return std::nullopt;
  if (!j->is_object() || !j->contains("roots") || !(*j)["roots"].is_array()) {
    Report({source, {}}, "a scene must be {\"roots\": [objects]}, found " + Shown(*j));
    return std::nullopt;
  }
  SceneData scene;
  for (const Json& root : (*j)["roots"]) {
    if (!root.is_object()) {
      ReportWrongType({source, {}}, "roots", "objects", root);
      // Only the entry that is no object is lost; the other roots keep their order.
      continue;
    }
    scene.roots.push_back(ReadObject(root, source, {}));
  }
  return scene;
}

// The path text if `v` is a dictionary with `key` as its one entry and a string as the value.
// {"$ref": "A/B"} gives "A/B", while {"$ref": "A", "x": 1} has two entries and counts as ordinary
// data.
std::optional<std::string> ReferencePath(const Value& v, std::string_view key) {
  if (!v.Is(ValueKind::Dict) || v.AsDict()->size() != 1) return std::nullopt;
  auto it = v.AsDict()->find(key);
  if (it == v.AsDict()->end() || !it->second.Is(ValueKind::String)) return std::nullopt;
  return it->second.AsString();
}

}  // namespace engine
