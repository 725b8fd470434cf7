#pragma once
// FirebaseMessage: push messaging. Initialize subscribes to the token and
// message notifications; a received token is logged masked and sent as the
// event "OnTokenReceived".
namespace hexpop {

class FirebaseMessage {
 public:
  static void Initialize();
  static bool initialized() { return _initialized; }
  static void Reset();

 private:
  static inline bool _initialized = false;
};

}  // namespace hexpop
