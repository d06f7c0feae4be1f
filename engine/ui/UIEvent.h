#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners of a widget notification (a click, a new value).
// Listeners may add or remove listeners while being called: the call goes
// to the list as it was when Invoke began.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
