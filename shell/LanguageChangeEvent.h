#pragma once
// A process-wide notification without arguments that labels subscribe to and leave again.
// It outlives scenes, so every subscriber must unsubscribe before it goes away.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace kb {

class LanguageChangeEvent {
 public:
  using Handler = std::function<void()>;
  using Token = std::uint64_t;

  Token Subscribe(Handler handler);
  void Unsubscribe(Token token);
  std::size_t SubscriberCount() const { return handlers_.size(); }

  // Calls the handlers in the order they subscribed. A handler may subscribe or unsubscribe
  // others (a label destroying its page): newcomers wait for the next raise, and a handler
  // that left is not called.
  void Raise() const;

 private:
  std::map<Token, Handler> handlers_;
  Token next_ = 0;
};

}  // namespace kb
