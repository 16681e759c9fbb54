#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantora {

class ServiceLink;

enum class AdvertKind { kInterstitial, kRewarded };

/// One advert, good for one showing. Letting go of it destroys it.
class Advert {
 public:
  virtual ~Advert() = default;

  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> on_rewarded;  ///< Before it closes, if it was watched to the end.
  std::function<void()> on_closed;    ///< After every showing.
};

class AdvertClient {
 public:
  virtual ~AdvertClient() = default;

  virtual void Initialise(std::function<void()> done) = 0;
  virtual std::shared_ptr<Advert> Create(AdvertKind kind, const std::string& unit) = 0;
};

/// Shows a notice where an advert would be.
class StandInAdvertClient final : public AdvertClient {
 public:
  explicit StandInAdvertClient(ServiceLink& link) : m_link(link) {}

  void Initialise(std::function<void()> done) override;
  std::shared_ptr<Advert> Create(AdvertKind kind, const std::string& unit) override;

 private:
  ServiceLink& m_link;
};

}  // namespace vantora
