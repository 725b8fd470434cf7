#pragma once
// Push messaging: the registration token and incoming messages arrive as
// notifications on the main thread.
#include <functional>
#include <map>
#include <string>

#include "engine/core/event.h"

namespace services {

struct PushMessage {
  std::string from;
  std::string messageId;
  std::map<std::string, std::string> data;
};

class Messaging {
 public:
  virtual ~Messaging() = default;
  engine::Event<const std::string&> tokenReceived;
  engine::Event<const PushMessage&> messageReceived;
  // Whether a token is registered (and delivered) at start-up.
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
  // The app has subscribed; the token comes when it is ready.
  virtual void Start() = 0;
};

}  // namespace services
