/*
 * Plays the win sequence and offers the ways on from it. Opening the panel clears the last result
 * and starts Present, which waits briefly and then runs the stars and the score count side by
 * side. The buttons do not wait for the sequence to end.
 */
#include "flow/panel_win.h"

#include <algorithm>

#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "rules/rule_sounds.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

void ShowStar(engine::GameObject* star, bool shown) {
  star->SetActive(shown);
  if (star->childCount() > 0) star->child(0)->SetActive(shown);
}

}  // namespace

void PanelWin::OnEnable() {
  // The stars go dark before the first wait, so an earlier result does not show during the delay.
  if (engine::GameObject* row = stars.get())
    for (size_t i = 0; i < std::min<size_t>(row->childCount(), 3); ++i) ShowStar(row->child(i), false);
  if (score) score->SetText("0");
  Present();
}

engine::Task<> PanelWin::Present() {
  co_await engine::BindTo(this);
  co_await engine::Delay(0.7);
  // Both tasks are started before either is awaited; awaiting the first at once would hold the
  // score back until the last star.
  engine::Task<> starsShown = ShowStars();
  engine::Task<> counted = CountScore();
  co_await starsShown;
  co_await counted;
}

engine::Task<> PanelWin::ShowStars() {
  co_await engine::BindTo(this);
  engine::GameObject* row = stars.get();
  // The row's child count caps the stars, so no missing child is asked for.
  const int count = row ? std::min<int>(States::stars, static_cast<int>(row->childCount())) : 0;
  for (int i = 0; i < count && stars; ++i) {
    engine::GameObject* star = stars->child(i);
    ShowStar(star, true);
    engine::DoScale(star, 1.f, 0.3f).From(3.f);
    // The sound falls 0.25 s into the 0.3 s shrink, about when the star lands. Each star takes 0.5
    // s, three take 1.5 s.
    co_await engine::Delay(0.25);
    PlayCue(&SoundBase::hit);
    co_await engine::Delay(0.25);
  }
}

engine::Task<> PanelWin::CountScore() {
  co_await engine::BindTo(this);
  for (int shown = 0; shown <= States::Score() && score; shown += kScoreStep) {
    score->SetText(std::to_string(shown));
    co_await engine::NextFrame();
  }
  // The steps rarely end on the score itself: 1200 shows 0, 500, 1000 and then 1200 here.
  if (score) score->SetText(std::to_string(States::Score()));
}

void PanelWin::OnBtnReplay() {
  if (Utils::isFading) return;
  UIManager::CloseUI(this);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kGameScene), "UIWin_Replay");
}

void PanelWin::OnBtnClose() {
  if (Utils::isFading) return;
  Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene), "UIWin_Close");
}

void PanelWin::OnBtnNext() {
  if (Utils::isFading) return;
  UIManager::CloseUI(this);
  Utils::LoadSceneAndFadeOut(std::string(Utils::kMapScene), "UIWin_Next");
  // The map's start sequence reads this flag and clears it.
  Utils::playNextLevel = true;
}

void ReflectPanelWin(engine::Registry& r) {
  r.Class<PanelWin>("PanelWin", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("stars", &PanelWin::stars)
      .Field("score", &PanelWin::score)
      .Method("OnBtnReplay", &PanelWin::OnBtnReplay)
      .Method("OnBtnClose", &PanelWin::OnBtnClose)
      .Method("OnBtnNext", &PanelWin::OnBtnNext);
}

}  // namespace hexpop
