#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantora {

class ServiceLink;

struct Product {
  std::string id;
  int price = 0;         ///< In hundredths.
  bool lasting = false;  ///< Owned for good, rather than used up.
};

enum class PurchaseResult { kPurchased, kFailed, kDeferred };

/// The platform's store for purchases with real money. Answers come in a later frame.
class AppStore {
 public:
  virtual ~AppStore() = default;

  /// `done` comes whether or not the store can be reached.
  virtual void Initialise(std::function<void()> done) = 0;
  /// Empty while the store cannot be reached.
  virtual std::string PriceText(const Product& product) const = 0;
  /// `done` is called once, and after `kDeferred` again when the purchase is decided.
  virtual void Purchase(const Product& product, std::function<void(PurchaseResult)> done) = 0;
  /// The ids of the lasting products bought so far; nothing if the store cannot be reached.
  virtual void Restore(std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
};

/// Gives everything away, and keeps its ledger on the device.
class StandInAppStore final : public AppStore {
 public:
  explicit StandInAppStore(ServiceLink& link) : m_link(link) {}

  void Initialise(std::function<void()> done) override;
  std::string PriceText(const Product& product) const override;
  void Purchase(const Product& product, std::function<void(PurchaseResult)> done) override;
  void Restore(std::function<void(std::optional<std::vector<std::string>>)> done) override;

 private:
  ServiceLink& m_link;
};

}  // namespace vantora
