#include "sim/bot.h"

#include <cmath>

#include "board/ball.h"
#include "board/ui_game.h"

namespace hexpop::sim {

namespace {

// Casual play: how often a shot is not the best, how far the aim strays, and
// how often the waiting ball is not looked at.
constexpr float kCasualSloppyChance = 0.35f;
constexpr float kCasualSloppyShare = 0.5f;  // takes any shot worth half the best or more
constexpr float kCasualAimErrorDegrees = 2.0f;
constexpr float kCasualMissedSwapChance = 0.6f;
constexpr double kCasualThinkMin = 0.4, kCasualThinkMax = 1.6;

// (n − 1) × (5n − 10) + 20, as the game scores a burst of n.
float BurstPoints(int n) { return n >= 3 ? float((n - 1) * (5 * n - 10) + 20) : 0; }

BallColor ColorOf(const engine::Ref<Ball>& ball) { return ball ? ball->baseColor() : BallColor::EMPTY; }

// An aim error of about `spread` degrees (a triangular distribution).
float AimError(engine::Random& rng, float spread) { return (rng.value() - rng.value()) * spread; }

engine::Vec2 Turned(engine::Vec2 dir, float degrees) {
  return DirectionAt(std::atan2(dir.y, dir.x) * 180 / 3.14159265f + degrees);
}

}  // namespace

std::optional<BotKind> ParseBotKind(std::string_view name) {
  if (name == "greedy") return BotKind::Greedy;
  if (name == "casual") return BotKind::Casual;
  return std::nullopt;
}

std::string_view BotKindName(BotKind kind) { return kind == BotKind::Greedy ? "greedy" : "casual"; }

float ShotValue(const ShotOutcome& o, int bounces) {
  if (o.swallowed) return -100;
  float value = BurstPoints(o.burst) + 100.0f * float(o.dropped) + 40.0f * float(o.supportCut);
  if (o.burst == 0) value += 12.0f * float(o.pairs);
  if (o.clears) value += 10000;
  // Of two equal shots the plainer aim.
  return value - 0.5f * float(bounces);
}

Bot::Bot(BotKind kind, uint64_t seed) : kind_(kind), rng_(seed) {}

double Bot::ThinkSeconds() {
  if (kind_ == BotKind::Greedy) return 0;
  return kCasualThinkMin + (kCasualThinkMax - kCasualThinkMin) * rng_.value();
}

std::optional<Bot::Choice> Bot::Best(const BoardSnapshot& board, const std::vector<AimOption>& aims,
                                     BallColor color) {
  if (color == BallColor::EMPTY || aims.empty()) return std::nullopt;
  std::vector<Choice> choices;
  choices.reserve(aims.size());
  for (const AimOption& aim : aims) choices.push_back({aim, ShotValue(PredictShot(board, aim.cell, color), aim.bounces)});
  const Choice* best = &choices.front();
  for (const Choice& c : choices)
    if (c.value > best->value || (c.value == best->value && c.aim.width > best->aim.width)) best = &c;
  if (kind_ == BotKind::Casual && rng_.value() < kCasualSloppyChance) {
    std::vector<const Choice*> good;
    for (const Choice& c : choices)
      if (c.value >= best->value * kCasualSloppyShare) good.push_back(&c);
    best = good[size_t(rng_.Range(0, int(good.size())))];
  }
  return *best;
}

std::optional<BotMove> Bot::Decide(const UIGame& game) {
  const BoardSnapshot board(game.board());
  const std::vector<AimOption> aims = SweepAims(game);
  std::optional<Choice> launcher = Best(board, aims, ColorOf(game.ballCatapult));
  if (!launcher) return std::nullopt;
  BotMove move{false, launcher->aim.dir};
  const bool looksAtSwap = kind_ == BotKind::Greedy || rng_.value() >= kCasualMissedSwapChance;
  const bool canSwap = game.ballSecond && game.ballSecond.get() != game.ballCatapult.get();
  if (looksAtSwap && canSwap)
    if (std::optional<Choice> waiting = Best(board, aims, ColorOf(game.ballSecond));
        waiting && waiting->value > launcher->value)
      move = {true, waiting->aim.dir};
  if (kind_ == BotKind::Casual) move.dir = Turned(move.dir, AimError(rng_, kCasualAimErrorDegrees));
  return move;
}

InputSource Bot::Inputs() {
  return [this, thinkUntil = -1.0](int64_t, double seconds, const UIGame& game) mutable -> std::vector<GameInput> {
    // Straight up is always a steep enough aim: this asks whether the game
    // takes a shot at all.
    if (!game.CanShoot({0, 1})) {
      thinkUntil = -1;
      return {};
    }
    if (thinkUntil < 0) thinkUntil = seconds + ThinkSeconds();
    if (seconds < thinkUntil) return {};
    thinkUntil = -1;
    const std::optional<BotMove> move = Decide(game);
    if (!move) return {};
    std::vector<GameInput> inputs;
    if (move->swap) inputs.push_back({0, GameInput::Kind::Swap, {}});
    inputs.push_back({0, GameInput::Kind::Shoot, move->dir});
    return inputs;
  };
}

}  // namespace hexpop::sim
