/*
 * Connects the push messaging service to the log and to analytics. Initialize subscribes both
 * handlers and starts the service once; Reset gives the subscriptions back and clears the flag, so
 * that Initialize can run again.
 */
#include "shell/firebase_message.h"

#include "engine/core/log.h"
#include "services/mask.h"
#include "services/services.h"
#include "shell/firebase_manager.h"

namespace hexpop {

namespace {
const services::Messaging* subscribedTo = nullptr;
engine::EventHandle tokenHandle = 0, messageHandle = 0;
}

void FirebaseMessage::Initialize() {
  if (_initialized) return;
  services::Messaging& messaging = services::Services::messaging();
  tokenHandle = messaging.tokenReceived.Subscribe([](const std::string& token) {
    engine::Log::Info("Received Registration Token: " + services::Masked(token));
    FirebaseManager::OnCustomEvent("OnTokenReceived", {"token", token});
  });
  messageHandle = messaging.messageReceived.Subscribe([](const services::PushMessage& message) {
    engine::Log::Info("From: " + message.from);
    engine::Log::Info("Message ID: " + message.messageId);
  });
  subscribedTo = &messaging;
  _initialized = true;
  // Started after both subscriptions, so that a token or message delivered during the start finds
  // its handler.
  messaging.Start();
}

void FirebaseMessage::Reset() {
  // The handles belong to the messaging object remembered in subscribedTo, so they are given back
  // only while that object is still the installed one.
  if (_initialized && services::Services::IsInstalled(subscribedTo)) {
    services::Services::messaging().tokenReceived.Unsubscribe(tokenHandle);
    services::Services::messaging().messageReceived.Unsubscribe(messageHandle);
  }
  subscribedTo = nullptr;
  _initialized = false;
}

}  // namespace hexpop
