#pragma once
// SessionStatics: every mutable static of the game folders, registered by
// name with the value it has at registration (its start value), so that
// Reset() puts them all back at once and a test can ask which differ.
//
//   statics.Keep("States.coin", States::coin);           // copy and compare
//   statics.KeepEmpty("States.items", States::items);    // starts empty: cleared
//
// Keep needs a copyable type with ==; KeepEmpty a container or event that
// starts empty and has Clear()/clear() and empty()/subscriberCount();
// KeepByReset a holder with its own Reset().
#include <concepts>
#include <functional>
#include <string>
#include <vector>

namespace hexpop {

class SessionStatics {
 public:
  template <class T>
    requires std::copyable<T> && std::equality_comparable<T>
  void Keep(std::string name, T& variable) {
    Add(std::move(name), [&variable, start = variable] { variable = start; },
        [&variable, start = variable] { return variable == start; });
  }
  // A std::function starts empty and is compared by whether it holds one.
  template <class R, class... A>
  void Keep(std::string name, std::function<R(A...)>& variable) {
    Add(std::move(name), [&variable] { variable = nullptr; }, [&variable] { return !variable; });
  }
  // A holder with a Reset() of its own and no comparison: it is reset with
  // the rest, and Changed() cannot see it.
  template <class T>
  void KeepByReset(std::string name, T& holder) {
    Add(std::move(name), [&holder] { holder.Reset(); }, [] { return true; });
  }
  template <class T>
  void KeepEmpty(std::string name, T& container) {
    Add(std::move(name), [&container] { ClearOf(container); }, [&container] { return IsEmpty(container); });
  }

  // Every registered static back to its start value.
  void Reset() const;
  // The names of the statics that differ from their start value.
  std::vector<std::string> Changed() const;
  std::vector<std::string> Names() const;
  bool Has(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    std::function<void()> reset;
    std::function<bool()> atStart;
  };
  void Add(std::string name, std::function<void()> reset, std::function<bool()> atStart);

  template <class T>
  static void ClearOf(T& c) {
    if constexpr (requires { c.Clear(); })
      c.Clear();
    else
      c.clear();
  }
  template <class T>
  static bool IsEmpty(const T& c) {
    if constexpr (requires { c.subscriberCount(); })
      return c.subscriberCount() == 0;
    else
      return c.empty();
  }

  std::vector<Entry> entries_;
};

}  // namespace hexpop
