#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

// Awaitables of a routine.
struct WaitForSeconds {
  float seconds;
};
struct WaitForNextFrame {};

// A routine is a C++20 coroutine run by the runtime once per frame, after
// the frame steps. `co_await WaitForSeconds{0.5f}` waits half a second of
// game time; `co_await WaitForNextFrame{}` waits one frame.
class Routine {
 public:
  struct promise_type {
    double resumeAt = 0;   // game time at which to resume
    bool waitFrame = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code never throws; a stray exception ends the routine.
    void unhandled_exception() {}
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForNextFrame) {
      waitFrame = true;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool Done() const { return !h_ || h_.done(); }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

}  // namespace eng
