/*
 * Keeps a list of named reset and compare closures and runs them in registration order. The
 * closures made in the header hold references, so each registered variable must outlive this
 * object.
 */
#include "session/session_statics.h"

#include <algorithm>
#include <cassert>

namespace hexpop {

void SessionStatics::Add(std::string name, std::function<void()> reset, std::function<bool()> atStart) {
  // Checked in debug builds only: with NDEBUG the assert vanishes and a duplicate name gets a
  // second entry.
  assert(!Has(name) && "a static is registered with the session twice");
  entries_.push_back({std::move(name), std::move(reset), std::move(atStart)});
}

void SessionStatics::Reset() const {
  for (const Entry& e : entries_) e.reset();
}

std::vector<std::string> SessionStatics::Changed() const {
  std::vector<std::string> changed;
  for (const Entry& e : entries_)
    if (!e.atStart()) changed.push_back(e.name);
  return changed;
}

std::vector<std::string> SessionStatics::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

bool SessionStatics::Has(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace hexpop
