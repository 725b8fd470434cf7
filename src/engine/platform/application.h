#pragma once
// Facts about the running application and the device, and the few requests
// it makes of the platform (frame-rate target, opening a URL). On the desktop
// the answers come from the environment; tests may override them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, French, German, Indonesian, Italian,
  Japanese, Korean, Portuguese, Russian, Spanish, Turkish, Vietnamese, Thai, Arabic
};

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static std::string version();     // the build's version, "0.1.0"
  static std::string identifier();  // the package identifier
  static RuntimePlatform platform();
  static bool isMobilePlatform();
  static bool isEditor() { return false; }
  // From the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); English when unset.
  static SystemLanguage systemLanguage();
  static NetworkReachability internetReachability();
  static bool isFocused();

  // Frames per second the loop aims for; -1 (the default) means the
  // platform's own pace.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Asks the platform to open a page; without a handler (headless, tests)
  // the request is only logged.
  static void OpenURL(std::string_view url);

  // Test and platform side.
  static void SetSystemLanguage(SystemLanguage language);
  static void SetInternetReachability(NetworkReachability reachability);
  static void SetFocused(bool focused);
  static void SetUrlHandler(std::function<void(const std::string&)> handler);

  // The language of a locale name such as "zh_CN.UTF-8" or "pt-BR".
  static SystemLanguage LanguageOfLocale(std::string_view locale);
};

}  // namespace engine
