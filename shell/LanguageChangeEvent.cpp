/*
 * Handlers sit in an ordered map under an increasing token, so walking the map gives subscription
 * order.
 */
#include "shell/LanguageChangeEvent.h"

#include <utility>
#include <vector>

namespace kb {

LanguageChangeEvent::Token LanguageChangeEvent::Subscribe(Handler handler) {
  const Token token = next_++;
  handlers_.emplace(token, std::move(handler));
  return token;
}

void LanguageChangeEvent::Unsubscribe(Token token) { handlers_.erase(token); }

void LanguageChangeEvent::Raise() const {
  // Handlers may change the map while they run, so the loop walks a snapshot of tokens and looks
  // each one up again.
  std::vector<Token> tokens;
  tokens.reserve(handlers_.size());
  for (const auto& entry : handlers_) tokens.push_back(entry.first);
  for (Token token : tokens) {
    auto found = handlers_.find(token);
    if (found == handlers_.end()) continue;
    // A copy, so the handler survives its own unsubscription while it runs.
    const Handler handler = found->second;
    handler();
  }
}

}  // namespace kb
