/*
 * Makes scene objects from parsed data in two phases. TreeBuilder first creates the objects and
 * components of the whole tree and queues a FieldAssignment for each component entry; AssignFields
 * then runs the queue, so a "$ref" can point to an object that stands later in the file. RefScope
 * resolves those paths, and FieldReader converts each raw value to the type of its field. Nested
 * templates go through BuildInstance, which builds the template's tree and then queues the node's
 * overrides behind the template's own values. The queue points into the parsed data, which must
 * therefore stay alive and unmoved until the second phase ends.
 */
#include "engine/scene/object_data_builder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Where "$ref" paths of one part of the tree start: the root object of a
// template copy, or the roots of a scene.
struct RefScope {
  // Used only when `scene` is null.
  Ref<GameObject> root;
  Scene* scene = nullptr;

  // In a scene the first path part picks the root and the rest is searched below it: "A/B/C" finds
  // root "A", then "B/C" under it. In a template the path leaves out the root's name, and an empty
  // path means the root itself.
  GameObject* Find(std::string_view path) const {
    if (!scene) return root ? (path.empty() ? root.get() : root->Find(path)) : nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots waiting to be destroyed are passed over. Of several roots with the same name the first
    // one decides, even if the rest of the path is not found under it.
    for (const auto& r : scene->roots())
      if (r->name() == first && !r->destroyPending())
        return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
  }
};

// The field values of one component entry, set once the whole tree exists.
struct FieldAssignment {
  Ref<Component> component;
  const TypeInfo* type;
  // Points into the parsed tree, which the caller of the build or TreeBuilder's kept_ list keeps
  // alive.
  const ComponentData* data;
  // A copy, because the scope of a template root is a local variable of Build or BuildInstance and
  // is gone when the fields are set.
  RefScope scope;
  // Made when the entry is queued, since the builder's current source may be another file by the
  // time the fields are set.
  std::string where;  // "file: object 'a/b'"
};

std::string_view KindName(const TypeInfo* t) { return t ? std::string_view(t->name) : "?"; }

// Two hex digits as a channel from 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 / 255 gives about
// 0.502. Upper and lower case both work.
std::optional<float> HexChannel(std::string_view two) {
  int v = 0;
  for (char ch : two) {
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    v = v * 16 + (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10);
  }
  return float(v) / 255.f;
}

// "#RRGGBB", "#RRGGBBAA", or a list of 3 or 4 channels 0..1.
std::optional<Color> ReadColor(const Value& v) {
  if (v.Is(ValueKind::Color)) return v.AsColor();
  if (v.Is(ValueKind::String)) {
    std::string_view s = v.AsString();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    // Alpha starts at 1, so the form with six digits is opaque.
    float c[4] = {0, 0, 0, 1};
    // Seven characters give i = 0 to 2 and nine give i = 0 to 3, so c[] is never overrun and each
    // substr has both digits.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      auto channel = HexChannel(s.substr(1 + i * 2, 2));
      if (!channel) return std::nullopt;
      c[i] = *channel;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  if (v.Is(ValueKind::List)) {
    const List& items = *v.AsList();
    if (items.size() < 3 || items.size() > 4) return std::nullopt;
    if (!std::all_of(items.begin(), items.end(), [](const Value& i) { return i.IsNumber(); })) return std::nullopt;
    return Color{items[0].ToFloat(), items[1].ToFloat(), items[2].ToFloat(), items.size() > 3 ? items[3].ToFloat() : 1.f};
  }
  return std::nullopt;
}

// A copy that shares no list or dictionary with the parsed file, so two
// copies of a template never share "the same list".
Value DeepCopy(const Value& v) {
  if (v.Is(ValueKind::List)) {
    List items;
    for (const Value& item : *v.AsList()) items.push_back(DeepCopy(item));
    return Value::NewList(std::move(items));
  }
  if (v.Is(ValueKind::Dict)) {
    Dict items;
    for (const auto& [key, item] : *v.AsDict()) items.emplace(key, DeepCopy(item));
    return Value::NewDict(std::move(items));
  }
  return v;
}

// The component of `type` on `o`, or `o` itself when the type is no
// component type (GameObject, or a type the registry does not know).
std::optional<Value> ObjectOrComponent(GameObject* o, const TypeInfo* type) {
  // A "$ref" to a field without a class type therefore yields the object itself rather than an
  // error.
  if (!type || type->typeKind != TypeKind::Class || type->name == "GameObject") return Value::FromObject(o);
  // The first component that is of `type` or derived from it wins, in the object's component
  // order.
  for (const auto& c : o->components())
    if (const TypeInfo* t = c->GetTypeInfo(); t && t->IsA(type)) return Value::FromObject(c.get());
  return std::nullopt;
}

// Reads the file's value `raw` for a field of `type`. Nullopt (and an error
// through `fail`) when the value does not fit; the field then keeps its default.
class FieldReader {
 public:
  FieldReader(const RefScope& scope, std::string_view where) : scope_(scope), where_(where) {}

  // Picks the reader for one value. The result has three outcomes: a value to set, a null Value
  // that is also set, and nullopt, which leaves the field untouched. It calls itself through
  // ReadList for the items of a list.
  std::optional<Value> Read(const Value& raw, const TypeInfo* type) const {
    if (raw.kind() == ValueKind::Null) return Value();
    // References are recognized before the type is looked at; otherwise a dictionary or untyped
    // field would store the {"$ref"} dictionary itself.
    if (auto path = ReferencePath(raw, "$ref")) return ReadObjectRef(*path, type);
    if (auto path = ReferencePath(raw, "$res")) return ReadResource(*path, type);
    if (!type) return DeepCopy(raw);
    switch (type->typeKind) {
      case TypeKind::Primitive: return ReadPrimitive(raw, type);
      case TypeKind::Enum: return ReadEnum(raw, type);
      case TypeKind::List: return ReadList(raw, type);
      case TypeKind::Dict:
        if (raw.Is(ValueKind::Dict)) return DeepCopy(raw);
        return Fail(raw, type, "an object");
      // Class fields take references or null, both handled above, so any other value is an error
      // here.
      case TypeKind::Class: return Fail(raw, type, "{\"$ref\": path}, {\"$res\": path} or null");
    }
    return std::nullopt;
  }

  std::string_view field;  // the field being read, for messages

 private:
  std::optional<Value> Fail(const Value& raw, const TypeInfo* type, std::string_view expected) const {
    Log::Error(std::string(where_) + ": field '" + std::string(field) + "' (" + std::string(KindName(type)) +
               ") expects " + std::string(expected) + ", found " + Describe(raw));
    return std::nullopt;
  }

  // Only simple values are spelled out; for a list or dictionary the name of its kind has to do.
  static std::string Describe(const Value& v) {
    if (v.Is(ValueKind::String)) return "\"" + v.AsString() + "\"";
    if (v.Is(ValueKind::Int)) return std::to_string(v.AsInt());
    if (v.Is(ValueKind::Float)) return std::to_string(v.AsFloat());
    if (v.Is(ValueKind::Bool)) return v.AsBool() ? "true" : "false";
    return ValueKindName(v.kind());
  }

  // Looks the path up in the scope, then picks the object or its matching component. A path that
  // leads nowhere gives a null Value, not nullopt: the field is set to null and does not keep its
  // default.
  std::optional<Value> ReadObjectRef(const std::string& path, const TypeInfo* type) const {
    GameObject* target = scope_.Find(path);
    if (!target) {
      Log::Error(std::string(where_) + ": field '" + std::string(field) + "': no object at \"$ref\" path '" + path + "'");
      return Value();
    }
    if (auto v = ObjectOrComponent(target, type)) return v;
    Log::Error(std::string(where_) + ": field '" + std::string(field) + "': object '" + path + "' has no " +
               std::string(KindName(type)));
    return Value();
  }

  std::optional<Value> ReadResource(const std::string& path, const TypeInfo* type) const {
    // Only a class type narrows the load to one kind of resource; any other field type passes null
    // as the kind.
    const TypeInfo* kind = type && type->typeKind == TypeKind::Class ? type : nullptr;
    if (std::shared_ptr<Resource> asset = Resources::Load(path, kind)) return Value::FromShared(std::move(asset));
    Log::Error(std::string(where_) + ": field '" + std::string(field) + "': no " +
               std::string(kind ? kind->name : "resource") + " at \"$res\" path '" + path + "'");
    return Value();
  }

  // Numbers convert between int and float fields, but nothing else is converted: the string "5"
  // does not fit a number field.
  std::optional<Value> ReadPrimitive(const Value& raw, const TypeInfo* type) const {
    switch (type->valueKind) {
      case ValueKind::Bool:
        if (raw.Is(ValueKind::Bool)) return raw;
        return Fail(raw, type, "true or false");
      case ValueKind::Int:
        if (raw.IsNumber()) return Value(FromValue<int32_t>(raw));
        return Fail(raw, type, "a number");
      case ValueKind::Float:
        if (raw.IsNumber()) return Value(raw.ToFloat());
        return Fail(raw, type, "a number");
      case ValueKind::String:
        if (raw.Is(ValueKind::String)) return raw;
        return Fail(raw, type, "a string");
      case ValueKind::Color:
        if (auto c = ReadColor(raw)) return Value(*c);
        return Fail(raw, type, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
      default: return DeepCopy(raw);  // the untyped value
    }
  }

  std::optional<Value> ReadEnum(const Value& raw, const TypeInfo* type) const {
    // An integer is taken as the constant's value; only strings are looked up by name.
    if (raw.Is(ValueKind::Int)) return raw;
    if (raw.Is(ValueKind::String))
      if (auto v = type->FindEnumValue(raw.AsString())) return Value(*v);
    return Fail(raw, type, "one of its constant names");
  }

  // Items that do not fit are logged and left out, so the result can be shorter than the file's
  // list: [1, "x", 3] for a list of ints gives [1, 3]. An unresolved reference stays in the list
  // as null, because it reads as a value.
  std::optional<Value> ReadList(const Value& raw, const TypeInfo* type) const {
    if (!raw.Is(ValueKind::List)) return Fail(raw, type, "a list");
    List items;
    for (const Value& item : *raw.AsList())
      if (auto v = Read(item, type->element)) items.push_back(std::move(*v));
    return Value::NewList(std::move(items));
  }

  // A reference, and where_ is a view: a reader may live only as long as the FieldAssignment it
  // was made from, as in Assign.
  const RefScope& scope_;
  std::string_view where_;
};

// The non-static field of that name, or else a non-static property that has a setter. Null means
// the file cannot set it.
const FieldInfo* SettableMember(const TypeInfo* type, std::string_view name) {
  if (const FieldInfo* f = type->FindField(name); f && !f->isStatic) return f;
  if (const FieldInfo* p = type->FindProperty(name); p && !p->isStatic && p->set) return p;
  return nullptr;
}

// Sets the fields of one entry in file order. A name or value that does not fit skips only that
// field.
void Assign(const FieldAssignment& a) {
  if (!a.component) return;  // destroyed by an earlier assignment's side effect
  for (const auto& [name, raw] : a.data->fields) {
    const FieldInfo* member = SettableMember(a.type, name);
    if (!member) {
      Log::Error(a.where + ": " + a.type->name + " has no settable field '" + name + "'");
      continue;
    }
    FieldReader reader(a.scope, a.where);
    // Has to be set before Read, whose messages quote it.
    reader.field = name;
    if (auto v = reader.Read(raw, member->type)) member->Set(a.component.get(), *v);
  }
}

// Builds trees of scene objects from object data, collecting the field
// assignments to run once every object of the whole tree exists.
class TreeBuilder {
 public:
  // Keeps only a view of `source`, so the caller's text must outlive the builder.
  explicit TreeBuilder(std::string_view source) : source_(source) {}

  // Creates the object for one node, then its components, then its children, depth first. `scene`
  // is given only for the roots of a scene; children get null because their parent decides where
  // they belong. A null `scope` means the node is the root of a template. Returns null when a
  // template instance cannot be made.
  GameObject* Build(const ObjectData& node, GameObject* parent, Scene* scene, const RefScope* scope,
                    const std::string& parentPath) {
    if (!node.templatePath.empty()) return BuildInstance(node, parent, scene, scope, parentPath);
    GameObject* o = MakeObject(node.name.value_or("GameObject"), parent, scene);
    // Uses the name of the created object, so the path matches the tree as built.
    std::string path = JoinPath(parentPath, o->name());
    RefScope own;
    if (!scope) own.root = o;  // a template's root starts its own scope
    const RefScope& refs = scope ? *scope : own;
    Place(*o, node);
    for (const ComponentData& c : node.components) AddComponent(*o, c, refs, path);
    // The address of `refs` stays valid here because it refers to this call's own scope or the
    // caller's; only queued assignments need a copy.
    for (const ObjectData& child : node.children) Build(child, o, nullptr, &refs, path);
    return o;
  }

  // The template being copied, so that it cannot contain itself.
  void OpenTemplate(std::string path) { open_.push_back(std::move(path)); }

  // Call once, after the last Build: until then some "$ref" targets may not exist. The queue order
  // matters, since a later assignment to the same field replaces an earlier one.
  void AssignFields() {
    for (const FieldAssignment& a : assignments_) Assign(a);
  }

 private:
  // A parent takes precedence over the scene; with neither, the object is created with a null
  // parent.
  static GameObject* MakeObject(std::string name, GameObject* parent, Scene* scene) {
    return parent || !scene ? GameObject::Create(std::move(name), parent) : GameObject::Create(std::move(name), *scene);
  }

  static std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  std::string Where(const std::string& path) const { return std::string(source_) + ": object '" + path + "'"; }

  // Applies only the keys the node gives, so on a template instance the rest keeps the template's
  // values. The active state comes last, after name, layer and transform are in place.
  static void Place(GameObject& o, const ObjectData& node) {
    if (node.name) o.SetName(*node.name);
    if (node.layer) o.SetLayer(*node.layer);
    Transform& t = o.transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalEulerAngles(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
    if (node.active) o.SetActive(*node.active);
  }

  void AddComponent(GameObject& o, const ComponentData& data, const RefScope& scope, const std::string& path) {
    const TypeInfo* type = Reflection().Find(data.type);
    // A type the registry knows but cannot create, having no `create` function, is reported as
    // unknown too.
    if (!type || type->typeKind != TypeKind::Class || !type->create) {
      Log::Error(Where(path) + ": unknown component type '" + data.type + "'");
      return;
    }
    std::unique_ptr<Object> made = type->create();
    // Tested while `made` still owns the object, so something that is no component is freed on the
    // early return. After release, ownership goes straight to the object through the new
    // unique_ptr.
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) {
      Log::Error(Where(path) + ": '" + data.type + "' is not a component type");
      return;
    }
    made.release();
    o.AddComponent(std::unique_ptr<Component>(component));
    if (!data.enabled) component->SetEnabled(false);
    // Only queued: the component exists from here on, but its fields keep their defaults until
    // AssignFields. The address of `data` is stored, not a copy.
    assignments_.push_back({Ref<Component>(component), type, &data, scope, Where(path)});
  }

  // A node naming a template: the template's tree, then the node's own keys
  // on top. Without an outer scope (a template whose root is an instance of
  // another), the node's references start at the instance's root.
  GameObject* BuildInstance(const ObjectData& node, GameObject* parent, Scene* scene, const RefScope* outer,
                            const std::string& parentPath) {
    std::shared_ptr<Template> original = Template::Load(node.templatePath);
    // No object exists yet, so a node without a name is shown under its template path in the two
    // errors below; the path is made again from the real name afterwards.
    std::string path = JoinPath(parentPath, node.name.value_or(node.templatePath));
    if (!original) {
      Log::Error(Where(path) + ": no template '" + node.templatePath + "'");
      return nullptr;
    }
    // open_ holds the chain of templates being built. If A contains B and B contains A, the chain
    // is [A, B] when A comes up again, and that inner copy is refused, which ends the recursion.
    // Using one template twice side by side is fine, as the first has been popped by then.
    if (std::find(open_.begin(), open_.end(), node.templatePath) != open_.end()) {
      Log::Error(Where(path) + ": template '" + node.templatePath + "' contains itself; the inner copy is skipped");
      return nullptr;
    }
    open_.push_back(node.templatePath);
    // The queued assignments point into this template's data, so it has to live as long as the
    // builder, not just this call.
    kept_.push_back(original);
    // While the template's own nodes are built, messages name its file; the outer name is put back
    // for the node's overrides.
    std::string_view outerSource = std::exchange(source_, original->path());
    // The null scope makes the template's root the start of its "$ref" paths, so they work the
    // same wherever the template is placed.
    GameObject* o = Build(original->root(), parent, scene, nullptr, {});
    source_ = outerSource;
    open_.pop_back();
    Place(*o, node);
    path = JoinPath(parentPath, o->name());
    RefScope own;
    own.root = o;
    // Overrides and added children belong to the outer file, so their "$ref" paths start where
    // that file's paths do.
    const RefScope& scope = outer ? *outer : own;
    for (const ComponentData& c : node.components) Override(*o, c, scope, path);
    for (const ObjectData& child : node.children) Build(child, o, nullptr, &scope, path);
    return o;
  }

  // Applies an entry to the first component whose type name is exactly the same, or adds a new
  // component if there is none. The entry is queued after the template's own: with speed 5 in the
  // template and 8 on the node, both are set in that order and 8 remains.
  void Override(GameObject& o, const ComponentData& data, const RefScope& scope, const std::string& path) {
    for (const auto& c : o.components())
      if (const TypeInfo* t = c->GetTypeInfo(); t && t->name == data.type) {
        // The parsed entry cannot tell a missing "enabled" from true, so only false is applied.
        if (!data.enabled) c->SetEnabled(false);
        assignments_.push_back({Ref<Component>(c.get()), t, &data, scope, Where(path)});
        return;
      }
    AddComponent(o, data, scope, path);
  }

  // The file whose nodes are being built at the moment; it changes while a nested template is
  // built.
  std::string_view source_;
  std::vector<FieldAssignment> assignments_;
  std::vector<std::string> open_;                   // templates being built, outermost first
  std::vector<std::shared_ptr<Template>> kept_;     // keeps the data assignments point into
};

}  // namespace

GameObject* BuildObjectTree(const ObjectData& root, GameObject* parent, std::string_view source) {
  RegisterTemplateKind();
  // Declared before the builder, so the batch stays open while objects are built and fields are
  // set, and closes after the builder is gone.
  World::ConstructionBatch batch;
  TreeBuilder builder(source);
  // Puts the template itself on the chain, so a nested copy of it is refused already at the first
  // level.
  builder.OpenTemplate(std::string(source));
  // Held as a Ref because setting fields can run code that destroys objects; the pointer is taken
  // from it only after that.
  Ref<GameObject> made = builder.Build(root, parent, nullptr, nullptr, {});
  builder.AssignFields();
  return made.get();
}

void BuildSceneObjects(const SceneData& data, Scene& scene, std::string_view source) {
  RegisterTemplateKind();
  World::ConstructionBatch batch;
  TreeBuilder builder(source);
  RefScope scope;
  scope.scene = &scene;
  // All roots share the scene's scope and are built before any field is set, so a reference in the
  // first root can reach the last one.
  for (const ObjectData& root : data.roots) builder.Build(root, nullptr, &scene, &scope, {});
  builder.AssignFields();
}

}  // namespace engine
