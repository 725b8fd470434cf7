#pragma once
// The crash-reporting collection switch.
namespace services {

class CrashReporting {
 public:
  virtual ~CrashReporting() = default;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual bool collectionEnabled() const = 0;
};

}  // namespace services
