/*
 * Checks the game's static state: the item and product catalogues read from CSV, the fields
 * mirrored into the binding's global view model, and the counts kept in the key/value store. A
 * test writes its tables under a temporary root, calls States::Initialize, and then looks at the
 * catalogues, the log or the store. Tests that need markup access start the view model after that,
 * since it picks up stored fields when it is initialized. States is shared by the whole process,
 * so the fixtures empty what they filled. The click test at the end has no fixture and resets the
 * world itself.
 */
#include "state/states.h"

#include <functional>

#include "binding/builtin.h"
#include "binding/expression.h"
#include "binding/value_variable.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "state/item.h"
#include "state/localization.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "binding/event_action.h"
#include "shell/button_anim.h"
#include "flow/game_level_flow.h"
#include "session/game_session.h"
#include "state_fixture.h"

namespace {

using namespace hexpop;

// A complete items table: it has the four boosters the game asks for, so Initialize logs nothing
// about items. The coin and the prebooster are there to show that other types stay out of the
// booster list.
constexpr std::string_view kItems =
    "id,sprite,type\n"
    "coin,item_coin,coin\n"
    "bomb,item_bomb,booster\n"
    "lightning,item_lightning,booster\n"
    "rainbow,item_rainbow,booster\n"
    "rocket,item_rocket,booster\n"
    "switch,item_switch,prebooster\n";

class StatesTest : public hexpop::state_testing::StateTest {
 protected:
  // The base goes first because it creates the temporary directory that the asset root points
  // into.
  void SetUp() override {
    StateTest::SetUp();
    UseTestAssets();
  }
  // Static catalogues would carry one test's records into the next, so they are cleared before the
  // base removes the store and directory.
  void TearDown() override {
    States::items.Clear();
    States::products.Clear();
    Localization::translates.clear();
    StateTest::TearDown();
  }
  // Both files are in place before loading. WriteAsset also releases what the loader had kept, so
  // a test can call this repeatedly with different text and get the new table each time.
  bool Initialize(std::string_view items, std::string_view products) {
    WriteAsset("Data/items.csv", items);
    WriteAsset("Data/products.csv", products);
    return States::Initialize();
  }
};

// The binding package started on the state types, as the program does at start.
class BoundStatesTest : public StatesTest {
 protected:
  // Registers the binding types but does not start the view model. Each test calls
  // ViewModel::Initialize itself, after it has prepared the tables or the store that the start
  // reads.
  void SetUp() override {
    StatesTest::SetUp();
    Kestrav::ReflectBinding(engine::Reflection());
  }
  // Takes things down in the reverse order of their use: the view model first, then the scene,
  // then the catalogues and the store.
  void TearDown() override {
    Kestrav::ViewModel::Shutdown();
    engine::World::Get().Reset();
    StatesTest::TearDown();
  }
  // Gives false for an unknown name as well as for an unchanged variable, so a true result proves
  // both that the variable exists and that it is marked.
  static bool Dirty(std::string_view name) {
    auto* v = Kestrav::ViewModel::global()->FindLocal(name);
    return v && v->isDirty();
  }
  // Update takes the dirty mark off, so a later Dirty check sees just what happened after this
  // call. The variable must exist, since the result of the lookup is used directly.
  static void Clean(std::string_view name) { Kestrav::ViewModel::global()->FindLocal(name)->Update(); }
};

TEST_F(StatesTest, IsRegisteredForBindingWithItsStoredFieldsAndHandlers) {
  const engine::TypeInfo* type = engine::Reflection().Find("States");
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->attributes.Has("Mvvm"));
  std::vector<std::string> names, stored;
  for (const auto& f : type->fields) {
    names.push_back(f->name);
    if (f->attributes.Has("MvvmStorage")) stored.push_back(f->name);
  }
  // The comparison includes the order, so adding, renaming or moving a registered field needs a
  // matching change here.
  EXPECT_EQ(names, (std::vector<std::string>{"lastLevel", "coin", "sound", "music", "colourBlind", "version", "stars",
                                             "score", "openLevel", "limitAmount", "boostAim", "boostSwitch",
                                             "curBoostName", "curBoost", "boostItems", "items", "products",
                                             "lastClickTime", "clickSound"}));
  EXPECT_EQ(stored, (std::vector<std::string>{"lastLevel", "coin", "sound", "music", "colourBlind"}));
  // True when the method exists and carries the attribute with exactly one argument, "local". The
  // chain of conditions yields false for a missing method or attribute instead of reading through
  // null.
  auto handler = [&](const char* method, const char* attribute) {
    const engine::MethodInfo* m = type->FindMethod(method);
    const engine::Attribute* a = m ? m->attributes.Find(attribute) : nullptr;
    return a && a->args.size() == 1 && a->args[0] == engine::Value("local");
  };
  EXPECT_TRUE(handler("AttributeLocal", "MvvmAttr"));
  const engine::MethodInfo* sprite = type->FindMethod("SetSprite");
  ASSERT_TRUE(sprite && sprite->attributes.Find("MvvmAssignment"));
  EXPECT_EQ(sprite->attributes.Find("MvvmAssignment")->args[0], engine::Value("sprite"));
  EXPECT_TRUE(handler("SetLocal", "MvvmAssignment"));
  ASSERT_TRUE(type->FindMethod("GetLocal"));
}

// The coin counter's short form: whole up to five digits, then rounded down
// in thousands, millions and billions, never longer than five characters.
TEST(CountText, FitsFiveCharactersAndNeverRoundsUp) {
  // The cases sit on the edges of each unit. 12'345'678 is 12.345 million and is cut to 12.3M,
  // while 123'456'789 loses its decimal because "123.4M" would need six characters. 99'999'999
  // must stay at 99.9M, where rounding up would give 100M. The last positive case is the largest
  // int32_t.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"},           {20, "20"},          {99'999, "99999"},        {100'000, "100K"},
      {999'999, "999K"},  {1'000'000, "1M"},   {1'299'999, "1.2M"},      {12'345'678, "12.3M"},
      {99'999'999, "99.9M"}, {123'456'789, "123M"}, {999'999'999, "999M"}, {2'147'483'647, "2.1B"},
      {-5, "-5"},
  };
  for (const auto& [count, text] : cases) {
    EXPECT_EQ(States::CountText(count), text) << count;
    EXPECT_LE(States::CountText(count).size(), 5u) << count;
  }
}

TEST_F(StatesTest, InitializeFillsTheCataloguesAndTheBoostersInOrder) {
  ASSERT_TRUE(Initialize(kItems,
                         "id,sprite,price,count,cash,onetime,pack\n"
                         "moves10,item_moves,90,10,,false,coin=0\n"
                         "package_starter,p,0,1,$1.99,true,coin=500|bomb=2\n"));
  EXPECT_EQ(States::items.size(), 6u);
  EXPECT_TRUE(States::items.Find("bomb")->isBooster());
  EXPECT_FALSE(States::items.Find("switch")->isBooster());
  std::vector<std::string> boosters;
  for (const engine::Value& v : *States::boostItems.AsList()) boosters.push_back(v.AsObjectOf<ItemInfo>()->id);
  // The prebooster "switch" and the coin are in the table but not in this list.
  EXPECT_EQ(boosters, (std::vector<std::string>{"bomb", "lightning", "rainbow", "rocket"}));

  auto starter = States::products.Find("package_starter");
  ASSERT_TRUE(starter);
  EXPECT_EQ(starter->cash, "$1.99");
  EXPECT_TRUE(starter->onetime);
  // In a pack cell '|' separates the entries and '=' separates an item id from its amount.
  EXPECT_EQ(starter->pack, (Pack{{"coin", 500}, {"bomb", 2}}));
  EXPECT_EQ(States::products.begin()->first, "moves10") << "table order is kept";

  // Markup sees each catalogue as one dictionary object until it changes.
  const engine::FieldInfo* products = engine::Reflection().Find("States")->FindField("products");
  // The field is static, so it is read with a null instance.
  engine::Value dict = products->Get(nullptr);
  ASSERT_TRUE(dict.Is(engine::ValueKind::Dict));
  EXPECT_EQ(dict.AsDict()->size(), 2u);
  EXPECT_TRUE(products->Get(nullptr) == dict);
  // The catalogue can be read through reflection but not replaced: Set refuses, and the two
  // products are still there.
  EXPECT_FALSE(products->Set(nullptr, engine::Value::NewDict()));
  EXPECT_EQ(States::products.size(), 2u);
}

TEST_F(StatesTest, TableProblemsAreLoggedAndWhatCanBeReadIsKept) {
  engine::LogCapture log;
  EXPECT_FALSE(Initialize("id,sprite,type\nbomb,a,booster\nbomb,b,booster\nrocket,r,booster\n",
                          "id,price\nx,1\n"));
  EXPECT_EQ(States::items.Find("bomb")->sprite, "a") << "the first of a repeated id is kept";
  EXPECT_TRUE(log.Contains("Data/items repeats the id 'bomb' at line 3"));
  EXPECT_TRUE(log.Contains("the items table has no booster 'lightning'"));
  EXPECT_TRUE(log.Contains("the items table has no booster 'rainbow'"));
  EXPECT_EQ(States::boostItems.AsList()->size(), 2u);
  EXPECT_EQ(States::products.size(), 1u) << "the products still load";
}

TEST_F(StatesTest, MalformedPacksFailTheirCell) {
  // In order: no '=', no id, no amount, a non-number, a repeated id, a trailing '|', a second '=',
  // an empty cell and a fraction.
  const char* bad[] = {"aa", "=5", "aa=", "aa=x", "aa=5|aa=2", "aa=5|", "a=1=2", "", "aa=5.5"};
  for (const char* cell : bad) {
    engine::LogCapture log;
    Initialize(kItems, std::string("id,pack\np,") + cell + "\n");
    auto product = States::products.Find("p");
    ASSERT_TRUE(product) << cell;
    // One bad entry discards the whole pack: "aa=5|aa=2" leaves nothing, not aa=5. The product
    // itself is kept.
    EXPECT_TRUE(product->pack.empty()) << cell;
    EXPECT_TRUE(log.Contains(std::string("Csv Parse Error. Type:ProductInfo Field:pack Line:2 Val:") + cell)) << cell;
  }
  // A negative amount is well formed to the parser, so the sign is not a reason to reject a cell.
  Initialize(kItems, "id,pack\np,aa=5|bb=-2\n");
  EXPECT_EQ(States::products.Find("p")->pack, (Pack{{"aa", 5}, {"bb", -2}}));
}

TEST_F(BoundStatesTest, MarkupReadsAProductsPackByItemId) {
  Initialize(kItems, "id,pack\npackage_starter,coin=500|bomb=2\n");
  Kestrav::ViewModel::Initialize();
  // Evaluates a script outside any view. Each variable the script names is looked up in the global
  // view model, its current value is read through the mirror, and that value is connected as a
  // constant, so a later change to the state would not reach the expression.
  auto evaluate = [](std::string_view script) {
    Kestrav::Expression expression(script);
    for (const std::string& name : expression.variableList()) {
      const auto& mirror = Kestrav::ViewModel::global()->GetVariableInParent(name)->reflection();
      expression.ConnectVariable(name, std::make_shared<Kestrav::ValueVariable>(mirror->Read()));
    }
    return expression.Eval();
  };
  EXPECT_EQ(evaluate("products.package_starter.pack.coin"), engine::Value(500));
  // Arithmetic in a script gives a float, so 2 * 3 is compared with 6.f, while the plain read
  // above stays an integer.
  EXPECT_EQ(evaluate("products.package_starter.pack.bomb * 3"), engine::Value(6.f));
  // An item the pack does not hold reads as null.
  EXPECT_TRUE(evaluate("products.package_starter.pack.moves").IsNull());
}

TEST_F(BoundStatesTest, FillIsCappedAtOneAndRefreshesTheBoosterViews) {
  Initialize(kItems, "id\n");
  Kestrav::ViewModel::Initialize();
  auto bomb = States::items.Find("bomb");
  // The cap works at the top end alone: 1.7 becomes 1, but -0.2 is stored as written.
  const std::pair<float, float> cases[] = {{1.7f, 1.f}, {-0.2f, -0.2f}, {0.45f, 0.45f}, {1.f, 1.f}};
  for (const auto& [written, stored] : cases) {
    // Cleared before every write, or the mark left by the previous case would make the check below
    // pass by itself.
    Clean("boostItems");
    bomb->SetFill(written);
    EXPECT_EQ(bomb->fill(), stored) << written;
    EXPECT_TRUE(Dirty("boostItems")) << written;
  }
}

TEST_F(BoundStatesTest, StoredFieldsStartFromTheStore) {
  // Both values are taken before the view model starts: one to compare with, the other to put back
  // at the end, because the static field would otherwise keep 350.
  const int32_t lastLevel = States::lastLevel, coin = States::coin;
  // The key is "__mvvm__" followed by the field name. It has to be written before Initialize,
  // which is when stored fields are filled.
  engine::Store().SetString("__mvvm__coin", "350");
  Kestrav::ViewModel::Initialize();
  EXPECT_EQ(States::coin, 350);
  EXPECT_EQ(States::lastLevel, lastLevel) << "absent: the initial value";
  EXPECT_TRUE(States::sound);
  States::coin = coin;
}

TEST_F(BoundStatesTest, TheOwnedCountLivesInTheStoreAndSurvivesARestart) {
  Initialize(kItems, "id\n");
  Kestrav::ViewModel::Initialize();
  auto bomb = States::items.Find("bomb");
  EXPECT_EQ(bomb->boost(), 0);
  // Written straight to the store and visible in the next read, so the record keeps no separate
  // copy of the count.
  engine::Store().SetInt("item_bomb_count", 4);
  EXPECT_EQ(bomb->boost(), 4);
  bomb->SetBoost(bomb->boost() - 1);
  EXPECT_TRUE(Dirty("boostItems"));
  // A crash right after the write does not lose it.
  EXPECT_FALSE(engine::Store().HasUnsavedChanges());
  // A second store opened on the same file sees what reached the disk, not what the first one
  // holds in memory: 4 - 1 = 3.
  engine::KeyValueStore reopened(engine::Store().file());
  EXPECT_EQ(reopened.GetInt("item_bomb_count"), 3);
}

// A count the game did not write (a hand-edited or damaged store) is none.
TEST_F(StatesTest, ANegativeOrNonNumericStoredCountReadsAsNoneAndIsLogged) {
  Initialize(kItems, "id\n");
  auto bomb = States::items.Find("bomb");
  // Each case pairs a bad write with the part of the log line that describes it.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { engine::Store().SetInt("item_bomb_count", -3); }, "is -3"},
      {[] { engine::Store().SetString("item_bomb_count", "lots"); }, "is not a whole number"},
      {[] { engine::Store().SetFloat("item_bomb_count", 2.5f); }, "is not a whole number"},
  };
  for (const auto& [write, logged] : cases) {
    engine::LogCapture log;
    write();
    bomb->SetFill(0);
    // Read twice on purpose: both reads must give 0, and the error count below must still be 1.
    EXPECT_EQ(bomb->boost(), 0) << logged;
    EXPECT_EQ(bomb->boost(), 0) << logged;
    EXPECT_TRUE(log.Contains(std::string("\"item_bomb_count\" ") + logged + "; it reads as 0")) << logged;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "logged once, not on every read";
    // Writing a valid count replaces the bad one, so the item recovers without a reload.
    bomb->SetBoost(2);
    EXPECT_EQ(bomb->boost(), 2) << "a count the game writes is read again";
  }
}

// A booster id the game has no rules for gets a button that shows it
// unavailable, after the four it knows.
TEST_F(StatesTest, ABoosterTheGameDoesNotKnowIsLoggedAndListedLast) {
  engine::LogCapture log;
  std::string items(kItems);
  // The first "bomb," in the text is the start of bomb's own row, so freeze lands ahead of all
  // four known boosters in the table. That it still comes out last shows the list does not follow
  // table order.
  items.insert(items.find("bomb,"), "freeze,item_freeze,booster\n");
  EXPECT_FALSE(Initialize(items, "id\n"));
  EXPECT_TRUE(log.Contains("the items table names the booster 'freeze', which the game does not know"));
  std::vector<std::string> boosters;
  for (const engine::Value& v : *States::boostItems.AsList()) boosters.push_back(v.AsObjectOf<ItemInfo>()->id);
  EXPECT_EQ(boosters, (std::vector<std::string>{"bomb", "lightning", "rainbow", "rocket", "freeze"}));
}

// Titles and tags are looked up as "product.", the id, then ".title" or ".tag", for items as well
// as products. The table translates one of each and leaves the others out, and what is absent
// gives null rather than the key.
TEST_F(StatesTest, TitlesAreNullWithoutATranslation) {
  Initialize(kItems, "id,onetime\npackage_starter,true\n");
  WriteAsset("Data/localization.csv", "key,English\nproduct.bomb.title,Bomb\nproduct.package_starter.tag,Once\n");
  Localization::UpdateLanguage();
  EXPECT_EQ(States::items.Find("bomb")->title(), engine::Value("Bomb"));
  EXPECT_TRUE(States::items.Find("rocket")->title().IsNull());
  auto starter = States::products.Find("package_starter");
  EXPECT_EQ(starter->tag(), engine::Value("Once"));
  EXPECT_TRUE(starter->title().IsNull());
  EXPECT_TRUE(starter->enable());
  // The total is kept in the store under "sku_count_" and the id. With onetime set, a total of 1
  // is enough to switch the product off.
  starter->SetTotal(1);
  EXPECT_FALSE(starter->enable()) << "a one-time product once obtained";
  EXPECT_EQ(engine::Store().GetInt("sku_count_package_starter"), 1);
}

TEST_F(StatesTest, AnItemAmountFindsItsRecord) {
  Initialize(kItems, "id\n");
  // Compares pointers, so the amount must lead to the very record in the catalogue and not to an
  // equal copy.
  EXPECT_EQ(Item("rocket", 3).info(), States::items.Find("rocket"));
  engine::LogCapture log;
  EXPECT_EQ(Item("moves", 10).info(), nullptr);
  EXPECT_TRUE(log.Contains("Item 'moves' is not in the items table"));
}

TEST_F(StatesTest, InitLevelResetsThePerLevelFieldsAndRunsTheStarRule) {
  Initialize(kItems, "id\n");
  int starRuns = 0;
  // Stands in for the level's flow and counts how often a score change reaches it.
  struct CountingStarRule : GameLevelFlow {
    int* runs;
    explicit CountingStarRule(int* r) : runs(r) {}
    void OnScoreChanged() override { ++*runs; }
  };
  // Installed before the first SetScore, so that call is counted too.
  GameSession::Current().SetFlow(std::make_unique<CountingStarRule>(&starRuns));
  States::stars = 3;
  States::SetScore(1200);
  States::curBoost = States::items.Find("bomb");
  States::curBoostName = "Bomb";
  States::InitLevel();
  EXPECT_EQ(States::stars, 0);
  EXPECT_EQ(States::Score(), 0);
  EXPECT_EQ(States::curBoost, nullptr);
  EXPECT_EQ(States::curBoostName, "");
  // One run from SetScore(1200) and one from InitLevel putting the score back to 0.
  EXPECT_EQ(starRuns, 2);
}

TEST_F(StatesTest, TheSpriteAssignmentShowsTheNamedSpriteAtItsNativeSize) {
  engine::ReflectSprite(engine::Reflection());
  // The loader ignores the file's content and returns a 64 by 32 sprite, so an empty file with
  // this extension is enough for the lookup to succeed.
  engine::Resources::RegisterLoader<engine::Sprite>({".testsprite"}, [](const std::filesystem::path&) {
    return std::make_shared<engine::Sprite>(std::make_shared<engine::Texture>("t", engine::Bitmap(64, 32)));
  });
  WriteAsset("Sprites/item_bomb.testsprite", "");
  auto* icon = engine::GameObject::Create("Icon");
  auto* rect = icon->AddComponent<engine::RectTransform>();
  auto* image = icon->AddComponent<engine::Image>();
  States::SetSprite(icon, "item_bomb");
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite, ResourcesMgr::Load<engine::Sprite>("Sprites/item_bomb")) << "through the cache";
  EXPECT_EQ(rect->sizeDelta, engine::Vec2(64, 32));
  // An unknown name clears the picture instead of leaving the previous one showing.
  States::SetSprite(icon, "missing");
  EXPECT_EQ(image->sprite, nullptr);
  States::SetSprite(engine::GameObject::Create("NoImage"), "item_bomb");  // nothing to show it on
  engine::World::Get().Reset();
}

}  // namespace

namespace {

using namespace hexpop;

// The game's click wraps every action: one press animation per object, the
// pending click sound chosen during the action, then back to the default.
TEST(StatesClick, AClickGetsThePressAnimationAndResetsThePendingSound) {
  // There is no fixture here, so the world is emptied at the start and again at the end.
  engine::World::Get().Reset();
  auto* buy = engine::GameObject::Create("Buy");
  int clicks = 0;
  // A real clip, so that finding null after the click proves the pending sound was reset and not
  // merely never set.
  auto chosen = std::make_shared<engine::AudioClip>();
  States::lastClickTime = -1;  // the guard measures from the last accepted click
  States::AddEventClick(buy, std::make_shared<Kestrav::EventAction>([&] {
                          ++clicks;
                          States::SetClickSound(chosen);
                        }));
  // The object was created bare, so AddEventClick must have added both this animation and the
  // button invoked below.
  ASSERT_NE(buy->GetComponent<ButtonAnim>(), nullptr);
  buy->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(States::clickSound, nullptr) << "no sound player in this scene: the default click is none";
  engine::World::Get().Reset();
}

}  // namespace
