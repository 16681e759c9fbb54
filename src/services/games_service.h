#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace vantora {

class ServiceLink;

struct GamesUser {
  bool authenticated = false;
  std::string id;
  std::string name;
  std::optional<Image> image;  ///< After `LoadImage`, if the user has one.
};

/// The platform's service for accounts and achievements. Every `done` is called, in a later frame.
class GamesService {
 public:
  using Done = std::function<void()>;

  virtual ~GamesService() = default;

  /// False if the service is not to be had on this device.
  virtual bool Initialise() = 0;
  /// Null until it is initialised; from then on there is one, signed in or not. It may change at any time.
  virtual const GamesUser* CurrentUser() const = 0;
  virtual void SignIn(bool prompt, Done done) = 0;
  virtual void LoadImage(Done done) = 0;
  virtual void ReportAchievement(const std::string& id, double percent) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;

  /// What `--account` does. A user who is signed in becomes the new one at once.
  virtual void SetAccount(const std::string& name, std::optional<Image> image = {}) = 0;
};

/// Signs anybody in, under a name that nobody checks.
class StandInGamesService final : public GamesService {
 public:
  explicit StandInGamesService(ServiceLink& link) : m_link(link) {}

  bool Initialise() override;
  const GamesUser* CurrentUser() const override { return m_initialised ? &m_user : nullptr; }
  void SignIn(bool prompt, Done done) override;
  void LoadImage(Done done) override;
  void ReportAchievement(const std::string& id, double percent) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;
  void SetAccount(const std::string& name, std::optional<Image> image = {}) override;

 private:
  std::string UserName() const;
  void BecomeAccount();

  ServiceLink& m_link;
  bool m_initialised = false;
  std::string m_account;
  std::optional<Image> m_account_image;
  GamesUser m_user;
  std::map<std::string, double> m_achievements;
};

}  // namespace vantora
