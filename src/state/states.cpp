/*
 * Fills the item and product catalogues at start-up and carries out the actions that views and
 * game code run on the global state. Initialize reads the tables, derives the booster list from
 * the items and installs the panel hook. During play, score changes pass through SetScore to the
 * session's level flow, and clicks pass through the guard with clickSound as the shared slot for
 * the sound to play. ReflectStates publishes the fields and methods by name, with the attributes
 * the binding looks for.
 */
#include "state/states.h"

#include "binding/click_guard.h"
#include "binding/event_action.h"
#include "binding/view_model.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "session/game_session.h"
#include "state/booster_table.h"
#include "state/csv.h"
#include "engine/ui/image.h"
#include "state/localization.h"
#include "state/resources_mgr.h"
#include "state/ui/panel_hook.h"
#include "shell/button_anim.h"
#include "shell/sound_base.h"

namespace hexpop {

namespace {

// The records of a table resource keyed by id, in table order. A repeated id
// keeps the first row and is an error.
template <class T>
bool LoadCatalogue(std::string_view path, IdMap<T>& into) {
  // Cleared before the table is looked up, so a missing table leaves an empty catalogue, and a
  // second run does not report its own earlier rows as repeats.
  into.Clear();
  auto table = engine::Resources::Load<engine::TextAsset>(path);
  if (!table) {
    engine::Log::Error("States: the table " + std::string(path) + " is missing");
    return false;
  }
  bool ok = true;
  auto records = CSV::Parse<T>(table->text(), ',', 0);
  for (size_t i = 0; i < records.size(); ++i) {
    std::string id = records[i]->id;
    if (!into.Add(id, records[i])) {
      engine::Log::Error("States: " + std::string(path) + " repeats the id '" + id + "' at line " +
                         std::to_string(i + 2) + "; the first row is kept");
      ok = false;
    }
  }
  return ok;
}

// Builds the booster list in two passes: first the in-game rows of kBoosters in that table's
// order, then the items-table boosters that FindBooster does not know. Both a missing and an
// unknown booster give false, but only the missing one is left out of the list.
bool FillBoostItems() {
  bool ok = true;
  engine::List list;
  for (const BoosterRow& booster : kBoosters) {
    if (!booster.inGame) continue;
    const std::string_view id = booster.name;
    if (auto item = States::items.Find(id))
      list.push_back(engine::ToValue(item));
    else {
      engine::Log::Error("States: the items table has no booster '" + std::string(id) + "'");
      ok = false;
    }
  }
  // A booster the game has no rules for still gets its button, shown as
  // unavailable, so the player sees what the table offers.
  for (const auto& [id, item] : States::items) {
    if (!item || !item->isBooster() || FindBooster(id)) continue;
    engine::Log::Error("States: the items table names the booster '" + id +
                       "', which the game does not know; its button shows it unavailable");
    list.push_back(engine::ToValue(item));
    ok = false;
  }
  // Assigned even when ok is false, so the buttons that could be resolved are still there.
  States::boostItems = engine::Value::NewList(std::move(list));
  return ok;
}

}  // namespace

// As pairs, so the field receives the entries in the cell's order.
void RegisterPackConverter() {
  CSV::Register<engine::Value>("pack", [](const std::string& cell) { return ParsePack(cell).AsPairs(); });
}

// The order matters: the converter must exist before the products table is parsed, because the
// pack column names it, and the items must be loaded before FillBoostItems looks them up. The
// results are kept in variables and joined at the end, so a failure in one step does not skip the
// later ones.
bool States::Initialize() {
  RegisterPackConverter();
  bool itemsOk = LoadCatalogue(kItemsTable, items);
  bool boostersOk = FillBoostItems();
  bool productsOk = LoadCatalogue(kProductsTable, products);
  InstallPanelHook();
  return itemsOk && boostersOk && productsOk;
}

void States::SetScore(int32_t value) {
  // Stored first, so the level flow sees the new value. The flow is told even when the score is
  // unchanged, and a current session must exist.
  score = value;
  GameSession::Current().flow().OnScoreChanged();
}

void States::InitLevel() {
  // Cleared before SetScore, whose star rule would otherwise run against the previous level's
  // stars.
  stars = 0;
  SetScore(0);
  curBoostName = "";
  curBoost = nullptr;
}

void States::SetGlobalDirty(std::string_view name) {
  if (Kestrav::ViewModel* global = Kestrav::ViewModel::global()) global->SetDirty(name);
}

namespace {

// Null when there is no SoundBase yet, which leaves the click silent.
std::shared_ptr<engine::AudioClip> DefaultClickSound() {
  SoundBase* sound = SoundBase::Instance();
  return sound ? sound->click : nullptr;
}

}  // namespace

void States::AddEventClick(engine::GameObject* object, std::shared_ptr<Kestrav::EventAction> action) {
  Kestrav::ClickHooks hooks;
  // Added only when absent, so an object bound twice, or one that already carries the animation,
  // keeps a single ButtonAnim.
  hooks.onBound = [](engine::GameObject* o) {
    if (!o->GetComponent<ButtonAnim>()) o->AddComponent<ButtonAnim>();
  };
  // Sets the default before the action runs, so a SetClickSound call inside the action wins. An
  // action that sets null makes its click silent.
  hooks.beforeAction = [] { clickSound = DefaultClickSound(); };
  // The action may have chosen another sound (a closing panel's, say).
  hooks.afterAction = [] {
    if (clickSound)
      if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(clickSound);
    // Puts the default back after playing, so a sound chosen by one action does not stay pending
    // once its click is over.
    clickSound = DefaultClickSound();
  };
  Kestrav::ClickGuard::AddEventClick(object, std::move(action), lastClickTime, std::move(hooks));
}

void States::SetSprite(engine::GameObject* object, std::string name) {
  auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
  // A null object or one without an image is left alone. With an image, a sprite that cannot be
  // loaded still replaces the current one, with null.
  if (!image) return;
  image->sprite = ResourcesMgr::Load<engine::Sprite>("Sprites/" + name);
  image->SetNativeSize();
}

void States::SetLocal(engine::GameObject* object, std::string key) { Localization::SetLocal(object, std::move(key)); }

// The scope argument is part of the attribute handler's signature and is not used; the effect is
// the same as SetLocal.
void States::AttributeLocal(engine::Object*, engine::GameObject* object, std::string key) {
  Localization::SetLocal(object, std::move(key));
}

std::string States::GetLocal(std::string key) { return Localization::Find(key); }

namespace {
// Catalogues are filled from the tables; a value written through the
// registry must not replace them.
void MakeReadOnly(const engine::TypeInfo* type, std::string_view field) {
  // Removes the registry's setter only: C++ code such as LoadCatalogue still changes the field
  // directly. The result of FindField is used unchecked, so the field must already be registered
  // under this exact name.
  const_cast<engine::FieldInfo*>(type->FindField(field))->set = nullptr;
}
}  // namespace

void ReflectStates(engine::Registry& r) {
  // The dictionary types are set before the class is described, as the items and products fields
  // below are of these types.
  engine::TypeSlot<IdMap<ItemInfo>>::info = r.DictType();
  engine::TypeSlot<IdMap<ProductInfo>>::info = r.DictType();
  auto t = r.Class<States>("States", engine::Assembly::Game);
  // This first Attr marks the class itself; each later one applies to the member registered just
  // before it, so moving a line must take its Attr along. The "score" field and the "Score"
  // property share one variable, but only the property's setter runs the star rule.
  t.Attr("Mvvm")
      .StaticField("lastLevel", &States::lastLevel).Attr("MvvmStorage")
      .StaticField("coin", &States::coin).Attr("MvvmStorage")
      .StaticField("sound", &States::sound).Attr("MvvmStorage")
      .StaticField("music", &States::music).Attr("MvvmStorage")
      .StaticField("colourBlind", &States::colourBlind).Attr("MvvmStorage")
      .StaticField("version", &States::version).Attr("Mvvm")
      .StaticField("stars", &States::stars).Attr("Mvvm")
      .StaticField("score", &States::score).Attr("Mvvm")
      .StaticField("openLevel", &States::openLevel).Attr("Mvvm")
      .StaticField("limitAmount", &States::limitAmount).Attr("Mvvm")
      .StaticField("boostAim", &States::boostAim).Attr("Mvvm")
      .StaticField("boostSwitch", &States::boostSwitch).Attr("Mvvm")
      .StaticField("curBoostName", &States::curBoostName).Attr("Mvvm")
      .StaticField("curBoost", &States::curBoost).Attr("Mvvm")
      .StaticField("boostItems", &States::boostItems).Attr("Mvvm")
      .StaticField("items", &States::items)
      .StaticField("products", &States::products)
      .StaticField("lastClickTime", &States::lastClickTime)
      .StaticField("clickSound", &States::clickSound)
      .StaticProperty("Score", &States::Score, &States::SetScore)
      .StaticMethod("InitLevel", &States::InitLevel)
      .StaticMethod("SetSprite", &States::SetSprite, {"obj", "name"}).Attr("MvvmAssignment", {"sprite"})
      .StaticMethod("AddEventClick", &States::AddEventClick, {"obj", "action"}).Attr("MvvmEvent", {"click"})
      .StaticMethod("SetClickSound", &States::SetClickSound, {"clip"})
      .StaticMethod("AttributeLocal", &States::AttributeLocal, {"scope", "obj", "key"}).Attr("MvvmAttr", {"local"})
      .StaticMethod("SetLocal", &States::SetLocal, {"obj", "key"}).Attr("MvvmAssignment", {"local"})
      .StaticMethod("GetLocal", &States::GetLocal, {"key"})
      .StaticMethod("CountText", &States::CountText, {"count"});
  // Must come after the chain above, which creates the two fields.
  MakeReadOnly(t.type(), "items");
  MakeReadOnly(t.type(), "products");
}

}  // namespace hexpop
