#pragma once
// The game's global state, bound into every view: progress, coins, audio
// switches, the level being played and the item and product catalogues.
//
// The binding package registers States with the global scope (attribute
// "Mvvm"): each static field becomes a variable of the same name, those
// marked "MvvmStorage" are restored from and written to the key/value store
// ("__mvvm__" + name), and each static method becomes a callable. Game code
// reads and writes the fields directly; the views follow by polling.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "state/id_map.h"
#include "state/item_info.h"
#include "state/product_info.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Kestrav {
class EventAction;
}

namespace hexpop {

class States {
 public:
  static constexpr std::string_view kItemsTable = "Data/items";
  static constexpr std::string_view kProductsTable = "Data/products";

  // Stored.
  static inline int32_t lastLevel = 1;  // highest unlocked level
  static inline int32_t coin = 20;
  static inline bool sound = true;
  static inline bool music = true;
  // A shape mark on every ordinary ball colour, for players who tell colours
  // apart poorly; the balls of an open level follow a change (UIGame).
  static inline bool colourBlind = false;
  // Bound.
  static inline std::string version = HEXPOP_VERSION;
  static inline int32_t stars = 0;        // of the current level, 0 to 3
  static inline int32_t score = 0;        // of the current level; write through SetScore
  static inline int32_t openLevel = 0;    // chosen on the map; 0 means lastLevel
  static inline int32_t limitAmount = 40; // moves left
  static inline bool boostAim = true;     // long aim line
  static inline bool boostSwitch = false; // third launcher slot
  static inline std::string curBoostName; // text of the armed booster, "" for none
  static inline std::shared_ptr<ItemInfo> curBoost;
  static inline engine::Value boostItems;  // the four in-game booster ItemInfo records (then any unknown booster)
  // Not bound by an attribute (still variables).
  static inline IdMap<ItemInfo> items;
  static inline IdMap<ProductInfo> products;
  static inline float lastClickTime = 0;  // real time of the last accepted click
  static inline std::shared_ptr<engine::AudioClip> clickSound;  // pending click sound

  // Once, after the first scene has loaded: the "pack" converter, the items
  // and products tables and the booster list, then the panel hook of the UI
  // manager (state/ui/panel_hook.h). False (with the reasons
  // logged) when a table is missing, repeats an id or lacks a booster; what
  // could be read is kept.
  static bool Initialize();

  static int32_t Score() { return score; }
  // Sets the score, then runs the level's star rule (the session's LevelFlow::OnScoreChanged).
  static void SetScore(int32_t value);
  // Per-level reset: no stars, score 0, no armed booster.
  static void InitLevel();

  // Markup "sprite": an object with an image shows "Sprites/" + name at its native size.
  static void SetSprite(engine::GameObject* object, std::string name);
  // Markup "click" and the game's code-made buttons: the action behind a
  // 0.5 s real-time guard shared by every click, with the press animation
  // and the pending click sound (see Kestrav::ClickGuard).
  static void AddEventClick(engine::GameObject* object, std::shared_ptr<Kestrav::EventAction> action);
  // The sound the click being handled plays when its action returns.
  static void SetClickSound(std::shared_ptr<engine::AudioClip> clip) { clickSound = std::move(clip); }

  // Markup: the "local" assignment and attribute, and GetLocal for expressions.
  static void SetLocal(engine::GameObject* object, std::string key);
  static void AttributeLocal(engine::Object* scope, engine::GameObject* object, std::string key);
  static std::string GetLocal(std::string key);
  // Markup: a count in at most five characters: whole up to 99999, then
  // "123K", "1.2M", "12.3M", "123M", "2.1B" (count_text.cpp).
  static std::string CountText(int32_t count);

  // Marks a variable of the global view model changed, so its views refresh
  // in the next frame. Before the binding starts nothing is bound: no-op.
  static void SetGlobalDirty(std::string_view name);
};

// The "pack" converter registered by Initialize.
void RegisterPackConverter();
void ReflectStates(engine::Registry& r);

}  // namespace hexpop
